// Anchor animations on a driven clock: the key-framed path, its delay and pauses, the points
// as the file gives them, the content by its kind, and paths that must neither fault nor hang.
#include <memory>

#include <gtest/gtest.h>

#include "gui/AnchorAnimMove.h"
#include "gui/AnchorEffects.h"
#include "platform/core/Time.h"
#include "platform/files/TXmlNode.h"
#include "platform/files/VirtualFs.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"
#include "tests/frame/TestPng.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Point(const std::string& fields) { return "<point>" + fields + "</point>"; }
// The time belongs to the segment that ends at this point: Xy(100, 0, 1000) is reached 1000 ms
// after the point before it.
std::string Xy(int x, int y, int time) {
    return Point("<posx>" + std::to_string(x) + "</posx><posy>" + std::to_string(y) + "</posy><time>" +
                 std::to_string(time) + "</time>");
}

class AnchorAnim : public ::testing::Test {
protected:
    void TearDown() override {
        // Null when the last Make gave no animation, as for an unknown type.
        if (anim) anim->Release();
        SetAnchorEffects(nullptr);
    }
    // The movement of `<anim ...>points</anim>`, begun (state 1) at the current time.
    GUI_AnchorAnimMove* Make(const std::string& points, const std::string& attributes = "type='move'") {
        TXmlNode doc;
        EXPECT_TRUE(doc.LoadFromText("<anim " + attributes + ">" + points + "</anim>", "test"));
        // The new animation is created before the old one is deleted, and both write to the same
        // anchor, which is not reset in between. A pointer from an earlier Make is dead after this
        // line.
        anim.reset(CreateAnchorAnim(doc.ChildNamed("anim"), &anchor));
        GUI_AnchorAnimMove* move = static_cast<GUI_AnchorAnimMove*>(anim.get());
        // Entering the delay also puts the anchor on the first point, before any step.
        if (move) move->SetState(GUI_AnchorAnim::kDelay);
        return move;
    }
    // Advances the clock and steps once.
    void Step(uint32_t ms) {
        // The clock moves first because the update works from the current time. Step(0) is still
        // one full update, at an unchanged time.
        time.Advance(ms);
        anim->Update();
    }

    TManualTime time{5000};
    SAnchor anchor;
    // Declared after the clock and the anchor, so it is destroyed before them; it holds a pointer
    // to the anchor.
    std::unique_ptr<GUI_AnchorAnim> anim;
};

TEST_F(AnchorAnim, ThePathRunsItsSegmentsAndStartsAgainAtTheFirst) {
    GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0) + Xy(100, 0, 1000) + Xy(100, 100, 500));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->PointCount(), 3);
    Step(1);  // past the delay of 0: the first segment starts now
    ASSERT_EQ(move->GetState(), GUI_AnchorAnim::kMoving);
    struct Stage { uint32_t ms; float x, y; int from, to; };
    // Each row adds its time to the clock, so the first three reach 250, 750 and 1000 ms of the
    // first segment. The step that passes the end only changes the segment and leaves the anchor
    // on the old end point; 250 of the next 500 ms then give y = 50.
    const Stage stages[] = {
        {250, 25, 0, 0, 1},   {500, 75, 0, 0, 1},   {250, 100, 0, 0, 1},  // 1000 ms: there, not past
        {1, 100, 0, 1, 2},                                                  // past it: the next segment
        {250, 100, 50, 1, 2}, {250, 100, 100, 1, 2},
        {1, 100, 100, 0, 1},                                                // back to the first segment
        {250, 25, 0, 0, 1},                                                 // the jump from (100, 100)
    };
    for (const Stage& s : stages) {
        Step(s.ms);
        EXPECT_EQ(anchor.x, s.x) << s.ms;
        EXPECT_EQ(anchor.y, s.y) << s.ms;
        EXPECT_EQ(move->fromIndex, s.from) << s.ms;
        EXPECT_EQ(move->toIndex, s.to) << s.ms;
    }
}

