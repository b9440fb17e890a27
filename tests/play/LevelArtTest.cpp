// The pictures and animations the loader has decoded ahead, as a level's files name them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "play/GameRoom.h"
#include "play/LevelArt.h"
#include "tests/support/TestSupport.h"

namespace {

// An object block whose third line is the image; an empty argument leaves that line blank. In a
// room block the second line is the background.
std::string Object(const std::string& image) { return "o\n1,1,0\n" + image + "\n1,1\n\nLocation=hall\n-\n"; }
std::string Room(const std::string& background) { return "r\n" + background + "\n\n\n\n-\n"; }

// Takes at most `count` names from the front. A list that is too short gives a short result, so
// the comparison fails instead of reading past the end.
std::vector<std::string> Texts(const std::vector<TSharedString>& names, size_t count) {
    std::vector<std::string> out;
    for (size_t i = 0; i < names.size() && i < count; ++i) out.push_back(names[i].Str());
    return out;
}

class LevelArtTest : public ::testing::Test {
protected:
    void SetUp() override { SetDataFolder(dir.Path()); }
    void TearDown() override { SetDataFolder("data"); }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(LevelArtTest, NamesInLoadingOrderOnceEach) {
    struct SCase {
        const char* what;
        std::string objects, level;
        std::vector<std::string> pictures, animations;  // before the rooms' common ones
    };
    // Objects are sorted by what follows the first dot of the image name: "png" is a picture,
    // "xml" an animation, and "lua", "png.bak", "b/x.png" or nothing is left out. A background
    // needs no ending, so "a/desk" counts as a picture although the object image "noext" does not.
    const std::vector<SCase> cases = {
        {"objects first, then backgrounds", Object("a/key.png") + Object("a/door.xml") + Object("fx/glow.lua") + Object(""),
         Room("a/hall.png") + Room("a/desk"), {"a/key.png", "a/hall.png", "a/desk"}, {"a/door.xml"}},
        {"each name once", Object("a/coin.png") + Object("a/coin.png") + Object("a/coin.png"), Room("a/coin.png"),
         {"a/coin.png"}, {}},
        {"an image named by its text after the first dot", Object("a/odd.png.bak") + Object("a.b/x.png") + Object("noext"),
         "", {}, {}},
        {"cut short and CRLF", "o\r\n1,1,0\r\na/crlf.png\r\n", "r\r\na/back.png", {"a/crlf.png", "a/back.png"}, {}},
        {"no files", "", "", {}, {}},
    };
    // The rooms' common art follows the level's own, so its size is read from TQEGameRoom and
    // added to each expected count, which stays right when those lists change.
    const size_t commonPictures = TQEGameRoom::CommonPictures().size();
    const size_t commonAnimations = TQEGameRoom::CommonAnimations().size();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder. Files of the case before must go, because an empty text here
        // stands for a file that does not exist; removing a missing file does no harm.
        std::remove((dir.Path() + "/levels/lvl/objects.cfg").c_str());
        std::remove((dir.Path() + "/levels/lvl/level.cfg").c_str());
        if (!c.objects.empty()) dir.Write("levels/lvl/objects.cfg", c.objects);
        if (!c.level.empty()) dir.Write("levels/lvl/level.cfg", c.level);
        testsupport::LogCapture log;
        const SLevelArt art = ListLevelArt("lvl");
        EXPECT_EQ(Texts(art.pictures, c.pictures.size()), c.pictures);
        EXPECT_EQ(art.pictures.size(), c.pictures.size() + commonPictures) << "then the rooms' own pictures";
        EXPECT_EQ(Texts(art.animations, c.animations.size()), c.animations);
        EXPECT_EQ(art.animations.size(), c.animations.size() + commonAnimations);
        EXPECT_TRUE(log.Lines().empty()) << "the files' own readers say what is wrong";
    }
}

// The refused name yields two completely empty lists, without even the common art that a level
// with no files still gets.
TEST_F(LevelArtTest, AnUnsafeLevelNameReadsNothing) {
    testsupport::LogCapture log;
    const SLevelArt art = ListLevelArt("../up");
    EXPECT_TRUE(art.pictures.empty());
    EXPECT_TRUE(art.animations.empty());
    EXPECT_TRUE(log.Lines().empty());
}
