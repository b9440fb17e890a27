// What a data script can reach: no files, no processes, no debug library, no bytecode; the
// libraries game scripts do use still work.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/VirtualFs.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// The value of a Lua expression as tostring gives it ("" when the text fails).
std::string Eval(TScript& script, const std::string& expression) {
    // The text is pasted into an assignment to the global __result, so it must be one expression.
    // A compile or run error returns "" before the stack is touched, while a nil value comes back
    // as the text "nil"; the callers rely on that difference.
    if (!script.DoLuaString("__result = tostring(" + expression + ")")) return "";
    lua_State* L = script.GetState();
    lua_getglobal(L, "__result");
    const std::string value = LuaArgString(L, -1).Str();
    // The text is already copied into a std::string, so the slot can go; without the pop each call
    // would leave one more value on the stack.
    lua_pop(L, 1);
    return value;
}

// The bytes of a precompiled chunk, made by the state's own string.dump.
std::string Bytecode(TScript& script) {
    // The dump stays in the global __chunk, where script-side checks can read it too. Running the
    // dumped function would set the global ran, which is how a chunk that got through would show.
    EXPECT_TRUE(script.DoLuaString("__chunk = string.dump(function() ran = true end)"));
    lua_State* L = script.GetState();
    lua_getglobal(L, "__chunk");
    const std::string bytes = LuaArgString(L, -1).Str();
    lua_pop(L, 1);
    EXPECT_GT(bytes.size(), 4u);
    return bytes;
}

}  // namespace

TEST(ScriptSandbox, NoFileProcessOrDebugAccess) {
    TScript script;
    // A dotted name must still have its table: if os itself were gone, indexing it would raise an
    // error and Eval would give "" instead of "nil".
    const char* absent[] = {"io",         "os.execute", "os.remove", "os.rename", "os.exit",   "os.getenv",
                            "os.tmpname", "os.setlocale", "dofile",  "loadfile",  "debug",     "require",
                            "package",    "module",     "newproxy"};
    for (const char* name : absent) EXPECT_EQ(Eval(script, name), "nil") << name;

    TempDir dir;
    // The shell command would create this file in a fresh folder, so its absence shows that no
    // process ran, apart from what the script error says.
    const std::string marker = dir.Path() + "/ran";
    LogCapture log;
    EXPECT_FALSE(script.DoLuaString("local f = io.open('/etc/hostname') return f:read('*a')"));
    EXPECT_FALSE(script.DoLuaString("os.execute('touch " + marker + "')"));
    EXPECT_FALSE(script.DoLuaString("dofile('/etc/hostname')"));
    EXPECT_FALSE(std::filesystem::exists(marker));
    // One error for each script above: indexing the nil io, calling the nil field os.execute and
    // calling the nil dofile.
    EXPECT_EQ(log.Count("attempt to "), 3);
}

TEST(ScriptSandbox, WhatGameScriptsUseStillWorks) {
    TScript script;
    // Expected values are texts because Eval applies tostring. select(2, ...) skips the status or
    // nil and keeps the second result. The load case reads its source in pieces, "return " and
    // then "3"; the finished coroutine then gives nothing, which ends the chunk, and calling it
    // yields 3.
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"type(os.time())", "number"},
        {"type(os.clock())", "number"},
        {"#os.date('%Y')", "4"},
        {"string.format('%d-%s', 7, 'x')", "7-x"},
        {"table.concat({1, 2, 3}, ',')", "1,2,3"},
        {"math.floor(2.5)", "2"},
        {"select(2, pcall(error, 'e', 0))", "e"},
        {"select(2, xpcall(function() error('x', 0) end, function(e) return 'handled ' .. e end))", "handled x"},
        {"select(2, coroutine.resume(coroutine.create(function(a) return a * 2 end), 21))", "42"},
        {"coroutine.wrap(function() coroutine.yield(5) end)()", "5"},
        {"loadstring('return 1 + 1')()", "2"},
        {"load(coroutine.wrap(function() coroutine.yield('return ') coroutine.yield('3') end))()", "3"},
        {"select(2, loadstring('return +'))", "[string \"return +\"]:1: unexpected symbol near '+'"},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(script, c.expression), c.expected) << c.expression;
}

TEST(ScriptSandbox, PrecompiledChunksAreRefusedEverywhere) {
    TScript script;
    // Copied out now because the load check clears __chunk, and the engine checks still need the
    // bytes.
    const std::string bytes = Bytecode(script);
    // From script: loadstring and load give nil and the reason.
    EXPECT_EQ(Eval(script, "loadstring(__chunk)"), "nil");
    EXPECT_NE(Eval(script, "select(2, loadstring(__chunk))").find("precompiled"), std::string::npos);
    // The reader clears the global as it hands the chunk over, so a second call would return nil
    // and end the input instead of supplying the same bytes for ever.
    EXPECT_EQ(Eval(script, "load(function() local c = __chunk __chunk = nil return c end)"), "nil");
    EXPECT_EQ(Eval(script, "ran"), "nil");

    // From the engine: script text and script files (with a UTF-8 mark too).
    TempDir dir;
    SetDataFolder(dir.Path());
    dir.Write("scripts/compiled.lua", bytes);
    // With the mark in front, the bytecode signature is no longer at the first byte, so a test of
    // the raw file start alone would miss it.
    dir.Write("scripts/marked.lua", "\xEF\xBB\xBF" + bytes);
    LogCapture log;
    // The length is passed explicitly because bytecode can hold zero bytes, where a plain C string
    // would end.
    EXPECT_FALSE(script.DoLuaString(TSharedString(bytes.data(), static_cast<int>(bytes.size()))));
    EXPECT_FALSE(script.ExecuteFile("scripts/compiled.lua"));
    EXPECT_FALSE(script.ExecuteFile("scripts/marked.lua"));
    // The capture began after the script-side checks, so these three are the engine's own
    // refusals, one per call.
    EXPECT_EQ(log.Count("precompiled chunks are refused"), 3);
    EXPECT_EQ(Eval(script, "ran"), "nil");
    SetDataFolder("data");
}
