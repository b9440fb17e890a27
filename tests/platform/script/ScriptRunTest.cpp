// Running Lua through TScript: failures are logged with a traceback, survived, and leave the
// stack as it was; registered functions get their upvalue and never let C++ exceptions into Lua.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/files/VirtualFs.h"
#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TScript.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// lua_tonumber gives 0 for whatever does not convert to a number, nil and booleans included, so a
// 0 here does not prove that the global was set.
double GlobalNumber(TScript& s, const char* name) {
    lua_State* L = s.GetState();
    lua_getglobal(L, name);
    double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
}

// A global that is neither text nor number reads as an empty string, which the nested run test
// relies on for a boolean.
TSharedString GlobalString(TScript& s, const char* name) {
    lua_State* L = s.GetState();
    lua_getglobal(L, name);
    TSharedString v = LuaArgString(L, -1);
    lua_pop(L, 1);
    return v;
}

// Counts the guards now alive. It must be back at 0 after a failed run; a higher count means a
// stack frame was left without its destructors.
int gAliveGuards = 0;
struct TGuard {
    TGuard() { ++gAliveGuards; }
    ~TGuard() { --gAliveGuards; }
};

// Raises a Lua error while a heap-owning std::string and a counted guard are alive: the C++
// build of Lua must unwind them (ASan reports the string's buffer otherwise).
int RaiseWithLocals(lua_State* L) {
    std::string owned(200, 'x');
    TGuard guard;
    owned += LuaArgString(L, 1).Str();
    // luaL_error does not return. The text behind CStr() lives until the end of the full
    // expression, so the message is complete before the unwinding destroys it.
    return luaL_error(L, "refused %s", LuaArgString(L, 1).CStr());
}

// Throws "bad thing yyy". The text is built at run time from a local string, so it reaches the log
// only if it is taken from the exception itself and not from the local that has been unwound.
int ThrowCpp(lua_State* L) {
    std::string owned(100, 'y');
    throw std::runtime_error("bad thing " + owned.substr(0, 3));
}

// luaL_checknumber raises the error by itself for a bad argument, so the push is reached with a
// number only.
int CheckNumber(lua_State* L) {
    lua_pushnumber(L, luaL_checknumber(L, 1) * 2);
    return 1;
}

// The counter comes from the pointer given at registration. One C function can therefore serve
// several registrations, each with its own counter.
int CountCalls(lua_State* L) {
    int* counter = static_cast<int*>(LuaUpvaluePointer(L));
    *counter += 1;
    lua_pushnumber(L, *counter);
    return 1;
}

int RunNestedBadScript(lua_State* L) {
    // A registered function receives just the lua_State, so the owning script is looked up from
    // it.
    TScript* script = TScript::FromState(L);
    // Pushes true when the nested run failed as it should, so the outer script can tell the
    // expected failure from a missing script or a surprising success.
    lua_pushboolean(L, script && !script->DoLuaString("this is not lua"));
    return 1;
}

}  // namespace

TEST(ScriptRun, FailuresAreLoggedWithTracebackAndSurvived) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
        const char* frame;     // part of the traceback, or null
    };
    // The failures come from different places: the compiler, a script function, the Lua runtime,
    // error values that are not strings, and C++ functions. A table without __tostring is
    // described by its type; with it, the text that it returns is logged.
    const Case cases[] = {
        {"x = = 1", "unexpected symbol", nullptr},
        {"local function inner() error('boom') end\ninner()", "boom", "in function 'inner'"},
        {"local t = nil; return t.field", "attempt to index local 't'", nullptr},
        {"error({})", "(error object is a table value)", nullptr},
        {"error(setmetatable({}, {__tostring = function() return 'custom' end}))", "custom", nullptr},
        {"Refuse('door')", "refused door", "in function 'Refuse'"},
        {"CheckNumber('abc')", "bad argument #1 to 'CheckNumber'", nullptr},
    };
    TScript script;
    script.RegisterFunction("Refuse", RaiseWithLocals, nullptr);
    script.RegisterFunction("CheckNumber", CheckNumber, nullptr);
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(script.DoLuaString(c.text)) << c.text;
        // Message and traceback arrive as a single log line, so the checks below search the same
        // string.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        const std::string& line = log.Lines()[0];
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        EXPECT_NE(line.find("stack traceback:"), std::string::npos) << line;
        if (c.frame) {
            EXPECT_NE(line.find(c.frame), std::string::npos) << line;
        }
        EXPECT_EQ(lua_gettop(script.GetState()), 0) << c.text;
        EXPECT_EQ(gAliveGuards, 0) << c.text;
    }
    // Still usable afterwards.
    EXPECT_TRUE(script.DoLuaString("after = CheckNumber(21)"));
    EXPECT_EQ(GlobalNumber(script, "after"), 42);
}

