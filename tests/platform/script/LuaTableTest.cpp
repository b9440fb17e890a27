// Reading Lua tables from C++: defaults for missing keys and wrong types, integer keys, colours,
// "graphics"-style iteration, and references that release their table.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/script/LuaApi.h"
#include "platform/script/LuaStrings.h"
#include "platform/script/TLuaTable.h"
#include "platform/script/TScript.h"
#include "platform/script/TWindowStyle.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;

namespace {

// The table the script assigned to global `name`.
TLuaTable GlobalTable(TScript& s, const char* name) {
    // The table object takes its own reference before the pop, so the result stays readable after
    // the global is set to nil.
    lua_getglobal(s.GetState(), name);
    TLuaTable t(s.GetState(), -1);
    lua_pop(s.GetState(), 1);
    return t;
}

// Works on scripts that filed their table in slot 1 of the weak-valued global "weak". After a full
// collection the slot reads nil if no strong reference was left, and a table still lying on the
// Lua stack counts as one.
bool Collected(TScript& s) {
    EXPECT_TRUE(s.DoLuaString("collectgarbage('collect')"));
    lua_State* L = s.GetState();
    lua_getglobal(L, "weak");
    lua_rawgeti(L, -1, 1);
    bool gone = lua_isnil(L, -1);
    lua_pop(L, 2);
    return gone;
}

// One field for each kind of conversion: numeric texts with and without stray characters,
// fractions of both signs, a number too large for int, both booleans, and the numbers 1 and 0 read
// as flags.
const char* kStyle =
    "{ name='a', x=3, y='12', w=2.7, neg=-2.7, big=1e20, flag=true, off=false, one=1, zero=0,"
    "  sub={1, 2}, pad='  7', junk='7x' }";

}  // namespace

TEST(LuaTable, ReadsWithDefaultsAndWrongTypes) {
    TScript script;
    TWindowStyle style = TWindowStyle::FromLua(script, kStyle);
    ASSERT_TRUE(style.IsValid());

    struct NumberCase { const char* key; double def; double expected; };
    // A text counts as a number when the whole of it reads as one: '  7' gives 7 despite the
    // leading spaces, while '7x' gives the default 5. A boolean is not turned into 1 or 0, so flag
    // gives the default 4.
    const NumberCase numbers[] = {
        {"x", 9, 3}, {"y", 0, 12}, {"pad", 0, 7}, {"junk", 5, 5}, {"name", 5, 5},
        {"missing", 7, 7}, {"flag", 4, 4}, {"sub", 1, 1}, {"w", 0, 2.7},
    };
    for (const auto& c : numbers) EXPECT_DOUBLE_EQ(style.NumberAt(c.key, c.def), c.expected) << c.key;

    struct IntCase { const char* key; int def; int expected; };
    // Fractions are cut toward zero, 2.7 to 2 and -2.7 to -2, and 1e20 is clamped to INT_MAX,
    // since converting such a double to int directly is undefined in C++.
    const IntCase ints[] = {
        {"w", 0, 2}, {"neg", 0, -2}, {"big", 0, INT_MAX}, {"name", 8, 8}, {"y", 0, 12}, {"off", 3, 3},
    };
    for (const auto& c : ints) EXPECT_EQ(style.IntAt(c.key, c.def), c.expected) << c.key;

    struct BoolCase { const char* key; bool def; bool expected; };
    // Numbers are flags by their value, so zero reads as false although Lua itself treats 0 as
    // true. The text 'a' is tried with both defaults to show that the default decides and not the
    // text.
    const BoolCase bools[] = {
        {"flag", false, true}, {"off", true, false}, {"one", false, true}, {"zero", true, false},
        {"name", true, true}, {"name", false, false}, {"missing", true, true}, {"sub", false, false},
    };
    for (const auto& c : bools) EXPECT_EQ(style.BoolAt(c.key, c.def), c.expected) << c.key;

    struct StringCase { const char* key; const char* expected; };
    // Numbers turn into text, but booleans and tables give the default.
    const StringCase strings[] = {
        {"name", "a"}, {"x", "3"}, {"w", "2.7"}, {"flag", "def"}, {"sub", "def"}, {"missing", "def"},
    };
    for (const auto& c : strings) EXPECT_EQ(style.StringAt(c.key, "def"), TSharedString(c.expected)) << c.key;

    EXPECT_EQ(style.TableAt("sub").Length(), 2);
    EXPECT_FALSE(style.TableAt("name").IsValid());
    // A missing subtable comes back as an empty table object, so lookups can be chained without a
    // check and end in the default.
    EXPECT_EQ(style.TableAt("missing").NumberAt(1, 5), 5);
    EXPECT_TRUE(style.Has("off"));  // false is a value, nil is not
    EXPECT_FALSE(style.Has("missing"));
    EXPECT_EQ(lua_gettop(script.GetState()), 0);
}