TEST_F(AnchorAnim, TheDelayComesFirstAndTheAnchorWaitsOnTheFirstPoint) {
    GUI_AnchorAnimMove* move = Make(Xy(10, 20, 0) + Xy(110, 20, 100), "type='move' delay='500'");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(anchor.x, 10.0f);
    EXPECT_EQ(anchor.y, 20.0f);
    Step(300);
    Step(200);  // 500: not yet past it
    EXPECT_EQ(move->GetState(), GUI_AnchorAnim::kDelay);
    Step(1);
    EXPECT_EQ(move->GetState(), GUI_AnchorAnim::kMoving);
    EXPECT_EQ(anchor.x, 10.0f) << "the movement counts from the end of the delay";
    // The segment starts at the step that found the delay over, so the extra millisecond is not
    // counted: 50 of 100 ms over a distance of 100 adds 50 to the starting 10.
    Step(50);
    EXPECT_EQ(anchor.x, 60.0f);
}

TEST_F(AnchorAnim, PointsCopyThePreviousPointAndTheFileSaysOnlyWhatChanges) {
    GUI_AnchorAnimMove* move = Make(
        Point("<posx>5</posx><posy>6</posy><scale>2.5</scale><alpha>0.25</alpha><time>300</time>") +
        Point("<posx>50</posx>") + Point("<posy>-7</posy><time>40</time><other>9</other>") + "<note>skipped</note>" +
        Point(""));
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->PointCount(), 4);
    // The time is inherited like the other fields, so the second point keeps 300. Unknown elements
    // are skipped both inside a point and beside it, while an empty point still counts and repeats
    // the one before it.
    struct Expected { int x, y; float scale, alpha; int time; };
    const Expected expected[] = {{5, 6, 2.5f, 0.25f, 300}, {50, 6, 2.5f, 0.25f, 300}, {50, -7, 2.5f, 0.25f, 40},
                                 {50, -7, 2.5f, 0.25f, 40}};
    for (int i = 0; i < 4; ++i) {
        const SAnchorPoint& p = move->points[i];
        EXPECT_EQ(p.x, expected[i].x) << i;
        EXPECT_EQ(p.y, expected[i].y) << i;
        EXPECT_EQ(p.scale, expected[i].scale) << i;
        EXPECT_EQ(p.alpha, expected[i].alpha) << i;
        EXPECT_EQ(p.time, expected[i].time) << i;
    }
    // A point of its own first: 0, 0, scale 1, alpha 1, time 0.
    move = Make(Point("<posy>3</posy>"));
    ASSERT_NE(move, nullptr);
    // The new path starts from the defaults and takes nothing from the path made before it.
    EXPECT_EQ(move->points[0].x, 0);
    EXPECT_EQ(move->points[0].scale, 1.0f);
    EXPECT_EQ(move->points[0].alpha, 1.0f);
    EXPECT_EQ(move->points[0].time, 0);
}

TEST_F(AnchorAnim, OnlyAnAnimOfTypeMoveMakesAnAnimation) {
    EXPECT_EQ(Make(Xy(0, 0, 0), ""), nullptr);
    EXPECT_EQ(Make(Xy(0, 0, 0), "type='Move'"), nullptr);
    EXPECT_EQ(Make(Xy(0, 0, 0), "type='turn'"), nullptr);
    // Called directly, since Make would wrap its text in an anim element and could not give an
    // empty node.
    EXPECT_EQ(CreateAnchorAnim(TXmlNode(), &anchor), nullptr);
    // The same point with the right type works, so the nulls above come from the type alone.
    EXPECT_NE(Make(Xy(0, 0, 0)), nullptr);
}

