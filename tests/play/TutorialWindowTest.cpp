// The tutorial window: a note shown from its file, faded in and out, closed by the action it
// waits for, by its time or by a click, the question's answer kept in the profile, and the note
// drawn with its picture, buttons and arrow.
#include <cmath>
#include <string>

#include "frame/ProfileManager.h"
#include "platform/text/TTextLayout.h"
#include "play/GameContext.h"
#include "play/TutorialCodes.h"
#include "tests/play/TutorialTestSupport.h"
#include "tests/support/ParamNames.h"

using namespace tutorialtest;

namespace {

// A plain note and a picture note at (400, 300), so that (400, 300) is inside the window and
// (100, 100) outside it.
const TIntPoint kInside(400, 300);
const TIntPoint kOutside(100, 100);

// `type` is the whole first field and may carry a parameter, as in "TYPE_TIME=9000". The "-"
// stands for no picture, and the line end is left to the caller.
std::string NoteOfType(const char* type) { return std::string(type) + ",t_click,-,400,300"; }

class Tutorial : public TutorialWorld {};

TEST_F(Tutorial, ShowTakesTheNoteOfTheFileAndFadesItIn) {
    // The fields in order: type with its parameter, text key, picture, window centre x and y,
    // arrow tip x and y, arrow angle in radians.
    const std::string file = File("key.cfg", "TYPE_CLICK_OBJ=key,t_click,p/pic.png,400,300,700,500,1.5\n");
    note.Show(file.c_str());
    ASSERT_TRUE(note.shown);
    EXPECT_TRUE(note.opening);
    EXPECT_EQ(note.alpha, 0.0f);
    // The clock moves only through Update, so the time noted by Show can be compared exactly.
    EXPECT_EQ(note.showTime, time.Now());
    EXPECT_EQ(note.GetFileName(), file.c_str());
    EXPECT_EQ(note.type, kTutorialClickObj);
    EXPECT_EQ(note.parameter, "key");
    EXPECT_EQ(note.x, 400);
    EXPECT_EQ(note.y, 300);
    EXPECT_EQ(note.arrowX, 700);
    EXPECT_EQ(note.arrowY, 500);
    EXPECT_FLOAT_EQ(note.arrowAngle, 1.5f);
    EXPECT_FALSE(note.isQuestion);
    EXPECT_TRUE(note.noteImage);
    ASSERT_NE(note.GetText(), nullptr);
    EXPECT_EQ(note.GetText()->GetText(), "Click the key");

    // A third of a second each way.
    Update(100);
    EXPECT_NEAR(note.alpha, 0.3f, 1e-5f);
    Update(200);
    EXPECT_NEAR(note.alpha, 0.9f, 1e-5f);
    Update(200);
    // 0.9 plus 0.6 would be 1.5; the fade is held at exactly 1.
    EXPECT_EQ(note.alpha, 1.0f);
    EXPECT_TRUE(note.opening) << "it stays";
}

TEST_F(Tutorial, TheTextMakesRoomForAPictureOrTheButtons) {
    struct Case {
        const char* line;
        int width;
        bool question;
    };
    // A picture or the buttons take 110 of the window's 486 pixels, which leaves 376 for the text.
    // What makes the last line a question is its text key: a TYPE_NONE note with t_click behaves
    // as a plain note.
    const Case cases[] = {
        {"TYPE_BUG,t_click,-,400,300", 486, false},
        {"TYPE_BUG,t_click,p/pic.png,400,300", 376, false},
        {"TYPE_BUG,t_click,p/missing.png,400,300", 486, false},  // no picture after all
        {"TYPE_NONE,tut_start,-,400,300", 376, true},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        note.Show(File("size.cfg", std::string(c.line) + "\n").c_str());
        ASSERT_NE(note.GetText(), nullptr);
        EXPECT_EQ(note.GetText()->GetWidth(), c.width) << c.line;
        EXPECT_EQ(note.GetText()->GetHeight(), 106) << c.line;
        EXPECT_EQ(note.isQuestion, c.question) << c.line;
    }
}

TEST_F(Tutorial, TheTextIsLookedUpWithFiveEmptyArguments) {
    // The text is "A%1B"; an empty first argument takes the place of %1, so no marker is left in
    // the note.
    ShowFully("TYPE_BUG,t_args,-,400,300");
    EXPECT_EQ(note.GetText()->GetText(), "AB");
}

TEST_F(Tutorial, WithTheNotesSwitchedOffNothingShows) {
    // The flag belongs to the default record in memory. The base TearDown loads the profiles anew,
    // so the change does not reach the next test.
    gProfileManager.Current().tutorial = 0;
    note.Show(File("off.cfg", NoteOfType("TYPE_BUG") + "\n").c_str());
    EXPECT_FALSE(note.shown);
    // The file name stays empty as well: Show turns back before it remembers the file.
    EXPECT_EQ(note.GetFileName(), "");
}

TEST_F(Tutorial, AMissingOrEmptyFileLeavesTheNoteShownAsItIs) {
    ShowFully("TYPE_CASE,t_bag,-,400,300");
    // Taken before the failing calls, so that a name overwritten by one of them would be noticed.
    const TSharedString shownFile = note.GetFileName();
    // Three ways to yield no note: no file, a file without lines, and a line that ends before its
    // position. None may disturb the note on screen.
    for (const std::string& file : {std::string("t/none.cfg"), File("empty.cfg", ""), File("bad.cfg", "TYPE_BUG,x\n")}) {
        testsupport::LogCapture log;
        note.Show(file.c_str());
        EXPECT_TRUE(note.shown) << file;
        EXPECT_EQ(note.alpha, 1.0f) << file;
        EXPECT_EQ(note.type, kTutorialCase) << file;
        EXPECT_EQ(note.GetFileName(), shownFile) << file;
        EXPECT_EQ(note.GetText()->GetText(), "Open the bag") << file;
        EXPECT_GE(log.Count(file), 1) << "one line names the file";
    }
    // Nothing shown: nothing shows from such a file either.
    note.Release();
    note.Init();
    note.Show("t/none.cfg");
    EXPECT_FALSE(note.shown);
}

TEST_F(Tutorial, ANoteShownOverAnotherReplacesItAndFadesInFromNothing) {
    ShowFully("TYPE_CASE,t_bag,-,400,300");
    // Puts the clock well past the first note's showTime, so the last check can tell a renewed
    // time from a kept one.
    Update(1000);
    note.Show(File("second.cfg", "TYPE_BUG,t_click,-,10,20\n").c_str());
    EXPECT_TRUE(note.shown);
    EXPECT_TRUE(note.opening);
    EXPECT_EQ(note.alpha, 0.0f);
    EXPECT_EQ(note.type, kTutorialBug);
    EXPECT_EQ(note.x, 10);
    EXPECT_EQ(note.showTime, time.Now());
}

TEST_F(Tutorial, AFileOfThreeLinesShowsTheThird) {
    // The second line has an arrow and the third has none. The arrow check below therefore also
    // shows that nothing of an earlier line is carried over into the note that is used.
    note.Show(File("three.cfg", "TYPE_BUG,t_bag,-,1,1\nTYPE_CASE,t_bag,-,2,2,3,3\nTYPE_PHOTO,t_click,-,5,6\n").c_str());
    EXPECT_EQ(note.type, kTutorialPhoto);
    EXPECT_EQ(note.x, 5);
    EXPECT_EQ(note.arrowX, kTutorialNoArrow);
    EXPECT_EQ(note.GetText()->GetText(), "Click the key");
}

struct SNotifyCase {
    const char* name;
    const char* type;  // the note's first field
    int code;
    const char* parameter;
    bool closes;
};

class TutorialNotify : public TutorialWorld, public ::testing::WithParamInterface<SNotifyCase> {};

// Notify acts on `opening` at once, while `shown` falls only after the updates that fade the note
// out; hence the separate FadeOut for the closing cases.
TEST_P(TutorialNotify, TheNoteFadesOutOnItsActionOnly) {
    const SNotifyCase& c = GetParam();
    ShowFully(NoteOfType(c.type));
    note.Notify(c.code, c.parameter);
    EXPECT_EQ(!note.opening, c.closes);
    if (c.closes) {
        EXPECT_TRUE(FadeOut());
    }
}

// A note that names a parameter closes only on that exact string, case included; one without a
// parameter takes whatever comes with its code. The code has to match in both cases. The last two
// rows keep kTutorialNone from counting as a match.
INSTANTIATE_TEST_SUITE_P(
    Codes, TutorialNotify,
    ::testing::Values(SNotifyCase{"TheObjectNamed", "TYPE_CLICK_OBJ=key", kTutorialClickObj, "key", true},
                      SNotifyCase{"AnotherObject", "TYPE_CLICK_OBJ=key", kTutorialClickObj, "book", false},
                      SNotifyCase{"ParameterCaseMatters", "TYPE_CLICK_OBJ=key", kTutorialClickObj, "Key", false},
                      SNotifyCase{"AnyObjectWithoutAParameter", "TYPE_CLICK_OBJ", kTutorialClickObj, "book", true},
                      SNotifyCase{"AnEmptyParameterIsNotTheNamedOne", "TYPE_CLICK_OBJ=key", kTutorialClickObj, "",
                                  false},
                      SNotifyCase{"AnotherCode", "TYPE_CLICK_OBJ=key", kTutorialInvObj, "key", false},
                      SNotifyCase{"TheBagOpening", "TYPE_CASE", kTutorialCase, "", true},
                      SNotifyCase{"LeavingACloseUp", "TYPE_CLOSE_PLACE", kTutorialClosePlace, "", true},
                      SNotifyCase{"APhotoPhotoNoteWaitsForAnotherCode", "TYPE_INT_PHOTO", kTutorialPhoto, "", false},
                      SNotifyCase{"NoCodeIsNoAction", "TYPE_NONE", kTutorialNone, "", false},
                      SNotifyCase{"AnUnknownTypeWaitsForNothing", "TYPE_WHATEVER", kTutorialNone, "", false}),
    testsupport::NamedBy<&SNotifyCase::name>());

TEST_F(Tutorial, NotifyWithoutANoteChangesNothing) {
    note.Notify(kTutorialBug, "");
    EXPECT_FALSE(note.shown);
    EXPECT_FALSE(note.opening);
}

TEST_F(Tutorial, ATimeNoteStartsClosingInTheFirstUpdateAfterItsTime) {
    note.Show(File("time.cfg", "TYPE_TIME=5000,t_click,-,400,300\n").c_str());
    // The updates bring the elapsed time to 4999, 5000 and 5001 ms. The limit has to be exceeded,
    // not just reached, so closing starts at 5001.
    Update(4999);
    EXPECT_TRUE(note.opening);
    Update(1);
    EXPECT_TRUE(note.opening) << "exactly its time: not yet";
    Update(1);
    EXPECT_FALSE(note.opening);
    EXPECT_TRUE(FadeOut());
}

TEST_F(Tutorial, ATimeNoteOfANegativeTimeClosesAtOnce) {
    // The comparison has to be signed: 0 ms elapsed is already more than -1, whereas -1 read as
    // unsigned would be a huge limit and the note would stay.
    note.Show(File("time.cfg", "TYPE_TIME=-1,t_click,-,400,300\n").c_str());
    Update(0);
    EXPECT_FALSE(note.opening);
}

// The fade falls by 3 per second: 1 - 0.6 = 0.4, then 0.1, then -0.2. Only that last step goes
// below zero, which hides the note and sets the fade back to 0.
TEST_F(Tutorial, ANoteFadesOutAndIsGoneBelowNothing) {
    ShowFully(NoteOfType("TYPE_BUG"));
    note.Notify(kTutorialBug, "");
    Update(200);
    EXPECT_NEAR(note.alpha, 0.4f, 1e-5f);
    EXPECT_TRUE(note.shown);
    Update(100);
    EXPECT_NEAR(note.alpha, 0.1f, 1e-5f);
    Update(100);
    EXPECT_FALSE(note.shown);
    EXPECT_EQ(note.alpha, 0.0f);
    Update(100);
    EXPECT_EQ(note.alpha, 0.0f) << "a hidden note does not update";
}

struct SClickCase {
    const char* name;
    const char* type;
    bool takenInside;   // the press on the note is the note's
    bool closesInside;  // and it starts fading out
    bool closesOutside;
};

class TutorialClick : public TutorialWorld, public ::testing::WithParamInterface<SClickCase> {};

// The second ShowFully replaces the note that the first press may have set closing, so both
// presses meet a fully shown, open note.
TEST_P(TutorialClick, APressActsAsTheNotesTypeSays) {
    const SClickCase& c = GetParam();
    ShowFully(NoteOfType(c.type));
    EXPECT_EQ(note.OnClick(kInside), c.takenInside);
    EXPECT_EQ(!note.opening, c.closesInside);

    ShowFully(NoteOfType(c.type));
    EXPECT_FALSE(note.OnClick(kOutside)) << "a press beside the note is never taken";
    EXPECT_EQ(!note.opening, c.closesOutside);
}

// The types fall into three groups: the press on the note is taken and closes it; the press is
// ignored wherever it lands; or a press anywhere closes the note but is reported as not taken, so
// the scene can still use it. TYPE_TIME=9000 is long enough not to interfere: fading in takes
// seven updates of 50 ms, 350 ms in all, so the press is what closes the note.
INSTANTIATE_TEST_SUITE_P(
    Types, TutorialClick,
    ::testing::Values(SClickCase{"None", "TYPE_NONE", true, true, false},
                      SClickCase{"ClickObj", "TYPE_CLICK_OBJ=key", true, true, false},
                      SClickCase{"InvObj", "TYPE_INV_OBJ", true, true, false},
                      SClickCase{"Disguise", "TYPE_DISGUISE", true, true, false},
                      SClickCase{"CaseIgnoresPresses", "TYPE_CASE", false, false, false},
                      SClickCase{"ClosePlaceIgnoresPresses", "TYPE_CLOSE_PLACE", false, false, false},
                      SClickCase{"IntHint", "TYPE_INT_HINT", true, true, false},
                      SClickCase{"IntPhone", "TYPE_INT_PHONE", true, true, false},
                      SClickCase{"IntPhotoIgnoresPresses", "TYPE_INT_PHOTO", false, false, false},
                      SClickCase{"Siluete", "TYPE_SILUETE", true, true, false},
                      SClickCase{"Photo", "TYPE_PHOTO", true, true, false},
                      SClickCase{"TimeClosesOnAnyPressAndPassesItOn", "TYPE_TIME=9000", false, true, true},
                      SClickCase{"Bug", "TYPE_BUG", true, true, false},
                      SClickCase{"AnyClickClosesOnAnyPressAndPassesItOn", "TYPE_ANY_CLICK", false, true, true},
                      SClickCase{"PlaceObjMiniGameIgnoresPresses", "TYPE_PLACE_OBJ_MINIGAME", false, false, false}),
    testsupport::NamedBy<&SClickCase::name>());

TEST_F(Tutorial, APressIsRefusedWithoutANoteWhileItClosesAndWhileADialogShows) {
    EXPECT_FALSE(note.OnClick(kInside)) << "nothing shown";

    ShowFully(NoteOfType("TYPE_BUG"));
    gGameContext.dialogPlayer.active = true;
    EXPECT_FALSE(note.OnClick(kInside));
    EXPECT_TRUE(note.opening) << "the note stays under the dialog";
    // The flag sits in the global context, which the base fixture does not reset, so it has to be
    // cleared here for the presses and tests that follow.
    gGameContext.dialogPlayer.active = false;

    note.Notify(kTutorialBug, "");
    // The fade is at 0.7 after this, so the press is refused because the note is closing, not
    // because it is hidden.
    Update(100);
    EXPECT_FALSE(note.OnClick(kInside)) << "already closing";
    EXPECT_TRUE(note.shown);
}

TEST_F(Tutorial, APressWhileTheNoteFadesInCloses) {
    note.Show(File("f.cfg", NoteOfType("TYPE_BUG") + "\n").c_str());
    // The fade is at 0.3: a press does not have to wait for the note to be complete.
    Update(100);
    EXPECT_TRUE(note.OnClick(kInside));
    EXPECT_FALSE(note.opening);
}

TEST_F(Tutorial, TheOnlyPixelsOfTheWindowTakeAPress) {
    ShowFully(NoteOfType("TYPE_BUG"));
    // The 486 x 130 window centred at (400, 300): 157..642 by 235..364.
    EXPECT_FALSE(note.OnClick(TIntPoint(156, 300)));
    // Row 365 is the first below the window, as column 156 is the last before it. Both presses are
    // refused and leave the note open for the next one.
    EXPECT_FALSE(note.OnClick(TIntPoint(400, 365)));
    EXPECT_TRUE(note.opening);
    // The last pixel inside: 157 + 486 - 1 = 642 and 235 + 130 - 1 = 364.
    EXPECT_TRUE(note.OnClick(TIntPoint(642, 364)));
}

TEST_F(Tutorial, NotesMoveNothingOnThePointer) {
    ShowFully(NoteOfType("TYPE_BUG"));
    EXPECT_FALSE(note.OnMouseMove(kInside));
    EXPECT_TRUE(note.opening);
}

// The question: "yes" right of the note's centre by 74, "no" by 130; the answer is the current
// profile's, saved at once.
class TutorialQuestion : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        // A profile is added and selected before the question shows, so the answer goes to a named
        // record that can be found again in the file. Adding it writes nothing yet, which the
        // tests rely on when they expect -1 from SavedFlag.
        ASSERT_TRUE(gProfileManager.AddProfile("Ann"));
        ASSERT_TRUE(gProfileManager.SelectProfile("Ann"));
        ShowFully("TYPE_NONE,tut_start,-,400,300");
        ASSERT_TRUE(note.isQuestion);
    }
    // The flag as the profiles file holds it now.
    int SavedFlag() {
        // A second manager reads the file, so an answer that was only set in gProfileManager's
        // memory does not count as saved. The result is -1 while the file has no "Ann".
        TQEProfileManager saved;
        saved.LoadProfiles();
        if (!saved.SelectProfile("Ann")) return -1;
        return saved.Current().tutorial;
    }
};