TEST(ScriptRun, StackStaysBalancedOverManyFailures) {
    TScript script;
    lua_State* L = script.GetState();
    script.RegisterFunction("Refuse", RaiseWithLocals, nullptr);
    script.RegisterFunction("ThrowCpp", ThrowCpp, nullptr);
    // These three values stand for those of a caller that is in the middle of its own stack work.
    // The runs must leave them in place and add nothing above them.
    lua_pushnumber(L, 1);
    lua_pushstring(L, "caller's values");
    lua_newtable(L);
    LogCapture log;
    // Each round fails in six ways: a syntax error, a nil error value, a Lua error from C++, a C++
    // exception, a missing function and a called function that raises. A single slot left behind
    // would already change the count in the first round.
    for (int i = 0; i < 300; ++i) {
        script.DoLuaString("(");
        script.DoLuaString("error(nil)");
        script.DoLuaString("Refuse('x')");
        script.DoLuaString("ThrowCpp()");
        script.CallFunction("NoSuchFunction", {1, "two"});
        script.CallFunction("error", {"from CallFunction"});
        ASSERT_EQ(lua_gettop(L), 3) << "round " << i;
    }
    // One log line for each failure: 300 rounds of 6 make 1800.
    EXPECT_EQ(log.Lines().size(), 300u * 6);
    EXPECT_STREQ(lua_tostring(L, 2), "caller's values");
    EXPECT_EQ(gAliveGuards, 0);
}

