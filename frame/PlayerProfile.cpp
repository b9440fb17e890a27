/*
 * Moves text in and out of the fixed 32-byte fields of a profile record and sets its starting
 * values. The setters cut text through ProfileRecordName, so a getter returns the same cut form
 * that lookups compare with.
 */
#include "frame/PlayerProfile.h"

#include <cstring>

#include "frame/Utf8Cut.h"

namespace {

// At most 31 bytes are copied into the cleared field, so a terminating zero remains and nothing is
// left of a longer earlier text.
void CopyText(char (&field)[SPlayerProfile::kTextSize], const TSharedString& text) {
    std::memset(field, 0, sizeof(field));
    const TSharedString cut = ProfileRecordName(text);
    std::memcpy(field, cut.CStr(), static_cast<size_t>(cut.Length()));
}

TSharedString FieldText(const char (&field)[SPlayerProfile::kTextSize]) {
    return TSharedString(field, static_cast<int>(strnlen(field, sizeof(field))));
}

}  // namespace

TSharedString ProfileRecordName(const TSharedString& name) {
    // The record is zero-terminated: a zero byte ends the name there.
    const int zero = name.FindChar('\0');
    return CutUtf8(zero >= 0 ? name.SubString(0, zero) : name, SPlayerProfile::kMaxTextLength);
}

void SPlayerProfile::Reset() {
    // Clearing the object as raw bytes requires the record to stay a plain struct.
    std::memset(this, 0, sizeof(*this));
    customCursor = 1;
    tutorial = 1;
    SetLevelName("level1");
}

void SPlayerProfile::ResetProgress() {
    std::memset(state, 0, sizeof(state));
    stateLength = 0;
    SetLevelName("level1");
}

void SPlayerProfile::SetName(const TSharedString& text) { CopyText(name, text); }

void SPlayerProfile::SetLevelName(const TSharedString& text) { CopyText(levelName, text); }

TSharedString SPlayerProfile::GetName() const { return FieldText(name); }

TSharedString SPlayerProfile::GetLevelName() const { return FieldText(levelName); }
