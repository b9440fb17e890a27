// Reading a puzzle layout: the elements of its "puzzle" element in document order, the parts'
// offsets measured from the first part of each run of one group.
#include "minigames/PuzzleLayoutFile.h"

#include "platform/core/Log.h"
#include "platform/files/TXmlNode.h"

namespace {

// Accepts blanks, one sign, digits and blanks, and nothing more: " -12 " passes, while "1.5",
// "12px" and an empty text fail. It decides only whether Int logs a line, not which value is read.
bool IsWholeDecimal(const TSharedString& text) {
    const char* p = text.CStr();
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+' || *p == '-') ++p;
    if (*p < '0' || *p > '9') return false;
    while (*p >= '0' && *p <= '9') ++p;
    while (*p == ' ' || *p == '\t') ++p;
    return *p == 0;
}

// Reads one integer attribute of an element and logs what is wrong with it.
class TAttributeReader {
public:
    TAttributeReader(const TSharedString& path, const TXmlNode& element, const TSharedString& name, int index)
        : mPath(path), mElement(element), mName(name), mIndex(index) {}

    int Int(const char* attribute) const {
        TSharedString text;
        // A missing attribute gives 0 without a log line; only text that is present can be
        // malformed.
        if (!mElement.AttributeValue(text, attribute)) return 0;
        if (!IsWholeDecimal(text))
            DebugPrintf("puzzle: \"%s\": %s %d: %s \"%s\" is not a whole number", mPath.CStr(), mName.CStr(), mIndex,
                        attribute, text.CStr());
        const int value = text.ToInt();
        // 250000 becomes 100000 and -250000 becomes -100000. The difference of two such
        // coordinates is then at most 200000, so the offsets computed from them fit an int easily.
        if (value > kPuzzleCoordinateLimit || value < -kPuzzleCoordinateLimit) {
            DebugPrintf("puzzle: \"%s\": %s %d: %s %d is cut to %d", mPath.CStr(), mName.CStr(), mIndex, attribute,
                        value, value > 0 ? kPuzzleCoordinateLimit : -kPuzzleCoordinateLimit);
            return value > 0 ? kPuzzleCoordinateLimit : -kPuzzleCoordinateLimit;
        }
        return value;
    }

private:
    // References, not copies: the path, element and name must outlive the reader. ReadPuzzleLayout
    // makes a new reader on each pass of its loop, so it never sees the next element's values
    // under an old index.
    const TSharedString& mPath;
    const TXmlNode& mElement;
    const TSharedString& mName;
    int mIndex;
};

}  // namespace

bool ReadPuzzleLayout(const TSharedString& path, SPuzzleLayout& out) {
    // The old contents go first, so a file that cannot be loaded leaves an empty layout. One
    // without parts may still leave its texts and pictures here, so the result has to be checked,
    // not the record.
    out = SPuzzleLayout();
    TXmlNode document;
    if (!document.LoadFile(path)) {
        DebugPrintf("puzzle: no layout in \"%s\"; the puzzle ends", path.CStr());
        return false;
    }
    TXmlNode root = document.ChildNamed("puzzle");
    if (!root.IsValid()) {
        DebugPrintf("puzzle: \"%s\" has no \"puzzle\" element; the puzzle ends", path.CStr());
        return false;
    }
    out.rotationEnabled = root.AttributeValue("rotate").ToInt() == 1;

    // Offsets run from the first part of each run of parts with one group name; parts without
    // a group before the first named one are measured from (0, 0).
    TSharedString group;
    int originX = 0, originY = 0;
    TSharedString name;
    TXmlNode element;
    int index = 0;
    root.FirstChildIteration();
    while (root.NextChildElement(name, element)) {
        // Counts each child element, whatever its name, so the number in a log line is the
        // element's place inside "puzzle", starting at 1.
        ++index;
        const TAttributeReader attributes(path, element, name, index);
        if (name == "part") {
            SPuzzlePart part;
            part.homeX = attributes.Int("posx");
            part.homeY = attributes.Int("posy");
            part.group = element.AttributeValue("group");
            // Any change of name opens a new run, so a group that comes back after another one
            // gets a new origin. A part at (300, 200) that opens a run has offset (0, 0), and the
            // next of that run at (364, 200) has (64, 0). IsPuzzleSolved relies on these offsets.
            if (part.group != group) {
                group = part.group;
                originX = part.homeX;
                originY = part.homeY;
            }
            part.offsetX = part.homeX - originX;
            part.offsetY = part.homeY - originY;
            part.imageName = element.GetText();
            // Position and target are still unset here; DealPuzzleParts fills them from the homes.
            out.parts.push_back(part);
        } else if (name == "text") {
            SPuzzleText text;
            text.left = attributes.Int("posx");
            text.top = attributes.Int("posy");
            // The usual spelling would look up another attribute, and a box whose file has only
            // this one would get width 0.
            text.width = attributes.Int("widht");
            text.height = attributes.Int("height");
            text.backgroundName = element.AttributeValue("bg");
            text.label = element.GetText();
            out.texts.push_back(text);
        } else if (name == "image") {
            SPuzzleImage image;
            image.x = attributes.Int("posx");
            image.y = attributes.Int("posy");
            image.imageName = element.GetText();
            out.images.push_back(image);
        } else if (name == "selection") {
            out.selectionName = element.GetText();
        }
    }
    if (out.parts.empty()) {
        DebugPrintf("puzzle: \"%s\" has no part; the puzzle ends", path.CStr());
        return false;
    }
    return true;
}
