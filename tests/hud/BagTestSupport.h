#pragma once
// A loaded bag over a data folder of plain pictures: a solid panel, arrows whose normal and
// hovered images differ in colour, a square item picture and a short item animation, and the
// item name texts of level "lvl". The bag is the level context's, and a cursor manager
// records the cursor it asks for.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "hud/GameInventory.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "tests/frame/TestPng.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace bagtest {

const uint32_t kPanel = 0xFF800000u;
const uint32_t kArrow = 0xFF0000FFu;
const uint32_t kArrowHovered = 0xFF00FF00u;
const uint32_t kItem = 0xFFFFFFFFu;
const int kPanelHeight = 120;

// Centre of slot k while the bag is fully shown.
inline TIntPoint Slot(int k) { return TIntPoint(190 + 106 * k, 718); }
const TIntPoint kLeftArrow(120, 722);
const TIntPoint kRightArrow(790, 722);
// On the panel, away from the slots and the arrows.
const TIntPoint kPanelEdge(150, 660);

class BagTest : public ::testing::Test {
protected:
    BagTest() : time(1000) {}

    void SetUp() override {
        SetDataFolder(data.Path());
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        data.Write("assets/interface/inv_panel.png", testpng::Solid(720, kPanelHeight, kPanel));
        data.Write("assets/interface/inv_01.png", testpng::Solid(8, 8, kPanel));
        data.Write("assets/interface/inv_arrow1.png", testpng::Solid(30, 40, kArrowHovered));
        data.Write("assets/interface/inv_arrow2.png", testpng::Solid(30, 40, kArrow));
        data.Write("assets/interface/inv_arrow1_1.png", testpng::Solid(30, 40, kArrowHovered));
        data.Write("assets/interface/inv_arrow2_2.png", testpng::Solid(30, 40, kArrow));
        data.Write("items/box.png", testpng::Solid(60, 60, kItem));
        data.Write("items/glint.png", testpng::Solid(120, 60, kItem));
        data.Write("items/glint.xml", "<animation image=\"glint.png\"><frames width=\"60\" height=\"60\" count=\"2\"/>"
                                      "<sequence name=\"DoAnim\" frames=\"0-1\" ms=\"100\" loop=\"1\"/></animation>");
        data.Write("texts/texts.txt", "lvl_box0 = Brass key\n");
        TPlatform::Instance()->LoadTextTable();
        gGameContext.ResetLevel();
        gGameContext.SetLevelName("lvl");
        gGameContext.inventory = &bag;
        cursors.reset(new TQECursorManager);
        TQECursorManager::SetInstance(cursors.get());
        bag.Load();
    }

    void TearDown() override {
        gGameContext.ResetLevel();
        gGameContext.inventory = nullptr;
        gGameContext.miniGames.fade = 0.0f;
        gGameContext.SetLevelName("level1");
        TQECursorManager::SetInstance(nullptr);
        bag.Clear();
        TPlatform::Instance()->Shutdown();
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        SetDataFolder("data");
    }

    // Items "box0".."box<n-1>" with the square picture.
    void AddBoxes(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(bag.AddItem(TSharedString::Format("box%d,items/box.png", bag.GetItemCount())));
    }
    // Open and fully slid up, the items grown in and in their slots.
    void OpenFully() {
        bag.open = true;
        bag.Draw();
        bag.Update(0.6f);
    }
    // Steps of 16 ms, drawing in between as the game window does.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time.Advance(16);
            bag.Draw();
            bag.Update(0.016f);
        }
    }
    // The bag drawn into a fresh transparent screen-sized picture.
    TTextureRef Render() {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            bag.Draw();
            renderer->EndRenderTarget();
        }
        return target;
    }
    int Cursor() const { return cursors->currentCursor; }

    testsupport::TempDir data;
    TManualTime time;
    TQEGameInventory bag;
    std::unique_ptr<TQECursorManager> cursors;
};

}  // namespace bagtest
