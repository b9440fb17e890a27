// Level one played by hand with the HUD's side kept as a picture: every frame on the screen is
// the very frame its draws make without the picture, under the introduction, while rows grow
// in, the hint button is hovered and used, the silhouette panel opens, rows leave and the bag
// icon shows; and while nothing changes on the HUD, the picture stands in for its draws.
#include <string>
#include <vector>

#include "frame/GameMain.h"
#include "frame/ProfileManager.h"
#include "hud/GameInterface.h"
#include "hud/TaskListState.h"
#include "platform/video/TCachedLayer.h"
#include "platform/video/TRenderer.h"
#include "play/GameRoom.h"
#include "play/LevelLogic.h"
#include "tests/play/RoomsTestSupport.h"
#include "tests/support/Events.h"

namespace {

using roomstest::PlayWorld;

const TIntPoint kHallKey(225, 390);
const TIntPoint kHallCog(535, 600);
const TIntPoint kHallCoin(400, 650);
const TIntPoint kHallEmpty(450, 450);
const TIntPoint kHintButton(881, 517);
const TIntPoint kBagIcon(951, 650);
TIntPoint TaskRow(int r) { return TIntPoint(920, 80 + 36 * r + 18); }

class HudPicture : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        SetDataFolder(testsupport::SourceDataDir());
        TPlatform::Instance()->LoadTextTable();
        RegisterMiniGames(gGameContext.miniGames);
        gProfileManager.Current().tutorial = 0;  // no notes holding the tasks
    }
    void TearDown() override {
        TCachedLayer::SetEnabled(true);
        PlayWorld::TearDown();
        gGameContext.miniGames.games.clear();
        gProfileManager.Current().tutorial = 1;
        gProfileManager.Current().ResetProgress();  // no saved game of this level for the next test
    }

    void Send(int type, const TIntPoint& p) { testsupport::SendEvent(manager, type, p.x, p.y); }
    void Click(const TIntPoint& p) { testsupport::SendClick(manager, p.x, p.y); }
    TQEGameWindow* Game() { return WindowCast<TQEGameWindow>(Find("GameWindow")); }

    // The game window drawn on the screen, with or without the HUD's picture.
    std::vector<TPackedColor> Screen(bool kept) {
        TCachedLayer::SetEnabled(kept);
        TRenderer* r = TRenderer::Instance();
        r->BeginFrame();
        manager->DrawWindowTree(Game());
        std::vector<TPackedColor> out;
        EXPECT_TRUE(r->ReadPixels(TIntRect(0, 0, 1024, 768), out));
        r->EndFrame();
        TCachedLayer::SetEnabled(true);
        return out;
    }
    // The frame as it stands now, drawn twice with the picture (made, then standing in) and
    // once without: the same pixels every time. Returns the number of differing pixels.
    size_t Mismatches(const char* moment) {
        const std::vector<TPackedColor> first = Screen(true), second = Screen(true), direct = Screen(false);
        size_t differing = 0;
        int x = -1, y = -1;
        for (size_t i = 0; i < direct.size() && i < first.size() && i < second.size(); ++i)
            if (first[i].argb != direct[i].argb || second[i].argb != direct[i].argb) {
                if (differing++ == 0) {
                    x = static_cast<int>(i % 1024);
                    y = static_cast<int>(i / 1024);
                }
            }
        EXPECT_EQ(direct.size(), 1024u * 768u);
        EXPECT_EQ(differing, 0u) << moment << ": first at (" << x << ", " << y << ")";
        return differing;
    }
    // `frames` steps of 16 ms, the frame compared after each of them.
    void StepAndCompare(const char* moment, int frames) {
        for (int i = 0; i < frames; ++i) {
            Idle();
            if (Mismatches((std::string(moment) + ", frame " + std::to_string(i)).c_str()) > 0) return;
        }
    }
    TQEGameInterfaceStateTask& TaskList() { return *hud.GetTaskState(); }
};

}  // namespace

TEST_F(HudPicture, FramesAreThoseOfTheDrawsAndStillFramesReuseThePicture) {
    ASSERT_TRUE(manager->WindowScript()->DoLuaString("DoModal('scripts/loading.lua')"));
    for (int i = 0; i < 400 && !(Game() && Game()->IsFullyShown() && !Game()->snapshot); ++i) Idle(50);
    ASSERT_TRUE(Game() && Game()->IsFullyShown());
    // The introduction opens the level, over the HUD; three clicks end it.
    TQEMiniGameManager& games = gGameContext.miniGames;
    for (int i = 0; i < 60 && games.fade < 1.0f; ++i) Idle();
    ASSERT_EQ(games.GetCurrentName(), "Intro");
    StepAndCompare("the introduction over the HUD", 2);
    for (int click = 0; click < 3; ++click) {
        Click(kHallEmpty);
        Idle();
    }
    for (int i = 0; i < 60 && games.fade > 0.0f; ++i) Idle();
    ASSERT_EQ(games.fade, 0.0f);

    StepAndCompare("the rows growing in", 12);
    Send(kEventMotion, kHintButton);
    StepAndCompare("the hint button hovered", 3);
    Click(kHintButton);
    StepAndCompare("the hint used, the button dipping and the clock running", 10);

    Click(TaskRow(2));
    ASSERT_NE(TaskList().openTask, -1) << "the clock parts' panel opens";
    StepAndCompare("the silhouette panel opening", 20);
    Click(kHallCog);
    StepAndCompare("the panel closing and opening with a part fewer", 30);
    Click(kHallKey);
    StepAndCompare("the key's row leaving, the rows sliding up", 40);
    Click(kHallCoin);
    Send(kEventMotion, kBagIcon);
    StepAndCompare("the bag icon fading in under the pointer", 30);

    // Nothing changes on the HUD once the pointer is back in the scene and all has settled:
    // the picture stands in, frame after frame.
    Send(kEventMotion, kHallEmpty);
    for (int i = 0; i < 100; ++i) Idle();
    const TCachedLayer& picture = Game()->GetHudPicture();
    const int renders = picture.GetRenderCount(), reuses = picture.GetReuseCount();
    for (int i = 0; i < 20; ++i) Idle();
    EXPECT_EQ(picture.GetRenderCount(), renders);
    EXPECT_EQ(picture.GetReuseCount(), reuses + 20);
    Mismatches("settled");
}
