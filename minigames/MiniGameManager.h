#pragma once
// The registry of the mini-games: starts one by its start text ("Name=parameters"), fades it in
// over the game window and out again once the game has cleared its active flag, draws it in
// the small layer (under the bag and the HUD) or the large one (over the HUD), and passes the
// game window's input and hint requests on to it.
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "minigames/MiniGameBase.h"

class TQEMiniGameManager {
public:
    TQEMiniGameManager() = default;
    ~TQEMiniGameManager();
    TQEMiniGameManager(const TQEMiniGameManager&) = delete;
    TQEMiniGameManager& operator=(const TQEMiniGameManager&) = delete;

    // Sets the game's name and appends it; duplicates are allowed (the first one is started).
    void RegisterMiniGame(const TSharedString& name, const TQEMiniGameRef& game);
    // Starts the first game named by `text` up to its first "=" (the whole text without one);
    // the game gets the rest (or the whole text). `instant` shows it at once (a saved game).
    void Start(const TSharedString& text, bool instant);
    // Runs the current game and moves the fade (0.5 s in, 0.5 s out).
    void Update(float seconds);
    // Draws the shown game when its size class matches the layer; true when a small game was
    // drawn (the game window then draws the HUD again over it).
    bool DrawLayer(bool smallLayer);

    bool IsActive() const { return fade > 0.0f; }
    // The current game's name, else the last game's, else "".
    TSharedString GetCurrentName() const;
    TSharedString GetStartText() const { return startText; }
    // Stops the shown game at once and releases every game (end of a level).
    void Reset();

    // Passed to the current game while one is shown; never reported as taken.
    bool OnMouseDown(const TIntPoint& point);
    bool OnMouseMove(const TIntPoint& point);
    bool OnMouseUp(const TIntPoint& point);
    bool OnMouseButton(const TIntPoint& point, int code);
    void OnMouseLeave();
    void OnGameWindowInit();
    // The current game's hint; false without one.
    bool Hint();

    // "Lock", "Phone", "Puzzle" and "Switch": drawn under the bag and the HUD.
    static bool IsSmallGame(const TSharedString& name);

    int GetGameCount() const { return static_cast<int>(games.size()); }
    // Null for an index that is not a game.
    TQEMiniGameBase* GameAt(int index) const;

    // Fields, in order.
    float fade = 0.0f;  // above 0: a game is shown
    TSharedString startText;
    int current = -1;
    int last = -1;
    std::vector<TQEMiniGameRef> games;

private:
    TQEMiniGameBase* Current() const { return GameAt(current); }
};
