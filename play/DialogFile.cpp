// The dialog file: blocks of three lines (upper speaker, lower speaker, a separator that is
// ignored), read through the block-file reader. A speaker line is
// "label;side;portrait[;picture or -[;voice]]"; an empty line is an empty speaker.
#include <vector>

#include "frame/BlockFileReader.h"
#include "frame/SoundChannels.h"
#include "frame/TextHelpers.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"
#include "play/DialogPlayer.h"

namespace {

// A block that starts on the file's last line is read like any other: a line break after the
// last separator gives one more block, of two empty speakers.
const SBlockFileRules kDialogFileRules = {TQEDialogPlayer::kBlockLines, TQEDialogPlayer::kLineMax, false,
                                          "dialog"};

}  // namespace

void TQEDialogPlayer::LoadDialog(const TSharedString& file) {
    blocks.clear();
    TFileHandle* handle = OpenFileHandle(file, 1);
    if (!handle) {
        DebugPrintf("dialog: no file '%s'; nothing shows", file.CStr());
        return;
    }
    TBlockFileReader reader(handle, file, kDialogFileRules);
    ReadBlocks(reader);
    CloseFileHandle(handle);
}

void TQEDialogPlayer::LoadDialogFromText(const std::string& text, const TSharedString& source) {
    blocks.clear();
    TBlockFileReader reader(text, source, kDialogFileRules);
    ReadBlocks(reader);
}

void TQEDialogPlayer::ReadBlocks(TBlockFileReader& reader) {
    while (reader.NextBlock()) {
        SDialogBlock block;
        ReadSpeaker(reader, 0, block.upper);
        ReadSpeaker(reader, 1, block.lower);
        // A block whose speakers were both left out still counts: a saved game names blocks
        // by their index in the file.
        blocks.push_back(block);
    }
}

void TQEDialogPlayer::ReadSpeaker(const TBlockFileReader& reader, int k, SDialogLine& line) {
    const std::vector<TSharedString> fields = SplitString(reader.Line(k), ';');
    if (fields.empty()) return;
    // Whatever is wrong leaves this speaker out and keeps the rest of the dialog.
    if (fields.size() < 3) {
        reader.Log(k, "speaker line needs a text label, a side and a portrait; speaker left out");
        return;
    }
    if (!IsNumberText(fields[1])) {
        reader.Log(k, "side '%s' is not a number (0 left, other numbers right); speaker left out",
                   fields[1].CStr());
        return;
    }
    const TTextureRef portrait = TTexture::Get(fields[2], 0);
    if (!portrait) {
        reader.Log(k, "no portrait picture '%s'; speaker left out", fields[2].CStr());
        return;
    }
    line.textKey = fields[0];
    line.leftSide = fields[1].ToInt() == 0;
    TSprite::CreateShared(line.portrait, 0, portrait);

    if (fields.size() >= 4 && fields[3] != "-") {
        if (const TTextureRef picture = TTexture::Get(fields[3], 0))
            TSprite::CreateShared(line.illustration, 0, picture);
        else
            reader.Log(k, "no picture '%s'; the speaker shows without it", fields[3].CStr());
    }

    if (fields.size() >= 5) {
        // Every voice of the file starts now, as the file is read.
        const int channel = gSoundChannels.PlaySfx(fields[4]);
        const TSoundInstanceRef voice = gSoundChannels.GetChannelInstance(channel);
        if (voice) {
            line.voiceChannel = channel;
            line.voice = voice;
        } else if (channel >= 0) {
            // The file did not load: the channel it was given stays free for other sounds.
            reader.Log(k, "voice '%s' cannot be played; the speaker stays silent", fields[4].CStr());
        }
    }
}
