// The mini-game registry: start texts, the fade in and out, the two draw layers and the input
// it passes on, driven with a game that records what reaches it.
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "platform/video/BlendModes.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "minigames/MiniGameManager.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TestSupport.h"

namespace {

// Stands in for a real game and notes each call. Its mouse handlers answer true on purpose, so
// that a false from the registry cannot have come from the game. Release only counts and leaves
// `active` alone; the game ends solely through endInUpdate.
class TRecordingGame : public TQEMiniGameBase {
public:
    void Start(const TSharedString& p) override {
        active = true;
        ++starts;
        parameter = p;
    }
    void Release() override { ++releases; }
    void Draw(float alpha) override { draws.push_back(alpha); }
    void Update(float) override {
        ++updates;
        // Ends the game from inside its own update, so the registry learns of it only by looking
        // at `active` once the call has returned.
        if (endInUpdate) active = false;
    }
    bool OnMouseDown(const TIntPoint&) override { input.push_back("down"); return true; }
    bool OnMouseMove(const TIntPoint&) override { input.push_back("move"); return true; }
    bool OnMouseUp(const TIntPoint&) override { input.push_back("up"); return true; }
    void OnMouseLeave() override { input.push_back("leave"); }
    bool OnMouseButton(const TIntPoint&, int code) override {
        input.push_back("button" + std::to_string(code));
        return true;
    }
    void OnGameWindowInit() override { ++inits; }
    bool Hint() override { return hintAnswer; }

    int starts = 0, releases = 0, updates = 0, inits = 0;
    TSharedString parameter;
    std::vector<float> draws;
    std::vector<std::string> input;
    bool endInUpdate = false;
    bool hintAnswer = true;
};
typedef boost::shared_ptr<TRecordingGame> TRecordingRef;

// A registry of games by name (duplicates allowed), each kept for inspection.
struct SRegistry {
    // Games are added to both lists in the same order, so an index into `all` is also the
    // registry's index, and `current` and `last` can be compared with it directly. Both lists
    // share the same objects.
    explicit SRegistry(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            TRecordingRef g = boost::make_shared<TRecordingGame>();
            all.push_back(g);
            manager.RegisterMiniGame(n, g);
        }
    }
    TRecordingGame& operator[](size_t i) { return *all[i]; }
    TQEMiniGameManager manager;
    std::vector<TRecordingRef> all;
};

// ------------------------------------------------------------------ start texts

struct SStartCase {
    const char* what;
    std::string text;
    // An index rather than a name, because two of the registered games are both called Lock and
    // only the position tells them apart.
    int started;            // index of the game started, -1 for none
    std::string parameter;  // what that game received
};

class MiniGameStartText : public ::testing::TestWithParam<SStartCase> {};

// Checks all four games, so that a start reaching a second game as well would be noticed. A failed
// start must leave no start text and no fade, and log exactly one line.
TEST_P(MiniGameStartText, StartsTheNamedGameWithItsParameter) {
    const SStartCase& c = GetParam();
    testsupport::LogCapture log;
    SRegistry r{"Phone", "Lock", "Lock", "Taxi"};
    r.manager.Start(c.text, false);
    for (size_t i = 0; i < r.all.size(); ++i)
        EXPECT_EQ(r[i].starts, static_cast<int>(i) == c.started ? 1 : 0) << c.what << ", game " << i;
    EXPECT_EQ(r.manager.current, c.started) << c.what;
    EXPECT_EQ(r.manager.last, c.started) << c.what;
    if (c.started >= 0) {
        EXPECT_EQ(r[c.started].parameter.Str(), c.parameter) << c.what;
        EXPECT_EQ(r.manager.GetStartText().Str(), c.text) << c.what;
        // A start that is not instant begins just above zero instead of at zero, because a fade of
        // 0 means not shown: such a game would get no drawing and no input before the first
        // update.
        EXPECT_FLOAT_EQ(r.manager.fade, 0.001f) << c.what;
    } else {
        EXPECT_TRUE(r.manager.GetStartText().IsEmpty()) << c.what;
        EXPECT_EQ(r.manager.fade, 0.0f) << c.what;
        EXPECT_EQ(log.Count("no game named"), 1) << c.what;
    }
}

const std::string kLongParameter(2000, 'p');

