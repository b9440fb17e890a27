#include "platform/windows/WindowBuilder.h"

#include "platform/core/Log.h"
#include "platform/script/TWindowStyle.h"
#include "platform/windows/TWindowManager.h"

namespace {

const int kMaxDepth = 64;  // a table that holds itself must not recurse for ever

TWindow* Build(const TLuaTable& table, TWindow* parent, int depth) {
    if (depth > kMaxDepth) {
        LogLine("CreateWindow: style tables nested too deeply (a table inside itself?)");
        return nullptr;
    }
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
    const int count = table.Length();
    for (int i = 1; i <= count; ++i) {
        const TLuaTable child = table.TableAt(i);
        if (!child.IsValid()) {
            DebugPrintf("CreateWindow: entry %d of \"%s\" is not a style table", i, window->GetName().CStr());
            continue;
        }
        Build(child, window, depth + 1);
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
    return Build(style, parent, 0);
}
