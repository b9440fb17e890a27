// The whole story as a player meets it on a fresh machine, with the game built as its main
// function builds it: the logos, a player made on the player-choice screen, the options and the
// credits, then "Play" and every level by clicks and keys alone, its mini-games solved (one left
// to the skip button after 90 s) and its story scenes passed; half-way the pause menu's Quit, a
// new start of the program on the same user folder and the menu's "Play" again, which goes on
// where the player left; at the end the finale's way back to the menu. After each step the test
// looks at what the player sees (the screen, the level and room, the task list, the bag) and at
// the saved profile; no line of the run's log may report a failure.
//
// Every idle fetch redraws the screen in software, so waits without a deadline to check go in
// 100 ms frames.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/ProfileManager.h"
#include "frame/ProfilesFile.h"
#include "frame/SettingsFile.h"
#include "hud/CameraState.h"
#include "hud/TaskListState.h"
#include "minigames/MiniGameDisguise.h"
#include "minigames/MiniGameFinal.h"
#include "minigames/MiniGameLock.h"
#include "minigames/MiniGamePhone.h"
#include "minigames/MiniGamePuzzle.h"
#include "minigames/MiniGameSwitch.h"
#include "play/DialogPlayer.h"
#include "play/GameContext.h"
#include "play/GameRoom.h"
#include "play/GameWindow.h"
#include "play/LevelLogic.h"
#include "play/TutorialWindow.h"
#include "platform/video/TDrawSpec.h"
#include "platform/script/TScript.h"
#include "platform/windows/TPlatformEvent.h"
#include "platform/windows/TWindow.h"
#include "platform/windows/TWindowManager.h"
#include "platform/windows/TText.h"
#include "tests/scenarios/StoryGame.h"

