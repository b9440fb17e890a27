#pragma once
// The base of the story scenes ("Intro", "Taxi", "Final", "FinalDemo"): a scene tells a piece of
// the story rather than asking for a solution. It keeps the time its Start ran, the prompt that
// says a click moves the scene on and a black picture that covers the game. Scenes are timed by
// the engine's millisecond timer from that start, as unsigned differences, and a step due
// "after N ms" comes at the first update at which more than N ms have passed.
#include <cstdint>

#include "hud/OwnedTextLayout.h"
#include "minigames/MiniGameBase.h"
#include "platform/video/TTexture.h"

class TKAZ_MiniGameIntroBase : public TQEMiniGameBase {
public:
    // A scene that keeps the base's Update ends itself this long after its start.
    static constexpr uint32_t kTimeOutMs = 50000;

    TKAZ_MiniGameIntroBase() { active = true; }
    ~TKAZ_MiniGameIntroBase() override = default;
    TKAZ_MiniGameIntroBase(const TKAZ_MiniGameIntroBase&) = delete;
    TKAZ_MiniGameIntroBase& operator=(const TKAZ_MiniGameIntroBase&) = delete;

    // The start time, the prompt ("click_text") and the black picture; the parameter is unused.
    void Start(const TSharedString& parameter) override;
    // Drops the prompt and the black picture; harmless twice and before any Start.
    void Release() override;
    // Finish once more than kTimeOutMs have passed since the start.
    void Update(float seconds) override;
    // Ends the scene; the registry then fades it out.
    virtual void Finish() { active = false; }

    // Milliseconds since the start, across the timer's wrap.
    uint32_t Elapsed() const;

    // Fields, in order.
    uint32_t startTime = 0;
    TOwnedTextLayout clickPrompt;
    TTextureRef blackPicture;

protected:
    // The black picture stretched over the whole screen.
    void DrawBlackCover(float alpha) const;
    // The prompt's 400 x 50 box with its top-left at (720, 724).
    void DrawClickPrompt(float alpha) const;
    // The room shown starts its own ambience and music, when there is one.
    static void StartRoomSound();
};
