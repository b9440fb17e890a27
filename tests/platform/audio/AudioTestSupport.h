/*
 * Gives each sound test a known starting state. The fixture's folder member generates its files
 * and points the data lookup at them before the test body runs, and the fixture shuts the shared
 * sound manager down both before and after it. The manager is a single instance for the whole
 * process, so a mode or probe left behind would otherwise reach the next test. A test plays a
 * sound, hangs a recorder on the instance and reads its fields once the manager has released what
 * finished.
 */
#pragma once
// Short sounds made with sox in a temporary data folder, and a callback that records.
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/TSoundCallBack.h"
#include "platform/audio/TSoundInstance.h"
#include "platform/audio/TSoundManager.h"
#include "platform/files/VirtualFs.h"
#include "tests/support/TestSupport.h"

namespace audiotest {

inline bool Sox(const std::string& args) { return std::system(("sox " + args + " 2>/dev/null").c_str()) == 0; }

// The data folder holds: "tenth.ogg" (0.1 s), "quarter.ogg" (0.25 s), "quarter.wav" (0.25 s),
// "junk.ogg" (not a sound).
class TSoundFolder {
public:
    TSoundFolder() {
        const std::string& d = mDir.Path();
        // The chain stops at the first failure, so the flag is true only when all three files were
        // written.
        mMade = Sox("-n -r 44100 -c 2 -C 0 " + d + "/tenth.ogg synth 0.1 sine 440") &&
                Sox("-n -r 22050 -c 1 -C 0 " + d + "/quarter.ogg synth 0.25 sine 660") &&
                Sox("-n -r 22050 -c 1 -b 16 " + d + "/quarter.wav synth 0.25 sine 660");
        mDir.Write("junk.ogg", "this is not a sound file");
        SetDataFolder(d);
    }
    bool Made() const { return mMade; }
    const std::string& Path() const { return mDir.Path(); }

private:
    testsupport::TempDir mDir;
    bool mMade = false;
};

struct TRecorder : TSoundCallBack {
    int count = 0;
    int value = 0;
    TSharedString text;
    TSoundInstance* instance = nullptr;
    std::thread::id thread;
    // Runs last in the notification, after the fields are filled, so a test can act from inside
    // the callback.
    std::function<void(TSoundInstance*)> then;

    void NotifyFinished(TSoundInstance* i, int v, const TSharedString& t) override {
        ++count;
        instance = i;
        value = v;
        text = t;
        thread = std::this_thread::get_id();
        if (then) then(i);
    }
};

// A fresh sound system before and after each test.
class TSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mFolder.Made()) << "sox could not write the test sounds";
        Manager()->Shutdown();
        Manager()->SetDeviceProbe({});
    }
    void TearDown() override {
        Manager()->Shutdown();
        // Undoes the silent mode that a derived fixture may have chosen.
        Manager()->SetAudioMode(TSoundManager::kAudioAuto);
        Manager()->SetDeviceProbe({});
    }
    static TSoundManager* Manager() { return TSoundManager::Instance(); }

    TSoundFolder mFolder;
};

}  // namespace audiotest
