// Typed script functions: each argument is read and each result pushed by the C++ type of the
// function registered, functions bound to an object stop when the object's reference is cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/script/ScriptBinding.h"
#include "platform/script/TScript.h"
#include "tests/support/TestSupport.h"

using testsupport::LogCapture;

namespace {

std::string gCall;  // what the last free function received

// These functions write a tag and then the arguments they got, so one string comparison shows both
// which function ran and what reached it.
void Nothing() { gCall = "nothing"; }
void Text(const TSharedString& t) { gCall = "text:" + t.Str(); }
void TextByValue(TSharedString t) { gCall = "value:" + t.Str(); }
void Text3(const TSharedString& a, const TSharedString& b, const TSharedString& c) {
    gCall = "text3:" + a.Str() + "|" + b.Str() + "|" + c.Str();
}
void TextFlag(const TSharedString& t, bool flag) { gCall = "textflag:" + t.Str() + "|" + (flag ? "true" : "false"); }
void Flag(bool flag) { gCall = flag ? "flag:true" : "flag:false"; }
void Int(int n) { gCall = "int:" + std::to_string(n); }
void Float(float f) { gCall = "float:" + std::to_string(f); }
void Double(double d) { gCall = "double:" + std::to_string(d); }

bool ReturnsFlag() { return true; }
int ReturnsInt() { return -7; }
float ReturnsFloat() { return 0.25f; }
double ReturnsDouble() { return 1.5; }
TSharedString ReturnsText() { return "made"; }
// Without a second argument the script's call gives times as 0, so the loop does not run and the
// result is an empty text.
TSharedString Echo(const TSharedString& t, int times) {
    TSharedString out;
    for (int i = 0; i < times; ++i) out += t;
    return out;
}

// Every test gets a new script with the same names registered. gCall is a global and outlives the
// script, so it is cleared here too.
class ScriptBinding : public ::testing::Test {
protected:
    void SetUp() override {
        gCall.clear();
        // No types are spelled out: how arguments are read and results pushed follows from the
        // signature of the function pointer passed in.
        RegisterScriptFunction(script, "Nothing", &Nothing);
        RegisterScriptFunction(script, "Text", &Text);
        RegisterScriptFunction(script, "TextByValue", &TextByValue);
        RegisterScriptFunction(script, "Text3", &Text3);
        RegisterScriptFunction(script, "TextFlag", &TextFlag);
        RegisterScriptFunction(script, "Flag", &Flag);
        RegisterScriptFunction(script, "Int", &Int);
        RegisterScriptFunction(script, "Float", &Float);
        RegisterScriptFunction(script, "Double", &Double);
        RegisterScriptFunction(script, "ReturnsFlag", &ReturnsFlag);
        RegisterScriptFunction(script, "ReturnsInt", &ReturnsInt);
        RegisterScriptFunction(script, "ReturnsFloat", &ReturnsFloat);
        RegisterScriptFunction(script, "ReturnsDouble", &ReturnsDouble);
        RegisterScriptFunction(script, "ReturnsText", &ReturnsText);
        RegisterScriptFunction(script, "Echo", &Echo);
    }
    // False means that the script did not compile or raised an error, which is how a failed Lua
    // assert reaches the C++ checks.
    bool Run(const std::string& lua) { return script.DoLuaString(lua.c_str()); }

