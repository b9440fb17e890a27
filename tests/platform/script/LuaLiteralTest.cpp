// Texts spliced into script text: whatever they hold, the script receives exactly them as one
// string, and nothing in them runs.
#include <gtest/gtest.h>

#include <string>

#include "platform/script/LuaLiteral.h"
#include "platform/script/ScriptBinding.h"
#include "platform/script/TScript.h"

namespace {

std::string gReceived;  // the arguments the last call brought, joined by "|"
int gCalls = 0;

void Receive(const TSharedString& a, const TSharedString& b) {
    gReceived = a.Str() + "|" + b.Str();
    ++gCalls;
}

class LuaLiteral : public ::testing::Test {
protected:
    void SetUp() override {
        gReceived.clear();
        gCalls = 0;
        RegisterScriptFunction(script, "Receive", &Receive);
    }
    TScript script;
};

TEST_F(LuaLiteral, EveryTextReachesTheScriptAsItWas) {
    const std::string cases[] = {
        "plain",
        "",
        "O'Brien",                      // the quote that used to end the literal
        "say \"hi\"",
        "back\\slash\\",                // a trailing backslash would escape the closing quote
        "two\nlines\r\n",
        "tab\tand bell\a",
        std::string("zero\0byte", 9),
        "\x01" "2",                     // a control byte before a digit: "\12" would be one byte
        "\x7f" "99",
        "]]==]]",
        "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac",  // UTF-8 stays as it is
        "\xff\xfe",
        "');os.exit(1)--",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(script.DoLuaString(ScriptCallText("Receive", {TSharedString(text), "second"})));
        EXPECT_EQ(gReceived, text + "|second");
        // The literal alone, too: a value a script can compare.
        ASSERT_TRUE(script.DoLuaString("quoted = " + LuaQuote(TSharedString(text)).Str()));
        ASSERT_TRUE(script.DoLuaString("Receive(quoted, '')"));
        EXPECT_EQ(gReceived, text + "|");
    }
}

TEST_F(LuaLiteral, ACraftedNameCannotAddCode) {
    // Pasted between quotes this name would close the call and run one of its own.
    const TSharedString name = "x','y');Receive('injected','!');--";
    ASSERT_TRUE(script.DoLuaString(ScriptCallText("Receive", {name, "second"})));
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(gReceived, name.Str() + "|second");
}

TEST(LuaQuoteText, KeepsToPrintableBytesAndEscapesControlBytesWithThreeDigits) {
    EXPECT_EQ(LuaQuote("a'b"), TSharedString("'a\\'b'"));
    EXPECT_EQ(LuaQuote("\n1"), TSharedString("'\\0101'"));
    EXPECT_EQ(LuaQuote(TSharedString("\0", 1)), TSharedString("'\\000'"));
    EXPECT_EQ(ScriptCallText("F", {}), TSharedString("F();"));
    EXPECT_EQ(ScriptCallText("F", {"a", "b"}), TSharedString("F('a','b');"));
}

}  // namespace