TEST_F(AnchorAnim, AlphaIsKeptInsideZeroToOneAndScaleIsNot) {
    GUI_AnchorAnimMove* move = Make(Point("<scale>0</scale><alpha>-1</alpha>") +
                                    Point("<posx>100</posx><scale>4</scale><alpha>3</alpha><time>1000</time>"));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(anchor.alpha, 0.0f) << "on the first point too";
    Step(1);
    Step(250);  // a quarter: alpha 0 from -1 -> 3
    EXPECT_FLOAT_EQ(anchor.alpha, 0.0f);
    EXPECT_FLOAT_EQ(anchor.scale, 1.0f);
    // The limit applies to the computed value and not to the points: -1 + 4 * 0.75 = 2 is cut to
    // 1, while the scale reaches 4 * 0.75 = 3. Had the points been limited first, alpha would be
    // 0.75 here.
    Step(500);  // three quarters
    EXPECT_FLOAT_EQ(anchor.alpha, 1.0f);
    EXPECT_FLOAT_EQ(anchor.scale, 3.0f);
}

// A pause takes its time out of the running segment (and out of the delay).
TEST_F(AnchorAnim, APauseResumesWhereThePathStopped) {
    GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0) + Xy(1000, 0, 1000));
    ASSERT_NE(move, nullptr);
    Step(1);
    Step(400);
    ASSERT_EQ(anchor.x, 400.0f);
    move->Pause(true);
    EXPECT_EQ(move->GetState(), GUI_AnchorAnim::kPaused);
    // Pauses do not nest: the single Pause(false) below must be enough to resume, with the whole
    // 3000 ms left out.
    move->Pause(true);  // again: nothing more
    Step(3000);
    EXPECT_EQ(anchor.x, 400.0f);
    move->Pause(false);
    EXPECT_EQ(move->GetState(), GUI_AnchorAnim::kMoving);
    Step(100);
    EXPECT_EQ(anchor.x, 500.0f);
    // Twice more: the pauses add up.
    move->Pause(true);
    Step(700);
    move->Pause(false);
    // Resumed and paused again within the same millisecond, with no update between. Both the 700
    // and the 900 ms have to be left out, so the last 100 ms move the anchor from 500 to 600.
    move->Pause(true);
    Step(900);
    move->Pause(false);
    Step(100);
    EXPECT_EQ(anchor.x, 600.0f);
    // Paused during the delay: the delay waits too.
    move = Make(Xy(0, 0, 0) + Xy(100, 0, 100), "type='move' delay='200'");
    // 150 ms of the delay are used before the pause and the 5000 ms do not count. The next 40 make
    // 190, still inside 200, and 20 more make 210, which is past it.
    Step(150);
    move->Pause(true);
    Step(5000);
    move->Pause(false);
    EXPECT_EQ(move->GetState(), GUI_AnchorAnim::kDelay);
    Step(40);
    EXPECT_EQ(move->GetState(), GUI_AnchorAnim::kDelay);
    Step(20);
    EXPECT_EQ(move->GetState(), GUI_AnchorAnim::kMoving);
}

// Paths that once faulted or hung: an empty path, segments of no time, paths that run left or
// up, and a long stall.
TEST_F(AnchorAnim, AnEmptyPathLeavesTheAnchorAsItWas) {
    // Values unlike the ones a point starts with, so that any write to the anchor would show.
    anchor.x = 7;
    anchor.y = 8;
    anchor.scale = 2;
    anchor.alpha = 0.5f;
    GUI_AnchorAnimMove* move = Make("<note/>");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->PointCount(), 0);
    for (int i = 0; i < 5; ++i) Step(100);
    // Stopping must not reach for a point either.
    move->SetState(GUI_AnchorAnim::kStopped);
    EXPECT_EQ(anchor.x, 7.0f);
    EXPECT_EQ(anchor.y, 8.0f);
    EXPECT_EQ(anchor.scale, 2.0f);
    EXPECT_EQ(anchor.alpha, 0.5f);
}