    TScript script;
};

TEST_F(ScriptBinding, ArgumentsArriveAsTheFunctionTakesThem) {
    struct Case {
        const char* call;
        const char* received;
    };
    // Missing arguments do not raise an error: a text is then empty, a flag false and a number 0.
    // Flags follow Lua's own rule, so 0 is true. Numbers given for an int are cut toward zero, 3.9
    // to 3 and -2.5 to -2, and 1e12 is clamped to 2147483647. Texts and numbers convert both ways
    // where they can, so '12' is 12, while 'twelve' gives 0.
    const Case cases[] = {
        {"Nothing('ignored', 1)", "nothing"},
        {"Text('hello')", "text:hello"},
        {"Text(12)", "text:12"},
        {"Text(true)", "text:"},  // a boolean is not a text
        {"Text()", "text:"},
        {"TextByValue('v')", "value:v"},
        {"Text3('a', 'b')", "text3:a|b|"},
        {"Text3()", "text3:||"},
        {"TextFlag('x', 1)", "textflag:x|true"},  // any value but nil and false is true
        {"TextFlag('x', false)", "textflag:x|false"},
        {"TextFlag('x')", "textflag:x|false"},
        {"Flag(0)", "flag:true"},
        {"Flag(nil)", "flag:false"},
        {"Int(3.9)", "int:3"},
        {"Int(-2.5)", "int:-2"},
        {"Int('12')", "int:12"},
        {"Int('twelve')", "int:0"},
        {"Int(1e12)", "int:2147483647"},
        {"Float(0.5)", "float:0.500000"},
        {"Double('2.25')", "double:2.250000"},
        {"Double({})", "double:0.000000"},
    };
    for (const Case& c : cases) {
        // Otherwise a call that never reached its function could pass on what the case before it
        // left.
        gCall.clear();
        EXPECT_TRUE(Run(c.call)) << c.call;
        EXPECT_EQ(gCall, c.received) << c.call;
    }
}

TEST_F(ScriptBinding, ResultsArePushedWithTheirLuaTypes) {
    // The checks are written in Lua because it sees what C++ cannot: the type of a result and,
    // through select('#', ...), how many there are. A void function must return nothing at all,
    // which differs from returning one nil.
    const char* checks[] = {
        "assert(select('#', Nothing()) == 0)",
        "local r = ReturnsFlag(); assert(type(r) == 'boolean' and r == true)",
        "local r = ReturnsInt(); assert(type(r) == 'number' and r == -7)",
        "local r = ReturnsFloat(); assert(type(r) == 'number' and r == 0.25)",
        "local r = ReturnsDouble(); assert(type(r) == 'number' and r == 1.5)",
        "local r = ReturnsText(); assert(type(r) == 'string' and r == 'made')",
        "assert(select('#', ReturnsText()) == 1)",
        "assert(Echo('ab', 3) == 'ababab')",
        "assert(Echo('ab') == '')",
    };
    LogCapture log;
    for (const char* check : checks) EXPECT_TRUE(Run(check)) << check;
    // A passing assert logs nothing, so pushing results must not have logged anything either.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScriptBinding, ALaterRegistrationReplacesTheEarlierOne) {
    // Flag takes a bool where Text took a string, so "flag:true" proves that the reading of the
    // argument was replaced along with the function.
    RegisterScriptFunction(script, "Text", &Flag);
    EXPECT_TRUE(Run("Text('x')"));
    EXPECT_EQ(gCall, "flag:true");
}

TEST_F(ScriptBinding, AMissingFunctionIsRefusedWithALogLine) {
    LogCapture log;
    // The null pointer needs a full function type, because the template takes the signature from
    // it and a bare nullptr has none.
    void (*none)(bool) = nullptr;
    RegisterScriptFunction(script, "Missing", none);
    EXPECT_EQ(log.Count("\"Missing\" not registered"), 1);
    EXPECT_TRUE(Run("assert(Missing == nil)"));
}

// ------------------------------------------------------------------ functions bound to an object

class TTally {
public:
    // The bound functions reach the tally through this reference and not through a bare pointer.
    // It ends with the tally, and that is how functions still held by a script find out that the
    // object is gone.
    TScriptObjectRef<TTally> scriptSelf{*this};
    void Add(int n) { total += n; }
    int Total() const { return total; }
    void Rename(const TSharedString& text) { name = text; }
    TSharedString Name() const { return name; }