TEST_F(TutorialQuestion, YesSwitchesTheNotesOnAndSavesTheProfiles) {
    // The flag already has the value that "yes" gives it, so the test shows that the answer is
    // saved even when it changes nothing.
    gProfileManager.Current().tutorial = 1;
    EXPECT_EQ(SavedFlag(), -1) << "nothing saved yet";
    EXPECT_TRUE(note.OnClick(TIntPoint(474, 300)));
    EXPECT_FALSE(note.opening);
    EXPECT_EQ(gProfileManager.Current().tutorial, 1);
    EXPECT_EQ(SavedFlag(), 1);
}

TEST_F(TutorialQuestion, NoSwitchesTheNotesOffUntilTheFlagIsSetAgain) {
    // The 46-pixel button centred at 530 covers columns 507 to 552, so this press is on its last
    // column, close to the top edge.
    EXPECT_TRUE(note.OnClick(TIntPoint(530 + 22, 300 - 22)));
    EXPECT_FALSE(note.opening);
    EXPECT_EQ(gProfileManager.Current().tutorial, 0);
    EXPECT_EQ(SavedFlag(), 0);
    ASSERT_TRUE(FadeOut());

    const std::string next = File("next.cfg", NoteOfType("TYPE_BUG") + "\n");
    note.Show(next.c_str());
    EXPECT_FALSE(note.shown);
    gProfileManager.Current().tutorial = 1;  // the options' switch
    note.Show(next.c_str());
    EXPECT_TRUE(note.shown);
}