// The games sit at Phone 0, Lock 1 and 2, Taxi 3. In the long case "Phone=" takes 6 of the 1023
// characters and leaves 1017 for the parameter, while GetStartText still returns the uncut text.
// Without an = the text serves as both name and parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniGameStartText,
    ::testing::Values(
        SStartCase{"name and parameter", "Phone=555-1234", 0, "555-1234"},
        SStartCase{"split at the first =", "Taxi=a=b", 3, "a=b"},
        SStartCase{"no = : the whole text is the parameter", "Taxi", 3, "Taxi"},
        SStartCase{"empty parameter", "Phone=", 0, ""},
        SStartCase{"first registered of a name wins", "Lock=1234", 1, "1234"},
        SStartCase{"cut to 1023 characters before the split", "Phone=" + kLongParameter, 0,
                   std::string(1023 - 6, 'p')},
        SStartCase{"names are case-sensitive", "lock=1", -1, ""},
        SStartCase{"unknown name", "Nope=1", -1, ""},
        SStartCase{"empty text", "", -1, ""}),
    testsupport::NamedBy<&SStartCase::what>());

// An instant start sets the fade to 1 even when the name is unknown, so the registry counts as
// active with neither a current nor a last game. Drawing must cope with that until the fade has
// run out.
TEST(MiniGameRegistry, UnknownNameStartedInstantlyShowsNothingAndFadesOut) {
    SRegistry r{"Lock", "Disguise"};
    r.manager.Start("Nope=1", true);
    EXPECT_EQ(r.manager.fade, 1.0f);
    EXPECT_EQ(r.manager.current, -1);
    EXPECT_EQ(r.manager.last, -1);
    EXPECT_TRUE(r.manager.IsActive());
    EXPECT_EQ(r.manager.GetCurrentName(), "");
    r.manager.DrawLayer(true);
    r.manager.DrawLayer(false);
    EXPECT_TRUE(r[0].draws.empty());
    EXPECT_TRUE(r[1].draws.empty());

    r.manager.Update(0.1f);
    // The fade loses two units per second: 0.1 s takes 1 down to 0.8. The 0.5 s that follow would
    // take off a whole unit, and the result stops at exactly 0.
    EXPECT_NEAR(r.manager.fade, 0.8f, 1e-5);
    r.manager.Update(0.5f);
    EXPECT_EQ(r.manager.fade, 0.0f);
    EXPECT_FALSE(r.manager.IsActive());
}

// A name that is not found leaves the registry as it was: the start text, the current game and the
// fade all still belong to Disguise.
TEST(MiniGameRegistry, UnknownNameKeepsTheRunningGame) {
    SRegistry r{"Lock", "Disguise"};
    r.manager.Start("Disguise=level2.txt", true);
    r.manager.Start("Nope=1", false);
    EXPECT_EQ(r.manager.GetStartText(), "Disguise=level2.txt");
    EXPECT_EQ(r.manager.current, 1);
    EXPECT_EQ(r.manager.fade, 1.0f);
    EXPECT_EQ(r.manager.GetCurrentName(), "Disguise");
}

TEST(MiniGameRegistry, NewStartDuringFadeOutReplacesTheGame) {
    SRegistry r{"Lock", "Phone"};
    r[0].endInUpdate = true;
    r.manager.Start("Lock=1", true);
    // The update in which a game ends still counts as rising, so the fade stays at 1 here and
    // falls to 0.8 only in the next one.
    r.manager.Update(0.1f);  // Lock ends
    r.manager.Update(0.1f);  // fading out
    ASSERT_EQ(r.manager.current, -1);
    ASSERT_EQ(r.manager.last, 0);
    r.manager.Start("Phone=2", false);
    EXPECT_EQ(r.manager.current, 1);
    EXPECT_EQ(r.manager.last, 1);
    // The new game begins its own fade at 0.001 and does not carry on from the 0.8 the old one had
    // left.
    EXPECT_FLOAT_EQ(r.manager.fade, 0.001f);
    EXPECT_EQ(r.manager.GetStartText(), "Phone=2");
}

// ------------------------------------------------------------------ fade timing

