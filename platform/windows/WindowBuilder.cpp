/*
 * Turns a style table into a tree of windows by recursion, parents before children. One tally is
 * shared by the whole recursion, so the window cap holds for the tree and not for each level. A
 * window goes into the tree before it is configured, and gets its second configure step once its
 * children are done.
 */
#include "platform/windows/WindowBuilder.h"

#include "platform/core/Log.h"
#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

namespace {

// The outermost table has depth 0, so tables at depths 0 to 64 are built and one at 65 is refused.
const int kMaxDepth = 64;  // a table that holds itself must not recurse for ever

// One call's tally, so that each limit is logged once per call.
struct TBuildCount {
    int made = 0;
    bool full = false;       // a window past the cap was refused
    bool tooDeep = false;    // a table past the depth limit was left out
};

TWindow* Build(const TLuaTable& table, TWindow* parent, int depth, TBuildCount& count) {
    if (depth > kMaxDepth) {
        if (!count.tooDeep) LogLine("CreateWindow: style tables nested too deeply (a table inside itself?)");
        count.tooDeep = true;
        return nullptr;
    }
    if (count.made >= kMaxWindowsPerStyle) {
        if (!count.full)
            DebugPrintf("CreateWindow: a style makes more than %d windows (a table inside itself?); the rest are "
                        "left out",
                        kMaxWindowsPerStyle);
        count.full = true;
        return nullptr;
    }
    // Counted before creation, so an entry of an unknown type uses up part of the cap too.
    ++count.made;
    TWindowManager* manager = TWindowManager::Instance();
    const TSharedString type = table.StringAt("type", "Window");
    TWindow* window = manager->CreateWindowOfType(type);
    if (!window) return nullptr;

    if (parent)
        parent->AttachChild(window);
    else
        manager->PlaceParentlessWindow(window);

    TWindowStyle style(table);
    window->Configure(style);
    const int entries = table.Length();
    // Once the cap has refused a window, the loops at the outer levels end as well. The depth
    // limit does not end them: later siblings are still tried.
    for (int i = 1; i <= entries && !count.full; ++i) {
        const TLuaTable child = table.TableAt(i);
        if (!child.IsValid()) {
            DebugPrintf("CreateWindow: entry %d of \"%s\" is not a style table", i, window->GetName().CStr());
            continue;
        }
        Build(child, window, depth + 1, count);
    }
    window->ConfigureAfterChildren(style);
    return window;
}

}  // namespace

TWindow* BuildWindowFromStyle(const TLuaTable& style, TWindow* parent) {
    if (!style.IsValid()) {
        LogLine("CreateWindow: no style table");
        return nullptr;
    }
    TBuildCount count;
    return Build(style, parent, 0, count);
}