TEST_F(TutorialQuestion, APressBesideTheButtonsAnswersNothing) {
    // In turn: the middle of the note, the gap between the buttons (columns 497 to 506), just
    // below "yes", whose last row is 322, and outside the window. Unlike a plain note, the
    // question does not close on a press on its window.
    for (const TIntPoint& p : {TIntPoint(400, 300), TIntPoint(502, 300), TIntPoint(474, 324), TIntPoint(100, 100)}) {
        EXPECT_FALSE(note.OnClick(p)) << p.x << "," << p.y;
        EXPECT_TRUE(note.opening);
    }
    EXPECT_EQ(SavedFlag(), -1);
}

TEST_F(TutorialQuestion, TheQuestionClosesUnansweredOnItsCodeOnly) {
    note.Notify(kTutorialClickObj, "key");
    EXPECT_TRUE(note.opening);
}

TEST_F(Tutorial, ReleaseHidesTheNoteAndIsSafeTwice) {
    ShowFully(NoteOfType("TYPE_BUG"));
    note.Release();
    EXPECT_FALSE(note.shown);
    EXPECT_EQ(note.GetText(), nullptr);
    EXPECT_FALSE(note.arrow);
    note.Release();
    EXPECT_FALSE(note.shown);

    // Without its layouts a note still shows and draws, without text.
    note.Show(File("bare.cfg", "TYPE_BUG,t_click,-,400,300,600,600\n").c_str());
    EXPECT_TRUE(note.shown);
    FadeIn();
    const TTextureRef picture = Render();
    // Row 240 is inside the window but above the text box, which starts at row 247, so the pixel
    // is plain window colour with or without a text.
    EXPECT_EQ(At(picture, 400, 240), kWindow);

    // Init twice in a row keeps one set of layouts (the leak check would see a lost one).
    note.Init();
    note.Init();
    EXPECT_NE(note.GetText(), nullptr);
    EXPECT_TRUE(note.arrow);
}

