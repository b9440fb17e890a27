#pragma once
// The dressing and gadget game over a data folder of plain pictures: every item's panel picture
// and placed picture has a colour of its own, the background, panel and skip button theirs. The
// game's sounds are copies of one sound of the game; dialogs and tutorial notes are small files
// of the test's. rand() is seeded by each test that deals.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/ProfileManager.h"
#include "frame/SoundChannels.h"
#include "minigames/MiniGameDisguise.h"
#include "play/GameContext.h"
#include "tests/frame/TestPng.h"
#include "tests/minigames/MiniGameTestSupport.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace disguisetest {

const uint32_t kBack = 0xFF102030u;    // 1024 x 768
const uint32_t kPanel = 0xFF303030u;   // 480 x 108
const uint32_t kSkip = 0xFF800080u;    // 180 x 44
const uint32_t kSkipBar = 0xFF404040u;
const uint32_t kSkipHover = 0xFF008080u;

// An item picture of the test data: "t/<name>_inv" in the panel, "t/<name>_bg" at its place.
struct SPicture {
    const char* name;
    int w, h;            // the panel picture
    uint32_t panel;      // its colour
    int placedW, placedH;
    uint32_t placed;     // 0: no placed picture
};
const SPicture kPictures[] = {
    {"hat", 40, 30, 0xFFC00000u, 60, 40, 0xFFFF4040u},
    {"glasses", 40, 20, 0xFF00C000u, 50, 16, 0xFF40FF40u},
    {"coat", 50, 110, 0xFF0000C0u, 80, 120, 0xFF4040FFu},  // taller than the panel's spread
    {"earring", 20, 20, 0xFFC0C000u, 10, 10, 0xFFFFFF40u},
    {"umbrella", 30, 60, 0xFF00C0C0u, 30, 60, 0xFF40FFFFu},
    {"torch", 30, 30, 0xFFC000C0u, 0, 0, 0},  // placed as an animation (below)
    {"ghost", 0, 0, 0, 0, 0, 0},              // no pictures at all
};

const char kDefaultDialog[] = "assets/levels/dialogs/dialog_disguise_default.cfg";
const char kEarlyDialog[] = "assets/levels/dialogs/early.cfg";
const char kError[] = "audio/sfx/error.ogg";
const char kWin[] = "audio/sfx/mg_win.ogg";
const char kGadgetSound[] = "audio/sfx/gadged_in_box.ogg";
inline std::string PlaceSound(int n) { return "audio/sfx/minigame_disguise_" + std::to_string(n) + ".ogg"; }

// A level of the dressing kind and one of the gadget kind (the kind is chosen by the path).
const char kDressPath[] = "assets/levels/minigames/disguise_test.cfg";
const char kGadgetPath[] = "assets/levels/minigames/gadget_test.cfg";

// An "obj" line of the test pictures.
inline std::string Obj(int x, int y, int tx, int ty, const std::string& key, int silhouette, const std::string& name,
                       const std::string& rest = "") {
    return "obj:" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(tx) + "," + std::to_string(ty) +
           "," + key + "," + std::to_string(silhouette) + ",t/" + name + (rest.empty() ? "" : "," + rest) + "\n";
}

using minigametest::Near;

class DisguiseTest : public minigametest::MiniGameFixture {
protected:
    TQEMiniGameBase& Played() override { return game; }

