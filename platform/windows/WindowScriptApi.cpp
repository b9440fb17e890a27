/*
 * Gives Lua scripts functions to create, find, change and close windows and to post messages.
 * Registration binds the window manager to each function, and the functions fetch it from there
 * instead of from a global. Scripts refer to windows by name, looked up afresh on each call, so a
 * script holds no window pointer that could go stale. Style tables go on to the window builder,
 * and messages to the manager's queue.
 */
#include "platform/windows/WindowScriptApi.h"

#include "platform/core/Log.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TLuaTable.h"
#include "platform/script/TScript.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TText.h"
#include "platform/windows/TWindowManager.h"
#include "platform/windows/WindowBuilder.h"

namespace {

// Reads back the pointer that RegisterWindowScriptFunctions passed along with the function.
TWindowManager* Manager(lua_State* L) { return static_cast<TWindowManager*>(LuaUpvaluePointer(L)); }

// Null when the manager finds no window of that name; the callers turn this into nil, false, an
// empty text or no action.
TWindow* NamedWindow(lua_State* L, int arg) {
    TWindowManager* manager = Manager(L);
    return manager ? manager->FindWindow(LuaArgString(L, arg)) : nullptr;
}

// CreateWindow(style [, parentName]) -> the window's name, or nil
int LuaCreateWindow(lua_State* L) {
    TWindow* parent = nullptr;
    // Leaving the parent out and naming one that does not exist are different cases: the first
    // builds a parentless window, the second builds nothing.
    if (!lua_isnoneornil(L, 2)) {
        parent = NamedWindow(L, 2);
        if (!parent) {
            DebugPrintf("CreateWindow: no parent window \"%s\"", LuaArgString(L, 2).CStr());
            lua_pushnil(L);
            return 1;
        }
    }
    TWindow* window = BuildWindowFromStyle(TLuaTable(L, 1), parent);
    if (!window) {
        lua_pushnil(L);
        return 1;
    }
    // Read after the build, so the script gets the name the window has once configured.
    LuaPushSharedString(L, window->GetName());
    return 1;
}

// DoModal(file) -> true when the file made a window, which is now the top modal window
int LuaDoModal(lua_State* L) {
    TWindowManager* manager = Manager(L);
    const TSharedString file = LuaArgString(L, 1);
    manager->BeginModalBuild();
    const bool ran = manager->WindowScript()->ExecuteFile(file);
    // Runs even when the file failed, so that parentless windows made later are not taken for part
    // of this build.
    TWindow* modal = manager->EndModalBuild();
    if (ran && !modal) DebugPrintf("DoModal: \"%s\" made no window", file.CStr());
    // The result depends on the window and not on `ran`: a file that makes its window and then
    // fails still gives true.
    lua_pushboolean(L, modal != nullptr);
    return 1;
}

// CloseWindow() closes the top modal window; CloseWindow(name) the named window.
int LuaCloseWindow(lua_State* L) {
    TWindowManager* manager = Manager(L);
    // A name that is not found is passed on as null; it does not fall back to the top modal
    // window.
    TWindow* window = lua_isnoneornil(L, 1) ? manager->TopModal() : NamedWindow(L, 1);
    lua_pushboolean(L, manager->CloseWindow(window));
    return 1;
}

// EnableWindow(name, enabled): a disabled window takes no input (it goes to its parent).
int LuaEnableWindow(lua_State* L) {
    if (TWindow* w = NamedWindow(L, 1)) w->Enable(LuaArgBool(L, 2));
    return 0;
}

// ShowWindow(name, visible)
int LuaShowWindow(lua_State* L) {
    if (TWindow* w = NamedWindow(L, 1)) w->Show(LuaArgBool(L, 2));
    return 0;
}

// WindowExists(name) -> boolean
int LuaWindowExists(lua_State* L) {
    lua_pushboolean(L, NamedWindow(L, 1) != nullptr);
    return 1;
}

// SetWindowText(name, text): a text's (or text entry's) text, a button's label.
int LuaSetWindowText(lua_State* L) {
    TWindow* w = NamedWindow(L, 1);
    const TSharedString text = LuaArgString(L, 2);
    // Tried as a text first, then as a button; for other window types the call does nothing and
    // logs nothing.
    if (TText* t = WindowCast<TText>(w))
        t->SetText(text);
    else if (TButton* b = WindowCast<TButton>(w))
        b->SetLabel(text);
    return 0;
}

// GetWindowText(name) -> text ("" for a missing window or one without text)
int LuaGetWindowText(lua_State* L) {
    TWindow* w = NamedWindow(L, 1);
    TSharedString text;
    if (TText* t = WindowCast<TText>(w))
        text = t->GetText();
    else if (TButton* b = WindowCast<TButton>(w))
        text = b->GetLabel();
    LuaPushSharedString(L, text);
    return 1;
}

// SetToggleState(name, on)
int LuaSetToggleState(lua_State* L) {
    if (TButton* b = WindowCast<TButton>(NamedWindow(L, 1))) b->SetToggleState(LuaArgBool(L, 2));
    return 0;
}

// GetToggleState(name) -> boolean
int LuaGetToggleState(lua_State* L) {
    TButton* b = WindowCast<TButton>(NamedWindow(L, 1));
    // The test of `b` makes a missing window, or one that is not a button, read as false.
    lua_pushboolean(L, b && b->GetToggleState());
    return 1;
}

// MoveWindow(name, x, y): in the parent's coordinates
int LuaMoveWindow(lua_State* L) {
    if (TWindow* w = NamedWindow(L, 1)) w->MoveTo(LuaArgInt(L, 2), LuaArgInt(L, 3));
    return 0;
}

// CreateNamedMessage(kind, name) -> { type = kind, name = name }
int LuaCreateNamedMessage(lua_State* L) {
    const int kind = LuaArgInt(L, 1);
    const TSharedString name = LuaArgString(L, 2);
    // Makes room for two named fields. Each lua_setfield takes its value off the stack, so the
    // table is on top again for the return.
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, kind);
    lua_setfield(L, -2, "type");
    LuaPushSharedString(L, name);
    lua_setfield(L, -2, "name");
    return 1;
}