namespace {

using storytest::StoryGame;
using Names = std::vector<std::string>;

// ---------------------------------------------------------------- where the player clicks
// Opaque pixels of the levels' objects (tools/make_*_art.py) and empty spots of the rooms.
// Level one: the hall, the garden, the desk close-up.
const TIntPoint kHallKey(225, 390), kHallEmpty(450, 450), kHallDoor(660, 410), kHallBeetle(120, 700),
    kHallCoin(400, 650), kHallDeskSpot(210, 500), kHallCog(535, 600), kHallStrongbox(310, 590),
    kHallTelephone(190, 262);
const TIntPoint kGardenSwitch(290, 440), kGardenCrate(300, 560), kGardenSparkle(600, 660),
    kGardenDoor(720, 520), kGardenSpring(470, 642);
const TIntPoint kDeskCoin(500, 300), kDeskClockHand(560, 600), kDeskOutside(60, 60);
// The tutorial's question: "yes".
const TIntPoint kTutorialYes(482, 200);
// The combination lock's wheels and knob.
TIntPoint LockUp(int wheel) { return TIntPoint(194 + 55 * wheel, 395); }
TIntPoint LockDown(int wheel) { return TIntPoint(194 + 55 * wheel, 475); }
const TIntPoint kLockKnob(280, 530);
// The HUD phone's keys.
TIntPoint PhoneKey(char c) {
    if (c == '0') return TIntPoint(919, 276);
    const int k = c - '1';
    return TIntPoint(860 + 59 * (k % 3), 150 + 42 * (k / 3));
}
const TIntPoint kPhoneCall(876, 313);
// Level two: the street and the clock shop.
const TIntPoint kStreetOilcan(150, 560), kStreetClock(470, 245), kStreetEmpty(400, 150), kStreetGear(560, 640),
    kStreetShopWindow(300, 360), kStreetDoor(720, 520);
const TIntPoint kShopKey(420, 380), kShopSpring(250, 300), kShopClock(560, 300), kShopOutside(60, 60),
    kShopWatch(300, 529), kShopHourglass(600, 580), kShopDesk(400, 200);
const TIntPoint kBagSlot0(190, 718);
// The HUD's bag icon.
const TIntPoint kBagIcon(951, 650);
// Level three: the workshop.
const TIntPoint kClockScraps(180, 400), kLetterScraps(345, 405), kWorkshopDoor(705, 380);
// Level four: the exchange, and the switchboard's buttons.
const TIntPoint kLeftBoard(220, 360), kRightBoard(500, 360), kExchangeDoor(730, 420), kWiretap(372, 470),
    kExchangeWall(360, 200);
const TIntPoint kSwitchButton[5] = {{322, 174}, {627, 511}, {533, 504}, {371, 564}, {464, 510}};
// Level five: the dressing room, and the dressing game's skip button and mirror.
const TIntPoint kWardrobe(180, 330), kCase(450, 640), kDressingDoor(660, 400);
const TIntPoint kGloves[2] = {{330, 560}, {570, 545}};
const TIntPoint kDisguiseSkip(790, 114), kMirror(800, 400);
// Level six: Joy's office.
const TIntPoint kCaseFile(590, 420), kOfficeWall(300, 500);

const char kPlayer[] = "Velmora";

class StoryPlayThrough : public ::testing::Test {
protected:
    // ------------------------------------------------------------ what the player sees
    TQEGameWindow* GameWindow() { return WindowCast<TQEGameWindow>(game.Find("GameWindow")); }
    bool GameShown() {
        TQEGameWindow* w = GameWindow();
        return w && w->GetCurrentAlpha() == 1.0f && !w->snapshot && game.Manager()->TopModal() == w;
    }
    std::string Level() const { return gGameContext.GetLevelName().Str(); }
    std::string Room() {
        TQEGameRoom* room = game.Rooms().GetCurrentRoom();
        return room ? room->name.Str() : std::string("-");
    }
    bool SettledIn(const char* room) {
        return game.Rooms().state == TQEGameRoomManager::kStateNormal && Room() == room;
    }
    // The task list's rows that stay, top down, by task name.
    Names Rows() {
        Names names;
        TQEGameInterfaceStateTask* list = game.Hud().GetTaskState();
        if (!list) return names;
        std::vector<const STaskRow*> rows;
        for (const STaskRow& row : list->rows)
            if (row.state != STaskRow::kLeaving) rows.push_back(&row);
        std::stable_sort(rows.begin(), rows.end(), [](const STaskRow* a, const STaskRow* b) { return a->y < b->y; });
        for (const STaskRow* row : rows)
            names.push_back(gGameContext.levelLogic.tasks[static_cast<size_t>(row->task)].name.Str());
        return names;
    }
    // The rows once they have settled into `expected` (rows come and go over a few frames),
    // within 3 s.
    Names RowsSettledAs(const Names& expected) {
        game.RunUntil([&] {
            TQEGameInterfaceStateTask* list = game.Hud().GetTaskState();
            if (!list) return true;
            for (const STaskRow& row : list->rows)
                if (row.state != STaskRow::kShown) return false;
            return Rows() == expected;
        }, 100, 30);
        return Rows();
    }
    static std::string Listed(const Names& names) {
        std::string text = "{";
        for (const std::string& n : names) text += " " + n;
        return text + " }";
    }
    ::testing::AssertionResult RowsAre(const Names& expected) {
        const Names rows = RowsSettledAs(expected);
        if (rows == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the task list shows " << Listed(rows) << ", not " << Listed(expected);
    }
    Names BagItems() {
        Names ids;
        for (int i = 0; i < game.Bag().GetItemCount(); ++i) ids.push_back(game.Bag().GetItem(i)->id.Str());
        return ids;
    }
    // The found items flew into the bag, which slid up and shows them grown in.
    bool BagOpensWith(const Names& items) {
        TQEGameInventory& bag = game.Bag();
        return game.RunUntil([&] {
            if (!bag.open || bag.hidden != 0.0f || BagItems() != items) return false;
            for (int i = 0; i < bag.GetItemCount(); ++i)
                if (bag.GetItem(i)->appear != 1.0f) return false;
            return true;
        }, 100, 43);
    }
    int Stat(const char* key) const { return gGameContext.GetStat(key).ToInt(); }
    int TaskState(const char* name) const {
        const int index = gGameContext.levelLogic.FindTask(name);
        EXPECT_GE(index, 0) << name;
        return index >= 0 ? gGameContext.levelLogic.tasks[static_cast<size_t>(index)].state : -1;
    }
    bool Visible(const char* object) {
        const SSceneObject* o = gGameContext.sceneObjects.FindObject(object);
        return o && o->visible;
    }
    TQEMiniGameManager& Games() { return gGameContext.miniGames; }
    template <typename T>
    T* MiniGame(const char* name) {
        for (int i = 0; i < Games().GetGameCount(); ++i)
            if (Games().GameAt(i)->name == name) return dynamic_cast<T*>(Games().GameAt(i));
        return nullptr;
    }
    bool Showing(const char* name) { return Games().fade == 1.0f && Games().GetCurrentName() == name; }
    const TQETutorialWindow& Note() const { return gGameContext.tutorial; }
    bool NoteShown(const char* file) const {
        return Note().shown && Note().opening && Note().alpha == 1.0f &&
               Note().GetFileName() == TSharedString("assets/levels/tutorial/") + file;
    }

    // ------------------------------------------------------------ the player's files
    std::string UserFile(const char* name) const {
        std::ifstream in(game.UserFolder() + "/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    SPlayerProfile StoredProfile(const char* name) const {
        std::vector<SPlayerProfile> records;
        ReadProfilesFile(UserFile("profiles.dat"), records);
        for (const SPlayerProfile& p : records)
            if (p.GetName() == name) return p;
        ADD_FAILURE() << "no profile " << name << " in the profiles file";
        return SPlayerProfile();
    }
    SSettingsFields StoredSettings() const {
        SSettingsFields fields;
        EXPECT_EQ(ReadSettingsFile(UserFile("settings.cfg"), fields).fieldsRead, SSettingsReading::kFieldCount);
        return fields;
    }

    // ------------------------------------------------------------ steps
    // The program's start: the two logos, each clicked away once shown, then the main menu.
    void StartToTheMenu() {
        ASSERT_TRUE(game.Start());
        for (int logo = 0; logo < 2; ++logo) {
            ASSERT_TRUE(game.RunUntil([&] { return game.Shown("logo"); }, 100, 69)) << logo;
            game.Click(TIntPoint(500, 400));
            ASSERT_TRUE(game.RunUntil([&] { return !game.Shown("logo"); }, 100, 69)) << logo;
        }
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("mainmenu"); }, 100, 69)) << game.TopScreen();
    }
    void OpenScreen(const char* button, const char* screen) {
        ASSERT_TRUE(game.ClickWindow(button)) << button;
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown(screen); }, 100, 69)) << screen;
    }
    void BackToTheMenu(const char* button) {
        ASSERT_TRUE(game.ClickWindow(button)) << button;
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("mainmenu"); }, 100, 69)) << button;
    }
    std::string WelcomeName() {
        TText* welcome = WindowCast<TText>(game.Find("layer2"));
        return welcome ? welcome->GetText().Str() : std::string("-");
    }
    // The menu's "Play": the loading screen loads the player's level and opens it.
    void Play(const char* level, const char* room) {
        ASSERT_TRUE(game.ClickWindow("menuplay"));
        ASSERT_TRUE(game.RunUntil([&] { return GameShown(); }, 100, 101));
        EXPECT_EQ(Level(), level);
        EXPECT_EQ(Room(), room);
    }
    // The level ended and named the next one, whose game window the loading screen opens.
    void OnToTheNextLevel(const char* level, const char* room) {
        ASSERT_TRUE(game.RunUntil([&] { return gGameContext.levelLogic.levelFinished; }, 100, 10));
        EXPECT_EQ(gGameContext.GetStat("CompletedYN"), "Y");
        EXPECT_EQ(Level(), level);
        EXPECT_EQ(StoredProfile(kPlayer).GetLevelName(), level) << "the player's progress is saved";
        ASSERT_TRUE(game.RunUntil([&] { return GameWindow() == nullptr; }, 100, 30));
        ASSERT_TRUE(game.RunUntil([&] { return GameShown(); }, 100, 101));
        EXPECT_EQ(Room(), room);
        EXPECT_EQ(Stat("NumofClicks"), 0) << "a new level's statistics";
    }
    // A story scene shown, `clicks` clicks on it, then gone (faded out or followed by another).
    void PassScene(const char* name, int clicks, const TIntPoint& at) {
        ASSERT_TRUE(game.RunUntil([&] { return Showing(name); }, 100, 69)) << name;
        for (int i = 0; i < clicks; ++i) {
            game.Click(at);
            game.Frame();
        }
        ASSERT_TRUE(game.RunUntil([&] { return Games().fade == 0.0f || Games().GetCurrentName() != name; }, 100, 69))
            << name;
    }
    // The mini-game of that name started by a click on `object`, shown over the room.
    void StartMiniGame(const TIntPoint& object, const char* task, const char* name) {
        ASSERT_EQ(TaskState(task), kTaskActive) << task;
        game.Click(object);
        ASSERT_TRUE(game.RunUntil([&] { return Showing(name); }, 100, 12)) << name;
        EXPECT_EQ(TaskState(task), kTaskDone) << task;
    }
    // The current game has ended and faded out; the HUD has its modes back.
    void WaitForTheMiniGameToEnd() {
        ASSERT_TRUE(game.RunUntil([&] { return Games().fade == 0.0f; }, 100, 60));
        EXPECT_FALSE(game.Hud().locked);
    }
    // The dialog on the screen clicked through, each block once it is fully shown.
    void ClickThroughTheDialog(const TIntPoint& at) {
        const TQEDialogPlayer& dialog = gGameContext.dialogPlayer;
        ASSERT_TRUE(game.RunUntil([&] { return dialog.active; }, 100, 14));
        for (int guard = 0; dialog.active && guard < 20; ++guard) {
            const int block = dialog.currentBlock;
            ASSERT_TRUE(game.RunUntil([&] { return !dialog.active || dialog.fade == 1.0f; }, 100, 24));
            if (!dialog.active) break;
            game.Click(at);
            ASSERT_TRUE(game.RunUntil([&] { return !dialog.active || dialog.currentBlock != block; }, 100, 24));
        }
        EXPECT_FALSE(dialog.active);
    }
    void Dial(const std::string& number) {
        for (char c : number) {
            game.Click(PhoneKey(c));
            game.Frame();
        }
        game.Click(kPhoneCall);
    }
    // The pause menu on Escape, and its Quit answered "Yes": the program ends.
    void QuitThroughThePauseMenu() {
        game.PressKey(kKeyEscape);
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("PauseWindow"); }, 100, 37));
        ASSERT_TRUE(game.ClickWindow("pausequit"));
        ASSERT_TRUE(game.RunUntil([&] { return game.Shown("YesNoQuitGame"); }, 100, 37));
        ASSERT_TRUE(game.ClickWindow("YesNoQuitGameyes"));
        EXPECT_TRUE(game.Manager()->IsQuitRequested());
        EXPECT_FALSE(game.Frame()) << "the quit event ends the loop";
        game.Stop();
    }

    // ------------------------------------------------------------ the mini-games' pieces
    TIntPoint At(const SPuzzlePart& p) const {
        return TIntPoint(static_cast<int>(p.position.x), static_cast<int>(p.position.y));
    }
    // The pieces turned upright by right clicks, then each place given its piece by two clicks.
    void SolvePuzzle() {
        TKAZ_MiniGamePuzzle* puzzle = MiniGame<TKAZ_MiniGamePuzzle>("Puzzle");
        ASSERT_TRUE(puzzle && puzzle->active);
        auto settle = [&] {
            return game.RunUntil([&] {
                for (const SPuzzlePart& p : puzzle->parts)
                    if (p.IsMoving()) return false;
                return true;
            }, 100, 37);
        };
        for (SPuzzlePart& p : puzzle->parts)
            for (int turns = 0; p.quarterTurns != 0 && turns < 4; ++turns) game.RightClick(At(p));
        for (size_t place = 0; place < puzzle->parts.size(); ++place) {
            const TIntPoint home(puzzle->parts[place].homeX, puzzle->parts[place].homeY);
            if (At(puzzle->parts[place]) == home) continue;
            game.Click(At(puzzle->parts[place]));
            ASSERT_EQ(puzzle->selectedPart, static_cast<int>(place));
            game.Click(home);
            ASSERT_TRUE(settle());
        }
        ASSERT_TRUE(game.RunUntil([&] { return puzzle->IsClosing(); }, 100, 10)) << "the picture is whole";
    }
    // A point where the dressing game's item is hit and no item drawn above it is.
    TIntPoint GrabPoint(int index) {
        std::vector<SDisguiseItem>& items = MiniGame<TKAZ_MiniGameDisguise>("Disguise")->items;
        auto hits = [&](size_t i, const TIntPoint& p) {
            const SDisguiseItem& item = items[i];
            TDrawSpec spec(TVec2(static_cast<float>(item.panelX), static_cast<float>(item.panelY)));
            spec.transform.ApplyRotation(item.rotation);
            return item.inPanel && item.panelSprite->TestHit(p, spec, 1, -1);
        };
        const SDisguiseItem& item = items[static_cast<size_t>(index)];
        const int r = std::max(item.PanelTexture()->GetWidth(), item.PanelTexture()->GetHeight());
        for (int y = item.panelY - r; y <= item.panelY + r; ++y)
            for (int x = item.panelX - r; x <= item.panelX + r; ++x) {
                const TIntPoint p(x, y);
                if (!hits(static_cast<size_t>(index), p)) continue;
                bool covered = false;
                for (size_t j = static_cast<size_t>(index) + 1; j < items.size() && !covered; ++j) covered = hits(j, p);
                if (!covered) return p;
            }
        ADD_FAILURE() << "item " << index << " cannot be picked up";
        return TIntPoint(item.panelX, item.panelY);
    }
    // Each of the dressing game's items that has a place dragged onto it, the one that must come
    // first (the hat, before the spectacles) first.
    void DressEveryPlace() {
        TKAZ_MiniGameDisguise* dress = MiniGame<TKAZ_MiniGameDisguise>("Disguise");
        ASSERT_TRUE(dress && dress->active);
        for (const char* key : {"hat", "glasses", "coat", "earring", "earring"}) {
            int index = -1;
            for (size_t i = 0; i < dress->items.size() && index < 0; ++i)
                if (dress->items[i].key == key && dress->items[i].inPanel) index = static_cast<int>(i);
            ASSERT_GE(index, 0) << key;
            const SDisguiseItem& item = dress->items[static_cast<size_t>(index)];
            game.Drag(GrabPoint(index), TIntPoint(item.targetX, item.targetY));
            EXPECT_FALSE(dress->items[static_cast<size_t>(index)].inPanel) << key;
        }
        EXPECT_TRUE(dress->won);
    }

    // ------------------------------------------------------------ the story's parts
    void FrontEnd();
    void LevelOne();
    void LevelTwo();
    void LevelThree();
    void LevelFourToTheQuit();
    void ContinueInLevelFour();
    void LevelFive();
    void LevelSix();

    StoryGame game;
};

