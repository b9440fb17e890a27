// The display-mode and sound-device stand-ins.
#include <SDL.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "platform/audio/TSoundManager.h"
#include "platform/system/DisplayModes.h"
#include "platform/system/SoundDevices.h"

namespace {

// Fills in the width alone; 1680 differs from the dummy driver's 1024, so a result shows which
// source answered.
struct TFakeModes : TDisplayModeSource {
    bool DesktopMode(TDisplayMode& out) override {
        out.width = 1680;
        return true;
    }
    bool ModeAt(int, TDisplayMode&) override { return false; }
};

struct TFakeProbe : TSoundDeviceProbe {
    int count = 0;
    int CountOutputDevices() override { return count; }
};

}  // namespace

TEST(DisplayModes, SdlSourceUnderTheDummyDriver) {
    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
    TDisplayMode desktop;
    ASSERT_TRUE(DisplayModes()->DesktopMode(desktop));
    EXPECT_EQ(1024, desktop.width);
    EXPECT_EQ(768, desktop.height);
    EXPECT_GT(desktop.bitsPerPixel, 0);
    TDisplayMode mode;
    ASSERT_TRUE(DisplayModes()->ModeAt(0, mode));
    EXPECT_TRUE(SameModeProperties(desktop, mode));
    // Valid indexes run from 0 to the count minus one, so the count itself is the first one past
    // the end.
    EXPECT_FALSE(DisplayModes()->ModeAt(SDL_GetNumDisplayModes(0), mode));
    EXPECT_FALSE(DisplayModes()->ModeAt(-1, mode));
    SDL_Quit();
    // With video shut down there is no desktop mode to report, and the source answers false.
    EXPECT_FALSE(DisplayModes()->DesktopMode(desktop));
}

TEST(DisplayModes, MatchIgnoresTheSizeOnly) {
    TDisplayMode a;
    a.width = 1680; a.height = 1050; a.refreshRate = 60; a.bitsPerPixel = 32; a.orientation = 1;
    TDisplayMode b = a;
    b.width = 1280; b.height = 768;
    EXPECT_TRUE(SameModeProperties(a, b));
    // Each copy differs from the first mode in size and in exactly one other property, so a
    // property left out of the comparison fails on its own.
    TDisplayMode c = b; c.refreshRate = 75;
    TDisplayMode d = b; d.bitsPerPixel = 16;
    TDisplayMode e = b; e.orientation = 2;
    TDisplayMode f = b; f.driverVersion = 7;
    for (const TDisplayMode* m : {&c, &d, &e, &f}) EXPECT_FALSE(SameModeProperties(a, *m));
}

TEST(DisplayModes, TestsCanInstallTheirOwnSource) {
    TFakeModes fake;
    SetDisplayModeSource(&fake);
    TDisplayMode m;
    EXPECT_TRUE(DisplayModes()->DesktopMode(m));
    EXPECT_EQ(1680, m.width);
    // The fake is a local installed by address, so it has to be taken out before the test returns.
    SetDisplayModeSource(nullptr);
    EXPECT_NE(static_cast<TDisplayModeSource*>(&fake), DisplayModes());
}

TEST(SoundDevices, CountComesFromTheSoundManagersProbe) {
    auto probe = boost::make_shared<TFakeProbe>();
    TSoundManager::Instance()->SetDeviceProbe(probe);
    EXPECT_EQ(0, SoundDeviceCount());
    // The count is changed after the probe was installed; the next call giving 2 shows that the
    // probe is asked each time and no earlier answer is kept.
    probe->count = 2;
    EXPECT_EQ(2, SoundDeviceCount());
    // An empty pointer takes the fake out of the singleton, so later tests do not count devices
    // with it.
    TSoundManager::Instance()->SetDeviceProbe(boost::shared_ptr<TSoundDeviceProbe>());
}