// PostMessage(message): a table from CreateNamedMessage, or just a kind.
int LuaPostMessage(lua_State* L) {
    TMessage message;
    if (lua_istable(L, 1)) {
        const TLuaTable table(L, 1);
        // A table without "type" is posted as kind 0, not refused.
        message.type = table.IntAt("type", 0);
        message.name = table.StringAt("name");
    } else if (lua_isnumber(L, 1)) {
        // lua_isnumber also accepts a string that reads as a number, so "3" takes this branch.
        message.type = LuaArgInt(L, 1);
    } else {
        LogLine("PostMessage: the argument is not a message");
        return 0;
    }
    // Only queued here: handlers see the message at the start of a later dispatch, not during this
    // call.
    Manager(L)->PostMessage(message);
    return 0;
}

// lua_setglobal pops the number, so the stack ends as it began.
void SetNumber(lua_State* L, const char* name, int value) {
    lua_pushnumber(L, value);
    lua_setglobal(L, name);
}

}  // namespace

void RegisterWindowScriptFunctions(TScript& script, TWindowManager* manager) {
    struct Entry {
        const char* name;
        lua_CFunction fn;
    };
    static const Entry entries[] = {
        {"CreateWindow", LuaCreateWindow},     {"DoModal", LuaDoModal},
        {"CloseWindow", LuaCloseWindow},       {"EnableWindow", LuaEnableWindow},
        {"ShowWindow", LuaShowWindow},         {"WindowExists", LuaWindowExists},
        {"SetWindowText", LuaSetWindowText},   {"GetWindowText", LuaGetWindowText},
        {"SetToggleState", LuaSetToggleState}, {"GetToggleState", LuaGetToggleState},
        {"MoveWindow", LuaMoveWindow},         {"CreateNamedMessage", LuaCreateNamedMessage},
        {"PostMessage", LuaPostMessage},
    };
    // The manager's address is stored with each function, so the manager must outlive the script's
    // use of them.
    for (const Entry& e : entries) script.RegisterFunction(e.name, e.fn, manager);
    lua_State* L = script.GetState();
    if (!L) return;
    // These globals let scripts name message kinds, as in CreateNamedMessage(kButtonClicked,
    // "play"), without copying their numbers.
    SetNumber(L, "kQuitNow", kQuitNow);
    SetNumber(L, "kButtonClicked", kButtonClicked);
    SetNumber(L, "kSliderValChanged", kSliderValChanged);
}
