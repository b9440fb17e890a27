/*
 * Finds a sound's playing time from the structure of its container, trying Ogg first and then WAV.
 * Both probes walk the data by the sizes stored in it and compare them with the end before reading
 * further, and `seconds` is written only on success. Numbers are put together byte by byte, lowest
 * first, so neither alignment nor the machine's byte order matters.
 */
#include "platform/audio/SoundLength.h"

#include <cstdint>
#include <cstring>

namespace {
uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) { return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32); }

// Ogg: the sample rate comes from the first packet, the sample count from the granule
// position of the stream's last page.
bool ProbeOgg(const unsigned char* data, size_t size, float& seconds) {
    const size_t kHeader = 27;
    size_t pos = 0;
    bool first = true;
    uint32_t serial = 0;
    double rate = 0;
    uint64_t preSkip = 0;
    int64_t lastGranule = -1;
    while (pos + kHeader <= size && std::memcmp(data + pos, "OggS", 4) == 0) {
        const unsigned char* page = data + pos;
        size_t segments = page[26];
        if (pos + kHeader + segments > size) break;
        size_t bodySize = 0;
        // The table after the fixed header holds the segment lengths, and their sum is the body's
        // size: 255, 255 and 40 make 550 bytes.
        for (size_t i = 0; i < segments; ++i) bodySize += page[kHeader + i];
        const unsigned char* body = page + kHeader + segments;
        if (pos + kHeader + segments + bodySize > size) break;  // a cut last page is skipped
        int64_t granule = static_cast<int64_t>(Le64(page + 6));
        uint32_t pageSerial = Le32(page + 14);
        if (first) {
            first = false;
            serial = pageSerial;
            if (bodySize >= 16 && body[0] == 1 && std::memcmp(body + 1, "vorbis", 6) == 0) {
                rate = Le32(body + 12);
            } else if (bodySize >= 16 && std::memcmp(body, "OpusHead", 8) == 0) {
                rate = 48000;  // Opus granules always count 48 kHz samples
                preSkip = Le16(body + 10);
            } else {
                return false;
            }
        }
        // A granule of -1 marks a page on which no packet ends, so it must not replace the last
        // count. Pages of other streams in the file are passed over as well.
        if (pageSerial == serial && granule >= 0) lastGranule = granule;
        pos += kHeader + segments + bodySize;
    }
    if (rate <= 0 || lastGranule < 0) return false;
    uint64_t samples = static_cast<uint64_t>(lastGranule);
    // Opus counts samples that the decoder discards at the start. A last granule of 480312 with a
    // preSkip of 312 leaves 480000 samples, or 10 s. A count below preSkip gives 0 instead of
    // wrapping round.
    samples = samples > preSkip ? samples - preSkip : 0;
    seconds = static_cast<float>(samples / rate);
    return true;
}

bool ProbeWav(const unsigned char* data, size_t size, float& seconds) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = data + pos;
        uint32_t chunkSize = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16 && pos + 8 + 16 <= size) {
            byteRate = Le32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The data can only be timed once a "fmt " chunk has given the rate, so that chunk has
            // to come first.
            if (byteRate == 0) return false;
            // A writer that never patched the size leaves it too large: count what is there.
            size_t available = size - (pos + 8);
            // With a stated size of 4294967295, 176400 bytes present and 176400 bytes a second,
            // the result is 1 s.
            size_t dataSize = chunkSize < available ? chunkSize : available;
            seconds = static_cast<float>(double(dataSize) / byteRate);
            return true;
        }
        // Chunks are padded to an even length: one of size 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + size_t(chunkSize) + (chunkSize & 1);
    }
    return false;
}
}  // namespace

bool ProbeSoundLength(const std::string& bytes, float& seconds) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (ProbeOgg(data, bytes.size(), seconds)) return true;
    return ProbeWav(data, bytes.size(), seconds);
}