// Pixels much darker than the window (the text) inside `r`, and their mean x.
int DarkPixels(const TTextureRef& t, const TIntRect& r, double* meanX = nullptr) {
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    // Without a readable texture the count is 0 and *meanX is left untouched, so callers give it a
    // starting value.
    if (!t || !t->LockPixels(pixels, pitch)) return 0;
    int dark = 0;
    double sumX = 0;
    // The right and bottom edges of `r` are excluded, and `pitch` counts pixels, not bytes. A
    // pixel counts when both red and green are below half; the yellow window and the white picture
    // have both at full, so neither adds to the text's count.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (((pixels[y * pitch + x].argb >> 8) & 0xFF) < 0x80 && ((pixels[y * pitch + x].argb >> 16) & 0xFF) < 0x80) {
                ++dark;
                sumX += x;
            }
    t->UnlockPixels();
    if (meanX) *meanX = dark ? sumX / dark : 0;
    return dark;
}

TEST_F(Tutorial, TheNoteIsDrawnWithItsTextPictureAndArrow) {
    ShowFully("TYPE_BUG,t_click,p/pic.png,400,300,700,500");
    const TTextureRef picture = Render();
    // The window centred on (400, 300).
    EXPECT_EQ(At(picture, 158, 236), kWindow);
    // One pixel in from the far corner (642, 364); together with the near corner this pins both
    // size and position.
    EXPECT_EQ(At(picture, 641, 363), kWindow);
    EXPECT_EQ(At(picture, 156, 300), kScene);
    EXPECT_EQ(At(picture, 400, 366), kScene);
    // The picture centred 100 to the right.
    EXPECT_EQ(At(picture, 481, 281), kPicture);
    // 40 pixels centred at 500 cover columns 480 to 519, and rows 280 to 319, so this is the last
    // pixel of the picture.
    EXPECT_EQ(At(picture, 519, 319), kPicture);
    EXPECT_EQ(At(picture, 478, 300), kWindow);
    // The text in the 376-wide box from x 157, beside the picture.
    double meanX = 0;
    EXPECT_GT(DarkPixels(picture, TIntRect(157, 247, 643, 353), &meanX), 20);
    // The middle of the narrowed box is 157 + 376 / 2 = 345. Text centred on the whole window
    // would average about 400, well outside the tolerance of 25.
    EXPECT_NEAR(meanX, 157 + 188, 25);
    // The arrow unturned: its tip at (700, 500), its body above.
    EXPECT_EQ(At(picture, 700, 470), kArrow);
    // The arrow is 60 high with its tip at row 500, so its body covers rows 440 to 499; this is
    // close to its far end.
    EXPECT_EQ(At(picture, 700, 441), kArrow);
    EXPECT_EQ(At(picture, 700, 501), kScene);
    EXPECT_EQ(At(picture, 670, 500), kScene);
}