TEST(MiniGameRegistry, FadesInOverHalfASecondAndOutOverHalfASecond) {
    SRegistry r{"Puzzle"};
    r.manager.Start("Puzzle=layout.xml", false);
    r.manager.Update(0.25f);
    // 0.001 + 2 x 0.25 = 0.501. The next quarter second would give 1.001, hence the cap, which the
    // exact comparison with 1 below relies on.
    EXPECT_NEAR(r.manager.fade, 0.501f, 1e-5);
    r.manager.Update(0.25f);
    EXPECT_EQ(r.manager.fade, 1.0f);  // capped
    r.manager.Update(0.25f);
    EXPECT_EQ(r.manager.fade, 1.0f);
    EXPECT_EQ(r[0].updates, 3);

    r[0].endInUpdate = true;
    r.manager.Update(0.1f);  // ends: still the rising branch in this frame
    EXPECT_EQ(r.manager.current, -1);
    EXPECT_EQ(r.manager.fade, 1.0f);
    EXPECT_EQ(r.manager.GetCurrentName(), "Puzzle");  // the last game while it fades out
    r.manager.Update(0.25f);
    EXPECT_NEAR(r.manager.fade, 0.5f, 1e-5);
    EXPECT_EQ(r.manager.last, 0);
    // 0.5 - 2 x 0.3 would be -0.1, so the fade is held at 0. Reaching 0 is also what makes the
    // registry forget the last game, and with it the name.
    r.manager.Update(0.3f);
    EXPECT_EQ(r.manager.fade, 0.0f);
    EXPECT_EQ(r.manager.last, -1);
    EXPECT_EQ(r.manager.GetCurrentName(), "");
    EXPECT_EQ(r[0].updates, 4);  // no update once it ended
}

TEST(MiniGameRegistry, GameEndingInItsFirstUpdateIsFadedInForThatFrame) {
    SRegistry r{"Disguise"};
    r[0].endInUpdate = true;
    r.manager.Start("Disguise=x", false);
    r.manager.Update(0.1f);
    EXPECT_EQ(r.manager.current, -1);
    // The game is already over, but this frame still adds its 0.2 to the starting 0.001. With no
    // current game left, drawing falls back on the last one at that fade.
    EXPECT_NEAR(r.manager.fade, 0.201f, 1e-5);
    r.manager.DrawLayer(false);
    ASSERT_EQ(r[0].draws.size(), 1u);
    EXPECT_NEAR(r[0].draws[0], 0.201f, 1e-5);  // the last game, at the fade
    r.manager.Update(0.1f);
    // 0.201 - 0.2 leaves about 0.001, still above 0, so it takes one more update before the last
    // game is forgotten.
    EXPECT_NEAR(r.manager.fade, 0.001f, 1e-5);
    r.manager.Update(0.1f);
    EXPECT_EQ(r.manager.fade, 0.0f);
    EXPECT_EQ(r.manager.last, -1);
}

// ------------------------------------------------------------------ draw layers

struct SLayerCase {
    const char* name;
    bool small;
};

class MiniGameLayer : public ::testing::TestWithParam<SLayerCase> {};

TEST_P(MiniGameLayer, DrawsOnlyInItsOwnLayer) {
    const SLayerCase& c = GetParam();
    SRegistry r{c.name};
    r.manager.Start(TSharedString(c.name) + "=x", true);
    // The wrong layer is tried first, so the single draw counted afterwards must come from the
    // matching one. The instant start puts the fade at 1, which is the alpha the game has to
    // receive.
    r.manager.DrawLayer(!c.small);
    EXPECT_TRUE(r[0].draws.empty()) << c.name;
    r.manager.DrawLayer(c.small);
    ASSERT_EQ(r[0].draws.size(), 1u) << c.name;
    EXPECT_EQ(r[0].draws[0], 1.0f) << c.name;
    EXPECT_EQ(TQEMiniGameManager::IsSmallGame(c.name), c.small);
}

// LockX and lock show that the whole name has to match, letter case included. A name that is not
// recognised as small goes to the other layer.
INSTANTIATE_TEST_SUITE_P(Names, MiniGameLayer,
                         ::testing::Values(SLayerCase{"Lock", true}, SLayerCase{"Phone", true},
                                           SLayerCase{"Puzzle", true}, SLayerCase{"Switch", true},
                                           SLayerCase{"Disguise", false}, SLayerCase{"Final", false},
                                           SLayerCase{"FinalDemo", false}, SLayerCase{"ThreeHours", false},
                                           SLayerCase{"LockX", false}, SLayerCase{"lock", false}),
                         testsupport::NamedBy<&SLayerCase::name>());

TEST(MiniGameRegistry, DrawsAtTheFadeWhileFadingAndNothingAtZero) {
    SRegistry r{"Lock"};
    r.manager.DrawLayer(true);  // nothing started
    r.manager.Start("Lock=1", false);
    r.manager.Update(0.2f);
    r.manager.DrawLayer(true);
    ASSERT_EQ(r[0].draws.size(), 1u);
    // 0.001 + 2 x 0.2 = 0.401 is handed on as the alpha. The first DrawLayer, before any start,
    // added no draw.
    EXPECT_NEAR(r[0].draws[0], 0.401f, 1e-5);
    // Set by hand, because the game is still current here: it shows that a fade of 0 alone is
    // enough to stop the drawing.
    r.manager.fade = 0.0f;
    r.manager.DrawLayer(true);
    EXPECT_EQ(r[0].draws.size(), 1u);
}

