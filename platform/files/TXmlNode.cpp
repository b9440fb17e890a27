/*
 * Wraps tinyxml2 so that callers hold small copyable nodes instead of raw pointers. A load parses
 * text into a shared document and makes the node its root; navigation then makes nodes that share
 * that document and keep it alive. Calls that need an element go through AsElement, which gives
 * null for the document node, so they answer empty there.
 */
#include "platform/files/TXmlNode.h"

#include <tinyxml2.h>

#include <boost/make_shared.hpp>

#include "platform/core/Log.h"
#include "platform/files/VirtualFs.h"

struct TXmlNode::Document {
    tinyxml2::XMLDocument xml;
};

namespace {

// Every pointer kept in a node is a tinyxml2::XMLNode*, whatever the derived type.
const void* Erase(const tinyxml2::XMLNode* n) { return n; }

// Relies on Erase having converted to XMLNode before the type was lost; a pointer stored any other
// way may break this cast.
const tinyxml2::XMLNode* AsNode(const void* p) { return static_cast<const tinyxml2::XMLNode*>(p); }

const tinyxml2::XMLElement* AsElement(const void* p) { return p ? AsNode(p)->ToElement() : nullptr; }

}  // namespace

bool TXmlNode::LoadFile(const TSharedString& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, false)) {
        *this = TXmlNode();
        DebugPrintf("xml: cannot read \"%s\"", path.CStr());
        return false;
    }
    return LoadFromText(bytes, path);
}

// The node is reset first and the new document attached only after a full parse, so a failed load
// leaves no old or half-read content. Parse copies the text, which need not outlive the call.
bool TXmlNode::LoadFromText(const std::string& text, const TSharedString& source) {
    *this = TXmlNode();
    auto doc = boost::make_shared<Document>();
    if (doc->xml.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        // Some errors, such as an empty document, belong to no line and report 0.
        if (doc->xml.ErrorLineNum() > 0)
            DebugPrintf("xml: \"%s\" line %d: %s", source.CStr(), doc->xml.ErrorLineNum(), doc->xml.ErrorName());
        else
            DebugPrintf("xml: \"%s\": %s", source.CStr(), doc->xml.ErrorName());
        return false;
    }
    mDoc = doc;
    mNode = Erase(&doc->xml);
    return true;
}

TSharedString TXmlNode::Name() const {
    const tinyxml2::XMLElement* e = AsElement(mNode);
    return e && e->Name() ? TSharedString(e->Name()) : TSharedString();
}

TXmlNode TXmlNode::ChildNamed(const TSharedString& name) const {
    if (!mNode) return TXmlNode();
    return TXmlNode(mDoc, Erase(AsNode(mNode)->FirstChildElement(name.CStr())));
}

TXmlNode TXmlNode::FirstChild() const {
    if (!mNode) return TXmlNode();
    return TXmlNode(mDoc, Erase(AsNode(mNode)->FirstChildElement()));
}

TXmlNode TXmlNode::NextSibling() const {
    const tinyxml2::XMLElement* e = AsElement(mNode);
    if (!e) return TXmlNode();
    return TXmlNode(mDoc, Erase(e->NextSiblingElement()));
}

bool TXmlNode::HasChildElements() const { return mNode && AsNode(mNode)->FirstChildElement(); }

TSharedString TXmlNode::AttributeValue(const TSharedString& name) const {
    TSharedString out;
    AttributeValue(out, name);
    return out;
}

bool TXmlNode::AttributeValue(TSharedString& out, const TSharedString& name) const {
    const tinyxml2::XMLElement* e = AsElement(mNode);
    const char* value = e ? e->Attribute(name.CStr()) : nullptr;
    out = TSharedString(value ? value : "");
    return value != nullptr;
}

TSharedString TXmlNode::GetText() const {
    const tinyxml2::XMLElement* e = AsElement(mNode);
    // tinyxml2 gives only text that comes before the first child element; text after one is not
    // included.
    const char* text = e ? e->GetText() : nullptr;
    if (!text) return TSharedString();
    std::string s(text);
    const char* blanks = " \t\r\n";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return TSharedString();
    // For "\n hi \n", b is 2 and the last kept index is 3, so 2 characters are taken.
    return TSharedString(s.substr(b, s.find_last_not_of(blanks) - b + 1));
}

void TXmlNode::FirstChildIteration() {
    mCursor = nullptr;
    mCursorStarted = false;
}

bool TXmlNode::NextChildElement(TSharedString& outName, TXmlNode& outElement) {
    if (!mNode) return false;
    // A null cursor means either not begun or past the last child, and mCursorStarted tells which.
    // Past the last, calls keep returning false until FirstChildIteration.
    const tinyxml2::XMLElement* next = !mCursorStarted ? AsNode(mNode)->FirstChildElement()
                                       : mCursor       ? AsElement(mCursor)->NextSiblingElement()
                                                       : nullptr;
    mCursorStarted = true;
    mCursor = Erase(next);
    if (!next) return false;
    outElement = TXmlNode(mDoc, Erase(next));
    outName = TSharedString(next->Name());
    return true;
}