TEST_F(AnchorAnim, ASegmentOfNoTimeEndsAtOnceOneSegmentAStep) {
    // No "time" anywhere: every segment takes 0 ms, even within the same millisecond.
    GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0) + Point("<posx>10</posx>") + Point("<posx>20</posx>") +
                                    Point("<posx>30</posx>"));
    ASSERT_NE(move, nullptr);
    Step(1);
    // A segment of some length ends only once its time is passed, but here 0 of 0 ms has to be
    // enough, or the path would stand still while the clock does. One update ends one segment, so
    // a path without any time cannot keep an update looping. With four points the last segment
    // starts at index 2, and 0 follows.
    const int expectedFrom[] = {1, 2, 0, 1, 2, 0};
    for (int from : expectedFrom) {
        Step(0);
        EXPECT_EQ(move->fromIndex, from);
        EXPECT_EQ(move->toIndex, from + 1);
    }
    // A negative time too.
    move = Make(Xy(0, 0, 0) + Xy(50, 0, -20) + Xy(60, 0, 100));
    Step(1);
    Step(5);
    EXPECT_EQ(move->fromIndex, 1);
}

TEST_F(AnchorAnim, PathsRunLeftAndUpInSignedSteps) {
    GUI_AnchorAnimMove* move = Make(Xy(100, 0, 0) + Xy(0, -100, 1000) + Xy(2000000000, -2000000000, 2000000000));
    ASSERT_NE(move, nullptr);
    Step(1);
    Step(250);
    EXPECT_EQ(anchor.x, 75.0f);
    EXPECT_EQ(anchor.y, -25.0f);
    Step(750);
    EXPECT_EQ(anchor.x, 0.0f);
    // The 1000 ms were reached but not passed; this step starts the second segment, so the long
    // step below is counted from its beginning.
    Step(1);
    // A far point over a long time: the product of time and distance needs more than 32 bits.
    Step(1000000000);
    // Half the time gives half the way: x is 1000000000, and y is -100 + (-1999999900 / 2) =
    // -1000000050. The cast rounds the expected value to a float as the anchor's own value is.
    EXPECT_EQ(anchor.x, 1000000000.0f);
    EXPECT_EQ(anchor.y, static_cast<float>(-1000000050));
}

TEST_F(AnchorAnim, AfterAStallOnlyOneSegmentEnds) {
    GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0) + Xy(10, 0, 100) + Xy(20, 0, 100) + Xy(30, 0, 100));
    ASSERT_NE(move, nullptr);
    Step(1);
    // Far longer than the whole path of 300 ms, yet only the first segment ends and the rest of
    // the time is dropped. The next 50 of 100 ms then lead from 10 to 15.
    Step(5000);
    EXPECT_EQ(move->fromIndex, 1);
    Step(50);
    EXPECT_EQ(anchor.x, 15.0f) << "the next segment from its start";
}

// The content, by the text after the first "." of its name.
class AnchorContent : public AnchorAnim {
protected:
    void SetUp() override {
        data.Write("pics/red.png", testpng::Encode(4, 4, [](int, int) { return 0xFFFF0000u; }));
        data.Write("pics/blink.xml",
                   "<animation image='red.png'><sequence name='DoAnim' ms='100' loop='0'/>"
                   "<sequence name='act' ms='100' loop='1'/></animation>");
        SetDataFolder(data.Path());
        // The texture cache is not tied to a test, so it is emptied before and after, and no test
        // meets a picture loaded from another one's folder.
        TTexture::ClearCache();
    }
    void TearDown() override {
        // The animation is released first, while the textures and the folder its content came from
        // are still in place.
        AnchorAnim::TearDown();
        TTexture::ClearCache();
        SetDataFolder("");
    }
    testsupport::TempDir data;
};

// Stands in for start-up's effect sprites.
class TFakeEffects : public GUI_AnchorEffects {
public:
    // Notes the name and returns a real sprite, so that the movement has content and passes its
    // pauses on to the maker.
    TSpriteRef Make(const TSharedString& file) override {
        made.push_back(file.Str());
        TSpriteRef sprite;
        TSprite::CreateShared(sprite, 1);
        return sprite;
    }
    void Pause(const TSpriteRef&, bool paused) override { pauses.push_back(paused); }
    std::vector<std::string> made;
    std::vector<bool> pauses;
};

