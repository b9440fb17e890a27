#pragma once
// Text spliced into script text goes in as a Lua string literal, so that nothing it holds (a
// quote, a backslash, a line break, a zero byte) can end the literal early or add code of its
// own: a profile name, a dialled number or a file name reaches the script as exactly one
// string, byte for byte.
//
//     DoLuaString(ScriptCallText("CloseFade", {windowName, "CloseWindow()"}));
#include <initializer_list>

#include "platform/core/TSharedString.h"

// The text between single quotes. A backslash and both quotes are escaped with a backslash;
// every control byte (0 to 31 and 127) becomes a three-digit escape, "\010", so that a digit
// after it cannot join it; every other byte, UTF-8 included, is kept as it is.
TSharedString LuaQuote(const TSharedString& text);

// "Name('a','b');": a call of the script function `function` with each argument quoted.
// `function` is the game's own constant, never a text from outside.
TSharedString ScriptCallText(const char* function, std::initializer_list<TSharedString> args);
