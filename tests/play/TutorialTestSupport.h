#pragma once
// What the tutorial tests share: a data folder with plain-coloured note pictures (the window, the
// question's button, a picture, an arrow of one frame whose tip is its registration point), a few
// texts, and a tutorial window on a hand-driven clock with the current profile's notes switched on.
#include <string>

#include <gtest/gtest.h>

#include "frame/ProfileManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/TutorialWindow.h"
#include "tests/frame/TestPng.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace tutorialtest {

const uint32_t kWindow = 0xFFFFFF00u;   // yellow, 486 x 130
const uint32_t kButton = 0xFF0000FFu;   // blue, 46 x 46
const uint32_t kPicture = 0xFFFFFFFFu;  // white, 40 x 40
const uint32_t kArrow = 0xFF00FF00u;    // green, 20 x 60, tip at the bottom centre
const uint32_t kScene = 0xFFFF0000u;    // red, under everything the tests draw

inline void WriteTutorialData(const testsupport::TempDir& dir) {
    dir.Write("assets/interface/tutorial/windowt.png", testpng::Solid(486, 130, kWindow));
    dir.Write("assets/interface/tutorial/button_up.png", testpng::Solid(46, 46, kButton));
    dir.Write("assets/interface/tutorial/button_rollover.png", testpng::Solid(46, 46, 0xFF8080FFu));
    dir.Write("assets/interface/tutorial/arrow.png", testpng::Solid(20, 60, kArrow));
    dir.Write("assets/interface/tutorial/arrow.xml",
              "<animation image=\"arrow.png\">\n"
              "  <frames width=\"20\" height=\"60\" count=\"1\" originX=\"10\" originY=\"60\"/>\n"
              "  <sequence name=\"DoAnim\" frames=\"0\" ms=\"100\" loop=\"1\"/>\n"
              "</animation>\n");
    dir.Write("p/pic.png", testpng::Solid(40, 40, kPicture));
    dir.Write("texts/texts.txt",
              "tut_start = Tips?\nyes = Yes\nno = No\nt_click = Click the key\nt_bag = Open the bag\n"
              "t_args = A%1B\n");
    dir.Write("fonts/fonts.txt", "default = DejaVuSans.ttf\nfonts/bookantiqua.mvec = DejaVuSerif.ttf\n");
}

// A tutorial window of its own, initialised over the suite's data folder.
class TutorialWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sData = new testsupport::TempDir;
        WriteTutorialData(*sData);
    }
    static void TearDownTestSuite() {
        delete sData;
        sData = nullptr;
    }

    void SetUp() override {
        SetDataFolder(sData->Path());
        SetUserFolder(user.Path());
        gProfileManager.LoadProfiles();  // no profiles: the default record, notes on
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        TPlatform::Instance()->LoadTextTable();
        note.Init();
    }
    void TearDown() override {
        note.Release();
        // No profile a test added stays behind for the next.
        SetUserFolder(noProfiles.Path());
        gProfileManager.LoadProfiles();
        SetUserFolder("");
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        SetDataFolder("data");
    }

    // Writes a tutorial file under "t/" and returns its data path.
    std::string File(const std::string& name, const std::string& text) const {
        sData->Write("t/" + name, text);
        return "t/" + name;
    }
    // Shows the one-line note `line` and fades it in completely.
    void ShowFully(const std::string& line) {
        note.Show(File("note.cfg", line + "\n").c_str());
        FadeIn();
    }
    // Updates of 50 ms until the note is fully faded in (or has gone).
    void FadeIn() {
        for (int i = 0; i < 40 && note.shown && note.opening && note.alpha < 1.0f; ++i) Update(50);
    }
    // One update `ms` later on the clock.
    void Update(uint32_t ms) {
        time.Advance(ms);
        note.Update(ms / 1000.0f);
    }
    // Updates until the note has faded out; false when it never did.
    bool FadeOut() {
        for (int i = 0; i < 40 && note.shown; ++i) Update(50);
        return !note.shown;
    }
    // The note drawn over a red 1024 x 768 scene.
    TTextureRef Render() {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            renderer->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(1, 0, 0, 1));
            note.Draw();
            renderer->EndRenderTarget();
        }
        return target;
    }
    static uint32_t At(const TTextureRef& t, int x, int y) { return testsupport::PixelAt(t, x, y); }

    static testsupport::TempDir* sData;
    testsupport::TempDir user;
    testsupport::TempDir noProfiles;
    TManualTime time{10000};
    TQETutorialWindow note;
};

inline testsupport::TempDir* TutorialWorld::sData = nullptr;

}  // namespace tutorialtest
