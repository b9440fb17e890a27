// The phone-number game with the real HUD phone on the shipped data: its parameter, the HUD
// held on the phone, right and wrong numbers judged once the ring is over and no dialog shows,
// calls that do not count, the picture over the scene, and the game in the registry under its
// name.

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include "frame/GameMain.h"
#include "hud/GameInterface.h"
#include "hud/PhoneState.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MiniGamePhone.h"
#include "platform/audio/TSoundManager.h"
#include "play/GameContext.h"
#include "tests/minigames/MiniGameTestSupport.h"
#include "tests/support/ParamNames.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSupport.h"

namespace {

// The dialog a wrong number brings up; PhoneDialogPlays compares the player's file name with this
// text exactly.
const char kPhoneDialog[] = "assets/levels/dialogs/dialog_phone.cfg";
const char kNote[] = "assets/locations/level1/phone_note";
const TIntPoint kCallKey(876, 313);
// Gives a press point for a keypad character. The digits 1 to 9 fill three columns 59 pixels apart
// and rows 42 apart: '5' has k = 4, so column 1 and row 1, which is (919, 192). The bottom row is
// listed by hand because '*', '0' and '#' do not follow '9' in the character set. Other characters
// must not be passed, as the formula would place them on some unrelated point.
TIntPoint Key(char c) {
    if (c == '*') return TIntPoint(860, 276);
    if (c == '0') return TIntPoint(919, 276);
    if (c == '#') return TIntPoint(978, 276);
    const int k = c - '1';
    return TIntPoint(832 + 59 * (k % 3) + 28, 130 + 42 * (k / 3) + 20);
}

// Drives the game through the HUD, as a player does: Call presses keys on the HUD's phone, which
// puts the number into hud.dialledNumber, and Frames lets time pass until the game reads and
// judges it. The context, its registry and its dialog player are global, so SetUp and TearDown
// both clear them to keep one test's state out of the next.
class PhoneGame : public minigametest::MiniGameFixture {
protected:
    TQEMiniGameBase& Played() override { return game; }

    void SetUp() override {
        StartWorld(testsupport::SourceDataDir());
        gGameContext.ResetLevel();
        hud.Load(0);
        hud.Load(1);
        // The registry must hold nothing but the fixture's own game, so that "Phone" in StartShown
        // can only find the object the tests inspect.
        gGameContext.miniGames.games.clear();
        gGameContext.miniGames.RegisterMiniGame("Phone", gameRef);
    }
    void TearDown() override {
        gGameContext.dialogPlayer.Clear();
        gGameContext.ResetLevel();
        // The global registry lets go of the game here; gameRef still holds it until the fixture
        // itself is destroyed.
        gGameContext.miniGames.games.clear();
        hud.Release();
        EndWorld();
    }

    TQEGameInterfaceStatePhone& Phone() { return *hud.GetPhoneState(); }
    // The player types the number on the keypad and calls it.
    void Call(const std::string& number) {
        // An empty number skips the loop, so the call key is then pressed with nothing typed.
        for (char c : number) hud.OnMouseDown(Key(c));
        hud.OnMouseDown(kCallKey);
    }
    // Frames of the HUD and then the registry, as the game window runs them; engine time
    // passes with them, so the ring ends after its length.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so that a sound whose length has passed is released before
            // the HUD looks at it in the same frame. With the default step this is 100 ms per
            // frame.
            time.Advance(static_cast<uint32_t>(dt * 1000.0f));
            TSoundManager::Instance()->ReleaseFinished();
            hud.Update(dt);
            // The HUD has already had its update, so a call it finishes is seen by the game in the
            // same frame. A registry that has faded out is left alone.
            if (gGameContext.miniGames.fade > 0.0f) gGameContext.miniGames.Update(dt);
        }
    }
    // Long enough for a 1.6 s ring to end.
    void RingOut() { Frames(20); }
    // The game starts as its task starts it, with the HUD showing the phone.
    void StartShown(const std::string& parameter) {
        // Goes through the registry, unlike the tests that call game.Start directly, so the fade
        // is running and Frames updates the game.
        gGameContext.miniGames.Start("Phone=" + parameter, false);
        Frames(5);
        // A fatal failure here only leaves this function, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(hud.currentState, kHudPhone);
    }
    bool PhoneDialogPlays() const {
        // Both halves are needed: another dialog must not pass for the phone's.
        return gGameContext.dialogPlayer.active && gGameContext.dialogPlayer.GetFileName() == kPhoneDialog;
    }

    boost::shared_ptr<TKAZ_MiniGamePhone> gameRef = boost::make_shared<TKAZ_MiniGamePhone>();
    // Bound to the object gameRef owns, so it has to be declared after gameRef.
    TKAZ_MiniGamePhone& game = *gameRef;
};

// ---------------------------------------------------------------- the parameter

struct SParameterCase {
    // Also supplies the name of the case in the test's output, through NamedBy.
    const char* what;
    const char* parameter;
    std::vector<std::string> numbers;
    bool picture;
};

