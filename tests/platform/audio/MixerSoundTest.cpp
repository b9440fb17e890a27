// The SDL_mixer backend under SDL's dummy audio driver, which mixes in real time: short
// sounds, and waits bounded by a deadline.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio/SoundLength.h"
#include "platform/audio/TSound.h"
#include "tests/platform/audio/AudioTestSupport.h"

using audiotest::TRecorder;

namespace {
class MixerSound : public audiotest::TSoundTest {
protected:
    // Skipping here keeps the test body from running; the base must come first, because it resets
    // the manager whose mode is then asked.
    void SetUp() override {
        TSoundTest::SetUp();
        if (Manager()->IsSilent()) GTEST_SKIP() << "no SDL audio driver to test with";
    }

    // Waits (without delivering anything) until the mixer has ended the channel.
    static bool WaitForChannelEnd(int channel) {
        // Asks only the mixer and never the manager, so an ended sound's notification stays
        // pending for the test to examine. A channel still playing after three seconds gives false
        // instead of hanging the run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (Mix_Playing(channel)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};
}  // namespace

TEST_F(MixerSound, NaturalEndIsDeliveredOnTheMainThreadOnlyThroughRelease) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "tenth", true, 0));
    EXPECT_NEAR(sound->GetLength(), 0.1f, 0.002f);
    EXPECT_TRUE(Manager()->HasDevice());
    TSoundInstanceRef instance;
    ASSERT_TRUE(sound->Play(instance, false));
    TRecorder rec;
    instance->SetCallBack(&rec, 11, "");
    int channel = instance->GetChannel();
    ASSERT_GE(channel, 0);

    ASSERT_TRUE(WaitForChannelEnd(channel));
    // Some extra time, so that a notification wrongly sent from the audio thread would show in the
    // count below.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(rec.count, 0);  // the audio thread only queued it

    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 1);
    EXPECT_EQ(rec.value, 11);
    EXPECT_EQ(rec.thread, std::this_thread::get_id());
    EXPECT_EQ(instance->GetChannel(), -1);
    // A second release finds nothing left to deliver, and the count stays at one.
    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 1);
}

TEST_F(MixerSound, StopIsNotifiedOnceAtTheNextRelease) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "tenth.ogg", true, 0));
    TSoundInstanceRef loop;
    sound->Play(loop, true);
    TRecorder rec;
    loop->SetCallBack(&rec, 0, "");
    // The sound lasts 100 ms, so after 150 ms a sound that did not loop would have ended and been
    // notified by this release.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past one round
    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 0);
    EXPECT_TRUE(Mix_Playing(loop->GetChannel()));

    loop->Stop();  // the mixer reports the halt synchronously, inside this call
    EXPECT_EQ(rec.count, 0);
    // Stop is repeated both before and after the release that delivers; none of the extra calls
    // may add a second notification.
    loop->Stop();
    Manager()->ReleaseFinished();
    loop->Stop();
    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 1);
    EXPECT_EQ(Manager()->ActiveCount(), 0);
}

// A sound started while an ended one waits for delivery must not receive the old one's
// notification, whichever channel it gets.
TEST_F(MixerSound, ChannelReuseNeverMisroutesANotification) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "tenth.ogg", true, 0));
    TSoundInstanceRef first, second, third;
    TRecorder recFirst, recSecond, recThird;
    sound->Play(first, false);
    first->SetCallBack(&recFirst, 1, "");
    int firstChannel = first->GetChannel();
    ASSERT_TRUE(WaitForChannelEnd(firstChannel));

    // The first sound has ended but is not yet released, so its notification is pending while this
    // one is given a channel. The values 1 and 2 and the separate recorders tell whose report
    // arrived.
    sound->Play(second, true);
    second->SetCallBack(&recSecond, 2, "");
    Manager()->ReleaseFinished();
    EXPECT_EQ(recFirst.count, 1);
    EXPECT_EQ(recSecond.count, 0);
    EXPECT_TRUE(second->IsPlaying());

    // Now free, the channel may be used again; its reports go to the new owner.
    sound->Play(third, true);
    third->SetCallBack(&recThird, 3, "");
    // Only the third sound stops here; the second loops on, so its count must stay at zero until
    // its own stop below.
    third->Stop();
    Manager()->ReleaseFinished();
    EXPECT_EQ(recThird.count, 1);
    EXPECT_EQ(recSecond.count, 0);
    EXPECT_EQ(recFirst.count, 1);
    second->Stop();
    Manager()->ReleaseFinished();
    EXPECT_EQ(recSecond.count, 1);
}

