// The game's own image buttons and the mini-games' skip button.
#include <cstdlib>

#include <gtest/gtest.h>

#include "frame/SoundChannels.h"
#include "platform/audio/TSoundManager.h"
#include "platform/files/VirtualFs.h"
#include "hud/GameButton.h"
#include "hud/MiniGameSkipButton.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

TEST(GameButton, HitAreaIsTheHoverImageWithStrictHalves) {
    SGameButton b;
    // A 61 wide picture has a half of 30, rounded down, and the comparison is strict: x 129 lies
    // 29 from the centre and hits, x 130 lies 30 away and misses. A half of 30.5 would let 130 in.
    b.hoverImage = TTexture::CreateRenderTexture(61, 21, true);
    b.x = 100;
    b.y = 50;
    struct Case { int x; bool hit; };
    for (const Case& c : {Case{71, true}, Case{129, true}, Case{70, false}, Case{130, false}})
        EXPECT_EQ(b.HitTest(c.x, 50), c.hit) << c.x;
    b.enabled = false;
    EXPECT_FALSE(b.HitTest(100, 50));

    SGameButton bare;  // no images, size 0 x 0
    // With a size of 0 even the centre misses, since a distance of 0 is not less than a half of 0.
    EXPECT_FALSE(bare.HitTest(0, 0));
    bare.width = 10;
    bare.height = 10;
    EXPECT_TRUE(bare.HitTest(4, -4));
    EXPECT_FALSE(bare.HitTest(5, 0));
}

TEST(GameButton, PulseDipsToHalfAndGrowsBack) {
    SGameButton b;
    b.pulse = 1.0f;
    b.pulseMode = 0;
    // A whole second overshoots the dip, so the value must stop at exactly 0.5, and the same step
    // turns the mode to 1, growing.
    b.UpdatePulse(1.0f);
    EXPECT_EQ(b.pulse, 0.5f);
    EXPECT_EQ(b.pulseMode, 1);
    b.UpdatePulse(1.0f);
    EXPECT_EQ(b.pulse, 1.0f);
    b.pulseMode = 7;  // any other mode leaves the value alone
    b.pulse = 0.8f;
    b.UpdatePulse(1.0f);
    EXPECT_EQ(b.pulse, 0.8f);
}

TEST(GameButton, HoverSoundOnlyWhenTheHoverStarts) {
    testsupport::TempDir data;
    SetDataFolder(data.Path());
    TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
    ASSERT_EQ(0, std::system(("mkdir -p " + data.Path() + "/audio/sfx && sox -n -r 22050 -c 1 " + data.Path() +
                              "/audio/sfx/getabutton.ogg synth 0.05 sine 800 2>/dev/null").c_str()));
    gSoundChannels.StopAll();
    SGameButton b;
    // Channel 0 is a valid result, yet 0 also stands for no sound, so the next check looks at the
    // channel itself.
    EXPECT_GE(b.SetHover(true), 0) << "a channel";
    EXPECT_TRUE(gSoundChannels.IsChannelBusy(0));
    EXPECT_EQ(b.SetHover(true), 0) << "already hovered: no second sound";
    EXPECT_EQ(b.SetHover(false), 0);
    EXPECT_FALSE(b.hovered);
    b.enabled = false;
    EXPECT_EQ(b.SetHover(true), 0);
    EXPECT_FALSE(b.hovered) << "a disabled button keeps its flag";
    // Channels, sound manager and data folder are shared by the whole process, so they are put
    // back for the tests that follow.
    gSoundChannels.Shutdown();
    TSoundManager::Instance()->Shutdown();
    SetDataFolder("data");
}

TEST(MiniGameSkipButton, LockedForItsFirstNinetySeconds) {
    testsupport::LogCapture quiet;  // the sample data has no skip pictures
    SMiniGameSkipButton skip;
    skip.Load(406, 676);
    EXPECT_FALSE(skip.button.enabled);
    EXPECT_FALSE(skip.button.HitTest(406, 676));
    EXPECT_EQ(skip.GetCharge(), 0.0f);
    // Whole seconds add up without rounding, so the 90th step lands on 90 exactly, and reaching it
    // is enough to unlock.
    for (int i = 0; i < 89; ++i) skip.Update(1.0f);
    EXPECT_FALSE(skip.button.enabled) << "89 s";
    EXPECT_NEAR(skip.GetCharge(), 89.0f / 90.0f, 1e-5);
    skip.Update(1.0f);
    EXPECT_TRUE(skip.button.enabled) << "90 s";
    EXPECT_EQ(skip.GetCharge(), 1.0f);
    skip.Load(406, 676);  // a new game locks it again
    EXPECT_FALSE(skip.button.enabled);
}
