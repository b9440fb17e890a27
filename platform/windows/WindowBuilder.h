#pragma once
// Windows from style tables. A style table names a registered window type under "type"
// (default "Window") and holds its child style tables in its array part:
//   { type = "FadeWindow", name = "menu", x = 0, y = 0, w = 1024, h = 768,
//     { type = "Button", name = "play", x = 400, y = 300, w = 200, h = 60, command = "..." } }
// Each window is made by its factory, attached, configured (Configure), its children are built,
// and then ConfigureAfterChildren runs with the same style.
#include "platform/script/TLuaTable.h"

class TWindow;

// One style table makes at most this many windows (a table that holds itself several times
// would otherwise make windows without end); the rest are left out with one log line.
const int kMaxWindowsPerStyle = 4096;

// Where a window without a parent goes: while DoModal runs a file, the file's first such window
// becomes the new top modal window (before its Configure runs) and later ones become its
// children; otherwise it becomes a child of the top modal window, or a modal window itself when
// there is none. Returns the window, or null (with a log line) when the type is unknown.
TWindow* BuildWindowFromStyle(const TLuaTable& style, TWindow* parent);
