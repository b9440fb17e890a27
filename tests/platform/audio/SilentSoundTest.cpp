// The silent backend on a hand-driven clock: the game's bookkeeping of finished sounds.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/audio/TAssetMap.h"
#include "platform/audio/TSound.h"
#include "platform/core/Time.h"
#include "tests/platform/audio/AudioTestSupport.h"

using audiotest::TRecorder;

namespace {
class SilentSound : public audiotest::TSoundTest {
protected:
    // The base shuts the manager down first, so the silent mode is chosen before any sound of the
    // test is loaded.
    void SetUp() override {
        TSoundTest::SetUp();
        Manager()->SetAudioMode(TSoundManager::kAudioSilent);
    }
    TManualTime mTime{1000};
};
}  // namespace

TEST_F(SilentSound, FinishesAfterItsLengthOnlyThroughReleaseFinished) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "quarter.ogg", true, 0));
    EXPECT_TRUE(Manager()->IsSilent());
    EXPECT_NEAR(sound->GetLength(), 0.25f, 0.001f);
    TSoundInstanceRef instance;
    ASSERT_TRUE(sound->Play(instance, false));
    TRecorder rec;
    instance->SetCallBack(&rec, 7, "tag");

    // The sound lasts 250 ms: at 249 it still plays, and one more millisecond ends it, so the end
    // itself counts as finished.
    mTime.Advance(249);
    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 0);
    EXPECT_TRUE(instance->IsPlaying());

    mTime.Advance(1);
    // Ended, but other sound calls do not deliver.
    TSoundInstanceRef other;
    // Starting a loop also gives the last check something active to count once the first sound is
    // gone.
    sound->Play(other, true);
    EXPECT_EQ(rec.count, 0);

    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 1);
    EXPECT_EQ(rec.value, 7);
    EXPECT_EQ(rec.text, "tag");
    EXPECT_EQ(rec.instance, instance.get());
    EXPECT_EQ(rec.thread, std::this_thread::get_id());
    EXPECT_FALSE(instance->IsPlaying());

    // Long after the end, further releases must neither repeat the notification nor end the loop.
    mTime.Advance(5000);
    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 1);
    EXPECT_EQ(Manager()->ActiveCount(), 1);  // the loop goes on
}

TEST_F(SilentSound, StoppedLoopIsNotifiedOnceAtTheNextRelease) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "quarter", true, 0));  // finds quarter.ogg
    TSoundInstanceRef loop;
    sound->Play(loop, true);
    TRecorder rec;
    loop->SetCallBack(&rec, 0, "");
    // Forty rounds of 250 ms pass without a notification, since a loop has no natural end.
    mTime.Advance(10000);
    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 0);

    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(rec.count, 0);
    loop->Stop();
    Manager()->ReleaseFinished();
    // Releases and stops are mixed after the first stop to show that the single notification is
    // neither lost nor repeated in either order.
    Manager()->ReleaseFinished();
    loop->Stop();
    Manager()->ReleaseFinished();
    EXPECT_EQ(rec.count, 1);
    EXPECT_EQ(Manager()->ActiveCount(), 0);
}

// What the game's channel player does: the notification frees the channel (dropping the
// last references) and the next effect is started from inside it.
TEST_F(SilentSound, CallbackMayReleaseItsInstanceAndPlayAgain) {
    struct TChannel {
        TSoundRef sound;
        TSoundInstanceRef instance;
    } channel;
    TRecorder first, second;
    ASSERT_TRUE(TSound::Get(channel.sound, "quarter.wav", true, 3));
    channel.sound->Play(channel.instance, false);
    channel.instance->SetCallBack(&first, 3, "");
    // The callback drops the test's own references to the very instance being reported, so the
    // manager has to keep it alive until the call returns.
    first.then = [&](TSoundInstance* finished) {
        EXPECT_EQ(finished->GetSound()->GetName(), "quarter.wav");  // still alive during the call
        channel.instance.reset();
        channel.sound.reset();
        Manager()->ReleaseFinished();  // re-entry does nothing
        ASSERT_TRUE(TSound::Get(channel.sound, "quarter.ogg", true, 3));
        // Started from inside the release at 250 ms, this sound ends at 500 ms. The release in
        // progress must not count it as finished, which is why the second recorder still reads
        // zero after it.
        channel.sound->Play(channel.instance, false);
        channel.instance->SetCallBack(&second, 3, "");
    };

    mTime.Advance(250);
    Manager()->ReleaseFinished();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 0);
    mTime.Advance(250);
    Manager()->ReleaseFinished();
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(first.count, 1);
}