TEST_F(Tutorial, ThePlainTextIsCentredOnTheWindow) {
    ShowFully("TYPE_BUG,t_click,-,400,300");
    double meanX = 0;
    EXPECT_GT(DarkPixels(Render(), TIntRect(157, 247, 643, 353), &meanX), 20);
    // With neither picture nor buttons the text box is as wide as the window, so its middle is the
    // window's centre.
    EXPECT_NEAR(meanX, 400, 25);
}

TEST_F(Tutorial, TheArrowTurnsByItsAngleAndIsLeftOutWithoutAPosition) {
    // A quarter turn back: the arrow points right, its body to the left of its tip.
    ShowFully("TYPE_BUG,t_click,-,400,300,700,500,-1.5707963");
    TTextureRef picture = Render();
    EXPECT_EQ(At(picture, 670, 500), kArrow);
    // Turned, the body reaches from its tip at 700 back to about 640, so 645 is near its tail. The
    // next check finds the place of the unturned body empty.
    EXPECT_EQ(At(picture, 645, 500), kArrow);
    EXPECT_EQ(At(picture, 700, 470), kScene);

    // The arrow needs both coordinates, and neither may be negative: the lines have none, only x,
    // a negative x and a negative y.
    for (const char* line : {"TYPE_BUG,t_click,-,400,300", "TYPE_BUG,t_click,-,400,300,700",
                             "TYPE_BUG,t_click,-,400,300,-100,500", "TYPE_BUG,t_click,-,400,300,700,-100"}) {
        ShowFully(line);
        picture = Render();
        EXPECT_EQ(At(picture, 700, 470), kScene) << line;
        EXPECT_EQ(At(picture, 10, 480), kScene) << line;
    }
}

