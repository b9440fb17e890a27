#pragma once
// The story scenes on a hand-driven engine clock, over a data folder of the test's own: plain
// pictures where a test looks at them, tiny particle scripts, the scenes' sounds (the game's
// own, played on the silent backend), a one-room level whose room has its own music and
// ambience, the game's registry of mini-games, and a stand-in "PlayMenuMusic" that counts its
// calls (the finale's way back to the menu ends with it).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/GameMain.h"
#include "frame/SoundChannels.h"
#include "minigames/MiniGameManager.h"
#include "platform/files/TTextTable.h"
#include "platform/video/TRenderer.h"
#include "tests/play/RoomsTestSupport.h"

namespace scenetest {

// The first start time and one from which the engine's timer wraps within every scene.
const uint32_t kStartTimes[] = {100000u, 0xFFFFFFFFu - 20000u};

inline std::string ReadSourceFile(const std::string& relative) { return testsupport::ReadSourceData(relative); }

// A stamp animation of `frames` frames of 40 ms, played once by "DoAnim".
inline std::string StampAnimation(int frames) {
    return "<animation image=\"stamp.png\"><frames width=\"8\" height=\"8\" count=\"" + std::to_string(frames) +
           "\"/><sequence name=\"DoAnim\" frames=\"0-" + std::to_string(frames - 1) +
           "\" ms=\"40\" loop=\"0\"/></animation>";
}

class SceneWorld : public roomstest::PlayWorld {
protected:
    static constexpr int kStampFrames = 52;

    void SetUp() override {
        PlayWorld::SetUp();
        for (const char* fx : {"assets/fx/rain3.lua", "assets/fx/particle2.lua", "assets/fx/cloud2.lua"})
            data.Write(fx, "Emitter{ rate = 5, life = 1 }\n");
        const std::string outro = "assets/locations/minigames/outro/anims/";
        data.Write(outro + "stamp.png", testpng::Solid(8 * kStampFrames, 8, 0xFFFF0000u));
        data.Write(outro + "stamp.xml", StampAnimation(kStampFrames));
        for (const char* sound : {"assets/audio/snd_tracks/track7.ogg", "audio/bg/minigame_taxi.ogg",
                                  "audio/snd_tracks/taxi.ogg", "audio/bg/final_back.ogg", "audio/sfx/pe4at.ogg",
                                  "assets/audio/bg/level1.ogg", "assets/audio/snd_tracks/wind.ogg"})
            data.Write(sound, ReadSourceFile(sound));
        data.Write("texts/texts.txt",
                   "click_text = Click\nintro_text0 = I0\nintro_text1 = I1\nintro_text2 = I2\ntaxi_text = T0\n"
                   "taxi_text1 = T1\ntaxi_text2 = T2\noutro_text0 = O0\noutro_text1 = O1\n"
                   "outro_text2 = O2\n3_JoyOffice_20 = Later\n");
        // One room with music and ambience of its own; "joysoffice" the second.
        data.Write("levels/level1/level.cfg", "street\nassets/street\n\nlevel1.ogg\nwind.ogg,60\n-\n"
                                              "joysoffice\nassets/office\n\n\n\n-\n");
        TPlatform::Instance()->LoadTextTable();
        gSoundChannels.StopAll();
        RegisterMiniGames(gGameContext.miniGames);
        ASSERT_TRUE(manager->WindowScript()->DoLuaString(
            "menuMusic = 0; function PlayMenuMusic() menuMusic = menuMusic + 1 end; "
            "function MenuMusicCount() return menuMusic end"));
    }
    void TearDown() override {
        gGameContext.miniGames.Reset();
        gGameContext.miniGames.games.clear();
        gSoundChannels.StopAll();
        PlayWorld::TearDown();
    }

    void LoadRooms() { rooms.LoadLevel("level1"); }

    TQEMiniGameManager& Registry() { return gGameContext.miniGames; }
    // The scene start-up registered under that name, as its class.
    template <typename T>
    T* Scene(const char* name) {
        for (int i = 0; i < Registry().GetGameCount(); ++i)
            if (Registry().GameAt(i)->name == name) return dynamic_cast<T*>(Registry().GameAt(i));
        return nullptr;
    }
    // The engine's timer at `ms` after `start` (unsigned, so it may wrap).
    void At(uint32_t start, uint32_t ms) { time.Set(start + ms); }

    // Whether a channel of the group plays that file.
    static bool PlaysIn(int first, int last, const char* file) {
        for (int ch = first; ch <= last; ++ch)
            if (TSoundRef sound = gSoundChannels.GetChannelSound(ch))
                if (sound->GetName() == file) return true;
        return false;
    }
    static bool MusicPlays(const char* file) {
        return PlaysIn(TQESoundChannels::kFirstMusic, TQESoundChannels::kLastMusic, file);
    }
    static bool AmbiencePlays(const char* file) {
        return PlaysIn(TQESoundChannels::kFirstAmbience, TQESoundChannels::kLastAmbience, file);
    }
    static bool EffectPlayed(const char* file) {
        return PlaysIn(TQESoundChannels::kFirstSfx, TQESoundChannels::kLastSfx, file);
    }
    // How often the way back to the menu has run.
    int MenuMusicCalls() {
        TSharedString count;
        EXPECT_TRUE(manager->WindowScript()->CallFunction("MenuMusicCount", {}, &count));
        return count.ToInt();
    }

    // The scene drawn alone into a fresh, transparent screen.
    TTextureRef Render(TQEMiniGameBase& game, float alpha = 1.0f) {
        TTextureRef target = TTexture::CreateRenderTexture(1024, 768, true);
        TRenderer* renderer = TRenderer::Instance();
        if (target && renderer->BeginRenderTarget(target, true)) {
            game.Draw(alpha);
            renderer->EndRenderTarget();
        }
        return target;
    }
};

}  // namespace scenetest