TEST_F(SilentSound, ForgottenInstancePlaysOnAndShutdownNotifiesNobody) {
    TSoundRef sound;
    ASSERT_TRUE(TSound::Get(sound, "quarter.ogg", true, 0));
    TRecorder forgotten, cut;
    {
        TSoundInstanceRef instance;
        sound->Play(instance, false);
        instance->SetCallBack(&forgotten, 0, "");
    }
    // With the block's instance and now the sound let go, the test holds no reference to either.
    // The notification still arrives at 300 ms, so the manager keeps a playing sound alive by
    // itself.
    sound.reset();
    mTime.Advance(300);
    Manager()->ReleaseFinished();
    EXPECT_EQ(forgotten.count, 1);

    ASSERT_TRUE(TSound::Get(sound, "quarter.ogg", true, 0));
    TSoundInstanceRef instance;
    sound->Play(instance, false);
    instance->SetCallBack(&cut, 0, "");
    // The sound is cut before its 250 ms are over. The later 300 ms and release would have
    // delivered a natural end, so a count of zero shows that the callback was dropped, not merely
    // postponed.
    Manager()->Shutdown();
    EXPECT_FALSE(instance->IsPlaying());
    Manager()->SetAudioMode(TSoundManager::kAudioSilent);
    mTime.Advance(300);
    Manager()->ReleaseFinished();
    EXPECT_EQ(cut.count, 0);
}

TEST_F(SilentSound, VolumesAreClampedAndMultiply) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float given, kept; };
    // Values outside 0 to 1 go to the nearer end, infinities included. NaN compares false with
    // everything, so a plain range check could let it through; it has to become 0.
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {inf, 1}, {-inf, 0},
                          {std::nanf(""), 0}};
    for (const Case& c : cases) {
        Manager()->SetGroupVolume(4, c.given);
        EXPECT_FLOAT_EQ(Manager()->GetGroupVolume(4), c.kept) << c.given;
        Manager()->SetMasterVolume(c.given);
        EXPECT_FLOAT_EQ(Manager()->GetMasterVolume(), c.kept) << c.given;
    }
    // A group whose volume was never set plays at full volume.
    EXPECT_FLOAT_EQ(Manager()->GetGroupVolume(12345), 1.0f);

    // The last case of the loop left master and group 4 at 0, so both need new values before
    // products can be checked.
    Manager()->SetMasterVolume(0.5f);
    Manager()->SetGroupVolume(4, 0.5f);
    Manager()->SetGroupVolume(1000, 0.25f);
    TSoundRef inFour, inThousand;
    ASSERT_TRUE(TSound::Get(inFour, "quarter.ogg", true, 4));
    // The suffix wins over the group the caller gives.
    ASSERT_TRUE(TSound::Get(inThousand, "quarter.ogg?group=1000", true, 4));
    EXPECT_EQ(inThousand->GetGroup(), 1000);
    TSoundInstanceRef a, b;
    inFour->Play(a, true);
    inThousand->Play(b, true);
    a->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(a->GetVolume(), 1.0f);
    // The instance's 3.0 is held to 1, so the result is 0.5 master times 0.5 group, or 0.25.
    EXPECT_FLOAT_EQ(a->GetEffectiveVolume(), 0.25f);
    // Master 0.5 times 0.25 for group 1000 gives 0.125; had the caller's group 4 been used, it
    // would be 0.25.
    EXPECT_FLOAT_EQ(b->GetEffectiveVolume(), 0.125f);
    b->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(b->GetEffectiveVolume(), 0.0f);
}

