#pragma once
// The in-game screen: the one window that exists while a level is played. It owns no game
// objects; each 16 ms step it drives the level's parts in a fixed order, draws them in a fixed
// layering and offers the input to them in a fixed order of priority. It autosaves every five
// seconds, cross-fades from a picture of the screen it replaced and, in one edition, keeps the
// room black until the introduction has been played. Its destruction ends the level.
//
// Window type "QEGameWindow"; "scripts/game.lua" creates it under the name "GameWindow".
#include <cstdint>

#include "gui/FadeWindow.h"
#include "platform/video/TCachedLayer.h"
#include "platform/video/TTexture.h"

class TQEGameWindow : public TGUI_FadeWindow {
public:
    // Autosave interval while the level runs.
    static constexpr uint32_t kAutosaveIntervalMs = 5000;
    // The scene's width left of the HUD panel (the black stand-in for the room covers it).
    static constexpr int kSceneWidth = 816;

    TQEGameWindow();
    ~TQEGameWindow() override;

    WINDOW_TYPE(TQEGameWindow)

    void Configure(TWindowStyle& style) override;
    void RenderSelf() override;
    // Fully shown, the window paints the whole screen; while it fades, what lies under it shows.
    bool IsOpaque() const override { return IsFullyShown(); }
    bool AnimateStep() override;
    bool HandleLeftButtonDown(const TIntPoint& p) override;
    bool HandleOtherMouseEvent(const TIntPoint& p, int code) override;
    bool HandleLeftButtonUp(const TIntPoint& p) override;
    bool HandleMouseMotion(const TIntPoint& p) override;
    bool HandleMouseExit() override;
    bool HandleKeyPress(int key, int modifiers) override;

    // The picture to cross-fade from: the loading screen's when the window opens, the game's
    // own before it fades out at a level change. Released once the fade-in is over.
    void SetSnapshot(const TTextureRef& picture) { snapshot = picture; }
    const TTextureRef& GetSnapshot() const { return snapshot; }

    // Opens the room unless the "Fernlow" edition still waits for the introduction (the task
    // "StartIntro" and the one after it both done).
    void UpdateIntroGate();
    bool IsRoomShown() const { return showRoom; }

    // The alpha at which the snapshot is drawn over the scene now; 0 when none is drawn.
    float GetSnapshotAlpha() const;
    // Autosaves performed by this window (the timing of the five-second save).
    int GetAutosaveCount() const { return mAutosaves; }
    // The picture of the HUD's side that stands in for its draws while they stay the same.
    const TCachedLayer& GetHudPicture() const { return mHudPicture; }

    // The level's end in the statistics: adds "LevelTime" (now - level start) and
    // "AvgTimeBetwClicks" (unsigned average, 0 below one interval), then runs the completion
    // hooks when "CompletedYN" is "Y". Returns whether the level counted as completed.
    static bool RecordLevelEnd(uint32_t now);
    // clickIntervalTotal / clickCount in unsigned division; 0 while the count is below 1.
    static uint32_t AverageClickInterval(uint32_t total, int count);

    // Fields, in order.
    uint32_t lastAutosaveTime = 0;
    TTextureRef snapshot;
    bool showRoom = false;

private:
    void Autosave(uint32_t now);
    void TakeKeyboardFocus();

    int mAutosaves = 0;
    TCachedLayer mHudPicture;
};

// Notification points of the frame when a level ends completed; they do nothing.
void LevelCompletedHook1();
void LevelCompletedHook2();