TEST(LuaTable, IntegerKeysAndLength) {
    TScript script;
    // The three positional values take keys 1 to 3. Key 4 is nil, so the length is 3 even though 5
    // and 7 are set.
    ASSERT_TRUE(script.DoLuaString("t = { 10, 'twenty', '30', [5] = true, [7] = { 'deep' } }"));
    TLuaTable t = GlobalTable(script, "t");
    EXPECT_EQ(t.NumberAt(1), 10);
    EXPECT_EQ(t.StringAt(2), TSharedString("twenty"));
    EXPECT_EQ(t.IntAt(3), 30);
    EXPECT_TRUE(t.BoolAt(5));
    EXPECT_FALSE(t.Has(4));
    EXPECT_EQ(t.TableAt(7).StringAt(1), TSharedString("deep"));
    EXPECT_EQ(t.Length(), 3);
    EXPECT_EQ(t.NumberAt(0, -1), -1);
    EXPECT_EQ(t.NumberAt(static_cast<size_t>(1)), 10);  // any integer type is a key
}

TEST(LuaTable, ColorsByNameOrArray) {
    TScript script;
    TWindowStyle style = TWindowStyle::FromLua(
        script,
        "{ named={r=1, g=0.5, b=0, a=0.25}, array={0.1, 0.2, 0.3}, wild={2, -1, 'x', 0.5},"
        "  partial={g=0.5}, text='red' }");
    // Four different channel values, none of them 0 or 1, so a channel filled from the default can
    // be told from one that was read or clamped.
    const TRgbaColor def(0.9f, 0.8f, 0.7f, 0.6f);
    struct Case { const char* key; TRgbaColor expected; };
    // Channels are settled one by one. In wild, 2 is clamped to 1, -1 to 0, the text 'x' falls
    // back to the default 0.7 and 0.5 is kept. The array has no fourth item, so its alpha is the
    // default 0.6, and a value that is not a table gives the whole default.
    const Case cases[] = {
        {"named", TRgbaColor(1, 0.5f, 0, 0.25f)},
        {"array", TRgbaColor(0.1f, 0.2f, 0.3f, 0.6f)},
        {"wild", TRgbaColor(1, 0, 0.7f, 0.5f)},
        {"partial", TRgbaColor(0.9f, 0.5f, 0.7f, 0.6f)},
        {"text", def},
        {"missing", def},
    };
    for (const auto& c : cases) {
        TRgbaColor got = style.ColorAt(c.key, def);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.key;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.key;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.key;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.key;
    }
}

TEST(LuaTable, GraphicsIterationGivesNumbersThenTexts) {
    TScript script;
    // Seven fields but six entries, because the boolean key is left out. 'normal' and 'pressed'
    // get keys 1 and 2 by position. Lua's own traversal order is unspecified, so the order checked
    // below has to come from Entries(): numbers ascending, with 2.5 between 2 and 4, then texts
    // alphabetically.
    ASSERT_TRUE(script.DoLuaString(
        "g = { [4]='disabled', 'normal', 'pressed', name='btn', [2.5]='half', [true]='skipped',"
        "      alpha='a' }"));
    TLuaTable g = GlobalTable(script, "g");
    std::vector<TLuaTableEntry> entries = g.Entries();
    // Stops the test here on a wrong size, since the checks below index up to entry 5.
    ASSERT_EQ(entries.size(), 6u);
    const double numericKeys[] = {1, 2, 2.5, 4};
    const char* numericValues[] = {"normal", "pressed", "half", "disabled"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(entries[i].key.isNumber);
        EXPECT_EQ(entries[i].key.number, numericKeys[i]);
        EXPECT_EQ(entries[i].value.AsString(), TSharedString(numericValues[i]));
    }
    EXPECT_EQ(entries[4].key.text, TSharedString("alpha"));
    EXPECT_EQ(entries[5].key.text, TSharedString("name"));
    EXPECT_EQ(entries[5].value.type, TLuaValue::kString);
    EXPECT_EQ(lua_gettop(script.GetState()), 0);
}

TEST(LuaTable, NonTablesGiveEmptyTablesAndLeaveTheStack) {
    TScript script;
    lua_State* L = script.GetState();
    lua_pushnumber(L, 5);
    lua_pushstring(L, "text");
    lua_pushnil(L);
    lua_pushboolean(L, 1);
    // Indexes 1 to 4 are the pushed values, -1 is the boolean on top, and 9 and 50 lie above the
    // top of the stack. The round has to leave the stack as it found it, or -1 would mean another
    // value.
    for (int index : {1, 2, 3, 4, -1, 9, 50}) {
        TLuaTable t(L, index);
        EXPECT_FALSE(t.IsValid()) << index;
        EXPECT_EQ(t.NumberAt("x", 3), 3);
        EXPECT_EQ(t.StringAt(1, "d"), TSharedString("d"));
        EXPECT_EQ(t.Length(), 0);
        EXPECT_TRUE(t.Entries().empty());
        EXPECT_FALSE(t.Push(L));
        // A failed Push still leaves one value on the stack, so the caller pops once whatever it
        // returned.
        lua_pop(L, 1);
    }
    EXPECT_EQ(lua_gettop(L), 4);
    // The Lua API can turn a number into a string in place when it is read as text; the slot must
    // still hold the number 5.
    EXPECT_EQ(lua_type(L, 1), LUA_TNUMBER);

    // A null state must be noticed before the index is looked at.
    TLuaTable none(nullptr, 1);
    EXPECT_FALSE(none.IsValid());
}

