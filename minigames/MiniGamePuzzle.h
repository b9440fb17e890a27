#pragma once
// The picture puzzle ("Puzzle"), a small mini-game over the scene, started with the path of its
// layout file ("Puzzle=<layout>"). Every part starts on another part's place, turned when the
// layout allows it; the player clicks two parts to swap them, turns one with the right button,
// and the HUD's hint brings one part home. The skip button, usable after 90 s, puts every part
// home. Once the board is solved a light and four effects show for 3 1/3 s, then the game ends.
// The HUD keeps its task list meanwhile (SetMode(0)) and gets its modes back at the end.
#include <vector>

#include "hud/MiniGameSkipButton.h"
#include "hud/OwnedTextLayout.h"
#include "minigames/MiniGameBase.h"
#include "minigames/PuzzleRecords.h"
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"

class TClock;

class TKAZ_MiniGamePuzzle : public TQEMiniGameBase {
public:
    static constexpr int kClosingEffects = 4;

    TKAZ_MiniGamePuzzle() = default;
    ~TKAZ_MiniGamePuzzle() override;
    TKAZ_MiniGamePuzzle(const TKAZ_MiniGamePuzzle&) = delete;
    TKAZ_MiniGamePuzzle& operator=(const TKAZ_MiniGamePuzzle&) = delete;

    static TQEMiniGameRef CreateShared();

    // Reads the layout at `parameter` and deals its parts. A layout that cannot be read, or
    // holds no part, is logged and the game ends at once, leaving the HUD as it was.
    void Start(const TSharedString& parameter) override;
    // Drops everything Start loaded; harmless to repeat and before any Start.
    void Release() override;
    void Draw(float alpha) override;
    void Update(float seconds) override;
    // The three return false: the press goes on to the HUD.
    bool OnMouseDown(const TIntPoint& point) override;
    bool OnMouseMove(const TIntPoint& point) override;
    bool OnMouseButton(const TIntPoint& point, int code) override;
    // The effects follow the clock of the window now on top (the game window once it is set up).
    void OnGameWindowInit() override;
    // Sends one part that is off its home there, and the part that held its home to its place.
    bool Hint() override;

    // Won: every input is ignored until the game ends.
    bool IsClosing() const { return closingTimer != 0.0f; }
    // The topmost part with an opaque pixel under the point, or -1.
    int PartAt(const TIntPoint& point) const;

    // Fields, in order.
    bool rotationEnabled = false;
    int selectedPart = -1;
    // 0 while playing; 1 at the win, falling by 0.3 a second; at or below 0 once ended.
    float closingTimer = 0.0f;
    std::vector<SPuzzleText> texts;
    std::vector<SPuzzlePart> parts;
    std::vector<SPuzzleImage> images;
    TTextureRef selectionFrame;
    TTextureRef closingLight;
    SMiniGameSkipButton skipButton;  // its lockLeft is the skip charge
    TOwnedTextLayout skipText;
    TSpriteRef closingEffects[kClosingEffects];

private:
    void LoadPictures();
    void MakeClosingEffects(TClock* clock);
    void SkipToSolved();
    void End();
};