// ---------------------------------------------------------------- the menus
void StoryPlayThrough::FrontEnd() {
    ASSERT_NO_FATAL_FAILURE(StartToTheMenu());
    EXPECT_EQ(gProfileManager.GetProfileCount(), 0) << "a fresh machine";

    // A player made on the player-choice screen by typing a name.
    ASSERT_NO_FATAL_FAILURE(OpenScreen("menuplayers", "chooseplayer"));
    ASSERT_TRUE(game.ClickWindow("nameedit"));
    game.Type(kPlayer);
    ASSERT_TRUE(game.ClickWindow("okbutton"));
    EXPECT_EQ(gProfileManager.GetProfileCount(), 1);
    EXPECT_EQ(gProfileManager.Current().GetName(), kPlayer);
    ASSERT_NO_FATAL_FAILURE(BackToTheMenu("playersdone"));
    EXPECT_EQ(WelcomeName(), kPlayer) << "the menu greets the new player";
    EXPECT_EQ(StoredProfile(kPlayer).GetLevelName(), "level1");
    EXPECT_EQ(StoredSettings().profileName, kPlayer);

    // The options: the effects' volume at the slider's middle, the music's at its quarter, and
    // the sound muted; "Back" stores them.
    ASSERT_NO_FATAL_FAILURE(OpenScreen("menuoptions", "options"));
    struct Setting {
        const char* slider;
        int quarters;  // where the click lands on it
    };
    for (const Setting& setting : {Setting{"sfxlevelslider", 2}, Setting{"musiclevelslider", 1}}) {
        TWindow* w = game.Find(setting.slider);
        ASSERT_NE(w, nullptr) << setting.slider;
        const TIntPoint origin = w->GetScreenOrigin();
        game.Click(TIntPoint(origin.x + w->GetWidth() * setting.quarters / 4, origin.y + w->GetHeight() / 2));
        game.Frame();
    }
    ASSERT_TRUE(game.ClickWindow("mutebox"));
    game.Frame();
    ASSERT_NO_FATAL_FAILURE(BackToTheMenu("optionsback"));
    const SSettingsFields stored = StoredSettings();
    EXPECT_EQ(stored.sfxVolume, 50);
    EXPECT_EQ(stored.musicVolume, 25);
    EXPECT_TRUE(stored.mute);
    EXPECT_EQ(stored.profileName, kPlayer);

    // The credits, opened and closed.
    ASSERT_NO_FATAL_FAILURE(OpenScreen("menucredits", "credits"));
    game.Frames(20, 100);  // they scroll a while
    ASSERT_NO_FATAL_FAILURE(BackToTheMenu("creditsclose"));
}