    void SetUp() override {
        data.Write("t/back.png", testpng::Solid(1024, 768, kBack));
        data.Write("assets/interface/inv_panel_big.png", testpng::Solid(480, 108, kPanel));
        data.Write("assets/interface/int_skip1.png", testpng::Solid(180, 44, kSkipBar));
        data.Write("assets/interface/int_skip2.png", testpng::Solid(180, 44, kSkipHover));
        data.Write("assets/interface/int_skip3.png", testpng::Solid(180, 44, kSkip));
        for (const SPicture& p : kPictures) {
            if (p.w > 0) data.Write(std::string("t/") + p.name + "_inv.png", testpng::Solid(p.w, p.h, p.panel));
            if (p.placed) data.Write(std::string("t/") + p.name + "_bg.png", testpng::Solid(p.placedW, p.placedH, p.placed));
        }
        data.Write("t/torch_strip.png", testpng::Encode(120, 30, [](int x, int) { return 0xFF000000u | (40u * (x / 30 + 1)); }));
        data.Write("t/torch_bg.xml", "<animation image=\"torch_strip.png\"><frames width=\"30\" height=\"30\" count=\"4\"/>"
                                     "<sequence name=\"DoAnim\" frames=\"0-3\" ms=\"100\" loop=\"0\"/></animation>");
        data.Write(kDefaultDialog, "dlg_default;0;assets/portraits/none.png\n\n-\n");
        data.Write(kEarlyDialog, "dlg_early;0;assets/portraits/none.png\n\n-\n");
        for (const char* kind : {"disguise", "gadget"})
            for (int n = 0; n < 3; ++n)
                data.Write(std::string("assets/levels/tutorial/") + kind + "_" + std::to_string(n) + ".cfg",
                           "TYPE_ANY_CLICK,tut_" + std::string(kind) + std::to_string(n) + ",-,512,300\n");
        data.Write("texts/texts.txt", "text_skip = Skip\ntext_disguise = Dress up\ntext_gadget = Pack\n");
        const std::string sound = testsupport::ReadSourceData(kError);
        for (int n = 0; n <= 6; ++n) data.Write(PlaceSound(n), sound);
        for (const char* s : {kError, kWin, kGadgetSound}) data.Write(s, sound);

        gGameContext.ResetLevel();
        StartWorld(data.Path());
        std::srand(1);
    }

    void TearDown() override {
        game.Release();
        gGameContext.dialogPlayer.Clear();
        gGameContext.ResetLevel();
        EndWorld();
    }

    // Writes the level file and starts the game on it.
    void StartLevel(const std::string& path, const std::string& text) {
        data.Write(path, text);
        game.Start(path);
    }
    // The first item of that key, or -1.
    int Item(const std::string& key) const {
        for (size_t i = 0; i < game.items.size(); ++i)
            if (game.items[i].key == key) return static_cast<int>(i);
        return -1;
    }
    // All items of that key.
    std::vector<int> Items(const std::string& key) const {
        std::vector<int> found;
        for (size_t i = 0; i < game.items.size(); ++i)
            if (game.items[i].key == key) found.push_back(static_cast<int>(i));
        return found;
    }
    SDisguiseItem& At(int index) { return game.items[static_cast<size_t>(index)]; }
    static int Width(const SDisguiseItem& item) { return item.PanelTexture()->GetWidth(); }
    static int Height(const SDisguiseItem& item) { return item.PanelTexture()->GetHeight(); }
    // A point on the item in the panel that no item drawn above it covers (items are unturned
    // until something pushes them).
    TIntPoint GrabPoint(int index) {
        const SDisguiseItem& item = At(index);
        const int w = Width(item), h = Height(item);
        for (int y = item.panelY - h / 2 + 1; y < item.panelY + h / 2 - 1; ++y)
            for (int x = item.panelX - w / 2 + 1; x < item.panelX + w / 2 - 1; ++x) {
                bool covered = false;
                for (size_t j = static_cast<size_t>(index) + 1; j < game.items.size() && !covered; ++j) {
                    const SDisguiseItem& other = game.items[j];
                    if (!other.inPanel) continue;
                    const int ow = Width(other) / 2 + 1, oh = Height(other) / 2 + 1;
                    covered = std::abs(x - other.panelX) <= ow && std::abs(y - other.panelY) <= oh;
                }
                if (!covered) return TIntPoint(x, y);
            }
        ADD_FAILURE() << "item " << index << " is covered everywhere";
        return TIntPoint(item.panelX, item.panelY);
    }
    // The player picks the item up, moves the pointer to `to` and lets go there.
    void Drag(int index, const TIntPoint& to) {
        ASSERT_GE(index, 0);
        game.OnMouseDown(GrabPoint(index));
        ASSERT_EQ(game.heldIndex, index) << "picked up";
        game.OnMouseMove(to);
        game.Update(0.016f);
        game.OnMouseUp(to);
    }
    void DragToPlace(int index) { Drag(index, TIntPoint(At(index).targetX, At(index).targetY)); }
    // Lets the skip button's 90 s run out.
    void ChargeSkip() { Run(0.5f, 180); }
    std::string DialogShown() const {
        return gGameContext.dialogPlayer.active ? gGameContext.dialogPlayer.GetFileName().Str() : std::string();
    }
    int Stat(const char* key) const { return gGameContext.GetStat(key).ToInt(); }
    testsupport::TempDir data;
    TKAZ_MiniGameDisguise game;
};

}  // namespace disguisetest
