// The shipped dialogs: each reads without a complaint, has its texts, two portraits and one
// voice, and plays from its first block to its end.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "frame/SoundChannels.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TTexture.h"
#include "play/DialogPlayer.h"
#include "tests/support/TestSupport.h"

namespace {

class SampleDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder comes first, since the text table and the pictures are read from it. The
        // cache is emptied so that pictures loaded from another folder do not answer for the same
        // names.
        SetDataFolder(testsupport::SourceDataDir());
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        TSoundManager::Instance()->IsSilent();
        gSoundChannels.StopAll();
        TTexture::ClearCache();
        TPlatform::Instance()->LoadTextTable();
    }
    void TearDown() override {
        // The player lets go of its dialog before the sound manager and the texture cache are
        // cleared. Sound mode and data folder are shared by the whole program, so they are put
        // back for the tests that follow.
        player.Release();
        gSoundChannels.StopAll();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        TTexture::ClearCache();
        SetDataFolder("data");
    }

    TManualTime time{1000};
    TQEDialogPlayer player;
};

}  // namespace

TEST_F(SampleDialogs, ReadCleanlyWithTwoPortraitsOneVoiceAndEveryText) {
    const char* files[] = {"assets/levels/dialogs/level2_clockmaker.cfg", "assets/levels/dialogs/dialog_hint.cfg",
                           "assets/levels/dialogs/dialog_calling.cfg", "assets/levels/dialogs/level2_photo.cfg"};
    const TTextTable* texts = TPlatform::Instance()->TextTable();
    testsupport::LogCapture log;
    player.Init();
    for (const char* file : files) {
        SCOPED_TRACE(file);
        gSoundChannels.StopAll();
        player.StartDialog(file, 0, false, false);
        ASSERT_TRUE(player.active);
        // Compares texture pointers, so a portrait used in several blocks counts once: the cache
        // hands out the same texture for the same picture.
        std::set<const TTexture*> portraits;
        int voices = 0;
        for (int i = 0; i < player.GetBlockCount(); ++i) {
            for (const SDialogLine* line : {&player.BlockAt(i)->upper, &player.BlockAt(i)->lower}) {
                if (line->textKey.IsEmpty()) continue;
                EXPECT_TRUE(texts->Has(line->textKey)) << line->textKey.CStr();
                ASSERT_TRUE(line->portrait);
                portraits.insert(line->portrait->GetTexture().get());
                if (line->voiceChannel >= 0) ++voices;
            }
        }
        EXPECT_EQ(portraits.size(), 2u);
        EXPECT_EQ(voices, 1);

        for (int i = 0; i < player.GetBlockCount(); ++i) {
            // A step adds 0.024 to the fade, so 42 steps show a block fully. The limit of 60 keeps
            // a stuck fade from looping forever.
            for (int f = 0; f < 60 && player.fade < 1.0f; ++f) player.Update(0.016f);
            player.OnClick(TIntPoint(400, 400));
            // After the last block currentBlock stays as it is, so the loop also has to watch
            // active.
            for (int f = 0; f < 60 && player.currentBlock == i && player.active; ++f) player.Update(0.016f);
        }
        EXPECT_FALSE(player.active) << "played to its end";
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}
