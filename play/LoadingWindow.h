#pragma once
// The loading screen: while fully shown and on top it loads the level one step per animation
// step (gGameContext.LoadStep), then, once its loading animation has finished its cycle (one
// round of its frames, also when the animation loops), opens "scripts/game.lua" above itself
// and hands the game window a picture of itself to fade in from. It stays open under the game
// window and loads the next level when that one closes.
#include "gui/FadeWindow.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"

class TTextLayout;

class TQELoadingWindow : public TGUI_FadeWindow {
public:
    TQELoadingWindow();
    ~TQELoadingWindow() override;

    WINDOW_TYPE(TQELoadingWindow)

    void RenderSelf() override;
    // Fully shown, the black picture covers the window; a snapshot may not.
    bool IsOpaque() const override;
    bool AnimateStep() override;

    // A picture shown instead of the loading picture (the last picture of the game on the way
    // back to the menu); empty for none.
    void SetSnapshot(const TTextureRef& picture) { snapshot = picture; }
    const TTextureRef& GetSnapshot() const { return snapshot; }

    // Fields, in order.
    TAnimatedSpriteRef loadingAnim;
    TTextureRef blackTexture;
    TTextureRef snapshot;
    TTextLayout* loadText = nullptr;

protected:
    // Replaces the loading animation (the old one is stopped).
    void SetLoadingAnim(const TSharedString& file);
    // The hand-over once the level is loaded and the animation has finished its cycle.
    void OpenGameWindow();
    // Black background, text and animation, or only the snapshot, at the window's alpha.
    void DrawLoadingPicture(TTextLayout* title);

private:
    // The black picture centred at (centreX, 384), scaled over the screen.
    void DrawBlackPicture(float centreX, float alpha);

    bool mMissingGameWindowLogged = false;
    // Whether blackTexture (as last checked) is all one colour, and which.
    TTextureRef mCheckedBlack;
    bool mBlackIsPlain = false;
    TPackedColor mBlackColour;
};

class TKAZ_LoadingWindow : public TQELoadingWindow {
public:
    TKAZ_LoadingWindow();
    ~TKAZ_LoadingWindow() override;

    WINDOW_TYPE(TKAZ_LoadingWindow)

    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;

    // The localized title of a level: the label "<level>_loading" in its markup.
    static TSharedString MakeTitleText(const TSharedString& level);

    // Fields, in order.
    TTextLayout* titleText = nullptr;
    TTextureRef backgroundTexture;
    TSharedString levelName;
};

// Wraps `text` in a markup template holding one "%s", the whole kept within 1023 characters.
TSharedString FormatIntoTemplate(const char* templ, const TSharedString& text);