TEST_F(AnchorContent, TheNamesKindChoosesTheContent) {
    struct Case { const char* name; bool content; int kind; };
    const Case cases[] = {
        {"pics/red.png", true, GUI_AnchorAnim::kContentImage},
        {"pics/blink.xml", true, GUI_AnchorAnim::kContentAnimation},
        {"pics/red", false, GUI_AnchorAnim::kContentImage},
        {"pics/red.PNG", false, GUI_AnchorAnim::kContentImage},
        {"./pics/red.png", false, GUI_AnchorAnim::kContentImage},
        {"pics/red.png.bak", false, GUI_AnchorAnim::kContentImage},
        {"", false, GUI_AnchorAnim::kContentImage},
        {"fx/sparkle.lua", false, GUI_AnchorAnim::kContentEffect},  // no effect maker
    };
    // The text after the first dot must match exactly, so "png.bak", "PNG" and the "/pics/red.png"
    // left of "./pics/red.png" all choose nothing.
    for (const Case& c : cases) {
        GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0));
        ASSERT_NE(move, nullptr);
        move->Load(c.name);
        EXPECT_EQ(static_cast<bool>(move->GetContent()), c.content) << c.name;
        // Rows without content are not compared by kind, so the kind written in them has no
        // effect.
        if (c.content) {
            EXPECT_EQ(move->GetContentKind(), c.kind) << c.name;
        }
    }
    GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0));
    move->Load("pics/blink.xml");
    // This second reference keeps the sprite alive past Release, which is what lets the last check
    // see that it was stopped.
    TAnimatedSpriteRef sprite = TAnimatedSprite::Cast(move->GetContent());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetSequenceName(), "DoAnim");
    move->Release();
    EXPECT_FALSE(move->GetContent());
    EXPECT_EQ(move->PointCount(), 0);
    EXPECT_FALSE(sprite->IsPlaying(-1)) << "stopped as it was let go";
}

TEST_F(AnchorContent, AnAnimationThatEndedGoesOnWithAct) {
    GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0) + Xy(10, 0, 10000));
    move->Load("pics/blink.xml");
    TAnimatedSpriteRef sprite = TAnimatedSprite::Cast(move->GetContent());
    ASSERT_TRUE(sprite);
    Step(1);
    // At most 51 ms have gone since the load, inside the 100 ms of the first sequence. The 200 ms
    // that follow pass its end, and the update then starts "act", which loops and so keeps
    // playing.
    Step(50);
    EXPECT_EQ(sprite->GetSequenceName(), "DoAnim");
    Step(200);
    EXPECT_EQ(sprite->GetSequenceName(), "act");
    EXPECT_TRUE(sprite->IsPlaying(-1));
    // Paused, the animation is still playing: the pause holds.
    move->Pause(true);
    EXPECT_TRUE(sprite->IsPaused());
    Step(500);
    EXPECT_TRUE(sprite->IsPaused());
    move->Pause(false);
    EXPECT_FALSE(sprite->IsPaused());
}

TEST_F(AnchorContent, EffectsComeFromTheMakerStartUpHandsIn) {
    TFakeEffects effects;
    // Has to come before Load, which asks the maker for the sprite at once.
    SetAnchorEffects(&effects);
    GUI_AnchorAnimMove* move = Make(Xy(0, 0, 0) + Xy(10, 0, 1000));
    move->Load("fx/sparkle.lua");
    EXPECT_EQ(effects.made, std::vector<std::string>{"fx/sparkle.lua"});
    EXPECT_TRUE(move->GetContent());
    EXPECT_EQ(move->GetContentKind(), GUI_AnchorAnim::kContentEffect);
    Step(1);
    move->Pause(true);
    move->Pause(false);
    // Each call on the movement reaches the maker exactly once, in order.
    EXPECT_EQ(effects.pauses, (std::vector<bool>{true, false}));
}

}  // namespace
