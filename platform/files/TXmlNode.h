#pragma once
// A read-only view of one element of an XML document (or of the document itself after
// LoadFile). Nodes share the document, so it lives as long as any node of it. A node that
// does not exist is invalid, and every call on it is safe: "" texts, invalid children.
#include <boost/shared_ptr.hpp>

#include "platform/core/TSharedString.h"

class TXmlChildRange;

class TXmlNode {
public:
    TXmlNode() = default;

    // Reads and parses a virtual path; the node becomes the document node. False and a log
    // line (with the line number for bad XML) on failure; the node is then invalid.
    bool LoadFile(const TSharedString& path);
    // The same from text in memory; `source` names it in the log line.
    bool LoadFromText(const std::string& text, const TSharedString& source);

    bool IsValid() const { return mNode != nullptr; }
    // The element's name; "" for the document node and for an invalid node.
    TSharedString Name() const;

    // The first child element with that exact name (an invalid node when there is none).
    TXmlNode ChildNamed(const TSharedString& name) const;
    // Child elements in document order; text and comments are skipped.
    TXmlNode FirstChild() const;
    TXmlNode NextSibling() const;
    bool HasChildElements() const;
    TXmlChildRange Children() const;

    // The attribute's text, "" when missing.
    TSharedString AttributeValue(const TSharedString& name) const;
    // The same into `out`; the result tells whether the attribute is there.
    bool AttributeValue(TSharedString& out, const TSharedString& name) const;
    // The element's text with blanks at both ends removed; "" when it has none.
    TSharedString GetText() const;

    // Cursor iteration over the child elements: FirstChildIteration rewinds, and each
    // NextChildElement hands out the next element and its name; false after the last.
    void FirstChildIteration();
    bool NextChildElement(TSharedString& outName, TXmlNode& outElement);

    // Same element of the same document.
    bool operator==(const TXmlNode& o) const { return mNode == o.mNode; }
    bool operator!=(const TXmlNode& o) const { return mNode != o.mNode; }

    struct Document;

private:
    TXmlNode(const boost::shared_ptr<Document>& doc, const void* node) : mDoc(node ? doc : boost::shared_ptr<Document>()), mNode(node) {}

    boost::shared_ptr<Document> mDoc;
    const void* mNode = nullptr;  // a tinyxml2 node of mDoc
    const void* mCursor = nullptr;
    bool mCursorStarted = false;
};

// For range-for over a node's child elements.
class TXmlChildRange {
public:
    class iterator {
    public:
        explicit iterator(const TXmlNode& node) : mNode(node) {}
        const TXmlNode& operator*() const { return mNode; }
        const TXmlNode* operator->() const { return &mNode; }
        iterator& operator++() {
            mNode = mNode.NextSibling();
            return *this;
        }
        bool operator!=(const iterator& o) const { return mNode != o.mNode; }
        bool operator==(const iterator& o) const { return mNode == o.mNode; }

    private:
        TXmlNode mNode;
    };

    explicit TXmlChildRange(const TXmlNode& first) : mFirst(first) {}
    iterator begin() const { return iterator(mFirst); }
    iterator end() const { return iterator(TXmlNode()); }

private:
    TXmlNode mFirst;
};

inline TXmlChildRange TXmlNode::Children() const { return TXmlChildRange(FirstChild()); }