TEST_F(SilentSound, NamesCacheAndMissingFiles) {
    TSoundRef a, again, otherGroup, suffixed;
    ASSERT_TRUE(TSound::Get(a, "quarter.ogg", true, 2));
    ASSERT_TRUE(TSound::Get(again, "quarter.ogg", false, 2));
    ASSERT_TRUE(TSound::Get(otherGroup, "quarter.ogg", true, 3));
    ASSERT_TRUE(TSound::Get(suffixed, "quarter.ogg?group=1000", true, 3));
    // The same name in the same group gives the same object, while another group gives a separate
    // one, because the group belongs to the sound and not to the instance.
    EXPECT_EQ(a, again);
    EXPECT_NE(a, otherGroup);
    EXPECT_EQ(otherGroup->GetGroup(), 3);
    EXPECT_EQ(suffixed->GetName(), "quarter.ogg?group=1000");

    struct Case { const char* name; const char* logged; };
    for (const Case& c : {Case{"nowhere.ogg", "cannot find \"nowhere.ogg\""},
                          Case{"nowhere", "cannot find \"nowhere\""},
                          Case{"?group=3", "no file name"},
                          Case{"junk.ogg", "cannot decode \"junk.ogg\""}}) {
        testsupport::LogCapture log;
        // Starts out holding a valid sound, so the empty check below proves that a failed lookup
        // clears the caller's reference instead of leaving the old sound in it.
        TSoundRef sound = a;
        EXPECT_FALSE(TSound::Get(sound, c.name, true, 0)) << c.name;
        EXPECT_FALSE(sound) << c.name;
        EXPECT_EQ(log.Count(c.logged), 1) << c.name;
    }
}

TEST_F(SilentSound, AssetMapKeepsItsSoundsLoaded) {
    // A weak pointer watches the sound without keeping it loaded, so it tells when the last owner
    // has let go.
    boost::weak_ptr<TSound> watched;
    {
        TAssetMap map;
        testsupport::LogCapture log;
        map.AddAssets({"quarter.ogg?group=1000", "missing.ogg?group=1000"});
        // The missing file is logged and left out of the count, and it does not stop the other
        // asset from loading.
        EXPECT_EQ(map.Count(), 1);
        EXPECT_EQ(log.Count("missing.ogg"), 1);
        {
            TSoundRef sound;
            // The suffix overrides group 17, so this lookup asks for the same name and group the
            // map has loaded.
            ASSERT_TRUE(TSound::Get(sound, "quarter.ogg?group=1000", true, 17));
            watched = sound;
        }
        // The local reference is gone by now, so the map is what keeps the sound loaded.
        EXPECT_FALSE(watched.expired());
    }
    // With the map destroyed the sound is freed, so the lookup by name holds no owning reference
    // of its own.
    EXPECT_TRUE(watched.expired());
}

TEST_F(SilentSound, DeviceAnswerComesFromTheProbe) {
    struct TFixedProbe : TSoundDeviceProbe {
        int n;
        explicit TFixedProbe(int count) : n(count) {}
        int CountOutputDevices() override { return n; }
    };
    EXPECT_FALSE(Manager()->HasDevice());  // silent: no device
    // The probe's answer replaces the silent mode's: two outputs count as a device although the
    // mode is still silent, and zero outputs below count as none.
    Manager()->SetDeviceProbe(boost::shared_ptr<TSoundDeviceProbe>(new TFixedProbe(2)));
    EXPECT_TRUE(Manager()->HasDevice());
    EXPECT_EQ(Manager()->CountOutputDevices(), 2);
    Manager()->SetDeviceProbe(boost::shared_ptr<TSoundDeviceProbe>(new TFixedProbe(0)));
    EXPECT_FALSE(Manager()->HasDevice());
}