// ---------------------------------------------------------------- level one
// The introduction, the tutorial's notes, the hall, the garden and the desk, the telephone's
// phone game and the strongbox's lock.
void StoryPlayThrough::LevelOne() {
    ASSERT_NO_FATAL_FAILURE(Play("level1", "hall"));
    ASSERT_NO_FATAL_FAILURE(PassScene("Intro", 3, kHallEmpty));
    EXPECT_EQ(Stat("NumofClicks"), 0) << "the introduction's clicks are not the hall's";
    EXPECT_TRUE(RowsAre({"find_key", "find_coins", "find_parts", "bag_gate", "go_garden", "open_desk", "take_letter",
                         "shoot_statue", "light_lamp", "catch_bug"}));
    EXPECT_EQ(BagItems(), Names());

    // The new player wants the tips: each note waits for its step.
    ASSERT_TRUE(game.RunUntil([&] { return NoteShown("level1_question.cfg"); }, 100, 14));
    game.Click(kTutorialYes);
    ASSERT_TRUE(game.RunUntil([&] { return NoteShown("level1_click.cfg"); }, 100, 14));
    game.Click(kHallKey);
    ASSERT_TRUE(game.RunUntil([&] { return !Note().shown; }, 100, 14));
    ASSERT_TRUE(game.RunUntil([&] { return NoteShown("level1_tasks.cfg"); }, 100, 14));
    ASSERT_TRUE(game.RunUntil([&] { return !Note().shown; }, 100, 70)) << "it goes by itself";
    game.Click(kHallCoin);
    ASSERT_TRUE(game.RunUntil([&] { return NoteShown("level1_case.cfg"); }, 100, 14));
    game.Click(kBagIcon);
    EXPECT_TRUE(game.Hud().bagOpen);
    ASSERT_TRUE(game.RunUntil([&] { return !Note().shown; }, 100, 14));
    game.Click(kBagIcon);
    EXPECT_FALSE(game.Hud().bagOpen);
    EXPECT_EQ(TaskState("find_key"), kTaskDone);

    // The hall's cog, then the garden: the lamp, the crate, the sparkle and the spring.
    game.Click(kHallCog);
    game.Frames(3);
    EXPECT_EQ(TaskState("arm_crate"), kTaskDone);
    game.Click(kHallDoor);
    ASSERT_TRUE(game.RunUntil([&] { return SettledIn("garden"); }));
    game.Click(kGardenSwitch);
    ASSERT_TRUE(game.RunUntil([&] { return TaskState("lamp_lit") == kTaskDone; }));
    ASSERT_TRUE(game.RunUntil([&] { return game.Rooms().GetCurrentRoom()->darkness == TQEGameRoom::kDarkLit; }));
    game.Click(kGardenCrate);
    game.Click(kGardenSparkle);
    game.Click(kGardenSpring);
    ASSERT_TRUE(game.RunUntil([&] { return TaskState("find_sparkle") == kTaskDone; }));
    EXPECT_EQ(TaskState("open_crate"), kTaskDone);
    game.Click(kGardenDoor);
    ASSERT_TRUE(game.RunUntil([&] { return SettledIn("hall"); }));

    // The beetle, and the desk's close-up with its note about the way out.
    game.Click(kHallBeetle);
    game.Click(kHallDeskSpot);
    ASSERT_TRUE(game.RunUntil([&] { return SettledIn("desk"); }));
    ASSERT_TRUE(game.RunUntil([&] { return NoteShown("level1_leave.cfg"); }, 100, 14));
    game.Click(kDeskCoin);
    game.Click(kDeskClockHand);
    game.Click(kDeskOutside);
    ASSERT_TRUE(game.RunUntil([&] { return SettledIn("hall"); }));
    EXPECT_FALSE(Note().shown);
    game.Frames(3);
    EXPECT_EQ(TaskState("find_coins"), kTaskDone);
    EXPECT_EQ(TaskState("find_parts"), kTaskDone);
    EXPECT_EQ(TaskState("catch_bug"), kTaskDone);
    EXPECT_EQ(Stat("CorrectClicks"), 10) << "every find in the scene was judged correct";

    // The telephone: the HUD's keypad calls the clockmaker's shop.
    game.Click(kHallTelephone);
    ASSERT_TRUE(game.RunUntil([&] { return game.Hud().currentState == kHudPhone && Showing("Phone"); }, 100, 12));
    Dial("24187");
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    ASSERT_TRUE(game.RunUntil([&] { return game.Hud().currentState == kHudTaskList; }, 100, 10));
    EXPECT_FALSE(gGameContext.dialogPlayer.active) << "the right number";

    // The strongbox's lock, dialled to the note's digits; its opening ends the level.
    EXPECT_TRUE(RowsAre({"take_letter", "shoot_statue", "open_strongbox"}));
    ASSERT_NO_FATAL_FAILURE(StartMiniGame(kHallStrongbox, "open_strongbox", "Lock"));
    const TIntPoint dial[] = {LockUp(0), LockUp(0), LockDown(1), LockDown(3), LockDown(3), LockDown(3)};
    for (const TIntPoint& p : dial) {
        game.Click(p);
        game.Frame();
    }
    game.Click(kLockKnob);
    ASSERT_TRUE(MiniGame<TKAZ_MiniGameLock>("Lock")->IsOpened());
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    ASSERT_NO_FATAL_FAILURE(OnToTheNextLevel("level2", "street"));
}

