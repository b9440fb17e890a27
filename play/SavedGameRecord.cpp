// The saved game's byte record: a bounded writer and a bounded reader, field by field in the
// record's order.
#include "play/SavedGameRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// Shifting takes the value apart lowest byte first, so the record comes out the same whatever the
// machine's byte order, and dest needs no alignment. 258 becomes the bytes 2, 1, 0, 0. The caller
// must have made sure of four bytes of room.
void PutU32At(uint8_t* dest, uint32_t value) {
    for (int i = 0; i < 4; ++i) dest[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32At(const uint8_t* source) {
    uint32_t value = 0;
    // The cast comes before the shift because a plain byte would be promoted to a signed int, and
    // a top byte of 128 or more shifted by 24 does not fit in one.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(source[i]) << (8 * i);
    return value;
}

// Builds the record in a scratch buffer of the record's largest size; once a field does not
// fit, nothing more is written and the record is refused.
class TStateWriter {
public:
    TStateWriter() : mBytes(SSavedGame::kMaxSize) {}

    void Byte(uint8_t value) {
        if (!Room(1)) return;
        mBytes[mSize++] = value;
    }
    void Flag(bool value) { Byte(value ? 1 : 0); }
    void U32(uint32_t value) {
        if (!Room(4)) return;
        PutU32At(&mBytes[mSize], value);
        mSize += 4;
    }
    // The bits pass through unsigned unchanged: -1 is written as four bytes of 255, and the
    // reader's I32 casts them back.
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void String(const TSharedString& text) {
        if (mFull) return;
        const size_t written = PutStateString(text, &mBytes[mSize], mBytes.size() - mSize);
        // An empty string still takes its four length bytes, so 0 can only mean that the field did
        // not fit.
        if (written == 0) {
            mFull = true;
            return;
        }
        mSize += written;
    }
    // A count of one byte for a list of `size` entries: at most 255 of them are written.
    size_t ByteCount(size_t size) {
        // Callers loop up to the returned count and not up to the list's size, which keeps the
        // count byte and the entries behind it in step. A list of 300 writes 255 and then its
        // first 255 entries.
        const size_t count = std::min(size, SSavedGame::kMaxByteCount);
        Byte(static_cast<uint8_t>(count));
        return count;
    }

    bool Fits() const { return !mFull; }
    // Hands over the buffer cut to the bytes used, without copying it. The writer holds the
    // caller's old bytes afterwards, so this has to be its last call.
    void Take(std::vector<uint8_t>& out) {
        mBytes.resize(mSize);
        out.swap(mBytes);
    }

private:
    bool Room(size_t n) {
        // Once set, mFull stays set. With 2 bytes left a four-byte field is refused, and a
        // one-byte field after it must be refused too, or the record would lack a field in its
        // middle. mSize never passes the buffer's size, so the subtraction cannot wrap.
        if (mFull || mBytes.size() - mSize < n) mFull = true;
        return !mFull;
    }

    std::vector<uint8_t> mBytes;
    size_t mSize = 0;
    bool mFull = false;
};

// Reads fields while they lie inside the record; the first one that does not (or a damaged
// one) stops every later read and names the problem.
class TStateReader {
public:
    TStateReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    // After a problem every read gives 0, so a list sized from a failed count byte is empty and
    // its loop ends at once.
    uint8_t Byte() {
        if (!Has(1, "ends inside a one-byte field")) return 0;
        return mData[mPos++];
    }
    // A presence byte: 0 or 1, anything else is damage.
    bool Flag() {
        const uint8_t value = Byte();
        // A damaged flag counts as false, so the caller does not go on to the optional fields
        // behind it.
        if (value > 1) Fail("holds a flag other than 0 or 1");
        return value == 1;
    }
    uint32_t U32() {
        if (!Has(4, "ends inside a four-byte field")) return 0;
        const uint32_t value = GetU32At(mData + mPos);
        mPos += 4;
        return value;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    TSharedString String() {
        TSharedString text;
        if (mProblem) return text;
        const size_t read = GetStateString(mData + mPos, mSize - mPos, text);
        if (read == 0) {
            // GetStateString gives 0 for both kinds of damage, so the length is read once more to
            // tell an overlong string from one cut short.
            Fail(mSize - mPos >= 4 && GetU32At(mData + mPos) > SSavedGame::kMaxStringLength
                     ? "holds a string longer than 256 bytes"
                     : "ends inside a string");
            return TSharedString();
        }
        mPos += read;
        return text;
    }
    // A count of four bytes for entries of at least `entrySize` bytes each: a count that the
    // bytes left cannot hold is damage, so that a wild count never reserves memory.
    size_t Count(size_t entrySize) {
        const uint32_t count = U32();
        // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 60
        // bytes left and entries of 6 bytes, a count of 10 passes and 11 is damage.
        if (!mProblem && entrySize > 0 && count > (mSize - mPos) / entrySize) Fail("counts more entries than it holds");
        return mProblem ? 0 : count;
    }

    bool AtEnd() const { return mPos == mSize; }
    const char* Problem() const { return mProblem; }
    void Fail(const char* problem) {
        if (!mProblem) mProblem = problem;
    }

private:
    bool Has(size_t n, const char* problem) {
        if (!mProblem && mSize - mPos < n) Fail(problem);
        return !mProblem;
    }

    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
    const char* mProblem = nullptr;
};

}  // namespace

size_t PutStateString(const TSharedString& text, uint8_t* dest, size_t room) {
    const size_t length = std::min(static_cast<size_t>(text.Length()), static_cast<size_t>(SSavedGame::kMaxStringLength));
    // The test for 4 comes first because room is unsigned and room - 4 would wrap below that. A
    // text of 300 bytes needs 260: its length field and the 256 bytes kept.
    if (room < 4 || room - 4 < length) return 0;
    PutU32At(dest, static_cast<uint32_t>(length));
    if (length > 0) std::memcpy(dest + 4, text.CStr(), length);
    return 4 + length;
}

size_t GetStateString(const uint8_t* source, size_t available, TSharedString& text) {
    if (available < 4) return 0;
    const uint32_t length = GetU32At(source);
    if (length > SSavedGame::kMaxStringLength || available - 4 < length) return 0;
    text = length == 0 ? TSharedString() : TSharedString(reinterpret_cast<const char*>(source + 4), static_cast<int>(length));
    return 4 + length;
}

// The record has no field names or version number; the order of these calls is the format.
// ReadSavedGame makes the matching reads in the same order, so a field added, moved or widened
// here must change there too.
bool WriteSavedGame(const SSavedGame& game, std::vector<uint8_t>& out) {
    TStateWriter w;
    const size_t rooms = w.ByteCount(game.darkness.size());
    for (size_t i = 0; i < rooms; ++i) w.Byte(game.darkness[i]);
    w.String(game.room);

    // Tasks and objects have four-byte counts and are not cut at 255 entries; only the size of the
    // whole record limits them.
    w.U32(static_cast<uint32_t>(game.tasks.size()));
    for (const SSavedTask& task : game.tasks) {
        w.Byte(task.state);
        w.I32(task.counter);
        w.Byte(task.mark);
    }

    w.U32(static_cast<uint32_t>(game.objects.size()));
    for (const SSavedObject& object : game.objects) {
        w.Flag(object.visible);
        w.Flag(object.active);
        w.Flag(object.animated);
        if (object.animated) {
            w.String(object.anim);
            w.I32(object.frame);
            w.Flag(object.playing);
        }
        const size_t links = w.ByteCount(object.clickTasks.size());
        for (size_t i = 0; i < links; ++i) w.String(object.clickTasks[i]);
    }

    w.Flag(game.bagOpen);
    w.Flag(game.bagEnabled);
    w.Byte(game.hudState);
    const size_t overlays = w.ByteCount(game.overlays.size());
    for (size_t i = 0; i < overlays; ++i) {
        w.String(game.overlays[i].image);
        w.I32(game.overlays[i].x);
        w.I32(game.overlays[i].y);
    }
    const size_t items = w.ByteCount(game.bagItems.size());
    for (size_t i = 0; i < items; ++i) w.String(game.bagItems[i]);

    w.Flag(game.tutorialShown);
    if (game.tutorialShown) w.String(game.tutorialFile);
    w.Flag(game.dialogShown);
    if (game.dialogShown) {
        w.String(game.dialogFile);
        w.Byte(game.dialogBlock);
    }
    w.Flag(game.miniGameShown);
    if (game.miniGameShown) w.String(game.miniGameText);

    // One test at the end is enough, since the writer remembers the first field that did not fit.
    if (!w.Fits()) {
        out.clear();
        return false;
    }
    w.Take(out);
    return true;
}

const char* ReadSavedGame(const uint8_t* data, size_t size, SSavedGame& out) {
    // Starting from defaults gives the optional fields a known value when the record leaves them
    // out, such as the frame of an object that is not animated.
    out = SSavedGame();
    if (size > SSavedGame::kMaxSize) return "is longer than 16384 bytes";
    TStateReader r(data, size);
    // A one-byte count asks for at most 255 entries, so it needs no check against the bytes left.
    out.darkness.resize(r.Byte());
    for (uint8_t& dark : out.darkness) dark = r.Byte();
    out.room = r.String();

    // The smallest task is 6 bytes, the smallest object 4 (three flags and no links).
    out.tasks.resize(r.Count(6));
    for (SSavedTask& task : out.tasks) {
        task.state = r.Byte();
        task.counter = r.I32();
        task.mark = r.Byte();
    }
    out.objects.resize(r.Count(4));
    for (SSavedObject& object : out.objects) {
        // Flags that decide nothing about the layout take any nonzero byte as true. Those that say
        // whether more fields follow go through Flag(), because a wrong one would shift every
        // later read.
        object.visible = r.Byte() != 0;
        object.active = r.Byte() != 0;
        object.animated = r.Flag();
        if (object.animated) {
            object.anim = r.String();
            object.frame = r.I32();
            object.playing = r.Byte() != 0;
        }
        object.clickTasks.resize(r.Byte());
        for (TSharedString& name : object.clickTasks) name = r.String();
        if (r.Problem()) break;
    }

    out.bagOpen = r.Byte() != 0;
    out.bagEnabled = r.Byte() != 0;
    out.hudState = r.Byte();
    out.overlays.resize(r.Byte());
    for (SSavedOverlay& overlay : out.overlays) {
        overlay.image = r.String();
        overlay.x = r.I32();
        overlay.y = r.I32();
    }
    out.bagItems.resize(r.Byte());
    for (TSharedString& item : out.bagItems) item = r.String();

    out.tutorialShown = r.Flag();
    if (out.tutorialShown) out.tutorialFile = r.String();
    out.dialogShown = r.Flag();
    if (out.dialogShown) {
        out.dialogFile = r.String();
        out.dialogBlock = r.Byte();
    }
    out.miniGameShown = r.Flag();
    if (out.miniGameShown) out.miniGameText = r.String();

    // The reader's problem is asked first: after a failed read the position stays short of the
    // end, and the other message would hide the real cause.
    if (r.Problem()) return r.Problem();
    if (!r.AtEnd()) return "has bytes after its last field";
    return nullptr;
}
