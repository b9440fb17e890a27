// The animated object: its path from the file, its pause while the game is in the background,
// its content at the screen's fade, and files that give no path.
#include "WidgetFixture.h"

#include "gui/AnchorAnimMove.h"
#include "platform/system/TPlatform.h"

namespace {

using namespace widgettest;

// 100 px right in 1000 ms from (40, 40), at alpha 0.5, after a delay of 100 ms.
const char* const kPath =
    "<?xml version='1.0'?><anim type='move' delay='100'>"
    "<point><posx>40</posx><posy>40</posy><alpha>0.5</alpha></point>"
    "<point><posx>140</posx><time>1000</time></point></anim>";

class AnimObject : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        data.Write("anims/path.xml", kPath);
        data.Write("anims/turn.xml", "<anim type='turn'><point/></anim>");
        data.Write("anims/none.xml", "<other type='move'><point/></other>");
        data.Write("anims/broken.xml", "<anim type='move'><point>");
    }
    void TearDown() override {
        TPlatform::Instance()->SetForeground(true);
        WidgetFixture::TearDown();
    }
    // An animated object (it has no name) built into `parent`: its last child.
    TGUI_AnimObject* Make(const std::string& keys, const char* parent = "screen") {
        EXPECT_TRUE(Run(std::string("CreateWindow({ type = 'AnimObject', ") + keys + " }, '" + parent + "')"));
        TWindow* p = manager->FindWindow(parent);
        return p && p->ChildCount() ? WindowCast<TGUI_AnimObject>(p->ChildAt(p->ChildCount() - 1)) : nullptr;
    }
};

TEST_F(AnimObject, ItFollowsItsPathAndStandsStillInTheBackground) {
    TGUI_AnimObject* object = Make("image = 'pics/red.png', anim = 'anims/path.xml', name = 'ignored', x = 5");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->TypeName(), "TGUI_AnimObject");
    EXPECT_TRUE(object->GetName().IsEmpty()) << "it reads no name";
    GUI_AnchorAnim* anim = object->GetAnimation();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetState(), GUI_AnchorAnim::kDelay);
    EXPECT_EQ(object->anchor.x, 40.0f);
    for (int i = 0; i < 11; ++i) Step(10);  // 110 ms: past the delay
    ASSERT_EQ(anim->GetState(), GUI_AnchorAnim::kMoving);
    for (int i = 0; i < 30; ++i) Step(10);
    const float before = object->anchor.x;
    EXPECT_NEAR(before, 70.0f, 1.0f);

    TPlatform::Instance()->SetForeground(false);
    Step(10);
    EXPECT_EQ(anim->GetState(), GUI_AnchorAnim::kPaused) << "within one 10 ms step";
    for (int i = 0; i < 300; ++i) Step(10);  // 3 s away
    EXPECT_EQ(object->anchor.x, before);
    TPlatform::Instance()->SetForeground(true);
    Step(10);
    EXPECT_EQ(anim->GetState(), GUI_AnchorAnim::kMoving);
    EXPECT_NEAR(object->anchor.x, before + 1.0f, 1.0f) << "on from where it stopped";
}

TEST_F(AnimObject, AFileThatGivesNoPathShowsNothingAndNeverFails) {
    const char* const files[] = {"anims/missing.xml", "anims/turn.xml", "anims/none.xml", "anims/broken.xml", ""};
    for (const char* file : files) {
        TGUI_AnimObject* object = Make(std::string("image = 'pics/red.png', anim = '") + file + "'");
        ASSERT_NE(object, nullptr) << file;
        EXPECT_EQ(object->GetAnimation(), nullptr) << file;
    }
    for (int i = 0; i < 5; ++i) Step(10);
    Draw();
    EXPECT_EQ(At(0, 0), 0xFF000000u);
    EXPECT_EQ(At(40, 40), 0xFF000000u);
}

// At a screen alpha of 0.5 and an anchor alpha of 0.5 the content draws at 0.25.
TEST_F(AnimObject, TheContentFadesWithTheScreen) {
    TGUI_FadeWindow* fw = Build<TGUI_FadeWindow>(
        "{ type = 'FadeWindow', name = 'fw', w = 256, h = 128, alphaStep = 0,"
        "  { type = 'AnimObject', image = 'pics/red.png', anim = 'anims/path.xml' } }",
        "fw");
    ASSERT_NE(fw, nullptr);
    TGUI_AnimObject* object = WindowCast<TGUI_AnimObject>(fw->ChildAt(0));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->alpha, 0.0f) << "from the screen's fader, at its 0";
    fw->currentAlpha = 0.5f;
    fw->ApplyFader();
    EXPECT_EQ(object->alpha, 0.5f);
    Draw();
    EXPECT_NEAR(R(At(40, 40)), 64, 3);
    EXPECT_EQ(At(60, 40), 0xFF000000u) << "a 16 px picture centred on the anchor";
}

}  // namespace
