#pragma once
// What the mini-game fixtures share: the game under test over a data folder, silent sound with
// the effects recorded by file name, a HUD and a cursor manager that record what the game asks
// of them, time driven by hand, and the game drawn into a screen of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/CursorManager.h"
#include "frame/SoundChannels.h"
#include "hud/GameInterface.h"
#include "minigames/MiniGameBase.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"

namespace minigametest {

class MiniGameFixture : public ::testing::Test {
protected:
    MiniGameFixture() : time(1000) {}
    // The game under test.
    virtual TQEMiniGameBase& Played() = 0;

    // The world over `folder`: fresh picture caches, silent sound, its texts, the HUD and the
    // cursor manager in the level context.
    void StartWorld(const std::string& folder) {
        SetDataFolder(folder);
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioSilent);
        gSoundChannels.StopAll();
        gSoundChannels.SetSfxVolume(0.75f);
        TPlatform::Instance()->LoadTextTable();
        cursors.reset(new TQECursorManager);
        TQECursorManager::SetInstance(cursors.get());
        gGameContext.gameInterface = &hud;
    }
    void EndWorld() {
        gGameContext.gameInterface = nullptr;
        TQECursorManager::SetInstance(nullptr);
        gSoundChannels.StopAll();
        TSoundManager::Instance()->Shutdown();
        TSoundManager::Instance()->SetAudioMode(TSoundManager::kAudioAuto);
        TPlatform::Instance()->Shutdown();
        TTexture::ClearCache();
        TAnimatedTexture::ClearCache();
        SetDataFolder("data");
    }

    // The effects started since the last call, by file name, in channel order; the channels are
    // freed for the next.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (int ch = TQESoundChannels::kFirstSfx; ch <= TQESoundChannels::kLastSfx; ++ch)
            if (TSoundRef sound = gSoundChannels.GetChannelSound(ch)) names.push_back(sound->GetName().CStr());
        gSoundChannels.StopAll();
        return names;
    }
    // Updates of `seconds` each, as the registry gives them.
    void Run(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) Played().Update(seconds);
    }
    // The game drawn into a fresh, transparent screen.
    TTextureRef Render(float alpha = 1.0f) {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            Played().Draw(alpha);
            renderer->EndRenderTarget();
        }
        return target;
    }

    TManualTime time;
    TQEGameInterface hud;
    std::unique_ptr<TQECursorManager> cursors;
};

// Colours equal within the software renderer's rounding.
inline bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 3 || d < -3) return false;
    }
    return true;
}

}  // namespace minigametest
