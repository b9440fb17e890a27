// The XML reader: the input is an XML file loaded through the virtual file system; the whole
// tree is then walked the ways the game's readers walk it (by name, by sibling, by cursor).
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/files/TXmlNode.h"

namespace {

const char* const kFile = "fuzz.xml";

void Visit(TXmlNode node) {
    node.Name();
    node.GetText();
    node.AttributeValue("name");
    TSharedString value;
    node.AttributeValue(value, "image");
    node.HasChildElements();
    const TXmlNode first = node.FirstChild();
    if (first.IsValid()) node.ChildNamed(first.Name());
    // The cursor walk must see the same children as the sibling walk.
    TSharedString childName;
    TXmlNode child;
    node.FirstChildIteration();
    int byCursor = 0;
    while (node.NextChildElement(childName, child)) ++byCursor;
    int bySibling = 0;
    for (const TXmlNode& c : node.Children()) {
        (void)c;
        ++bySibling;
    }
    if (byCursor != bySibling) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    TXmlNode document;
    if (!document.LoadFile(kFile)) return 0;
    // Depth first without recursion: the document may nest as deep as the parser allows.
    std::vector<TXmlNode> pending{document};
    while (!pending.empty()) {
        const TXmlNode node = pending.back();
        pending.pop_back();
        Visit(node);
        for (const TXmlNode& c : node.Children()) pending.push_back(c);
    }
    return 0;
}
