#pragma once
// The level context: the one object through which every part of adventure play reaches the
// others. It holds the level's loading progress, its statistics and click timing, pointers to
// the long-lived play objects built by the main function, and by value the level's own parts.
// It loads a level in small steps (one per call of LoadStep) and resets it when the level ends.
#include <cstdint>
#include <vector>

#include "platform/core/TSharedString.h"
#include "play/DialogPlayer.h"
#include "play/LevelLogic.h"
#include "minigames/MiniGameManager.h"
#include "play/SceneObjects.h"
#include "play/TutorialWindow.h"

class TQEGameInterface;
class TQEGameInventory;
class TQEGameRoomManager;

// One level statistic, kept as text.
struct SStatEntry {
    TSharedString key;
    TSharedString value;
    TSharedString defaultValue;  // what ResetLevel restores
};

class TQEGameContext {
public:
    // loadStep of a loaded, running level.
    static constexpr int kLevelLoaded = 18;

    TQEGameContext();
    ~TQEGameContext();
    TQEGameContext(const TQEGameContext&) = delete;
    TQEGameContext& operator=(const TQEGameContext&) = delete;

    // Performs the loading step that loadStep names and moves on; true (and no work) once the
    // level is loaded.
    bool LoadStep();
    // Ends the level: statistics back to their defaults, timing cleared, loadStep 0, every
    // level part released. Harmless when nothing was loaded.
    void ResetLevel();

    // Adds n to the integer reading of every entry of that key; unknown keys change nothing.
    void AddToStat(const TSharedString& key, int n);
    // Replaces the value of every entry of that key; unknown keys change nothing.
    void SetStat(const TSharedString& key, const TSharedString& value);
    // The first entry's value, "" for an unknown key.
    TSharedString GetStat(const TSharedString& key) const;

    // The level to load: the current profile's level name ("level1" while no profile is
    // current); it survives ResetLevel. Setting it writes the current record (cut to 31 bytes).
    TSharedString GetLevelName() const;
    void SetLevelName(const TSharedString& name);

    // Fields, in order.
    int loadStep = 0;
    std::vector<SStatEntry> stats;
    uint32_t levelStartTime = 0;      // platform time when the game window was built
    uint32_t clickIntervalTotal = 0;  // sum of the times between judged room clicks
    int lastClickTime = -1;           // platform time of the last judged click; -1 before one
    int clickCount = 0;               // intervals summed into clickIntervalTotal
    TQEGameInterface* gameInterface = nullptr;  // the HUD; not owned
    TQEGameInventory* inventory = nullptr;      // the bag; not owned
    TQETutorialWindow tutorial;
    TQEDialogPlayer dialogPlayer;
    TQELevelLogic levelLogic;
    TQESceneObjects sceneObjects;
    TQEGameRoomManager* roomManager = nullptr;  // the game's room manager; not owned
    TQEMiniGameManager miniGames;
    uint32_t playTimeBase = 0;  // play time read from the settings file
    uint32_t playTime = 0;      // platform time plus playTimeBase

private:
    // The ten statistics with their defaults.
    void RegisterStats();
};

extern TQEGameContext gGameContext;
