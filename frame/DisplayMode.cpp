/*
 * Decides how wide the logical screen is and applies that to the platform, the root window and the
 * cursor overlay. The extra width is stored in a global before anything is resized, and the
 * platform is then asked whether the switch really happened.
 */
#include "frame/DisplayMode.h"

#include "frame/CursorManager.h"
#include "frame/ScreenWidth.h"
#include "frame/Settings.h"
#include "platform/core/Log.h"
#include "platform/system/DisplayModes.h"
#include "platform/system/TPlatform.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"

namespace {

// 1280 - 1024, the width beyond the game's own 1024.
const int kWideExtraWidth = 256;
// 4:3 as a float; a desktop of exactly 4:3 is not wider.
const float kFourToThree = 1.3333334f;

}  // namespace

int FindWideScreenExtraWidth() {
    TDisplayModeSource* modes = DisplayModes();
    TDisplayMode desktop;
    // The height test also guards the division below.
    if (!modes->DesktopMode(desktop) || desktop.height <= 0) return 0;
    // 1920 x 1080 gives about 1.78 and passes; 1280 x 1024 gives 1.25 and stops here.
    if (!(static_cast<float>(desktop.width) / static_cast<float>(desktop.height) > kFourToThree)) return 0;
    TDisplayMode mode;
    for (int i = 0; modes->ModeAt(i, mode); ++i) {
        DebugPrintf("Found ratio %dx%d", mode.width, mode.height);
        if (mode.width == 1280 && mode.height == 768 && SameModeProperties(mode, desktop)) return kWideExtraWidth;
    }
    return 0;
}

bool TQESettings::ApplyDisplayMode() {
    gExtraScreenWidth = fullScreen ? FindWideScreenExtraWidth() : 0;
    const int extra = gExtraScreenWidth;
    TPlatform* platform = TPlatform::Instance();
    platform->SetDisplay(1024 + extra, 768, fullScreen);
    if (TWindow* root = TWindowManager::Instance()->GetRoot()) {
        // With 256 extra the game starts at x = 128; without extra width it returns to 0.
        root->MoveTo(extra / 2, 0);
        root->Resize(1024 + extra, 768);
    }
    if (TQECursorManager* cursors = TQECursorManager::GetInstance()) cursors->Resize(1024 + extra, 768);

    int width = 0, height = 0;
    bool isFullScreen = false;
    if (platform->QueryDisplay(width, height, isFullScreen) && isFullScreen && !fullScreen) {
        // The window did not come back: stay in full screen and say so.
        fullScreen = true;
        // Calls itself only once, since fullScreen is now true and the test above fails; the extra
        // width is worked out again for full screen.
        ApplyDisplayMode();
        return false;
    }
    return true;
}