TEST(LuaTable, ReferenceIsSharedAndReleasedWithTheLastCopy) {
    TScript script;
    ASSERT_TRUE(script.DoLuaString("weak = setmetatable({}, {__mode='v'}); t = {x=1}; weak[1] = t"));
    TLuaTable first = GlobalTable(script, "t");
    ASSERT_TRUE(script.DoLuaString("t = nil"));
    auto copy = std::make_unique<TLuaTable>(first);
    // Dropping the first object must not free the table while the copy refers to it.
    first = TLuaTable();
    EXPECT_FALSE(Collected(script));
    EXPECT_EQ(copy->NumberAt("x"), 1);
    ASSERT_TRUE(copy->Push(script.GetState()));
    EXPECT_TRUE(lua_istable(script.GetState(), -1));
    // Without this pop the stack would keep the table alive and the last check would fail.
    lua_pop(script.GetState(), 1);
    copy.reset();
    EXPECT_TRUE(Collected(script));
}

TEST(LuaTable, OutlivingItsStateIsHarmless) {
    auto script = std::make_unique<TScript>();
    // The style is a temporary that ends with this statement, so the table returned by Table() has
    // to hold the reference on its own.
    TLuaTable t = TWindowStyle::FromLua(*script, "{ x = 4 }").Table();
    EXPECT_EQ(t.NumberAt("x"), 4);
    // Closes the Lua state while t still exists. From here on t must report a null state and
    // answer with defaults instead of touching freed memory.
    script.reset();
    EXPECT_EQ(t.GetState(), nullptr);
    EXPECT_EQ(t.NumberAt("x", 9), 9);
    EXPECT_TRUE(t.Entries().empty());
}

TEST(WindowStyle, FromLuaRejectsBadTextWithALogLine) {
    TScript script;
    {
        // Each bad text gets its own capture, so the counts cover that one failure. The three fail
        // at different stages: this one does not compile, "3" runs but gives no table, and the
        // last raises an error while it runs.
        LogCapture log;
        TWindowStyle bad = TWindowStyle::FromLua(script, "{ name = }");
        EXPECT_FALSE(bad.IsValid());
        EXPECT_EQ(bad.StringAt("name", "d"), TSharedString("d"));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    {
        LogCapture log;
        EXPECT_FALSE(TWindowStyle::FromLua(script, "3").IsValid());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    {
        LogCapture log;
        // nosuch is nil, so reading a field of it raises an error at run time, which is logged
        // with a traceback.
        EXPECT_FALSE(TWindowStyle::FromLua(script, "{ x = nosuch.field }").IsValid());
        EXPECT_EQ(log.Count("stack traceback:"), 1);
    }
    EXPECT_EQ(lua_gettop(script.GetState()), 0);
}

TEST(LuaStrings, ConversionsAndArgumentReaders) {
    TScript script;
    lua_State* L = script.GetState();
    lua_pushstring(L, "abc");           // 1
    lua_pushnumber(L, 2.5);             // 2
    lua_pushboolean(L, 1);              // 3
    lua_pushnil(L);                     // 4
    lua_newtable(L);                    // 5
    lua_pushlstring(L, "a\0b", 3);      // 6
    lua_pushstring(L, "12");            // 7
    lua_pushboolean(L, 0);              // 8

    struct Case { int index; const char* text; bool flag; double number; };
    // Only nil, false and a slot above the top (20) read as false. The text of a boolean or a
    // table is empty, and a value that is no number gives the default -1. Index 6 is missing here
    // because its zero byte would cut the expected C string short; its length is checked below.
    const Case cases[] = {
        {1, "abc", true, -1}, {2, "2.5", true, 2.5}, {3, "", true, -1}, {4, "", false, -1},
        {5, "", true, -1}, {7, "12", true, 12}, {8, "", false, -1}, {20, "", false, -1},
    };
    for (const auto& c : cases) {
        // Starts with other text, so a conversion that left the output alone for nil or a boolean
        // would be caught.
        TSharedString out("stale");
        LuaToSharedString(out, L, c.index);
        EXPECT_EQ(out, TSharedString(c.text)) << c.index;
        EXPECT_EQ(LuaArgString(L, c.index), TSharedString(c.text)) << c.index;
        EXPECT_EQ(LuaArgBool(L, c.index), c.flag) << c.index;
        EXPECT_DOUBLE_EQ(LuaArgNumber(L, c.index, -1), c.number) << c.index;
    }
    EXPECT_EQ(lua_type(L, 2), LUA_TNUMBER);  // read as text, still a number
    EXPECT_EQ(LuaArgString(L, 6).Length(), 3);
    EXPECT_EQ(LuaArgInt(L, 2), 2);

    // The length is given explicitly and read back with lua_tolstring, as strlen would stop at the
    // zero byte and give 1.
    LuaPushSharedString(L, TSharedString("x\0y", 3));
    size_t length = 0;
    lua_tolstring(L, -1, &length);
    EXPECT_EQ(length, 3u);
}