class PhoneGameParameter : public PhoneGame, public ::testing::WithParamInterface<SParameterCase> {};

TEST_P(PhoneGameParameter, NumbersBeforeTheCommaAndThePictureAfterIt) {
    const SParameterCase& c = GetParam();
    game.Start(c.parameter);
    std::vector<std::string> numbers;
    for (const TSharedString& n : game.acceptedNumbers) numbers.push_back(n.Str());
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(static_cast<bool>(game.image), c.picture);
    // The game starts whatever the parameter holds, even with no number that could win it.
    EXPECT_TRUE(game.active);
}

// The text is cut at commas and empty pieces are dropped before the first is read as numbers and
// the second as the picture. In "-555--*0#-,,assets/..." the picture is therefore still the second
// piece, and the first, cut at '-', gives "555" and "*0#". In ",x-y" the first piece left is
// "x-y", so it becomes two numbers.
INSTANTIATE_TEST_SUITE_P(
    Texts, PhoneGameParameter,
    ::testing::Values(
        SParameterCase{"two numbers and a picture", "555-1234,assets/locations/level1/phone_note", {"555", "1234"}, true},
        SParameterCase{"one number without a picture", "911", {"911"}, false},
        SParameterCase{"empty pieces dropped", "-555--*0#-,,assets/locations/level1/phone_note", {"555", "*0#"}, true},
        SParameterCase{"further pieces ignored", "1,assets/locations/level1/phone_note,x,y", {"1"}, true},
        SParameterCase{"a missing picture", "12,assets/nothing_here", {"12"}, false},
        SParameterCase{"no numbers: the picture's name is read as them", ",x-y", {"x", "y"}, false},
        SParameterCase{"empty", "", {}, false}),
    testsupport::NamedBy<&SParameterCase::what>());

// ---------------------------------------------------------------- judging

TEST_F(PhoneGame, StartHoldsTheHudOnItsPhoneAndForgetsAnEarlierCall) {
    hud.dialledNumber = "555";
    game.Start("555,x");
    EXPECT_EQ(hud.dialledNumber, "") << "a call before the game does not count";
    EXPECT_TRUE(hud.locked);
    EXPECT_EQ(hud.requestedState, kHudPhone);
    // Asks for another state to show that the lock, and not just the earlier request, keeps the
    // phone up.
    hud.SetState(kHudTaskList);
    Frames(5);
    EXPECT_EQ(hud.currentState, kHudPhone) << "locked there";
    EXPECT_TRUE(game.active);
    EXPECT_FALSE(game.OnMouseDown(Key('5'))) << "presses go on to the keypad";
    EXPECT_FALSE(game.Hint());
}

struct SCallCase {
    const char* what;
    const char* accepted;
    const char* dialled;
    bool wins;
};

class PhoneGameCalls : public PhoneGame, public ::testing::WithParamInterface<SCallCase> {};

TEST_P(PhoneGameCalls, ARightNumberEndsTheGameAndAWrongOnePlaysThePhoneDialog) {
    const SCallCase& c = GetParam();
    // An empty parameter gives neither numbers nor a picture.
    const std::string parameter = *c.accepted ? std::string(c.accepted) + "," + kNote : std::string();
    ASSERT_NO_FATAL_FAILURE(StartShown(parameter));
    Call(c.dialled);
    // The number is there as soon as the call is made; only the judging waits for the ring.
    EXPECT_EQ(hud.dialledNumber, c.dialled);
    // 0.3 s into a ring of 1.6 s.
    Frames(3);
    EXPECT_TRUE(game.active) << "not while it rings";
    RingOut();
    if (c.wins) {
        EXPECT_FALSE(game.active);
        EXPECT_FALSE(hud.locked);
        EXPECT_EQ(hud.requestedState, kHudTaskList) << "back to the task list";
        EXPECT_FALSE(gGameContext.dialogPlayer.active) << "neither the game nor the phone plays a dialog";
    } else {
        EXPECT_TRUE(game.active);
        EXPECT_TRUE(hud.locked);
        EXPECT_TRUE(PhoneDialogPlays());
        // The game empties the number once it has judged it, so later frames find nothing to
        // judge.
        EXPECT_EQ(hud.dialledNumber, "") << "judged once";
    }
}

// Numbers are compared as whole texts, not as values or beginnings: "123" does not match "0123",
// and "2418" does not match "24187".
INSTANTIATE_TEST_SUITE_P(
    Numbers, PhoneGameCalls,
    ::testing::Values(SCallCase{"the first accepted number", "555-1234", "555", true},
                      SCallCase{"the last accepted number", "555-1234", "1234", true},
                      SCallCase{"the numbers run together", "555-1234", "5551234", false},
                      SCallCase{"a leading zero counts", "0123", "123", false},
                      SCallCase{"star and hash as typed", "*12#", "*12#", true},
                      SCallCase{"a prefix of the number", "24187", "2418", false},
                      SCallCase{"an empty parameter", "", "1", false}),
    testsupport::NamedBy<&SCallCase::what>());