// ---------------------------------------------------------------- level two
// The taxi ride, the three-hours caption and the clockmaker's dialog; the bag's oil can and
// spring used on the clocks, the camera's two photos, and the door out.
void StoryPlayThrough::LevelTwo() {
    ASSERT_NO_FATAL_FAILURE(PassScene("Taxi", 3, kStreetEmpty));
    ASSERT_NO_FATAL_FAILURE(PassScene("ThreeHours", 0, kStreetEmpty));
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialog(kStreetEmpty));
    EXPECT_EQ(Stat("NumofClicks"), 0);
    EXPECT_TRUE(RowsAre({"find_key", "find_gear", "take_oilcan", "take_spring"}));

    game.Click(kStreetOilcan);
    ASSERT_TRUE(BagOpensWith({"oilcan"}));
    game.Click(kBagSlot0);
    ASSERT_TRUE(game.Bag().GetSelectedItem());
    game.Click(kStreetClock);
    game.Frame();
    EXPECT_EQ(TaskState("oil_clock"), kTaskDone);
    EXPECT_EQ(BagItems(), Names());

    game.Click(kStreetGear);
    game.Click(kStreetShopWindow);
    ASSERT_TRUE(game.RunUntil([&] { return SettledIn("clock_shop"); }));
    game.Click(kShopKey);
    game.Click(kShopSpring);
    ASSERT_TRUE(BagOpensWith({"spring"}));
    game.Click(kBagSlot0);
    ASSERT_TRUE(game.Bag().GetSelectedItem());
    game.Click(kShopClock);
    game.Frame();
    EXPECT_EQ(TaskState("fix_shop_clock"), kTaskDone);

    // The clockmaker asks for two photos; the HUD's camera takes them.
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialog(kShopDesk));
    ASSERT_EQ(game.Hud().currentState, kHudCamera);
    game.Click(kShopWatch);
    game.Click(kShopHourglass);
    ASSERT_TRUE(game.RunUntil([&] { return TaskState("photo_clocks") == kTaskDone; }, 100, 10));
    ASSERT_TRUE(game.RunUntil([&] { return game.Hud().currentState == kHudTaskList; }, 100, 60));

    game.Click(kShopOutside);
    ASSERT_TRUE(game.RunUntil([&] { return SettledIn("street"); }));
    ASSERT_TRUE(game.RunUntil([&] { return Visible("exit_door"); }, 100, 10));
    EXPECT_EQ(Stat("IncorrectClicks"), 0);
    game.Click(kStreetDoor);
    ASSERT_NO_FATAL_FAILURE(OnToTheNextLevel("level3", "workshop"));
}

