#pragma once
// The saved game as bytes: the record a profile keeps in its 16384-byte state buffer, and the
// plain values it holds. Little-endian numbers of 1 or 4 bytes; a string is a 4-byte length and
// that many bytes, at most 256. Writing and reading here know nothing of the level: the level's
// side (what is collected, what is applied) is play/SavedGame.h.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/TSharedString.h"

struct SSavedTask {
    uint8_t state = 0;    // 0 waiting, 1 active, 2 done
    int32_t counter = 0;
    uint8_t mark = 0;     // 2 when the task list has the task completed, else 0
};

struct SSavedObject {
    bool visible = false;
    bool active = false;
    bool animated = false;  // the three below only for an animation
    TSharedString anim;     // the animation last played
    int32_t frame = 0;
    bool playing = false;
    std::vector<TSharedString> clickTasks;  // the task names of its MouseClick list
};

struct SSavedOverlay {
    TSharedString image;
    int32_t x = 0;
    int32_t y = 0;
};

struct SSavedGame {
    // Limits that writer and reader both keep.
    static constexpr size_t kMaxSize = 16384;
    static constexpr int kMaxStringLength = 256;
    static constexpr size_t kMaxByteCount = 255;  // lists counted in one byte

    std::vector<uint8_t> darkness;  // per room
    TSharedString room;             // shown (or switched to); empty for none
    std::vector<SSavedTask> tasks;
    std::vector<SSavedObject> objects;
    bool bagOpen = false;
    bool bagEnabled = false;
    uint8_t hudState = 0;
    std::vector<SSavedOverlay> overlays;  // only while they are shown
    std::vector<TSharedString> bagItems;  // bag item strings
    bool tutorialShown = false;
    TSharedString tutorialFile;
    bool dialogShown = false;
    TSharedString dialogFile;
    uint8_t dialogBlock = 0;  // the low 8 bits of the block shown
    bool miniGameShown = false;
    TSharedString miniGameText;  // the registry's start text
};

// The record of `game`. Strings longer than 256 bytes keep their first 256, lists counted in
// one byte their first 255 entries. False (and `out` empty) when it would not fit in 16384 bytes.
bool WriteSavedGame(const SSavedGame& game, std::vector<uint8_t>& out);

// Reads a whole record. Null when `data` is one (then `out` holds it); otherwise what is wrong
// with it, and `out` is unspecified. Bytes left over after the record are damage too.
const char* ReadSavedGame(const uint8_t* data, size_t size, SSavedGame& out);

// One string field at `dest`, which has room for `room` bytes: its first 256 bytes after their
// length. The bytes written (4 + length), or 0 when the field does not fit.
size_t PutStateString(const TSharedString& text, uint8_t* dest, size_t room);
// One string field from `source`, which holds `available` bytes. The bytes read (4 + length),
// or 0 when the field is cut short or longer than 256 bytes (`text` is then left as it was).
size_t GetStateString(const uint8_t* source, size_t available, TSharedString& text);
