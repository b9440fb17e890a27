/*
 * Converts credits text into three strings that grow by one line break each for every line added.
 * The file reader and the memory reader both pass their pieces through AddReadLine to
 * AddCreditsLine, so the splitting and markup rules exist once. CreditsBlockLine supplies the line
 * break for a part with text, and AddCreditsLine adds a bare one to the blocks that get none.
 */
#include "screens/CreditsFile.h"

#include <cstdio>

#include "platform/files/FileHandle.h"

namespace {

// Includes the terminating zero, hence the 1023 bytes of text in a piece.
const int kLineBuffer = 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int ChannelByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN too
    if (channel > 1.0f) return 255;
    return static_cast<int>(channel * 255.0f);
}

// A line as the reader hands it: its "\n" and then a trailing CR removed.
void AddReadLine(SCreditsBlocks& blocks, const char* buffer, const TSharedString& headerColour) {
    // Building the string from a C string ends it at the first zero byte, so whatever follows one
    // in the piece is dropped.
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    AddCreditsLine(blocks, line, headerColour);
}

}  // namespace

TSharedString CreditsHeaderColour(const TRgbaColor& colour) {
    char text[16];
    // Eight digits and the terminator take 9 of the 16 bytes. Channels 0.5, 1, 0, 1 give
    // "7fff00ff".
    std::snprintf(text, sizeof(text), "%02x%02x%02x%02x", ChannelByte(colour.r), ChannelByte(colour.g),
                  ChannelByte(colour.b), ChannelByte(colour.a));
    return TSharedString(text);
}

// With the colour "ffffffff", " [Art] " becomes "<font color='ffffffff'>Art</font>" and a line
// break. Each bracket is replaced on its own, without matching pairs, and a blank part yields just
// the line break.
std::string CreditsBlockLine(const std::string& part, const TSharedString& headerColour) {
    size_t from = 0, to = part.size();
    while (from < to && IsBlank(part[from])) ++from;
    while (to > from && IsBlank(part[to - 1])) --to;
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (part[i] == '[')
            out += "<font color='" + headerColour.Str() + "'>";
        else if (part[i] == ']')
            out += "</font>";
        else
            out += part[i];
    }
    out += '\n';
    return out;
}

void AddCreditsLine(SCreditsBlocks& blocks, std::string line, const TSharedString& headerColour) {
    // A file written with CRLF line ends would otherwise show the CR as a stray glyph.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the first bar splits: "Art|Ann|Bob" puts "Art" on the left and "Ann|Bob" on the right.
    const size_t bar = line.find('|');
    if (bar != std::string::npos) {
        blocks.left += CreditsBlockLine(line.substr(0, bar), headerColour);
        blocks.right += CreditsBlockLine(line.substr(bar + 1), headerColour);
        blocks.centre += '\n';
    } else {
        blocks.left += '\n';
        blocks.right += '\n';
        blocks.centre += CreditsBlockLine(line, headerColour);
    }
    ++blocks.lines;
}

void AddEmptyCreditsLines(SCreditsBlocks& blocks, int count) {
    // A negative count would turn into a huge size in the cast below.
    if (count <= 0) return;
    const std::string empty(static_cast<size_t>(count), '\n');
    blocks.left += empty;
    blocks.right += empty;
    blocks.centre += empty;
    blocks.lines += count;
}

SCreditsBlocks ReadCreditsFile(const TSharedString& path, const TSharedString& headerColour) {
    SCreditsBlocks blocks;
    if (path.IsEmpty()) return blocks;
    TFileHandle* file = OpenFileHandle(path, 1);
    if (!file) return blocks;
    char buffer[kLineBuffer];
    while (ReadFileLine(file, buffer, kLineBuffer)) AddReadLine(blocks, buffer, headerColour);
    CloseFileHandle(file);
    return blocks;
}

SCreditsBlocks ReadCreditsText(const std::string& text, const TSharedString& headerColour) {
    // The same cuts as the file reader: at each "\n" and after 1023 bytes.
    SCreditsBlocks blocks;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        // A piece counts its line break: 1023 characters plus "\n" are cut into the characters and
        // then a lone "\n", which adds an empty line.
        if (end - at > static_cast<size_t>(kLineBuffer - 1)) end = at + kLineBuffer - 1;
        AddReadLine(blocks, text.substr(at, end - at).c_str(), headerColour);
        at = end;
    }
    return blocks;
}