// ---------------------------------------------------------------- level three
// The torn clock face and the torn letter mended on the bench; the mended letter shows on the
// HUD's panel for a while; the door out.
void StoryPlayThrough::LevelThree() {
    ASSERT_TRUE(game.RunUntil([&] { return !Visible("exit_door"); }, 100, 10));
    EXPECT_TRUE(RowsAre({"mend_clock_face", "read_letter"}));
    ASSERT_NO_FATAL_FAILURE(StartMiniGame(kClockScraps, "mend_clock_face", "Puzzle"));
    ASSERT_NO_FATAL_FAILURE(SolvePuzzle());
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    EXPECT_FALSE(Visible("clock_scraps")) << "taken off the bench";
    EXPECT_TRUE(RowsAre({"read_letter"}));

    ASSERT_NO_FATAL_FAILURE(StartMiniGame(kLetterScraps, "read_letter", "Puzzle"));
    ASSERT_NO_FATAL_FAILURE(SolvePuzzle());
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    ASSERT_TRUE(game.RunUntil([&] { return game.Hud().overlayShown; }, 100, 10)) << "the mended letter";
    ASSERT_TRUE(game.RunUntil([&] { return !game.Hud().overlayShown; }, 100, 60));
    ASSERT_TRUE(game.RunUntil([&] { return Visible("exit_door"); }, 100, 10));
    EXPECT_TRUE(RowsAre({"leave_workshop"}));
    EXPECT_EQ(BagItems(), Names());
    game.Click(kWorkshopDoor);
    ASSERT_NO_FATAL_FAILURE(OnToTheNextLevel("level4", "exchange"));
}

