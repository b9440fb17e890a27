// The sound player on the silent audio backend with a hand-driven clock: sounds finish after
// their length on that clock, and finished notifications arrive in ReleaseFinished.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frame/SoundChannels.h"
#include "frame/VolumeToGain.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "tests/support/TestSupport.h"

namespace {

// The command goes through the shell with its error output dropped. A missing sox gives a non-zero
// status too, so it shows up as false like any other failure.
bool Sox(const std::string& args) { return std::system(("sox " + args + " 2>/dev/null").c_str()) == 0; }

// "tenth.ogg" 0.1 s, "quarter.ogg" 0.25 s, "music_a.ogg" and "music_b.ogg" 2 s, "amb.ogg" 3 s.
class TSoundFiles {
public:
    TSoundFiles() {
        const std::string fmt = "-n -r 22050 -c 1 -C 0 " + mDir.Path() + "/";
        // The chain stops at the first failure, so the flag is true only when all five files were
        // written. It is stored because a gtest fatal assertion cannot be used in a constructor;
        // SetUp checks it instead.
        mMade = Sox(fmt + "tenth.ogg synth 0.1 sine 440") && Sox(fmt + "quarter.ogg synth 0.25 sine 660") &&
                Sox(fmt + "music_a.ogg synth 2 sine 220") && Sox(fmt + "music_b.ogg synth 2 sine 330") &&
                Sox(fmt + "amb.ogg synth 3 brownnoise");
    }
    bool Made() const { return mMade; }
    const std::string& Path() const { return mDir.Path(); }

private:
    testsupport::TempDir mDir;
    bool mMade = false;
};

class SoundChannels : public ::testing::Test {
protected:
    // The files are made once for the whole suite, since writing them starts sox five times; the
    // tests only read them.
    static void SetUpTestSuite() { sFiles = new TSoundFiles; }
    static void TearDownTestSuite() {
        delete sFiles;
        sFiles = nullptr;
    }

    // A failed assertion here skips the test body, but TearDown still runs, with a player that may
    // be null. The silent mode is chosen before the player exists, so no test reaches a real audio
    // device.
    void SetUp() override {
        ASSERT_TRUE(sFiles->Made()) << "sox could not write the test sounds";
        SetDataFolder(sFiles->Path());
        Manager()->Shutdown();
        Manager()->SetAudioMode(TSoundManager::kAudioSilent);
        player.reset(new TQESoundChannels);
        player->Update(time.Now());  // the fader's first step starts here
    }
    // The player goes first, so that it can take its callbacks off the instances while the manager
    // is still there.
    void TearDown() override {
        player.reset();
        Manager()->Shutdown();
        Manager()->SetAudioMode(TSoundManager::kAudioAuto);
    }

    static TSoundManager* Manager() { return TSoundManager::Instance(); }
    // Fader steps of `ms` each.
    void Step(uint32_t ms, int times = 1) {
        // Several short steps are not the same as one long one: the fader counts at most 100 ms
        // per update, so Step(100, 10) moves a gain for a full second and Step(1000) for a tenth
        // of one. Finished sounds are not reported here; that takes Release.
        for (int i = 0; i < times; ++i) {
            time.Advance(ms);
            player->Update(time.Now());
        }
    }
    void Release() { Manager()->ReleaseFinished(); }
    // This asks the instance, not the channel. A stopped sound keeps its channel busy until
    // Release delivers the notification, and many tests check the state between the two.
    bool Playing(int channel) const {
        TSoundInstanceRef i = player->GetChannelInstance(channel);
        return i && i->IsPlaying();
    }

    static TSoundFiles* sFiles;
    TManualTime time{1000};
    std::unique_ptr<TQESoundChannels> player;
};

TSoundFiles* SoundChannels::sFiles = nullptr;

}  // namespace

