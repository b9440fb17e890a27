#pragma once
// The closing picture ("FinalDemo"): one full-screen picture with one button. A press on the
// button ends the program through the quit command start-up hands in (QuitGame); left alone,
// the scene ends itself 50 s after its start and the level goes on.
#include "minigames/MiniGameIntroBase.h"

// Ends the program; start-up passes its QuitGame.
using TQuitCommand = void (*)();

class TKAZ_MiniGameFinalDemo : public TKAZ_MiniGameIntroBase {
public:
    static constexpr int kButtonX = 512, kButtonY = 559;

    explicit TKAZ_MiniGameFinalDemo(TQuitCommand quitCommand) : quit(quitCommand) {}
    ~TKAZ_MiniGameFinalDemo() override;

    static TQEMiniGameRef CreateShared(TQuitCommand quitCommand);

    // The base's start, then the picture and the button; the parameter is unused.
    void Start(const TSharedString& parameter) override;
    // Drops both pictures; harmless twice and before any Start.
    void Release() override;
    void Draw(float alpha) override;
    // A press on the button quits; never reported taken.
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;

    // Whether the point lies in the button's rectangle, whatever its pixels there.
    bool HitsButton(const TIntPoint& point) const;

    // Fields, in order.
    TTextureRef picture;
    TTextureRef button;
    bool hovered = false;

private:
    TQuitCommand quit;
};