// ---------------------------------------------------------------- level four
// The left switchboard's lights put out and the wiretap between the boards found; then the
// player quits through the pause menu.
void StoryPlayThrough::LevelFourToTheQuit() {
    ASSERT_TRUE(game.RunUntil([&] { return !Visible("exit_door") && !Visible("bug_mark"); }, 100, 10));
    EXPECT_TRUE(RowsAre({"lights_out", "find_wiretap"}));
    ASSERT_NO_FATAL_FAILURE(StartMiniGame(kLeftBoard, "lights_out", "Switch"));
    EXPECT_FALSE(MiniGame<TKAZ_MiniGameSwitch>("Switch")->variantB);
    for (int b : {0, 3}) {
        game.Click(kSwitchButton[b]);
        game.Frame();
    }
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    game.Click(kWiretap);
    ASSERT_TRUE(game.RunUntil([&] { return Visible("bug_mark"); }, 100, 10)) << "its mark in the corner";
    EXPECT_FALSE(Visible("wiretap"));
    EXPECT_TRUE(RowsAre({"lights_on"}));

    ASSERT_NO_FATAL_FAILURE(QuitThroughThePauseMenu());
    const SPlayerProfile saved = StoredProfile(kPlayer);
    EXPECT_EQ(saved.GetLevelName(), "level4");
    EXPECT_GT(saved.stateLength, 0u) << "the running level in the player's profile";
    EXPECT_EQ(StoredSettings().profileName, kPlayer);
}

// The program started again on the same user folder: the menu greets the player, and "Play"
// goes on in the exchange with the left board won and the wiretap found; the right board, lit
// after its dialog, and the door out.
void StoryPlayThrough::ContinueInLevelFour() {
    ASSERT_NO_FATAL_FAILURE(StartToTheMenu());
    EXPECT_EQ(WelcomeName(), kPlayer);
    const SSettingsFields settings = StoredSettings();
    EXPECT_EQ(settings.sfxVolume, 50) << "the options kept";
    EXPECT_TRUE(settings.mute);
    ASSERT_NO_FATAL_FAILURE(Play("level4", "exchange"));
    EXPECT_EQ(TaskState("lights_out"), kTaskDone);
    EXPECT_EQ(TaskState("find_wiretap"), kTaskDone);
    EXPECT_EQ(TaskState("lights_on"), kTaskActive);
    EXPECT_FALSE(Visible("wiretap")) << "taken";
    EXPECT_TRUE(Visible("bug_mark"));
    EXPECT_FALSE(Visible("exit_door"));
    EXPECT_TRUE(RowsAre({"lights_on"}));
    EXPECT_EQ(BagItems(), Names());
    EXPECT_EQ(Games().fade, 0.0f) << "no scene or game on the screen";

    ASSERT_NO_FATAL_FAILURE(StartMiniGame(kRightBoard, "lights_on", "Switch"));
    TKAZ_MiniGameSwitch* board = MiniGame<TKAZ_MiniGameSwitch>("Switch");
    EXPECT_TRUE(board->variantB);
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialog(kExchangeWall));
    for (int b : {0, 1, 2, 3, 4}) {
        game.Click(kSwitchButton[b]);
        game.Frame();
    }
    EXPECT_TRUE(board->ShowsGoal());
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    ASSERT_TRUE(game.RunUntil([&] { return Visible("exit_door"); }, 100, 10));
    EXPECT_TRUE(RowsAre({"leave"}));
    game.Click(kExchangeDoor);
    ASSERT_NO_FATAL_FAILURE(OnToTheNextLevel("level5", "dressing_room"));
}

