// The UTF-8 decoder of text input and the engine's command-line switches.
#include <gtest/gtest.h>

#include "platform/system/CommandLine.h"
#include "platform/system/Utf8Decode.h"

TEST(Utf8Decode, CodePointsAndBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                       // é
        {"\xE2\x82\xAC", {0x20AC}},                 // €
        {"\xF0\x9F\x98\x80", {0x1F600}},            // 😀
        {"a\xE2\x82", {'a', 0xFFFD}},               // cut off at the end
        {"\xE2(b", {0xFFFD, '(', 'b'}},             // a broken sequence resumes at the byte that broke it
        {"\xC0\xAF", {0xFFFD}},                     // overlong '/'
        {"\xED\xA0\x80", {0xFFFD}},                 // a surrogate
        {"\x80z", {0xFFFD, 'z'}},                   // a stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, DecodeUtf8(c.text)) << "text: " << c.text;
}

TEST(CommandLine, EngineSwitchesAndTheRestLeftAlone) {
    TEngineSwitches s = ParseEngineSwitches("--data /x/data --user=/tmp/u --windowed -game-flag");
    EXPECT_EQ("/x/data", s.dataFolder);
    EXPECT_EQ("/tmp/u", s.userFolder);
    EXPECT_TRUE(s.windowed);
    EXPECT_FALSE(s.help);
    EXPECT_TRUE(ParseEngineSwitches("--windowed --help").help);

    s = ParseEngineSwitches("\"--data\" \"/path with blanks/data\"");
    EXPECT_EQ("/path with blanks/data", s.dataFolder);
    EXPECT_EQ("", s.userFolder);
    EXPECT_FALSE(s.windowed);

    // A switch with its value missing at the end of the line reads as not given.
    s = ParseEngineSwitches("--user");
    EXPECT_EQ("", s.userFolder);
}

TEST(CommandLine, JoinedWordsSplitBackTheSame) {
    const std::vector<std::string> words = {"--data", "/a b/c", "", "plain"};
    EXPECT_EQ(words, SplitCommandLine(JoinCommandLine(words)));
}