    int total = 0;
    TSharedString name;
};

// The tally can be const here although Add and Rename change it, because scriptSelf was made from
// the non-const object. Calling this again for another tally replaces the four global names in
// that script.
void RegisterTally(TScript& script, const TTally& tally) {
    RegisterScriptMethod(script, "Add", tally.scriptSelf, &TTally::Add);
    RegisterScriptMethod(script, "Total", tally.scriptSelf, &TTally::Total);
    RegisterScriptMethod(script, "Rename", tally.scriptSelf, &TTally::Rename);
    RegisterScriptMethod(script, "Name", tally.scriptSelf, &TTally::Name);
}

TEST(ScriptMethod, CallsReachTheObjectWithTheirArguments) {
    TScript script;
    TTally tally;
    RegisterTally(script, tally);
    EXPECT_TRUE(script.DoLuaString("Add(5); Add('7'); Add(true); Add(); Rename('kept')"));
    // 5 plus 7 from the text '7'; true and the missing argument each read as 0, so the total is
    // 12.
    EXPECT_EQ(tally.total, 12);
    EXPECT_EQ(tally.name, "kept");
    EXPECT_TRUE(script.DoLuaString("assert(Total() == 12 and Name() == 'kept')"));
}

TEST(ScriptMethod, AClearedReferenceStopsTheFunctionsWithEmptyResults) {
    TScript script;
    LogCapture log;
    {
        TTally tally;
        RegisterTally(script, tally);
        // keep refers to the same function value as Total, so it outlives the tally and would go
        // on working if the global name were given to something else.
        ASSERT_TRUE(script.DoLuaString("Add(2); keep = Total"));  // a copy held by the script
    }
    // The object is gone: nothing is called, the results keep their types, each function logs.
    EXPECT_TRUE(script.DoLuaString("Add(1)"));
    // The script still gets a value of the declared type, 0 for an int and '' for a text, so
    // arithmetic or joining on the result does not fail.
    EXPECT_TRUE(script.DoLuaString("local t = Total(); assert(type(t) == 'number' and t == 0)"));
    EXPECT_TRUE(script.DoLuaString("local n = Name(); assert(type(n) == 'string' and n == '')"));
    EXPECT_TRUE(script.DoLuaString("assert(keep() == 0)"));
    EXPECT_EQ(log.Count("after its object was deleted"), 4);
    EXPECT_EQ(log.Count("\"Add\""), 1);
    EXPECT_EQ(log.Count("\"Total\""), 1);

    // A reference cleared by hand works the same, and a new object's functions are its own.
    TTally next;
    RegisterTally(script, next);
    // The names now lead to the new tally: the call adds 4, and the cleared reference of the old
    // one plays no part.
    EXPECT_TRUE(script.DoLuaString("Add(4)"));
    EXPECT_EQ(next.total, 4);
    next.scriptSelf.Clear();
    EXPECT_TRUE(script.DoLuaString("Add(4)"));
    // Still 4, so the second Add(4) did not reach the object, although the object itself is alive.
    EXPECT_EQ(next.total, 4);
    EXPECT_EQ(log.Count("\"Add\""), 2);

    // A method cannot be bound through a reference that is already cleared; it is refused at
    // registration, with the name in the log.
    RegisterScriptMethod(script, "Late", next.scriptSelf, &TTally::Add);
    EXPECT_EQ(log.Count("\"Late\" not registered: its object is gone"), 1);
}

// A script that keeps calling a gone object's function (every frame, say) gets one log line
// for it, not one a call.
TEST(ScriptMethod, AGoneObjectsFunctionLogsOnceHoweverOftenItIsCalled) {
    TScript script;
    LogCapture log;
    auto tally = std::make_unique<TTally>();
    RegisterTally(script, *tally);
    tally.reset();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(script.DoLuaString("Add(1); Total()"));
    EXPECT_EQ(log.Count("\"Add\" called after its object was deleted"), 1);
    EXPECT_EQ(log.Count("\"Total\" called after its object was deleted"), 1);
    // Ten calls in total, five to each function, leave two lines: one for each binding.
    EXPECT_EQ(log.Count("after its object was deleted"), 2);

    // Another object gone under the same names says so again, once.
    TTally next;
    RegisterTally(script, next);
    next.scriptSelf.Clear();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(script.DoLuaString("Add(1)"));
    // One line from the first tally and one from this one. The mark that a line was written
    // belongs to the binding, not to the name, so registering again starts afresh.
    EXPECT_EQ(log.Count("\"Add\" called after its object was deleted"), 2);
}

TEST(ScriptMethod, AnOldObjectsDeathLeavesTheNewerRegistrationAlone) {
    TScript script;
    auto first = std::make_unique<TTally>();
    TTally second;
    RegisterTally(script, *first);
    RegisterTally(script, second);
    // Both globals and methods now belong to the second tally. Ending the first must neither
    // remove the names nor stop the functions behind them.
    first.reset();
    EXPECT_TRUE(script.DoLuaString("Add(3)"));
    EXPECT_EQ(second.total, 3);
}

// A member of a second, polymorphic base: the member pointer carries a this-adjustment, and
// the call must reach the most derived override.
struct TFirstBase {
    virtual ~TFirstBase() {}
    int first = 1;
};
struct TSecondBase {
    virtual ~TSecondBase() {}
    virtual TSharedString Who() const { return "second"; }
    int Second() const { return second; }
    int second = 2;
};
// As the second base, TSecondBase does not start where TBoth starts on the usual compilers. A
// binding that kept only a code address would pass the wrong this pointer.
struct TBoth : TFirstBase, TSecondBase {
    TSharedString Who() const override { return "both"; }
    TScriptObjectRef<TBoth> scriptSelf{*this};
};

TEST(ScriptMethod, TheBindingHoldsTheWholeMemberPointer) {
    TScript script;
    TBoth both;
    // A value other than the initial 2 and the 1 in the first base, so a read at a wrong offset is
    // not mistaken for success.
    both.second = 42;
    // The member belongs to a base while the reference is to TBoth, so the binding must accept
    // this mix of types. The call is virtual and has to end in TBoth's override, giving 'both' and
    // not 'second'.
    RegisterScriptMethod(script, "Who", both.scriptSelf, &TSecondBase::Who);
    RegisterScriptMethod(script, "Second", both.scriptSelf, &TSecondBase::Second);
    EXPECT_TRUE(script.DoLuaString("assert(Who() == 'both')"));
    EXPECT_TRUE(script.DoLuaString("assert(Second() == 42)"));
}

}  // namespace