// ---------------------------------------------------------------- level five
// A glove; the wardrobe's dressing level dressed by drags; the case's gadget level left to the
// skip button once it has charged for 90 s; the other glove and the door out.
void StoryPlayThrough::LevelFive() {
    EXPECT_TRUE(RowsAre({"open_wardrobe", "find_gloves"}));
    game.Click(kGloves[0]);
    ASSERT_NO_FATAL_FAILURE(StartMiniGame(kWardrobe, "open_wardrobe", "Disguise"));
    ASSERT_NO_FATAL_FAILURE(DressEveryPlace());
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    ASSERT_TRUE(game.RunUntil([&] { return TaskState("pack_case") == kTaskActive; }, 100, 10));

    ASSERT_NO_FATAL_FAILURE(StartMiniGame(kCase, "pack_case", "Disguise"));
    TKAZ_MiniGameDisguise* gadgets = MiniGame<TKAZ_MiniGameDisguise>("Disguise");
    EXPECT_FALSE(gadgets->disguiseMode);
    const uint32_t started = game.Clock().Now();
    game.Click(kDisguiseSkip);
    EXPECT_FALSE(gadgets->won) << "the skip button is still charging";
    ASSERT_TRUE(game.RunUntil([&] { return gadgets->skipButton.button.enabled; }, 100, 1000));
    EXPECT_GE(game.Clock().Now() - started, 89000u);
    game.Click(kDisguiseSkip);
    EXPECT_TRUE(gadgets->won);
    ASSERT_NO_FATAL_FAILURE(WaitForTheMiniGameToEnd());
    EXPECT_TRUE(RowsAre({"find_gloves"})) << "a glove is still to find";
    game.Click(kGloves[1]);
    ASSERT_TRUE(game.RunUntil([&] { return TaskState("leave") == kTaskActive; }, 100, 10));
    EXPECT_EQ(Stat("CorrectClicks"), 4) << "the wardrobe, the case and both gloves";
    game.Click(kDressingDoor);
    ASSERT_NO_FATAL_FAILURE(OnToTheNextLevel("level6", "joysoffice"));
}

// ---------------------------------------------------------------- level six
// The case file in Joy's office: the closing picture for its 50 s, the finale's stamp, and the
// finale's way back to the menu. The story is over: the profile starts afresh at level one.
void StoryPlayThrough::LevelSix() {
    EXPECT_TRUE(RowsAre({"find_case_file"}));
    game.Click(kCaseFile);
    ASSERT_TRUE(game.RunUntil([&] { return Showing("FinalDemo"); }, 100, 24));
    ASSERT_TRUE(game.RunUntil([&] { return Games().GetCurrentName() == "Final"; }, 100, 520));
    ASSERT_TRUE(game.RunUntil([&] { return Showing("Final"); }, 100, 14));
    TKAZ_MiniGameFinal* final = MiniGame<TKAZ_MiniGameFinal>("Final");
    for (int i = 0; i < 3; ++i) {
        game.Click(kOfficeWall);
        game.Frame();
    }
    ASSERT_TRUE(game.RunUntil([&] { return final->stamp == 1.0f; }, 100, 14));
    ASSERT_TRUE(game.RunUntil([&] { return !final->stampSprite->IsPlaying(); }, 100, 40)) << "the stamp comes down";
    EXPECT_TRUE(final->caseClosedShown);
    game.Click(kOfficeWall);
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown("mainmenu"); }, 100, 40)) << game.TopScreen();
    EXPECT_EQ(GameWindow(), nullptr);
    EXPECT_EQ(game.Find("loading"), nullptr);
    EXPECT_EQ(gGameContext.loadStep, 0) << "the level has ended";
    const SPlayerProfile saved = StoredProfile(kPlayer);
    EXPECT_EQ(saved.GetLevelName(), "level1");
    EXPECT_EQ(saved.stateLength, 0u) << "no saved game left";
    EXPECT_EQ(WelcomeName(), kPlayer);
}

TEST_F(StoryPlayThrough, FromTheFirstScreenToTheFinaleWithAQuitAndAContinueHalfWay) {
    ASSERT_NO_FATAL_FAILURE(FrontEnd());
    ASSERT_NO_FATAL_FAILURE(LevelOne());
    ASSERT_NO_FATAL_FAILURE(LevelTwo());
    ASSERT_NO_FATAL_FAILURE(LevelThree());
    ASSERT_NO_FATAL_FAILURE(LevelFourToTheQuit());
    ASSERT_NO_FATAL_FAILURE(ContinueInLevelFour());
    ASSERT_NO_FATAL_FAILURE(LevelFive());
    ASSERT_NO_FATAL_FAILURE(LevelSix());

    for (const std::string& line : game.ErrorLines()) ADD_FAILURE() << "the log reports a failure: " << line;
}

// The play-through's log check is live: a failure the game logs while it runs is among the
// run's error lines, and the notices are not. Each notice is a whole line: a caption missing
// beside the one left out on purpose is an error.
TEST(StoryLog, FailuresTheGameLogsAreErrorsAndItsNoticesAreNot) {
    StoryGame game;
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.ErrorLines(), Names()) << "a clean start";
    ASSERT_FALSE(game.Manager()->WindowScript()->DoLuaString("CallNoSuchFunction()"));
    const Names errors = game.ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CallNoSuchFunction"), std::string::npos) << errors[0];

    struct Case {
        const char* line;
        bool error;
    };
    const Case cases[] = {
        {"sound: silent mode, no audio device opened", false},
        {"Found ratio 1280x768", false},
        {"texts: missing label \"level1_go_hall\"", false},
        {"texts: missing label \"level1_go_hall_back\"", true},
        {"texts: missing label \"level3_mend_clock_face\"", true},
        {"sound: no audio device (none); the game runs without sound", true},
        {"Rooms: cannot open \"levels/level3/level.cfg\"", true},
        {"Mini-games: no game named \"Puzle\"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(storytest::IsErrorLine(c.line), c.error) << c.line;
}

}  // namespace
