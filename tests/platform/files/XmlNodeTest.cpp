/*
 * Checks that TXmlNode loads XML from a file or from text, hands out elements, attributes and
 * trimmed text, and gives empty answers when a look-up misses. A loaded object stands for the
 * document itself, so the root element is reached as its child, and the nodes taken from it answer
 * further queries. The file tests first write their input into the fixture's data folder. Failed
 * loads are judged by the return value, the emptied node and the captured log lines.
 */
#include <vector>

#include "platform/files/TXmlNode.h"
#include "tests/platform/files/FilesFixture.h"

using testsupport::LogCapture;

namespace {

// Puts two comments, padded text, a CDATA section, a non-ASCII title and an empty element into one
// document, so that one load covers them all.
const char kPuzzle[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- layout -->\n"
    "<puzzle rotate=\"1\" title=\"Käse\">\n"
    "  <text posx=\"10\" posy=\"20\" widht=\"300\">\n    puzzle_label\n  </text>\n"
    "  <!-- a comment between elements -->\n"
    "  <part posx=\"5\" group=\"g\">part1</part>\n"
    "  <part posx=\"6\"><![CDATA[part2]]></part>\n"
    "  <selection/>\n"
    "</puzzle>\n";

}  // namespace

TEST_F(FilesTest, XmlReadsElementsAttributesAndTexts) {
    data.Write("minigames/puzzle/layout.xml", kPuzzle);
    TXmlNode doc;
    // The folder is written as puzzle but asked for as Puzzle, so the load must not depend on the
    // case of the path.
    ASSERT_TRUE(doc.LoadFile("minigames/Puzzle/layout.xml"));
    EXPECT_EQ(doc.Name(), "");
    TXmlNode puzzle = doc.ChildNamed("puzzle");
    ASSERT_TRUE(puzzle.IsValid());
    EXPECT_EQ(puzzle.Name(), "puzzle");
    EXPECT_EQ(puzzle.AttributeValue("rotate"), "1");
    EXPECT_EQ(puzzle.AttributeValue("title"), "Käse");
    EXPECT_EQ(puzzle.AttributeValue("missing"), "");
    // Starts non-empty so that the check below proves a missing attribute clears the output and
    // does not just leave it alone.
    TSharedString out = "stale";
    EXPECT_FALSE(puzzle.AttributeValue(out, "missing"));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(puzzle.AttributeValue(out, "rotate"));
    EXPECT_EQ(out, "1");
    EXPECT_TRUE(puzzle.HasChildElements());

    std::vector<std::string> names, texts;
    for (const TXmlNode& child : puzzle.Children()) {
        names.push_back(child.Name().Str());
        texts.push_back(child.GetText().Str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"text", "part", "part", "selection"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"puzzle_label", "part1", "part2", ""}));
    EXPECT_EQ(puzzle.ChildNamed("part").AttributeValue("group"), "g");
    // Siblings are elements only: from text the first step reaches part1 and the second part2,
    // past the whitespace and the comment.
    EXPECT_EQ(puzzle.FirstChild().NextSibling().NextSibling().AttributeValue("posx"), "6");
    EXPECT_FALSE(puzzle.ChildNamed("selection").HasChildElements());

    // The cursor form walks the same elements, and rewinds.
    TSharedString name;
    TXmlNode element;
    std::vector<std::string> walked;
    puzzle.FirstChildIteration();
    while (puzzle.NextChildElement(name, element)) walked.push_back(name.Str() + ":" + element.AttributeValue("posx").Str());
    EXPECT_EQ(walked, (std::vector<std::string>{"text:10", "part:5", "part:6", "selection:"}));
    // The end holds: asking again still gives false until FirstChildIteration is called.
    EXPECT_FALSE(puzzle.NextChildElement(name, element));
    puzzle.FirstChildIteration();
    ASSERT_TRUE(puzzle.NextChildElement(name, element));
    EXPECT_EQ(name, "text");
}

TEST(XmlNode, InvalidNodesAnswerEmptyEverywhere) {
    TXmlNode doc;
    ASSERT_TRUE(doc.LoadFromText("<anim type=\"move\"><point><posx>3</posx></point></anim>", "t"));
    // The root is anim, so the first look-up already misses and the rest of the chain runs on
    // invalid nodes.
    TXmlNode none = doc.ChildNamed("puzzle").ChildNamed("part").FirstChild().NextSibling();
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.AttributeValue("a"), "");
    EXPECT_EQ(none.GetText(), "");
    EXPECT_FALSE(none.HasChildElements());
    EXPECT_TRUE(none.Children().begin() == none.Children().end());
    TSharedString name;
    TXmlNode element;
    EXPECT_FALSE(none.NextChildElement(name, element));
    EXPECT_EQ(doc.GetText(), "");
    // The type attribute belongs to anim, one level down, and the document does not pass it on.
    EXPECT_EQ(doc.AttributeValue("type"), "");
    EXPECT_FALSE(TXmlNode().NextSibling().IsValid());
}

TEST(XmlNode, NodesKeepTheirDocumentAlive) {
    TXmlNode point;
    {
        TXmlNode doc;
        ASSERT_TRUE(doc.LoadFromText("<anim type=\"move\"><point><posx> 42 </posx></point></anim>", "t"));
        // The document object and the node for anim are both gone after this block, so point
        // itself has to keep the parsed tree.
        point = doc.ChildNamed("anim").ChildNamed("point");
    }
    // Under AddressSanitizer a freed document would fail here.
    EXPECT_EQ(point.ChildNamed("posx").GetText(), "42");
}

TEST_F(FilesTest, BadOrMissingXmlIsFalseWithALogLine) {
    data.Write("bad.xml", "<anim>\n  <point>\n</anim>\n");
    data.Write("empty.xml", "");
    TXmlNode doc;
    // Loads something good first, so that the checks after a failure can tell a cleared node from
    // one that was never filled.
    ASSERT_TRUE(doc.LoadFromText("<a/>", "t"));
    {
        LogCapture log;
        EXPECT_FALSE(doc.LoadFile("bad.xml"));
        EXPECT_FALSE(doc.IsValid());  // a failed load leaves no old document behind
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("bad.xml"), 1);
        EXPECT_EQ(log.Count("line 2"), 1) << log.Lines()[0];  // where the unclosed element opens
    }
    // The cases are no file, a file without content and a path that climbs out of the data folder.
    for (const char* path : {"none.xml", "empty.xml", "../bad.xml"}) {
        LogCapture log;
        EXPECT_FALSE(doc.LoadFile(path)) << path;
        EXPECT_FALSE(doc.ChildNamed("anim").IsValid());
        EXPECT_GE(log.Lines().size(), 1u) << path;
        EXPECT_LE(log.Lines().size(), 2u) << path;
    }
}
