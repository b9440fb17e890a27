#pragma once
// What the dialog tests share: a data folder with plain-coloured portraits, a picture, the text
// window and the backdrop, short voices and the click sound (made with sox), and a few texts;
// sounds play on the silent backend, finishing after their length on a hand-driven clock.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "frame/SoundChannels.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TTexture.h"
#include "play/DialogPlayer.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace dialogtest {

const uint32_t kPortraitLeft = 0xFF0000FFu;   // blue, 100 x 200
const uint32_t kPortraitRight = 0xFF00FF00u;  // green, 120 x 150
const uint32_t kPicture = 0xFFFFFFFFu;        // white, 40 x 40
const uint32_t kWindow = 0xFFFFFF00u;         // yellow, 445 x 110
const char kClickSoundName[] = "assets/audio/sfx/next.ogg";

inline bool Sox(const std::string& args) { return std::system(("sox " + args + " 2>/dev/null").c_str()) == 0; }

// Writes the pictures, sounds and texts into `dir`. False when sox could not make the sounds.
inline bool WriteDialogData(const testsupport::TempDir& dir) {
    dir.Write("p/left.png", testpng::Solid(100, 200, kPortraitLeft));
    dir.Write("p/right.png", testpng::Solid(120, 150, kPortraitRight));
    dir.Write("p/pic.png", testpng::Solid(40, 40, kPicture));
    dir.Write("imagesdialog/window.png", testpng::Solid(445, 110, kWindow));
    dir.Write("assets/interface/black.png", testpng::Solid(8, 8, 0xFF000000u));
    dir.Write("texts/texts.txt", "t1 = One\nt2 = Two\nt3 = Three\na = A\nb = B\nc = C\nd = D\nx = X\n");
    dir.Write("fonts/fonts.txt", "default = DejaVuSans.ttf\nfonts/georgia_cur.mvec = DejaVuSerif-Italic.ttf\n");
    dir.Write("v/.keep", "");
    dir.Write("assets/audio/sfx/.keep", "");
    const std::string out = "-n -r 22050 -c 1 -C 0 " + dir.Path() + "/";
    // Voices of 0.5 s, the click and another effect of 0.1 s.
    return Sox(out + "v/one.ogg synth 0.5 sine 300") && Sox(out + "v/two.ogg synth 0.5 sine 400") &&
           Sox(out + "v/other.ogg synth 0.1 sine 800") && Sox(out + kClickSoundName + " synth 0.1 sine 1200");
}

// A fresh engine state over the suite's data folder: silent sound, empty picture cache, the
// texts loaded, every effect channel free.
class DialogWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sData = new testsupport::TempDir;
        sMade = WriteDialogData(*sData);
    }
    static void TearDownTestSuite() {
        delete sData;
        sData = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(sMade) << "sox could not write the test sounds";
        SetDataFolder(sData->Path());
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TSoundManager::Instance()->IsSilent();  // opens the silent device now, and logs it here
        gSoundChannels.StopAll();
        gSoundChannels.SetSfxVolume(0.75f);
        TTexture::ClearCache();
        TPlatform::Instance()->LoadTextTable();
        player.Init();
    }
    void TearDown() override {
        player.Release();
        gSoundChannels.StopAll();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        TTexture::ClearCache();
        SetDataFolder("data");
    }

    // Writes a dialog file under "d/" and returns its data path.
    std::string Dialog(const std::string& name, const std::string& text) const {
        sData->Write("d/" + name, text);
        return "d/" + name;
    }
    // Frames of `seconds` each.
    void Run(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) player.Update(seconds);
    }
    // Fades the shown block in completely.
    void ShowFully() {
        for (int i = 0; i < 100 && player.fade < 1.0f; ++i) player.Update(0.05f);
    }
    // Sounds that ended meanwhile free their channels.
    void PassTime(uint32_t ms) {
        time.Advance(ms);
        TSoundManager::Instance()->ReleaseFinished();
    }
    // The effect channel playing `name`, -1 when none.
    static int ChannelOf(const std::string& name) {
        for (int ch = TQESoundChannels::kFirstSfx; ch <= TQESoundChannels::kLastSfx; ++ch) {
            TSoundRef sound = gSoundChannels.GetChannelSound(ch);
            if (sound && sound->GetName() == name) return ch;
        }
        return -1;
    }
    // The channel holds a sound that is playing and not on its way out.
    static bool PlaysOn(int channel) {
        TSoundInstanceRef instance = gSoundChannels.GetChannelInstance(channel);
        return instance && instance->IsPlaying() && gSoundChannels.GetTarget(channel) > 0.0f;
    }

    static testsupport::TempDir* sData;
    static bool sMade;
    TManualTime time{5000};
    TQEDialogPlayer player;
};

inline testsupport::TempDir* DialogWorld::sData = nullptr;
inline bool DialogWorld::sMade = false;

}  // namespace dialogtest