TEST(ScriptRun, CppExceptionBecomesLuaErrorThatScriptsCanCatch) {
    TScript script;
    script.RegisterFunction("ThrowCpp", ThrowCpp, nullptr);
    LogCapture log;
    EXPECT_FALSE(script.DoLuaString("ThrowCpp()"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The exception's own text must be in the message: the fixed part and the first three letters
    // of the string built in ThrowCpp.
    EXPECT_NE(log.Lines()[0].find("bad thing yyy"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("stack traceback:"), std::string::npos);

    // A Lua error like any other: pcall inside the script gets it with its text.
    EXPECT_TRUE(script.DoLuaString("ok, message = pcall(ThrowCpp)"));
    EXPECT_EQ(GlobalNumber(script, "ok"), 0);
    EXPECT_NE(GlobalString(script, "message").Find("bad thing yyy"), -1);
}

TEST(ScriptRun, UnguardedThrowingFunctionIsStillSurvived) {
    // Registered past TScript (raw API, no guard): Lua swallows the exception without a message;
    // the run must still fail cleanly.
    TScript script;
    lua_State* L = script.GetState();
    // Pushing the function directly skips the wrapping that RegisterFunction adds, so the
    // exception travels straight into Lua.
    lua_pushcfunction(L, ThrowCpp);
    lua_setglobal(L, "RawThrow");
    LogCapture log;
    EXPECT_FALSE(script.DoLuaString("RawThrow()"));
    // Only the number of lines is checked, since the text of the exception does not get this far.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_TRUE(script.DoLuaString("fine = 1"));
}

TEST(ScriptRun, RegisteredFunctionsKeepOneUserdataUpvalue) {
    TScript script;
    lua_State* L = script.GetState();
    int first = 0, second = 0;
    script.RegisterFunction("Count", CountCalls, &first);
    EXPECT_TRUE(script.DoLuaString("Count(); n = Count()"));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(GlobalNumber(script, "n"), 2);

    lua_getglobal(L, "Count");
    ASSERT_TRUE(lua_iscfunction(L, -1));
    // lua_getupvalue pushes the value only when there is one. The first call therefore needs a
    // pop, while the second returns null and pushes nothing, and the last pop removes the function
    // itself.
    ASSERT_NE(lua_getupvalue(L, -1, 1), nullptr);
    // LUA_TUSERDATA means a full block owned by Lua; a bare pointer would show as
    // LUA_TLIGHTUSERDATA.
    EXPECT_EQ(lua_type(L, -1), LUA_TUSERDATA);
    lua_pop(L, 1);
    EXPECT_EQ(lua_getupvalue(L, -1, 2), nullptr);
    lua_pop(L, 1);

    // A later registration of the same name replaces the earlier one.
    script.RegisterFunction("Count", CountCalls, &second);
    EXPECT_TRUE(script.DoLuaString("Count()"));
    // The first counter stays at 2, so the new registration brought its own pointer and did not
    // share the old one.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(lua_gettop(L), 0);
}

namespace {
struct TBound {
    int value = 0;
    void Add(int n) { value += n; }
};
// An object and one of its methods in a single block. It is handed over as an address and a size,
// so it has to stay a type that can be copied byte by byte: no strings or other owning members.
struct TBinding {
    TBound* object;
    void (TBound::*member)(int);
};
int BoundThunk(lua_State* L) {
    // The upvalue is the registered block itself, read back as the type it was registered with.
    // Nothing checks that type, so the thunk and the registration have to agree on TBinding.
    auto* b = static_cast<TBinding*>(lua_touserdata(L, lua_upvalueindex(1)));
    (b->object->*b->member)(LuaArgInt(L, 1));
    return 0;
}
}  // namespace

TEST(ScriptRun, RegisteredDataBlockCarriesObjectAndMember) {
    TScript script;
    TBound target;
    TBinding binding{&target, &TBound::Add};
    script.RegisterFunctionData("Add", BoundThunk, &binding, sizeof(binding));
    binding.object = nullptr;  // the closure keeps its own copy
    EXPECT_TRUE(script.DoLuaString("Add(5); Add('7'); Add(true)"));
    // 5 plus 7 from the text, and 0 for the boolean.
    EXPECT_EQ(target.value, 12);
}

TEST(ScriptRun, NestedRunFailsWithoutDisturbingTheOuterOne) {
    TScript script;
    script.RegisterFunction("RunBad", RunNestedBadScript, nullptr);
    LogCapture log;
    // The local before sits in the outer run's frame while RunBad fails inside it. If the nested
    // failure disturbed that frame, after would not come out as 2.
    EXPECT_TRUE(script.DoLuaString("local before = 1\nnested = RunBad()\nafter = before + 1"));
    EXPECT_EQ(GlobalNumber(script, "after"), 2);
    EXPECT_EQ(GlobalString(script, "nested"), TSharedString());  // a boolean, not a text
    lua_getglobal(script.GetState(), "nested");
    EXPECT_TRUE(lua_toboolean(script.GetState(), -1));
    lua_pop(script.GetState(), 1);
    // The one line belongs to the nested run; the outer script succeeded and adds none.
    ASSERT_EQ(log.Lines().size(), 1u);
    // The nested failure's traceback shows who asked for the run.
    EXPECT_NE(log.Lines()[0].find("RunBad"), std::string::npos) << log.Lines()[0];
}

TEST(ScriptRun, TracebackSurvivesScriptsReplacingDebug) {
    TScript script;
    LogCapture log;
    // Tracebacks must not depend on the global debug table, which a script is free to change. The
    // error is raised in a later run, when the table is already gone.
    EXPECT_TRUE(script.DoLuaString("debug = nil"));
    EXPECT_FALSE(script.DoLuaString("local function f() error('late') end f()"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("stack traceback:"), std::string::npos);
}

TEST(ScriptRun, CallFunctionPassesArgumentsAndReadsResult) {
    TScript script;
    ASSERT_TRUE(script.DoLuaString("function Join(a, b, c) return a .. '|' .. b .. '|' .. c end"));
    TSharedString result;
    EXPECT_TRUE(script.CallFunction("Join", {"x", 2, 0.5}, &result));
    // Numbers are joined the way Lua writes them, so 2 gives "2" without a decimal part and 0.5
    // stays "0.5".
    EXPECT_EQ(result, TSharedString("x|2|0.5"));

    LogCapture log;
    EXPECT_FALSE(script.CallFunction("Missing", {}, &result));
    // result still held "x|2|0.5" from the call before, so an empty text shows that a failed call
    // clears it.
    EXPECT_EQ(result, TSharedString());
    EXPECT_EQ(log.Count("Missing"), 1);
    // b and c are nil here, so the joining inside the function raises an error. The result pointer
    // is left out, which is allowed.
    EXPECT_FALSE(script.CallFunction("Join", {"only one"}));
    EXPECT_EQ(log.Count("stack traceback:"), 1);
    EXPECT_EQ(lua_gettop(script.GetState()), 0);
}

TEST(ScriptRun, ExecuteFileFromTheDataFolder) {
    // The data folder is a global setting shared with other tests, so the old one is kept for the
    // last line to put back.
    std::string savedFolder = GetDataFolder();
    TempDir dir;
    dir.Write("scripts/setup.lua", "#!/usr/bin/lua\nloaded = 'yes'\nlines = 3\n");
    dir.Write("scripts/bad.lua", "local a = 1\nlocal b = 2\nerror('third line')\n");
    dir.Write("scripts/bom.lua", "\xEF\xBB\xBFwithBom = 1\n");
    SetDataFolder(dir.Path());
    TScript script;
    {
        LogCapture log;
        EXPECT_TRUE(script.ExecuteFile("scripts/setup.lua"));
        EXPECT_TRUE(script.ExecuteFile("scripts/bom.lua"));
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(GlobalString(script, "loaded"), TSharedString("yes"));
        EXPECT_EQ(GlobalNumber(script, "withBom"), 1);
    }
    {
        LogCapture log;
        EXPECT_FALSE(script.ExecuteFile("scripts/bad.lua"));
        ASSERT_EQ(log.Lines().size(), 1u);
        // The message names the file by the relative path given to ExecuteFile, not by its place
        // in the temporary folder, followed by the line of the error.
        EXPECT_NE(log.Lines()[0].find("scripts/bad.lua:3: third line"), std::string::npos)
            << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("stack traceback:"), std::string::npos);
    }
    {
        LogCapture log;
        EXPECT_FALSE(script.ExecuteFile("scripts/missing.lua"));
        EXPECT_EQ(log.Count("scripts/missing.lua"), 1);
    }
    EXPECT_EQ(lua_gettop(script.GetState()), 0);
    SetDataFolder(savedFolder);
}