// A wrong number, its dialog clicked away, then the right one: the call made during the dialog
// waits for its end.
TEST_F(PhoneGame, AFinishedCallWaitsForTheDialogToEnd) {
    ASSERT_NO_FATAL_FAILURE(StartShown("24187-3306,assets/locations/level1/phone_note"));
    Call("11");
    RingOut();
    ASSERT_TRUE(PhoneDialogPlays());
    // An accepted number, dialled while the dialog for "11" is still up.
    Call("3306");
    RingOut();
    EXPECT_TRUE(game.active) << "the dialog still shows";
    // The number stays stored although its ring is over, which is what lets it be judged later.
    EXPECT_EQ(hud.dialledNumber, "3306");
    gGameContext.dialogPlayer.Clear();
    // One frame is enough, since the ring ended long ago and only the dialog held the judging
    // back.
    Frames(1);
    EXPECT_FALSE(game.active);
}

TEST_F(PhoneGame, AnEmptyCallIsNeverJudged) {
    ASSERT_NO_FATAL_FAILURE(StartShown("1,x"));
    Call("");
    RingOut();
    EXPECT_TRUE(game.active);
    EXPECT_FALSE(gGameContext.dialogPlayer.active) << "no dialog from the game nor from the phone";
    EXPECT_EQ(Phone().GetNumber(), "");
}

TEST_F(PhoneGame, WithoutAHudNothingIsJudged) {
    game.Start("1,x");
    // Taken away only after Start, which holds the HUD on the phone. The number set next is an
    // accepted one, so a game still active shows that it was not judged.
    gGameContext.gameInterface = nullptr;
    hud.dialledNumber = "1";
    game.Update(0.1f);
    EXPECT_TRUE(game.active);
    EXPECT_FALSE(gGameContext.dialogPlayer.active);
}

// ---------------------------------------------------------------- picture and registry

TEST_F(PhoneGame, ThePictureLiesOverTheSceneFromTheTopLeftCornerWithTheGamesOpacity) {
    game.Start(std::string("1,") + kNote);
    ASSERT_TRUE(game.image);
    // The picture covers x from 0 to 815, which is why the pixels at 815 and 816 are compared
    // below.
    EXPECT_EQ(game.image->GetWidth(), 816u);
    // The note's paper, clear of its lines and numbers, and the HUD's side left alone.
    const TTextureRef full = Render(1.0f);
    const uint32_t paper = testsupport::PixelAt(full, 600, 250);
    EXPECT_EQ(paper >> 24, 255u);
    EXPECT_NEAR(testsupport::Red(paper), 248, 2);
    EXPECT_EQ(testsupport::PixelAt(full, 900, 400) >> 24, 0u);
    // Its dimmed corners sit on the scene's.
    EXPECT_NEAR(static_cast<int>(testsupport::PixelAt(full, 0, 0) >> 24), 140, 2);
    EXPECT_NEAR(static_cast<int>(testsupport::PixelAt(full, 815, 767) >> 24), 140, 2);
    EXPECT_EQ(testsupport::PixelAt(full, 816, 767) >> 24, 0u);
    EXPECT_NEAR(static_cast<int>(testsupport::PixelAt(Render(0.5f), 600, 250) >> 24), 128, 3);

    // Without a picture nothing is drawn.
    game.Start("1");
    // The second start has dropped the first picture, so even the alpha is zero where the paper
    // was.
    EXPECT_EQ(testsupport::PixelAt(Render(1.0f), 600, 250), 0u);
}

TEST_F(PhoneGame, StartUpRegistersItFirstAsASmallGameNamedPhone) {
    TQEMiniGameManager& registry = gGameContext.miniGames;
    // Removes the fixture's game, which would otherwise stand first under the same name.
    registry.games.clear();
    RegisterMiniGames(registry);
    ASSERT_GT(registry.GetGameCount(), 0);
    EXPECT_EQ(registry.GameAt(0)->name, "Phone");
    // This is the registry's own object, not the fixture's game, so the checks below go through
    // this pointer.
    TKAZ_MiniGamePhone* phone = dynamic_cast<TKAZ_MiniGamePhone*>(registry.GameAt(0));
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(TQEMiniGameManager::IsSmallGame("Phone"));

    ASSERT_NO_FATAL_FAILURE(StartShown("42,x"));
    EXPECT_TRUE(phone->active);
    EXPECT_EQ(phone->acceptedNumbers, std::vector<TSharedString>({"42"}));
    Call("42");
    RingOut();
    EXPECT_FALSE(phone->active);
    EXPECT_EQ(registry.current, -1);
    // The ring ends about 1.6 s into the 2 s of RingOut, so the fade has begun but not finished.
    // The name outlives the current index until it has.
    EXPECT_EQ(registry.GetCurrentName(), "Phone") << "fading out";
    Frames(5);
    EXPECT_EQ(registry.fade, 0.0f);
}

}  // namespace
