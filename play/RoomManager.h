#pragma once
// The rooms of the running level: which one is shown, the 600 ms cross-fade between rooms,
// the per-frame step of the level logic and the room ambience, judged presses in the scene and
// the click penalty (quick wrong clicks lock the scene for a while under cursor 8).
#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

class TQEGameRoom;

class TQEGameRoomManager {
public:
    // States of the manager.
    enum {
        kStateNormal = 0,
        kStateSwitchRequested = 1,  // turns into kStateSwitching at once
        kStateSwitching = 2,        // the cross-fade
        kStatePenalty = 3,
    };
    // Length of the cross-fade between two rooms.
    static constexpr uint32_t kSwitchFadeMs = 600;
    // Frames of the penalty cursor's progress (0..61).
    static constexpr uint32_t kPenaltyCursorFrames = 61;

    TQEGameRoomManager();
    TQEGameRoomManager(const TQEGameRoomManager&) = delete;
    TQEGameRoomManager& operator=(const TQEGameRoomManager&) = delete;

    // Virtual operations, in slot order.
    virtual bool OnMouseMove(const TIntPoint& point);  // always false
    virtual void SetState(int state);
    virtual ~TQEGameRoomManager();

    // Loads the rooms of "levels/<name>/level.cfg" and enters the first. A level without rooms
    // has no current room (-1). The scene objects' task links are the loader's to resolve first.
    void LoadLevel(const TSharedString& name);
    // Every room of a level file, in file order; none when it cannot be opened.
    static void ReadRooms(const TSharedString& path, std::vector<boost::shared_ptr<TQEGameRoom> >& list);
    // Cursor 0, releases and drops every room; no current or target room afterwards.
    void UnloadRooms();

    // Null while there is no current room; the target room during a switch.
    TQEGameRoom* GetCurrentRoom() const;
    boost::shared_ptr<TQEGameRoom> GetCurrentRoomRef() const;
    // The first room of that exact name, or null.
    boost::shared_ptr<TQEGameRoom> FindRoom(const TSharedString& name) const;
    // Index of the first room of that name; -1 when none.
    int FindRoomIndex(const TSharedString& name) const;
    int GetRoomCount() const { return static_cast<int>(rooms.size()); }
    TQEGameRoom* RoomAt(int index) const;

    // An index that is not a room does nothing.
    void SwitchRoom(int index, bool immediate);
    // An unknown name does nothing.
    void SwitchRoomByName(const TSharedString& name, bool immediate);

    // The room layer of the game window (nothing without rooms).
    void Draw();
    // The cross-fade alpha of the target room at `now`, 0..1.
    float GetSwitchAlpha(uint32_t now) const;
    // Per-frame step; always true.
    bool Update(float seconds);
    // A left press that reached the scene; always false.
    bool OnMouseDown(const TIntPoint& point);

    void SetClickPenalty(int threshold, uint32_t windowMs, uint32_t durationMs);
    bool IsInPenalty() const { return state == kStatePenalty; }

    // Services for the level logic and the HUD.
    void ActivateTaskObjects(int taskIndex);
    void CountPendingItems(int taskIndex, int& total, int& inRoom);
    // "object=anim" (or "name", both parts): every animated scene object of that name plays it.
    void PlayObjectAnim(const TSharedString& text);
    // True when it pointed at an object.
    bool ShowHint();

    // True while a mini-game or a dialog shows: the scene is frozen then.
    static bool IsSceneFrozen();

    // Fields, in order.
    TSharedString levelName;
    TIntPoint pointerPos;
    uint8_t state = kStateNormal;
    int currentRoom = -1;
    int targetRoom = -1;
    uint32_t switchStartTime = 0;
    std::vector<boost::shared_ptr<TQEGameRoom> > rooms;
    bool penaltyEnabled = false;
    int penaltyThreshold = 0;
    int wrongClickCount = 0;
    uint32_t penaltyWindow = 0;
    uint32_t lastWrongClickTime = 0;
    uint32_t penaltyDuration = 0;

protected:
    // The ambience hand-over of a switch and the new room's music.
    void HandOverSound(TQEGameRoom* from, TQEGameRoom* to);
    // Ends the penalty when its time is up; true when it ended.
    bool CheckPenaltyTimeout(uint32_t now);
    // Level logic and ambience of the normal and penalty states.
    void StepLevel(float seconds);
    // Refreshes the hover of the current room at pointerPos (state 0 entry).
    void RefreshHover();
    // The cursor manager's SetCursor, when there is a cursor manager.
    static void SelectCursor(int id);
};

// The game's room manager: relative pointer and a locked cursor during the penalty.
class TKAZ_GameRoomManager : public TQEGameRoomManager {
public:
    TKAZ_GameRoomManager() = default;
    bool OnMouseMove(const TIntPoint& point) override;
    void SetState(int state) override;
};
