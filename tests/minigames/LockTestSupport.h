#pragma once
// A combination lock over a data folder of plain pictures: every part of the lock has its own
// colour (each digit of the wheel too), the buttons show another colour while pressed, and the
// knob another while hovered. The lock's three sounds are the game's own, played on the silent
// backend; a HUD and a cursor manager record what the lock asks of them. Time is driven by hand.
#include <string>
#include <vector>

#include "minigames/MiniGameLock.h"
#include "tests/frame/TestPng.h"
#include "tests/minigames/MiniGameTestSupport.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace locktest {

using minigametest::Near;

const uint32_t kBack = 0xFF202020u;       // 100 x 100
const uint32_t kBody = 0xFF804000u;       // 60 x 40
const uint32_t kKnob = 0xFF00FF00u;       // 20 x 20, frame 0
const uint32_t kKnobHover = 0xFF00FFFFu;  // frame 1
const uint32_t kUp = 0xFFFF0000u;         // 16 x 16, frame 0
const uint32_t kDown = 0xFFFF00FFu;
const uint32_t kPressed = 0xFFFFFFFFu;    // frame 1 of both buttons
const uint32_t kSkip = 0xFF800080u;       // 200 x 50: normal
const uint32_t kSkipHover = 0xFF008080u;
const uint32_t kSkipBar = 0xFF404040u;
const uint32_t kFrame = 0xFFFFFF00u;      // 40 x 20
// Digit n of the wheel: 10 x 10 in this colour.
inline uint32_t DigitColor(int n) { return 0xFF000000u | static_cast<uint32_t>(10 + 20 * n); }

const char kClick[] = "audio/sfx/menu_click1.ogg";
const char kOpen[] = "audio/sfx/use_key.ogg";
const char kError[] = "audio/sfx/error.ogg";

// Where the lock's parts are pressed and looked at (their centres while the lock is closed).
inline TIntPoint Up(int wheel) { return TIntPoint(194 + 55 * wheel, 395); }
inline TIntPoint Down(int wheel) { return TIntPoint(194 + 55 * wheel, 475); }
inline TIntPoint Wheel(int wheel) { return TIntPoint(194 + 55 * wheel, 431); }
const TIntPoint kKnobCentre(280, 530);
const TIntPoint kSkipCentre(406, 676);
const TIntPoint kBodySpot(260, 450);  // on the body, clear of the buttons, wheels and knob
const TIntPoint kNowhere(700, 300);

inline std::string Strip(int frames, int w, int h, const std::vector<uint32_t>& colors) {
    return testpng::Encode(w * frames, h, [&](int x, int) { return colors[static_cast<size_t>(x / w)]; });
}
inline std::string Anim(const char* image, int w, int h, int count, const std::string& sequences = "") {
    return std::string("<animation image=\"") + image + "\"><frames width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" count=\"" + std::to_string(count) + "\"/>" + sequences +
           "</animation>";
}

class LockTest : public minigametest::MiniGameFixture {
protected:
    TQEMiniGameBase& Played() override { return lock; }

    void SetUp() override {
        const std::string dir = "assets/locations/minigames/lock/";
        data.Write(dir + "back.png", testpng::Solid(100, 100, kBack));
        data.Write(dir + "lock_body.png", testpng::Solid(60, 40, kBody));
        data.Write(dir + "anims/unlock.png", Strip(2, 20, 20, {kKnob, kKnobHover}));
        data.Write(dir + "anims/unlock.xml", Anim("unlock.png", 20, 20, 2));
        std::vector<uint32_t> digitColors;
        for (int n = 0; n < 10; ++n) digitColors.push_back(DigitColor(n));
        data.Write(dir + "anims/numbers.png", Strip(10, 10, 10, digitColors));
        data.Write(dir + "anims/numbers.xml", Anim("numbers.png", 10, 10, 10));
        const std::string press = "<sequence name=\"DoAnim\" frames=\"1,0\" ms=\"100\" loop=\"0\"/>";
        data.Write(dir + "anims/button1.png", Strip(2, 16, 16, {kUp, kPressed}));
        data.Write(dir + "anims/button1.xml", Anim("button1.png", 16, 16, 2, press));
        data.Write(dir + "anims/button2.png", Strip(2, 16, 16, {kDown, kPressed}));
        data.Write(dir + "anims/button2.xml", Anim("button2.png", 16, 16, 2, press));
        data.Write("assets/interface/int_skip1.png", testpng::Solid(200, 50, kSkipBar));
        data.Write("assets/interface/int_skip2.png", testpng::Solid(200, 50, kSkipHover));
        data.Write("assets/interface/int_skip3.png", testpng::Solid(200, 50, kSkip));
        data.Write("assets/locations/minigames/puzzle/flashdrive/ramka.png", testpng::Solid(40, 20, kFrame));
        data.Write("texts/texts.txt", "text_skip = Skip\ntext_minigame_lock = Open it\n");
        for (const char* sound : {kClick, kOpen, kError}) data.Write(sound, testsupport::ReadSourceData(sound));
        StartWorld(data.Path());
    }

    void TearDown() override {
        lock.Release();
        EndWorld();
    }

    std::vector<int> Digits() const { return std::vector<int>(lock.digits, lock.digits + TKAZ_MiniGameLock::kWheels); }
    // Presses that turn each wheel from 0 to the combination.
    void DialCombination() {
        for (int w = 0; w < TKAZ_MiniGameLock::kWheels; ++w) {
            const int target = TKAZ_MiniGameLock::kCombination[w];
            // The shorter way round.
            const bool up = target <= 5;
            for (int k = 0; k < (up ? target : 10 - target); ++k) lock.OnMouseDown(up ? Up(w) : Down(w));
        }
    }

    testsupport::TempDir data;
    TKAZ_MiniGameLock lock;
};

}  // namespace locktest
