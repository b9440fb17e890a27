/*
 * Turns profile records into the bytes of the profiles file and back. The layout is the version
 * text, a count byte and the records back to back, with a length before each text and saved game.
 * Fields are written one by one, so the struct's padding and byte order never reach the file.
 * WriteProfile and ReadRecord must keep the same field order, since nothing in the file marks a
 * field.
 */
#include "frame/ProfilesFile.h"

#include <cstring>

const char kProfilesVersion[] = "09.000.019";

namespace {

// Without the terminating zero: 10 bytes.
const size_t kVersionLength = sizeof(kProfilesVersion) - 1;

void PutByte(std::string& out, uint8_t value) { out.push_back(static_cast<char>(value)); }

// Lowest byte first: 300 (0x012C) is written as 2C 01 00 00.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) PutByte(out, static_cast<uint8_t>(value >> (8 * i)));
}

// The limit ends the scan at the field's size even if the field has no zero byte.
void PutText(std::string& out, const char* text, size_t limit) {
    const size_t n = strnlen(text, limit);
    PutByte(out, static_cast<uint8_t>(n));
    out.append(text, n);
}

// Reads the file front to back; every read fails once the bytes run out.
class TByteReader {
public:
    // Only a reference is held, so the bytes must outlive the reader.
    explicit TByteReader(const std::string& bytes) : mBytes(bytes) {}

    bool Byte(uint8_t& out) {
        if (Left() < 1) return false;
        out = static_cast<uint8_t>(mBytes[mPos++]);
        return true;
    }
    bool U32(uint32_t& out) {
        if (Left() < 4) return false;
        out = 0;
        // The inner cast keeps a byte above 127 from being sign-extended into the higher bytes
        // where char is signed.
        for (int i = 0; i < 4; ++i) out |= static_cast<uint32_t>(static_cast<uint8_t>(mBytes[mPos++])) << (8 * i);
        return true;
    }
    bool Bytes(size_t count, std::string& out) {
        if (Left() < count) return false;
        out.assign(mBytes, mPos, count);
        mPos += count;
        return true;
    }
    bool Skip(size_t count) {
        if (Left() < count) return false;
        mPos += count;
        return true;
    }
    bool Text(TSharedString& out) {
        uint8_t length;
        std::string text;
        if (!Byte(length) || !Bytes(length, text)) return false;
        out = TSharedString(std::move(text));
        return true;
    }
    // Each read checks this before moving mPos, so mPos never passes the size and the subtraction
    // cannot wrap.
    size_t Left() const { return mBytes.size() - mPos; }

private:
    const std::string& mBytes;
    size_t mPos = 0;
};

// One record; false when the file ends inside it.
bool ReadRecord(TByteReader& in, SPlayerProfile& record, bool& damagedState) {
    // The caller reuses one record, so this removes the previous player's saved game.
    record.Reset();
    TSharedString name, level;
    uint8_t cursor, tutorial;
    uint32_t length;
    if (!in.Text(name) || !in.Byte(cursor) || !in.Byte(tutorial) || !in.Text(level) || !in.U32(record.reserved) ||
        !in.U32(length))
        return false;
    record.SetName(name);
    record.customCursor = cursor == 1 ? 1 : 0;
    record.tutorial = tutorial == 1 ? 1 : 0;
    record.SetLevelName(level);
    damagedState = length > SPlayerProfile::kStateSize;
    // Skipping the oversized state puts the reader at the next record. This one keeps its name,
    // options and level, with stateLength still 0 from the reset; 16384 bytes still fit, 16385 do
    // not.
    if (damagedState) return in.Skip(length);
    std::string state;
    if (!in.Bytes(length, state)) return false;
    std::memcpy(record.state, state.data(), state.size());
    record.stateLength = length;
    return true;
}

}  // namespace

void WriteProfile(std::string& out, const SPlayerProfile& record) {
    PutText(out, record.name, sizeof(record.name));
    PutByte(out, record.customCursor);
    PutByte(out, record.tutorial);
    PutText(out, record.levelName, sizeof(record.levelName));
    PutU32(out, record.reserved);
    // A length beyond the buffer is written as 0, so the append never reads past the state.
    const uint32_t length = record.stateLength <= SPlayerProfile::kStateSize ? record.stateLength : 0;
    PutU32(out, length);
    out.append(reinterpret_cast<const char*>(record.state), length);
}

std::string WriteProfilesFile(const std::vector<SPlayerProfile>& records) {
    // The count has to fit its single byte; records beyond the limit are not written.
    const size_t count = records.size() < kMaxStoredProfiles ? records.size() : kMaxStoredProfiles;
    std::string out(kProfilesVersion, kVersionLength);
    PutByte(out, static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; ++i) WriteProfile(out, records[i]);
    return out;
}

SProfilesReading ReadProfilesFile(const std::string& bytes, std::vector<SPlayerProfile>& records) {
    records.clear();
    SProfilesReading reading;
    TByteReader in(bytes);
    std::string version;
    if (!in.Bytes(kVersionLength, version) || version != kProfilesVersion) return reading;
    reading.versionMatches = true;
    uint8_t count;
    if (!in.Byte(count)) {
        reading.endsEarly = true;
        return reading;
    }
    reading.declared = count;
    SPlayerProfile record;
    for (int i = 0; i < count; ++i) {
        bool damaged = false;
        if (!ReadRecord(in, record, damaged)) {
            reading.endsEarly = true;
            return reading;
        }
        if (damaged) ++reading.damagedStates;
        // Tested after the whole record was read, so leaving it out does not disturb the position
        // of the next one.
        if (record.name[0] == '\0') {
            ++reading.emptyNames;
            continue;
        }
        records.push_back(record);
    }
    reading.extraBytes = in.Left();
    return reading;
}