// The story scenes that come out of black: a black fill at the fade, then the scene at 1.
TEST(MiniGameRegistry, TaxiAndIntroFadeInOverBlack) {
    for (const char* name : {"Taxi", "Intro"}) {
        SRegistry r{name};
        r.manager.Start(name, false);
        r.manager.Update(0.25f);  // fade 0.501

        TRenderer* renderer = TRenderer::Instance();
        TTextureRef target = TTexture::CreateRenderTexture(4, 4, true);
        ASSERT_TRUE(target);
        ASSERT_TRUE(renderer->BeginRenderTarget(target, true));
        // The renderer is a single shared instance, so the blend mode is put back before the
        // target is closed and later tests find it unchanged.
        const int savedBlend = renderer->GetBlendMode();
        // The white goes in opaque, so it does not depend on what the target held. Normal blending
        // must be on again before DrawLayer, or the black would not mix with the white by its
        // alpha.
        renderer->SetBlendMode(kBlendOpaque);
        renderer->FillRect(TIntRect(0, 0, 4, 4), TRgbaColor(1, 1, 1, 1));
        renderer->SetBlendMode(kBlendNormal);
        r.manager.DrawLayer(false);
        renderer->SetBlendMode(savedBlend);
        renderer->EndRenderTarget();

        ASSERT_EQ(r[0].draws.size(), 1u) << name;
        EXPECT_EQ(r[0].draws[0], 1.0f) << name;
        TPackedColor* pixels = nullptr;
        int pitch = 0;
        ASSERT_TRUE(target->LockPixels(pixels, pitch));
        // The pitch is used as a count of pixels, so this is the second pixel of the second row.
        // The recording game paints nothing, which leaves only the white and the registry's black
        // fill to be read.
        const uint32_t argb = pixels[pitch + 1].argb;
        target->UnlockPixels();
        const int red = (argb >> 16) & 255;
        // White keeps 1 - 0.501 = 0.499 of its value, about 127 of 255. The margin of 3 allows for
        // rounding in the 8-bit target.
        EXPECT_NEAR(red, 255 * (1 - 0.501), 3) << name;  // white darkened by black at the fade
    }
}

// ------------------------------------------------------------------ input, reset, hint

TEST(MiniGameRegistry, InputReachesOnlyAShownGameAndIsNeverReportedTaken) {
    SRegistry r{"Switch"};
    const TIntPoint p(10, 20);
    // One call of each kind of input. The game answers true to the four that return something, so
    // the false expected here is the registry's own answer.
    auto sendAll = [&]() {
        EXPECT_FALSE(r.manager.OnMouseDown(p));
        EXPECT_FALSE(r.manager.OnMouseMove(p));
        EXPECT_FALSE(r.manager.OnMouseUp(p));
        EXPECT_FALSE(r.manager.OnMouseButton(p, 1));
        r.manager.OnMouseLeave();
    };
    sendAll();  // nothing started
    EXPECT_TRUE(r[0].input.empty());

    r.manager.Start("Switch=board", false);
    // No update has run yet: the starting fade of 0.001 is already enough for input to get
    // through.
    sendAll();
    EXPECT_EQ(r[0].input, (std::vector<std::string>{"down", "move", "up", "button1", "leave"}));

    r[0].input.clear();
    r[0].endInUpdate = true;
    // The fade is still above 0 afterwards but no game is current, so input is cut off as soon as
    // a game ends, not when it has faded away.
    r.manager.Update(0.1f);  // ended, fading out
    ASSERT_GT(r.manager.fade, 0.0f);
    sendAll();
    EXPECT_TRUE(r[0].input.empty());

    r[0].endInUpdate = false;
    r.manager.Start("Switch=board", false);
    r.manager.fade = 0.0f;  // current but not shown
    sendAll();
    EXPECT_TRUE(r[0].input.empty());
}

TEST(MiniGameRegistry, ResetStopsTheGameReleasesAllAndForgetsTheLast) {
    SRegistry r{"Phone", "Lock", "Final"};
    r.manager.Start("Lock=1", true);
    r.manager.Reset();
    EXPECT_EQ(r.manager.fade, 0.0f);
    EXPECT_EQ(r.manager.current, -1);
    EXPECT_EQ(r.manager.last, -1);
    EXPECT_EQ(r.manager.GetCurrentName(), "");
    // All three games are released, although only Lock was started, and each one exactly once.
    for (size_t i = 0; i < r.all.size(); ++i)
        EXPECT_EQ(r[i].releases, 1) << i;
    r.manager.DrawLayer(true);
    EXPECT_TRUE(r[1].draws.empty());
    EXPECT_EQ(r.manager.GetGameCount(), 3);  // the games stay registered
}