TEST_F(Tutorial, TheQuestionShowsItsTwoButtons) {
    ShowFully("TYPE_NONE,tut_start,-,400,300");
    const TTextureRef picture = Render();
    // "yes" centred at (474, 300), "no" at (530, 300), each 46 x 46.
    EXPECT_EQ(At(picture, 452, 278), kButton);
    EXPECT_EQ(At(picture, 552, 322), kButton);
    // "yes" covers columns 451 to 496 and "no" 507 to 552, so 450 and 554 lie just outside the
    // pair.
    EXPECT_EQ(At(picture, 450, 300), kWindow);
    EXPECT_EQ(At(picture, 554, 300), kWindow);
    EXPECT_GT(DarkPixels(picture, TIntRect(451, 277, 497, 323)), 5) << "its label";
}

TEST_F(Tutorial, EverythingIsDrawnAtTheNotesFade) {
    note.Show(File("fade.cfg", "TYPE_BUG,t_click,p/pic.png,400,300,700,500\n").c_str());
    // Integer division gives 166 ms, and 0.166 * 3 = 0.498, hence the tolerance in the next check.
    Update(1000 / 6);  // half faded in
    ASSERT_NEAR(note.alpha, 0.5f, 0.01f);
    const TTextureRef picture = Render();
    // Shift 0 picks blue, 8 green and 16 red. Each check below uses a channel that is zero in what
    // lies underneath, so its value is the fade times 255, about 127.
    const auto channel = [&](int x, int y, int shift) { return static_cast<int>((At(picture, x, y) >> shift) & 0xFF); };
    EXPECT_NEAR(channel(200, 300, 8), 128, 3) << "the yellow window's green over red";
    EXPECT_NEAR(channel(500, 300, 0), 128, 3) << "the white picture's blue over the window";
    EXPECT_NEAR(channel(700, 470, 8), 128, 3) << "the green arrow over red";

    note.Release();
    EXPECT_EQ(At(Render(), 400, 300), kScene) << "nothing once released";
}

}  // namespace