TEST(VolumeToGain, CurveIsClampedAtZero) {
    struct {
        float volume, gain;
    } cases[] = {{0.0f, 0.0f}, {0.01f, 0.0f}, {0.02f, 0.0f}, {0.03f, 0.0f},
                 {0.04f, 0.0712f}, {0.5f, 0.8f}, {0.75f, 0.917f}, {1.0f, 1.0f}};
    // The expected gains fit 1 + 0.2 * log2(volume): 0.5 gives 0.8 and 0.75 gives 0.917. That
    // curve crosses zero at 1/32 = 0.03125, so 0.03 is clamped while 0.04 still gives 0.0712.
    for (const auto& c : cases) EXPECT_NEAR(VolumeToGain(c.volume), c.gain, 0.001f) << c.volume;
}

TEST_F(SoundChannels, MusicChangeCrossFadesAtTheLevelPerSecond) {
    player->SetMusicVolume(0.8f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    EXPECT_EQ(player->GetGain(20), 0.0f);
    EXPECT_EQ(player->GetTarget(20), 0.8f);
    EXPECT_EQ(Manager()->GetGroupVolume(20), 0.0f);
    Step(50);
    // A music gain moves by its level per second, here 0.8 * 0.05 s = 0.04. A full fade therefore
    // takes one second at any level above 0.
    EXPECT_NEAR(player->GetGain(20), 0.04f, 1e-5f);
    Step(100, 10);
    // The comparison is exact because a fade must land on its target itself, not on the rounded
    // sum of its steps.
    EXPECT_EQ(player->GetGain(20), 0.8f);

    ASSERT_EQ(player->PlayMusic("music_b.ogg", true), 21);
    EXPECT_EQ(player->GetTarget(20), 0.0f);
    Step(100);
    EXPECT_NEAR(player->GetGain(20), 0.72f, 1e-5f);
    EXPECT_NEAR(player->GetGain(21), 0.08f, 1e-5f);
    EXPECT_NEAR(Manager()->GetGroupVolume(20), 0.72f, 1e-5f);
    EXPECT_NEAR(Manager()->GetGroupVolume(21), 0.08f, 1e-5f);
    Step(100, 4);
    EXPECT_NEAR(player->GetGain(20), 0.4f, 1e-5f);
    EXPECT_NEAR(player->GetGain(21), 0.4f, 1e-5f);
    EXPECT_TRUE(Playing(20));

    // This makes eleven steps since the change. Ten steps of 0.08 cover 0.8, and the extra one
    // takes up what float rounding may leave.
    Step(100, 6);
    EXPECT_EQ(player->GetGain(20), 0.0f);
    EXPECT_EQ(player->GetGain(21), 0.8f);
    EXPECT_FALSE(Playing(20));  // the fade-out stopped it
    EXPECT_TRUE(player->IsChannelBusy(20));
    Release();
    EXPECT_FALSE(player->IsChannelBusy(20));
    EXPECT_TRUE(Playing(21));
    // One callback is left, that of the music still playing on channel 21; the other went with its
    // notification.
    EXPECT_EQ(player->CountCallBacks(), 1);
}

TEST_F(SoundChannels, SameMusicKeepsItsChannelUnlessItIsFadingOut) {
    player->SetMusicVolume(1.0f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    TSoundInstanceRef first = player->GetChannelInstance(20);
    Step(100, 3);
    // Asking for the music that is already playing must neither restart it nor reset its gain: the
    // instance stays the same, the fade-in goes on from 0.3 and no second callback is added.
    EXPECT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    EXPECT_EQ(player->GetChannelInstance(20), first);
    EXPECT_NEAR(player->GetGain(20), 0.3f, 1e-5f);
    EXPECT_EQ(player->GetTarget(20), 1.0f);
    EXPECT_FALSE(player->IsChannelBusy(21));
    EXPECT_EQ(player->CountCallBacks(), 1);

    ASSERT_EQ(player->PlayMusic("music_b.ogg", true), 21);
    // Channel 20 is on its way out: the same file starts again elsewhere.
    EXPECT_EQ(player->PlayMusic("music_a.ogg", true), 22);
    EXPECT_TRUE(Playing(20));
    EXPECT_EQ(player->GetTarget(20), 0.0f);
}

TEST_F(SoundChannels, VolumeChangeDuringACrossFadeKeepsTheOldTrackFadingOut) {
    player->SetMusicVolume(0.8f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    Step(100, 10);
    ASSERT_EQ(player->PlayMusic("music_b.ogg", true), 21);
    Step(100, 3);
    // Three steps of 0.08 down from 0.8 leave 0.56.
    ASSERT_NEAR(player->GetGain(20), 0.56f, 1e-5f);

    // Up: the old track keeps its gain and goes on fading, at the new pace; the new one steps up.
    player->SetMusicVolume(1.0f);
    EXPECT_EQ(player->GetTarget(20), 0.0f);
    EXPECT_NEAR(player->GetGain(20), 0.56f, 1e-5f);
    EXPECT_NEAR(Manager()->GetGroupVolume(20), 0.56f, 1e-5f);
    EXPECT_EQ(player->GetTarget(21), 1.0f);
    // At the new level a step is 0.1, so 0.56 is gone after six steps. At the old pace of 0.08 it
    // would take seven, which is how the test sees that the pace changed.
    Step(100, 6);
    EXPECT_EQ(player->GetGain(20), 0.0f);
    EXPECT_FALSE(Playing(20));
    Release();
    EXPECT_FALSE(player->IsChannelBusy(20)) << "the faded track's channel is freed";
    EXPECT_TRUE(Playing(21));

    // Down below a fading track's gain: it never gets louder than the new volume.
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    Step(100, 2);
    player->SetMusicVolume(0.3f);
    EXPECT_EQ(player->GetTarget(21), 0.0f);
    // Two steps of 0.1 leave channel 21 above 0.3, so the lower volume cuts its gain to 0.3 while
    // its target stays 0.
    EXPECT_NEAR(player->GetGain(21), 0.3f, 1e-5f);
    EXPECT_EQ(player->GetTarget(20), 0.3f);

    // To 0: the fading track is silenced and stopped at once.
    player->SetMusicVolume(0.0f);
    EXPECT_FALSE(Playing(21));
    Release();
    EXPECT_FALSE(player->IsChannelBusy(21));
    EXPECT_TRUE(Playing(20)) << "the steady track stays, at volume 0";
}

TEST_F(SoundChannels, MusicAtVolumeZeroIsStoppedAtOnceByTheNext) {
    player->SetMusicVolume(0.8f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    Step(100, 12);
    player->SetMusicVolume(0.0f);
    EXPECT_EQ(Manager()->GetGroupVolume(20), 0.0f);
    EXPECT_TRUE(Playing(20));

    // The old music is already at gain 0, so there is no fade whose end could stop it. PlayMusic
    // has to stop it directly, or its channel would stay taken.
    ASSERT_EQ(player->PlayMusic("music_b.ogg", true), 21);
    EXPECT_FALSE(Playing(20));
    EXPECT_TRUE(Playing(21));
    EXPECT_EQ(Manager()->GetGroupVolume(21), 0.0f);
    Release();
    EXPECT_FALSE(player->IsChannelBusy(20));
    // Raising the volume makes the silent music heard.
    player->SetMusicVolume(0.5f);
    EXPECT_EQ(Manager()->GetGroupVolume(21), 0.5f);
}

TEST_F(SoundChannels, MusicReplacedBeforeItsFadeInBeganIsStoppedAndFreed) {
    player->SetMusicVolume(1.0f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    ASSERT_EQ(player->PlayMusic("music_b.ogg", true), 21);  // same frame: channel 20 still at gain 0
    EXPECT_FALSE(Playing(20));
    Release();
    EXPECT_FALSE(player->IsChannelBusy(20));

    // StopChannel follows the same rule: at gain 0 the sound stops at once instead of waiting for
    // a fade.
    player->StopChannel(21);
    EXPECT_FALSE(Playing(21));
    Release();
    EXPECT_FALSE(player->IsChannelBusy(21));
    EXPECT_EQ(player->CountCallBacks(), 0);
}

TEST_F(SoundChannels, ChannelIsFreedWhenItsSoundFinishes) {
    player->SetSfxVolume(1.0f);
    player->SetMusicVolume(1.0f);
    ASSERT_EQ(player->PlaySfx("tenth.ogg"), 0);
    // Sound effects start at their full level, without the fade-in that music gets.
    EXPECT_EQ(player->GetGain(0), 1.0f);
    ASSERT_EQ(player->PlaySfx("tenth.ogg"), 1);
    // The steps of 99 ms and 1 ms bracket the 0.1 s length, so the channel must be held just
    // before the end and freed exactly at it.
    Step(99);
    Release();
    EXPECT_TRUE(player->IsChannelBusy(0));
    Step(1);
    Release();
    EXPECT_FALSE(player->IsChannelBusy(0));
    EXPECT_FALSE(player->IsChannelBusy(1));
    EXPECT_EQ(player->PlaySfx("tenth.ogg"), 0);

    // A looping music that is stopped: the fade ends with the instance stopped, and the
    // notification frees the channel.
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    Step(100, 12);
    player->StopMusic();
    // At level 1 each step takes 0.1, so after five the gain is about 0.5 and the music still
    // plays. The six steps that follow include one to spare for rounding.
    Step(100, 5);
    EXPECT_TRUE(Playing(20));
    Step(100, 6);
    EXPECT_FALSE(Playing(20));
    Release();
    EXPECT_FALSE(player->IsChannelBusy(20));
    EXPECT_EQ(player->CountCallBacks(), 0);
}

TEST_F(SoundChannels, StaleNotificationFreesNothing) {
    ASSERT_EQ(player->PlaySfx("tenth.ogg"), 0);
    player->StopAll();  // the instance plays on, forgotten
    EXPECT_FALSE(player->IsChannelBusy(0));
    ASSERT_EQ(player->PlaySfx("quarter.ogg"), 0);
    TSoundInstanceRef second = player->GetChannelInstance(0);
    // StopAll empties the channels but leaves the callback of the first sound in place until that
    // sound ends, so both sounds are counted.
    EXPECT_EQ(player->CountCallBacks(), 2);

    Step(100);
    Release();  // the first sound's notification
    // The first sound also played on channel 0. Its notification may free the channel only if the
    // channel still holds that same instance, otherwise the second sound would lose its place.
    EXPECT_TRUE(player->IsChannelBusy(0));
    EXPECT_EQ(player->GetChannelInstance(0), second);
    EXPECT_EQ(player->CountCallBacks(), 1);

    // With the earlier 100 ms this reaches the 250 ms of the second sound.
    Step(150);
    Release();
    EXPECT_FALSE(player->IsChannelBusy(0));
    EXPECT_EQ(player->CountCallBacks(), 0);
}

TEST_F(SoundChannels, LongPauseMovesGainsByAtMostATenthOfASecond) {
    player->SetMusicVolume(0.8f);
    player->SetAmbienceVolume(0.5f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    ASSERT_EQ(player->PlayAmbience("amb.ogg", true), 25);
    Step(5000);
    // Of the 5000 ms only 100 count: 0.8 * 0.1 s = 0.08.
    EXPECT_NEAR(player->GetGain(20), 0.08f, 1e-5f);
    // Ambience fades at 0.3 of its level per second, slower than music: 0.5 * 0.3 * 0.1 s = 0.015.
    EXPECT_NEAR(player->GetGain(25), 0.015f, 1e-5f);

    // A clock that went backwards gives a huge unsigned step: capped the same way.
    time.Set(time.Now() - 10);
    player->Update(time.Now());
    EXPECT_NEAR(player->GetGain(20), 0.16f, 1e-5f);
    EXPECT_NEAR(player->GetGain(25), 0.03f, 1e-5f);
}

TEST_F(SoundChannels, ChannelLength) {
    // Channels run from 0 to 29. A number outside that range answers 0, the same as a free
    // channel.
    EXPECT_EQ(player->GetChannelLength(-1), 0);
    EXPECT_EQ(player->GetChannelLength(30), 0);
    EXPECT_EQ(player->GetChannelLength(0), 0);
    ASSERT_EQ(player->PlaySfx("music_a.ogg"), 0);
    EXPECT_EQ(player->GetChannelLength(0), 2000);
    ASSERT_EQ(player->PlayAmbience("amb.ogg", false), 25);
    EXPECT_EQ(player->GetChannelLength(25), 3000);
    Step(2000);
    Release();
    EXPECT_EQ(player->GetChannelLength(0), 0);
}

TEST_F(SoundChannels, GroupVolumesApplyToTheirOwnChannelsOnly) {
    player->SetSfxVolume(0.6f);
    player->SetMusicVolume(0.4f);
    player->SetAmbienceVolume(0.2f);
    for (int ch = 0; ch < 30; ++ch) {
        // Channels 0 to 19 are effects, 20 to 24 music and 25 to 29 ambience. Idle channels take
        // the new level as gain and target too.
        float want = ch < 20 ? 0.6f : ch < 25 ? 0.4f : 0.2f;
        EXPECT_EQ(player->GetLevel(ch), want) << ch;
        EXPECT_EQ(player->GetGain(ch), want) << ch;
        EXPECT_EQ(player->GetTarget(ch), want) << ch;
        EXPECT_FLOAT_EQ(Manager()->GetGroupVolume(ch), want) << ch;
    }
    player->SetSfxVolume(-0.33f);  // what the unclamped curve gave for 1 %
    EXPECT_EQ(player->GetLevel(0), 0.0f);
    EXPECT_EQ(player->GetLevel(20), 0.4f);
}

TEST_F(SoundChannels, MuteKeepsEveryGain) {
    player->SetMusicVolume(0.8f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    Step(100, 5);
    player->SetMute(true);
    EXPECT_TRUE(player->IsMuted());
    // Muting works through the master volume alone, so the channel gains need no saving or
    // restoring.
    EXPECT_EQ(Manager()->GetMasterVolume(), 0.0f);
    EXPECT_NEAR(player->GetGain(20), 0.4f, 1e-5f);
    EXPECT_EQ(player->GetChannelInstance(20)->GetEffectiveVolume(), 0.0f);
    Step(100, 7);
    EXPECT_EQ(player->GetGain(20), 0.8f);  // the fader runs on while muted
    player->SetMute(false);
    EXPECT_FALSE(player->IsMuted());
    EXPECT_EQ(Manager()->GetMasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(player->GetChannelInstance(20)->GetEffectiveVolume(), 0.8f);
}

TEST_F(SoundChannels, LowVolumesStillFinishTheirFades) {
    // 1-3 % once gave negative levels, whose fades never ended: five changes filled the group.
    for (float percent : {1.0f, 3.0f}) {
        player->SetMusicVolume(VolumeToGain(percent * 0.01f));
        for (int change = 0; change < 8; ++change) {
            // The two files alternate because asking for the current one again would just keep its
            // channel. Eight changes are more than the five music channels, so one that is not
            // freed in time ends in -1.
            int ch = player->PlayMusic(change % 2 ? "music_a.ogg" : "music_b.ogg", true);
            ASSERT_GE(ch, 20) << percent << "% change " << change;
            Step(100, 2);
            Release();
        }
        player->StopMusic();
        Release();
        for (int ch = 20; ch <= 24; ++ch) EXPECT_FALSE(player->IsChannelBusy(ch)) << ch;
    }
}

TEST_F(SoundChannels, AmbienceLevelZeroFadesOutAtTheOldPace) {
    player->SetAmbienceVolume(0.6f);
    ASSERT_EQ(player->PlayAmbience("amb.ogg", true), 25);
    // A step is 0.6 * 0.3 * 0.1 s = 0.018, so the fade-in needs 34 steps; 40 leave room.
    Step(100, 40);
    ASSERT_EQ(player->GetGain(25), 0.6f);

    // The pace normally comes from the level, and a level of 0 would give a fade that does not
    // move. The fade-out therefore keeps the pace of the old level, 0.018 a step.
    player->SetAmbienceLevel(0.0f);
    EXPECT_EQ(player->GetLevel(25), 0.0f);
    EXPECT_EQ(player->GetTarget(25), 0.0f);
    Step(100);
    EXPECT_NEAR(player->GetGain(25), 0.582f, 1e-5f);
    // After 33 steps 0.594 of the 0.6 is gone, so the sound is still just audible and playing.
    Step(100, 32);
    EXPECT_TRUE(Playing(25));
    Step(100, 2);
    EXPECT_EQ(player->GetGain(25), 0.0f);
    EXPECT_FALSE(Playing(25));
    Release();
    EXPECT_FALSE(player->IsChannelBusy(25));
    // Free channels keep their own level.
    EXPECT_EQ(player->GetLevel(26), 0.6f);
}

TEST_F(SoundChannels, AmbienceLevelMovesOnlySteadyChannels) {
    player->SetAmbienceVolume(0.6f);
    ASSERT_EQ(player->PlayAmbience("amb.ogg", true), 25);
    Step(100, 40);
    ASSERT_EQ(player->PlayAmbience("quarter.ogg", true), 26);  // 25 starts fading out
    // Only channel 26 is both in use and not fading out, so it alone takes the new level. Channel
    // 25 goes on towards 0, and free channels such as 27 keep 0.6.
    player->SetAmbienceLevel(0.3f);
    EXPECT_EQ(player->GetTarget(25), 0.0f);
    EXPECT_EQ(player->GetLevel(25), 0.6f);
    EXPECT_EQ(player->GetTarget(26), 0.3f);
    EXPECT_EQ(player->GetLevel(26), 0.3f);
    EXPECT_EQ(player->GetLevel(27), 0.6f);
}

TEST_F(SoundChannels, FullGroupsAndMissingFiles) {
    testsupport::LogCapture log;
    // The clock stands still in this loop, so no sound ends and the twenty effect channels fill up
    // in order.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(player->PlaySfx("quarter.ogg"), i);
    EXPECT_EQ(player->PlaySfx("quarter.ogg"), -1);

    player->SetMusicVolume(1.0f);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", true), 20);
    Step(100, 12);
    // An unreadable file: the channel is returned, nothing changes and nothing plays.
    EXPECT_EQ(player->PlayMusic("nothing.ogg", true), 21);
    EXPECT_FALSE(player->IsChannelBusy(21));
    EXPECT_EQ(player->GetTarget(20), 1.0f);
    EXPECT_GE(log.Count("nothing"), 1);

    // Five changes while the fade-outs are pending fill the group.
    EXPECT_EQ(player->PlayMusic("music_b.ogg", true), 21);
    // Music replaced in the same frame is stopped at gain 0, but without a Release its channel
    // stays busy. Each call therefore takes the next channel, and channel 20 is still fading out.
    EXPECT_EQ(player->PlayMusic("tenth.ogg", true), 22);
    EXPECT_EQ(player->PlayMusic("quarter.ogg", true), 23);
    Step(100);
    EXPECT_EQ(player->PlayMusic("amb.ogg", true), 24);
    Step(100);
    EXPECT_EQ(player->PlayMusic("music_a.ogg", true), -1);
    player->StopChannel(-1);  // what a caller may pass on: ignored
}

TEST_F(SoundChannels, ShutdownDetachesTheCallBacksOfInstancesStillPlaying) {
    ASSERT_EQ(player->PlaySfx("tenth.ogg"), 0);
    ASSERT_EQ(player->PlayMusic("music_a.ogg", false), 20);
    // The two sounds started so far are now forgotten by their channels but still have callbacks.
    // Shutdown must detach those as well as the callback of the sound started next.
    player->StopAll();
    ASSERT_EQ(player->PlaySfx("quarter.ogg"), 0);
    player->Shutdown();
    EXPECT_EQ(player->CountCallBacks(), 0);
    for (int ch = 0; ch < 30; ++ch) EXPECT_FALSE(player->IsChannelBusy(ch)) << ch;
    // The instances end after the player let go of its callbacks: nobody is called.
    Step(3000);
    Release();

    // The same when the player itself goes away.
    ASSERT_EQ(player->PlaySfx("tenth.ogg"), 0);
    player.reset();
    time.Advance(200);
    // The manager now ends an instance whose player is gone. A callback left attached would be
    // called on a destroyed object.
    Release();
    EXPECT_EQ(Manager()->ActiveCount(), 0);
}