// A game whose update ends the level (the registry reset) or hands over to the next game: the
// registry leaves what that did as it stands instead of acting on the game it called.
struct SHandOverCase {
    const char* what;
    bool resets;          // the update resets the registry
    // Not used when `resets` is true, since the update returns straight after the reset; it is
    // empty in that case.
    const char* follows;  // else the update ends the game and starts this one
    int current;          // afterwards
    float fade;
};

class MiniGameUpdateHandOver : public ::testing::TestWithParam<SHandOverCase> {};

TEST_P(MiniGameUpdateHandOver, TheRegistryRechecksItsGameAfterTheUpdate) {
    const SHandOverCase& c = GetParam();
    SRegistry r{"Final", "FinalDemo"};
    class THandingOver : public TRecordingGame {
    public:
        // Keeps references only, so the registry and the case must outlive the game. Both do, as
        // the test body holds them to its end.
        THandingOver(TQEMiniGameManager& m, const SHandOverCase& hc) : manager(m), handOver(hc) {}
        void Update(float) override {
            if (handOver.resets) {
                manager.Reset();
                return;
            }
            // The old game is inactive when its update returns, but `current` already points to
            // the next one. A registry that cleared `current` because the game it called had ended
            // would lose the game just started.
            active = false;
            manager.Start(handOver.follows, false);
        }
        TQEMiniGameManager& manager;
        const SHandOverCase& handOver;
    };
    boost::shared_ptr<THandingOver> game = boost::make_shared<THandingOver>(r.manager, c);
    // Put straight into the registry's list in place of the first recorder, so r[0] no longer
    // refers to the game that runs. RegisterMiniGame is bypassed, which is why the name has to be
    // set by hand below.
    r.manager.games[0] = game;
    game->name = "Final";
    r.manager.Start("Final", true);
    r.manager.Update(0.1f);
    EXPECT_EQ(r.manager.current, c.current);
    // The frame's fade step must be left out as well: 0.1 s would otherwise raise 0.001 to 0.201,
    // or lift the 0 after a reset.
    EXPECT_FLOAT_EQ(r.manager.fade, c.fade);
    if (c.current >= 0) {
        EXPECT_EQ(r[1].starts, 1);
        r.manager.Update(0.1f);
        // A count of 1 after two updates of the registry also shows that the new game was not
        // updated in the frame that started it.
        EXPECT_EQ(r[1].updates, 1) << "the game that follows runs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MiniGameUpdateHandOver,
    ::testing::Values(SHandOverCase{"a reset leaves nothing shown", true, "", -1, 0.0f},
                      SHandOverCase{"the next game started stays current", false, "FinalDemo", 1, 0.001f}),
    testsupport::NamedBy<&SHandOverCase::what>());

TEST(MiniGameRegistry, HintAndWindowInitGoToTheCurrentGameOnly) {
    SRegistry r{"Puzzle"};
    // With no current game a hint is answered false and the window call reaches nobody. Once a
    // game runs, its own answer is passed back, true or false.
    EXPECT_FALSE(r.manager.Hint());
    r.manager.OnGameWindowInit();
    EXPECT_EQ(r[0].inits, 0);

    r.manager.Start("Puzzle=p.xml", true);
    r.manager.fade = 0.0f;  // neither asks whether it is shown
    EXPECT_TRUE(r.manager.Hint());
    r[0].hintAnswer = false;
    EXPECT_FALSE(r.manager.Hint());
    r.manager.OnGameWindowInit();
    EXPECT_EQ(r[0].inits, 1);
}

TEST(MiniGameRegistry, RegisteringSetsTheNameAndRefusesAnEmptyReference) {
    testsupport::LogCapture log;
    TQEMiniGameManager manager;
    TRecordingRef game = boost::make_shared<TRecordingGame>();
    manager.RegisterMiniGame("Lock", game);
    manager.RegisterMiniGame("Phone", TQEMiniGameRef());
    EXPECT_EQ(game->name, "Lock");
    EXPECT_EQ(manager.GetGameCount(), 1);
    // Index 1 is where the refused Phone would have been. An index past the end or below zero
    // gives a null pointer, so callers have to check the result.
    EXPECT_EQ(manager.GameAt(1), nullptr);
    EXPECT_EQ(manager.GameAt(-1), nullptr);
    // The refused registration leaves one log entry, which carries the name it was given.
    EXPECT_EQ(log.Count("Phone"), 1);
}

}  // namespace
