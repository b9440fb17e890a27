#include "play/LevelArt.h"

#include <set>
#include <string>

#include "frame/BlockFileReader.h"
#include "platform/files/VirtualFs.h"
#include "play/GameRoom.h"
#include "play/LevelFiles.h"

namespace {

// As the objects and level files are read (blocks of 7 and 6 lines), without a word in the log.
const SBlockFileRules kObjectsRules = {7, 1023, true, "object", true};
const SBlockFileRules kRoomsRules = {6, 1023, false, "room", true};
const int kObjectImageLine = 2;
const int kRoomBackgroundLine = 1;

// The scene objects tell an image's kind by its text after the first '.'.
TSharedString Extension(const TSharedString& image) {
    const int dot = image.FindChar('.');
    return dot >= 0 ? image.SubString(dot + 1) : TSharedString();
}

class TArtList {
public:
    explicit TArtList(SLevelArt& art) : mArt(art) {}
    void Picture(const TSharedString& name) { Add(name, mArt.pictures); }
    void Animation(const TSharedString& name) { Add(name, mArt.animations); }

private:
    void Add(const TSharedString& name, std::vector<TSharedString>& to) {
        if (!name.IsEmpty() && mSeen.insert(name.Str()).second) to.push_back(name);
    }
    SLevelArt& mArt;
    std::set<std::string> mSeen;
};

// The blocks of a level file, or none when it cannot be read.
template <typename Visit>
void ForEachBlock(const TSharedString& levelName, const char* fileName, const SBlockFileRules& rules, Visit visit) {
    TSharedString path;
    std::string text;
    if (!LevelFilePath(levelName, fileName, path) || !ReadWholeFile(path, text, false)) return;
    TBlockFileReader reader(text, path, rules);
    while (reader.NextBlock()) visit(reader);
}

}  // namespace

SLevelArt ListLevelArt(const TSharedString& levelName) {
    SLevelArt art;
    if (!IsSafeLevelName(levelName)) return art;
    TArtList list(art);
    // The objects load first (load step 10), the rooms later (14).
    ForEachBlock(levelName, "objects.cfg", kObjectsRules, [&list](const TBlockFileReader& block) {
        const TSharedString& image = block.Line(kObjectImageLine);
        const TSharedString kind = Extension(image);
        if (kind == "png") list.Picture(image);
        if (kind == "xml") list.Animation(image);
    });
    ForEachBlock(levelName, "level.cfg", kRoomsRules,
                 [&list](const TBlockFileReader& block) { list.Picture(block.Line(kRoomBackgroundLine)); });
    for (const TSharedString& name : TQEGameRoom::CommonPictures()) list.Picture(name);
    for (const TSharedString& name : TQEGameRoom::CommonAnimations()) list.Animation(name);
    return art;
}