TEST_F(MixerSound, FortySoundsPlayAtOnceAndEachIsNotifiedOnce) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "quarter.ogg", true, 0));
    // Forty is well above the eight channels SDL_mixer allocates by default, so the manager has to
    // provide more.
    std::vector<TSoundInstanceRef> playing(40);
    std::vector<TRecorder> recs(40);
    for (size_t i = 0; i < playing.size(); ++i) {
        // Looping keeps all forty alive during the checks, however slowly the machine runs; a
        // single round would be over after 0.25 s.
        ASSERT_TRUE(sound->Play(playing[i], true));
        playing[i]->SetCallBack(&recs[i], static_cast<int>(i), "");
    }
    // One flag for each possible channel number. The two range assertions come before the lookup,
    // so a bad channel ends the test instead of indexing outside the vector, and a flag already
    // set means two sounds share a channel.
    std::vector<bool> used(256, false);
    for (const auto& instance : playing) {
        int channel = instance->GetChannel();
        ASSERT_GE(channel, 0);
        ASSERT_LT(channel, 256);
        EXPECT_FALSE(used[channel]) << channel;
        used[channel] = true;
        EXPECT_TRUE(Mix_Playing(channel));
    }
    for (const auto& instance : playing) instance->Stop();
    Manager()->ReleaseFinished();
    for (size_t i = 0; i < recs.size(); ++i) {
        EXPECT_EQ(recs[i].count, 1) << i;
        // Each callback was given its own index as value, so a match here proves that no
        // notification went to another sound's recorder.
        EXPECT_EQ(recs[i].value, static_cast<int>(i));
    }
}

TEST_F(MixerSound, ChannelPlaysMasterTimesGroupTimesInstance) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "tenth.ogg", true, 3));
    Manager()->SetMasterVolume(0.5f);
    Manager()->SetGroupVolume(3, 0.5f);
    TSoundInstanceRef instance;
    sound->Play(instance, true);
    int channel = instance->GetChannel();
    // A volume of -1 makes SDL_mixer report the channel's volume without changing it, on a scale
    // up to 128. Here 0.5 master times 0.5 group times 1 for the instance gives 0.25, and 0.25 of
    // 128 is 32.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    // Changes reach a sound already playing: 0.5 times 1 times 128 is 64.
    Manager()->SetGroupVolume(3, 1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    Manager()->SetGroupVolume(4, 0.0f);  // another group leaves it alone
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    // Master is held to 1, so the channel gets the full 128 and not 256.
    Manager()->SetMasterVolume(2.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), 128);
    // With master and group both at 1, the instance's 0.25 alone gives 32.
    instance->SetVolume(0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);
    // A negative group volume counts as 0 and mutes the channel.
    Manager()->SetGroupVolume(3, -1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    instance->Stop();
}

TEST_F(MixerSound, BadFileGivesNoSound) {
    testsupport::LogCapture log;
    TSoundRef sound;
    EXPECT_FALSE(TSound::Get(sound, "junk.ogg", true, 0));
    EXPECT_FALSE(sound);
    EXPECT_EQ(log.Count("cannot decode \"junk.ogg\""), 1);
}

// Not a dummy-driver case: with no usable driver the game goes on without sound.
TEST(SoundWithoutDevice, FallsBackToSilentAndSaysSoOnce) {
    audiotest::TSoundFolder folder;
    ASSERT_TRUE(folder.Made());
    TSoundManager* manager = TSoundManager::Instance();
    // The manager must be down before the variable changes, so that the next sound opens the audio
    // system anew under the unusable driver.
    manager->Shutdown();
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, since setenv may invalidate the text getenv returned; the pointer itself
    // serves later only to tell an unset variable from an empty one.
    std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        testsupport::LogCapture log;
        TSoundRef sound;
        ASSERT_TRUE(TSound::Get(sound, "tenth.ogg", true, 0));
        TSoundInstanceRef instance;
        // Play still reports success without a device, so callers need no special case; only the
        // channel of -1 shows that no mixer is behind it.
        EXPECT_TRUE(sound->Play(instance, false));
        EXPECT_EQ(instance->GetChannel(), -1);
        EXPECT_TRUE(manager->IsSilent());
        EXPECT_FALSE(manager->HasDevice());
        // A second load must not log the missing device again, which the count of one below
        // checks.
        ASSERT_TRUE(TSound::Get(sound, "quarter.ogg", true, 0));
        EXPECT_EQ(log.Count("no audio device"), 1);
    }
    // Shut down before the variable is restored, so that later tests do not inherit the silent
    // fallback.
    manager->Shutdown();
    if (was)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// The shipped samples decode, and the silent backend's header reading agrees with the decoder.
TEST_F(MixerSound, ShippedSoundsDecodeAndTheirHeadersAgree) {
    // Replaces the fixture's folder for this test only; the next fixture sets its own when it is
    // built.
    SetDataFolder(testsupport::SourceDataDir());
    struct Case { const char* name; float seconds; };
    for (const Case& c : {Case{"sounds/click", 0.04f}, Case{"sounds/error", 0.29f},
                          Case{"sounds/music_loop", 4.0f}, Case{"sounds/ambience_loop", 3.0f}}) {
        TSoundRef sound;
        ASSERT_TRUE(TSound::Get(sound, c.name, true, 0)) << c.name;
        EXPECT_NEAR(sound->GetLength(), c.seconds, 0.01f) << c.name;
        std::string bytes;
        // The sound lookup finds the file without its extension, but reading the raw bytes needs
        // the full name.
        ASSERT_TRUE(ReadWholeFile(std::string(c.name) + ".ogg", bytes));
        float probed = 0;
        ASSERT_TRUE(ProbeSoundLength(bytes, probed)) << c.name;
        // Tighter than the check against the table, whose lengths are rounded figures; here two
        // readings of the same file are compared.
        EXPECT_NEAR(probed, sound->GetLength(), 0.001f) << c.name;
    }
}
