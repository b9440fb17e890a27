/*
 * Turns the settings into a flat run of bytes and back. Writer and reader walk the same fixed
 * order with no tags or version, so a change to one side needs the same change on the other, and
 * existing files would then read differently. The reader stops at the first incomplete field and
 * reports how many it took.
 */
#include "frame/SettingsFile.h"

#include "frame/Utf8Cut.h"

namespace {

const int kMaxTextLength = 255;

void PutByte(std::string& out, int value) { out.push_back(static_cast<char>(static_cast<uint8_t>(value))); }

// The length is taken after the cut, so it fits its byte: a 300-byte name goes out with at most
// 255.
void PutText(std::string& out, const TSharedString& text) {
    const TSharedString cut = CutUtf8(text, kMaxTextLength);
    PutByte(out, cut.Length());
    out += cut.Str();
}

// Refers to the bytes without copying them, so the string must outlive the reader. A failed read
// leaves both the position and `out` as they were.
class TSettingsReader {
public:
    explicit TSettingsReader(const std::string& bytes) : mBytes(bytes) {}
    bool Byte(uint8_t& out) {
        if (mPos >= mBytes.size()) return false;
        out = static_cast<uint8_t>(mBytes[mPos++]);
        return true;
    }
    bool Text(TSharedString& out) {
        uint8_t length;
        const size_t start = mPos;
        // Byte runs first and moves mPos past the length, so only the text is counted: a length of
        // 5 with 3 bytes left fails, and the position returns to the length byte.
        if (!Byte(length) || mBytes.size() - mPos < length) {
            mPos = start;
            return false;
        }
        out = TSharedString(mBytes.substr(mPos, length));
        mPos += length;
        return true;
    }
    size_t Left() const { return mBytes.size() - mPos; }

private:
    const std::string& mBytes;
    size_t mPos = 0;
};

}  // namespace

std::string WriteSettingsFile(const SSettingsFields& fields) {
    std::string out;
    PutText(out, fields.profileName);
    PutByte(out, fields.fullScreen ? 1 : 0);
    // A count of 4294967295 goes out as "-1"; the reader's cast to unsigned turns -1 back into
    // that count.
    PutText(out, TSharedString::Format("%d", static_cast<int>(fields.playTime)));
    PutByte(out, fields.sfxVolume);
    PutByte(out, fields.musicVolume);
    PutByte(out, fields.mute ? 1 : 0);
    return out;
}

SSettingsReading ReadSettingsFile(const std::string& bytes, SSettingsFields& fields) {
    SSettingsReading reading;
    TSettingsReader in(bytes);
    TSharedString text;
    uint8_t byte;
    // Each field is taken only when it is all there; the first missing one ends the read.
    if (!in.Text(text)) return reading;
    fields.profileName = text;
    ++reading.fieldsRead;
    if (!in.Byte(byte)) return reading;
    fields.fullScreen = byte != 0;
    ++reading.fieldsRead;
    if (!in.Text(text)) return reading;
    fields.playTime = static_cast<uint32_t>(text.ToInt());
    ++reading.fieldsRead;
    if (!in.Byte(byte)) return reading;
    fields.sfxVolume = byte;
    ++reading.fieldsRead;
    if (!in.Byte(byte)) return reading;
    fields.musicVolume = byte;
    ++reading.fieldsRead;
    if (!in.Byte(byte)) return reading;
    fields.mute = byte == 1;
    ++reading.fieldsRead;
    reading.extraBytes = in.Left();
    return reading;
}

const char* SettingsFieldName(int index) {
    static const char* const kNames[SSettingsReading::kFieldCount] = {"profile name", "full screen", "play time",
                                                                      "effect volume", "music volume", "mute"};
    // An index outside the table gives "end", so a fieldsRead of 6 after a whole read is a valid
    // argument too.
    return index >= 0 && index < SSettingsReading::kFieldCount ? kNames[index] : "end";
}
