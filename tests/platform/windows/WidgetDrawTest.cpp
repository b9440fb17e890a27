// The engine's widgets drawn through the renderer into a render texture and read back.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>

#include "WindowTestSupport.h"

#include "platform/files/VirtualFs.h"
#include "platform/particles/TLuaParticleSystem.h"
#include "platform/script/TWindowStyle.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/DemoWindows.h"
#include "platform/windows/TAnimImage.h"
#include "platform/windows/TButton.h"
#include "platform/windows/TImage.h"
#include "platform/windows/TParticleView.h"
#include "platform/windows/TSlider.h"
#include "platform/windows/TText.h"
#include "platform/windows/TTextEdit.h"
#include "platform/windows/WindowBuilder.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TreePixels.h"

using namespace wintest;

namespace {

const int kW = 256, kH = 128;  // the drawn area

// Each test writes its pictures into a temporary data folder, builds a widget under the screen
// from Lua style text, draws the tree into pixels and compares single points or counts of lit
// ones.
class WidgetDrawTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        SetDataFolder(dir.Path());
        // Pictures are looked up by name, so the cache is emptied to make each test load the files
        // from its own folder and not ones kept from an earlier test.
        TTexture::ClearCache();
        TRenderHooks hooks;
        // Windows draw in their own coordinates and the manager reports each origin through this
        // hook. Without it a child at 10, 10 in a panel at 100, 40 would not land at 110, 50.
        hooks.setOrigin = [](float x, float y) { TRenderer::Instance()->SetDrawOrigin(x, y); };
        manager->SetRenderHooks(hooks);
        TRenderer::Instance()->SetBlendMode(kBlendNormal);
        RegisterDemoWindows(*manager);  // the animation and particle views
        screen = PushScreen("screen");
    }
    void TearDown() override {
        // The base tear-down comes before the cache is emptied. The data folder is a setting that
        // outlives the fixture, so it is put back, as the temporary one goes away with dir.
        ManagerTest::TearDown();
        TTexture::ClearCache();
        SetDataFolder("data");
    }

    // dir.Write creates an empty file just to get its full path, and the PNG is saved over it. The
    // colour is 0xAARRGGBB. A failed ASSERT leaves only this helper, not the test that called it.
    void WriteSolid(const std::string& name, int w, int h, uint32_t argb) {
        const std::string path = dir.Write(name, "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(nullptr, s);
        SDL_FillRect(s, nullptr, argb);
        ASSERT_EQ(0, IMG_SavePNG(s, path.c_str())) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    // Evaluates the Lua table and builds the window as a child of screen. The result is null if no
    // window was made or it is not a T, so callers check it first. The window stays in the tree
    // until it is deleted.
    template <typename T>
    T* Build(const std::string& styleLua) {
        TWindowStyle style = TWindowStyle::FromLua(*manager->WindowScript(), styleLua);
        return WindowCast<T>(BuildWindowFromStyle(style.Table(), screen));
    }
    // The screen's tree drawn over opaque black.
    void Draw() { ASSERT_TRUE(testsupport::DrawTreeOverBlack(manager, screen, kW, kH, pixels)); }
    // Rows are stored one after another, so At(30, 10) reads pixels[10 * 256 + 30]. Nothing checks
    // the range: x must stay below kW and y below kH, and Draw must have run before.
    uint32_t At(int x, int y) const { return pixels[y * kW + x]; }
    // The shift picks the channel: 24 for alpha, 16 for red, 8 for green and 0 for blue.
    static int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 255); }
    // The threshold keeps faint edge pixels of smoothed glyphs out of the counts. Alpha is left
    // out because the black background is opaque as well.
    static bool Lit(uint32_t argb) { return Channel(argb, 16) > 60 || Channel(argb, 8) > 60 || Channel(argb, 0) > 60; }
    // Lit pixels inside and outside a rectangle.
    void CountLit(const TIntRect& rect, int& inside, int& outside) const {
        // Both counts start again from zero, so callers may reuse their variables.
        inside = outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (Lit(At(x, y))) ++(rect.Contains(x, y) ? inside : outside);
    }
    // Compares all four channels, alpha included. The tolerance allows for rounding in the blend:
    // half of 255 is 127.5, which may come out as 127 or 128.
    static ::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 3) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(Channel(got, shift) - Channel(want, shift)) > tolerance)
                return ::testing::AssertionFailure() << std::hex << "got " << got << ", expected " << want;
        return ::testing::AssertionSuccess();
    }

    testsupport::TempDir dir;
    TWindow* screen = nullptr;
    std::vector<uint32_t> pixels;
};

}  // namespace

TEST_F(WidgetDrawTest, AnImageDrawsAtItsRectangleWithItsAlpha) {
    WriteSolid("red.png", 40, 20, 0xFFFF0000);
    struct Case {
        // The alpha is text because it is pasted into the style. Over black, alpha 0.5 turns red
        // 255 into about 128, or 0x80, and alpha 0 leaves the background.
        const char* alpha;
        uint32_t inside;
    } cases[] = {{"1", 0xFFFF0000}, {"0.5", 0xFF800000}, {"0", 0xFF000000}};
    for (const Case& c : cases) {
        // No size given: the image window takes the picture's.
        TImage* image = Build<TImage>(std::string("{ type='Image', name='img', x=30, y=10, image='red.png', alpha=") +
                                      c.alpha + " }");
        ASSERT_NE(nullptr, image);
        // A 40 x 20 picture at 30, 10 ends at 70, 30. Those edges are exclusive: 69, 29 is the
        // last pixel inside, and the points at x = 70 and y = 30 have to be black.
        EXPECT_EQ(TIntRect(30, 10, 70, 30), image->GetRect());
        Draw();
        EXPECT_TRUE(Near(At(30, 10), c.inside)) << c.alpha;
        EXPECT_TRUE(Near(At(69, 29), c.inside)) << c.alpha;
        EXPECT_TRUE(Near(At(29, 10), 0xFF000000)) << c.alpha;
        EXPECT_TRUE(Near(At(70, 29), 0xFF000000)) << c.alpha;
        EXPECT_TRUE(Near(At(50, 30), 0xFF000000)) << c.alpha;
        // The image has to leave the tree before the next case, or its red would still show where
        // the fainter one is drawn.
        delete image;
    }
}

TEST_F(WidgetDrawTest, AFadedImageChildInsideAMovedParentDrawsAtHalfAlpha) {
    WriteSolid("white.png", 16, 16, 0xFFFFFFFF);
    TWindow* panel = Build<TWindow>("{ name='panel', x=100, y=40, w=100, h=60,"
                                    "  { type='Image', name='img', x=10, y=10, w=16, h=16, image='white.png' } }");
    ASSERT_NE(nullptr, panel);
    TImage* image = WindowCast<TImage>(panel->FindDescendant("img"));
    ASSERT_NE(nullptr, image);
    image->SetAlpha(0.5f);  // what a fading screen does to its image children
    Draw();
    // The image starts at 100 + 10, 40 + 10 and covers 16 pixels each way, so 118, 58 is its
    // middle and 108, 58 lies in the panel just left of it.
    EXPECT_TRUE(Near(At(118, 58), 0xFF808080));
    EXPECT_TRUE(Near(At(108, 58), 0xFF000000));
}

TEST_F(WidgetDrawTest, TextDrawsInsideItsRectangleOnTheAlignedSide) {
    struct Case {
        int align;
        // Align 0 is left, 2 is right and 1 is centred, where the text lies across the middle and
        // lights both halves.
        bool left, right;  // lit pixels expected in the box's left / right half
    } cases[] = {{0, true, false}, {2, false, true}, {1, true, true}};
    for (const Case& c : cases) {
        TText* text = Build<TText>("{ type='Text', name='t', x=20, y=30, w=200, h=40, fontsize=24,"
                                   "  text='HH', align=" + std::to_string(c.align) + " }");
        ASSERT_NE(nullptr, text);
        Draw();
        int inside = 0, outside = 0;
        CountLit(TIntRect(20, 30, 220, 70), inside, outside);
        EXPECT_GT(inside, 50) << c.align;
        EXPECT_EQ(0, outside) << c.align;
        int left = 0, right = 0, ignored = 0;
        // The box runs from x = 20 to 220, so its middle is at 120. Whatever is lit in the box but
        // not in this left half counts as right.
        CountLit(TIntRect(20, 30, 120, 70), left, ignored);
        right = inside - left;
        EXPECT_EQ(c.left, left > 20) << c.align;
        EXPECT_EQ(c.right, right > 20) << c.align;
        delete text;
    }
}

TEST_F(WidgetDrawTest, TextKeepsToItsHeightAndFollowsItsAlpha) {
    // Three lines in a box little more than one line high: nothing shows below the box.
    TText* text = Build<TText>("{ type='Text', name='t', x=0, y=0, w=200, h=30, fontsize=24,"
                               "  text='HHH\\nHHH\\nHHH', color={0, 1, 0, 1} }");
    ASSERT_NE(nullptr, text);
    Draw();
    int inside = 0, outside = 0;
    CountLit(TIntRect(0, 0, 200, 30), inside, outside);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(0, outside);
    uint32_t brightest = 0;
    // The mask leaves green in bits 8 to 15, so the values compare correctly in place and are
    // shifted down only for the check. The peak is used because smoothed glyph edges are darker
    // than the text colour.
    for (uint32_t p : pixels) brightest = std::max(brightest, p & 0xFF00);
    EXPECT_GT(brightest >> 8, 240u);

    text->SetAlpha(0.5f);
    Draw();
    brightest = 0;
    for (uint32_t p : pixels) brightest = std::max(brightest, p & 0xFF00);
    // The full-strength text peaked near 255, so half alpha should peak at about 128.
    EXPECT_NEAR(static_cast<int>(brightest >> 8), 128, 4);
    for (uint32_t p : pixels) ASSERT_EQ(0, Channel(p, 16));  // green text leaves red alone
}

TEST_F(WidgetDrawTest, AButtonShowsThePressedLayerWhilePressedAndItsLabelOverIt) {
    WriteSolid("n.png", 80, 40, 0xFFFF0000);
    WriteSolid("p.png", 80, 40, 0xFF0000FF);
    WriteSolid("r.png", 80, 40, 0xFF00FF00);
    // The graphics are listed as normal, pressed and rollover, here red, blue and green, so the
    // colour at one point tells which layer is drawn.
    TButton* b = Build<TButton>("{ type='Button', name='b', x=10, y=10, w=80, h=40, label='OK', fontsize=20,"
                                "  graphics = { 'n.png', 'p.png', 'r.png' } }");
    ASSERT_NE(nullptr, b);
    const int cx = 14, cy = 14;  // inside the button, away from the label
    Draw();
    EXPECT_TRUE(Near(At(cx, cy), 0xFFFF0000));
    // The drawn layer follows the mouse events the manager dispatches, so each event is sent
    // before the Draw that checks it.
    Send(kEventLeftDown, 20, 20);
    Draw();
    EXPECT_TRUE(Near(At(cx, cy), 0xFF0000FF));
    // The white label lies over the blue layer: some pixels there carry red and green.
    int label = 0;
    // The blue layer has no red or green, so a pixel strong in both can only come from the white
    // label.
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 90; ++x)
            if (Channel(At(x, y), 16) > 150 && Channel(At(x, y), 8) > 150) ++label;
    EXPECT_GT(label, 10);
    Send(kEventLeftUp, 20, 20);  // released over it: rollover
    Draw();
    EXPECT_TRUE(Near(At(cx, cy), 0xFF00FF00));
    Send(kEventMotion, 200, 100);  // gone: normal again
    Draw();
    EXPECT_TRUE(Near(At(cx, cy), 0xFFFF0000));
    EXPECT_TRUE(Near(At(95, 20), 0xFF000000));
}

TEST_F(WidgetDrawTest, ATextEditDrawsItsCaretOnlyWithTheFocus) {
    TTextEdit* edit = Build<TTextEdit>("{ type='TextEdit', name='e', x=10, y=10, w=200, h=30, fontsize=20, text='ab' }");
    ASSERT_NE(nullptr, edit);
    // The caret's rectangle is in the edit's own coordinates, so the window's position of 10, 10
    // is added to find it on the screen.
    const TIntRect caret = edit->CaretRect();
    EXPECT_GT(caret.left, 10);  // after the two letters
    EXPECT_LT(caret.left, 40);
    const int x = 10 + caret.left, y = 10 + (caret.top + caret.bottom) / 2;
    Draw();
    EXPECT_TRUE(Near(At(x, y), 0xFF000000));
    // The click lands far to the right of the two letters, and the caret is expected at the place
    // measured before it.
    Send(kEventLeftDown, 100, 20);  // focus
    ASSERT_EQ(edit, manager->GetFocusWindow());
    Draw();
    EXPECT_TRUE(Near(At(x, y), 0xFFFFFFFF));
    edit->SetText("");
    // With no text the caret stands at the left edge of the edit.
    EXPECT_EQ(0, edit->CaretRect().left);
}

TEST_F(WidgetDrawTest, ATextEditRefusesCharactersItsFontCannotDraw) {
    TTextEdit* edit = Build<TTextEdit>("{ type='TextEdit', name='e', w=200, h=30, text='' }");
    ASSERT_NE(nullptr, edit);
    // AcceptChar only answers whether a character may go in and inserts nothing: 'a' is accepted
    // here, yet the text at the end is just "z".
    EXPECT_TRUE(edit->AcceptChar(TTextEdit::kEditInsert, 'a'));
    EXPECT_TRUE(edit->AcceptChar(TTextEdit::kEditInsert, 0xE9));     // é
    EXPECT_FALSE(edit->AcceptChar(TTextEdit::kEditInsert, 0x4E00));  // a CJK ideograph: not in DejaVu Sans
    // Typed characters pass the same check: the refused one leaves the text empty and the next one
    // is inserted as usual.
    edit->HandleCharacter(0x4E00);
    edit->HandleCharacter('z');
    EXPECT_EQ("z", edit->GetText().Str());
}

TEST_F(WidgetDrawTest, ASliderDrawsItsTrackAndItsKnobAtTheValue) {
    WriteSolid("track.png", 200, 4, 0xFF0000FF);
    WriteSolid("knob.png", 8, 16, 0xFF00FF00);
    // The knob's centre sits at value times width: 0.75 * 200 = 150 from the left edge. The 4
    // pixel track is centred in the height of 20, so it covers y = 58 to 61, and y = 52 is clear
    // of it.
    TSlider* s = Build<TSlider>("{ type='Slider', name='s', x=20, y=50, w=200, h=20, track='track.png',"
                                "  knob='knob.png', value=0.75 }");
    ASSERT_NE(nullptr, s);
    Draw();
    EXPECT_TRUE(Near(At(20 + 150, 60), 0xFF00FF00));   // the knob's centre
    EXPECT_TRUE(Near(At(20 + 50, 60), 0xFF0000FF));    // the track
    EXPECT_TRUE(Near(At(20 + 50, 52), 0xFF000000));    // above the track
    s->SetValue(0.25f, true);
    Draw();
    // 0.25 * 200 = 50, so the knob now covers the point where the bare track was seen before.
    EXPECT_TRUE(Near(At(20 + 50, 60), 0xFF00FF00));
}

TEST_F(WidgetDrawTest, AParticleViewRunsItsEffectAboutItsCentre) {
    WriteSolid("dot.png", 8, 8, 0xFFFFFFFF);
    // A burst of one gives a single particle to look for, and its life of 10 keeps it alive well
    // past the half second played here.
    dir.Write("dot.lua", "Emitter{ texture = 'dot.png', pos = dLocus, dir = dUp, speed = 100, burst = 1, life = 10 }");
    TParticleView* view = Build<TParticleView>("{ type='ParticleView', name='fx', x=100, y=20, w=60, h=80, fx='dot.lua' }");
    ASSERT_NE(nullptr, view);
    ASSERT_NE(nullptr, view->GetSystem());
    // Half a second on the screen's clock: the particle rose 50 px from the view's centre.
    for (int i = 0; i < 42; ++i) {
        // 42 steps of 12 ms make 504 ms, which at a speed of 100 is a rise of about 50 pixels. An
        // Idle has to follow each advance for the view's animation to take its step.
        time.Advance(12);
        Idle();
    }
    Draw();
    // The view's centre is 100 + 30, 20 + 40. The dot is 8 pixels wide, so the fraction of a pixel
    // beyond 50 does not matter, and the centre itself has to be dark again.
    EXPECT_TRUE(Near(At(130, 60 - 50), 0xFFFFFFFF, 40));
    EXPECT_TRUE(Near(At(130, 60), 0xFF000000));

    // An emitter of the game's with no blend mode of its own (-1) draws with the renderer's.
    TParticleEmitterSpec spec;
    spec.texture = "dot.png";
    spec.blend = -1;
    // This position counts from the view's top left corner, so the dot appears at 100 + 10, 20 +
    // 70.
    spec.pos = TParticleVector(10, 70);
    spec.burst = 1;
    view->GetSystem()->AddEmitter(spec);
    // One step lets the new emitter release its burst; without it there would be nothing of it to
    // draw.
    time.Advance(12);
    Idle();
    // The capture covers only the drawing, and a single logged line fails the test, so the blend
    // of -1 has to be resolved without a complaint.
    testsupport::LogCapture log;
    Draw();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Near(At(110, 90), 0xFFFFFFFF, 40));
}

TEST_F(WidgetDrawTest, AnAnimImagePlaysItsAnimationAtItsCentre) {
    // Two 16 x 16 frames, red then green, 100 ms each, looping.
    const std::string path = dir.Write("anim/strip.png", "");
    // The strip holds both frames side by side: 32 x 16 is cut into two of 16 x 16, numbered from
    // the left.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(nullptr, s);
    SDL_Rect left{0, 0, 16, 16}, right{16, 0, 16, 16};
    SDL_FillRect(s, &left, 0xFFFF0000);
    SDL_FillRect(s, &right, 0xFF00FF00);
    ASSERT_EQ(0, IMG_SavePNG(s, path.c_str()));
    SDL_FreeSurface(s);
    // The animation names its strip without the folder, although both files lie in anim/, so the
    // picture is found relative to the XML file.
    dir.Write("anim/blink.xml",
              "<animation image='strip.png'><frames width='16' height='16'/>"
              "<sequence name='DoAnim' frames='0-1' ms='100' loop='1'/></animation>");
    TAnimImage* anim = Build<TAnimImage>("{ type='AnimImage', name='a', x=40, y=40, anim='anim/blink.xml' }");
    ASSERT_NE(nullptr, anim);
    EXPECT_EQ(TIntRect(40, 40, 56, 56), anim->GetRect());  // the frame's size
    Draw();
    EXPECT_TRUE(Near(At(48, 48), 0xFFFF0000));
    EXPECT_TRUE(Near(At(57, 48), 0xFF000000));
    // The window asks for a frame at every step while the animation runs.
    Idle();
    // The Idle before this deals with any frame still due from the building and drawing above, so
    // the count rises only by what the steps ask for.
    const uint32_t frames = manager->FrameCount();
    for (int i = 0; i < 5; ++i) {
        time.Advance(30);
        Idle();
    }
    // One frame for each of the five steps, no more and no fewer. Together they advance 150 ms,
    // which falls in the second 100 ms frame, so the picture has turned green.
    EXPECT_EQ(frames + 5, manager->FrameCount());
    Draw();
    EXPECT_TRUE(Near(At(48, 48), 0xFF00FF00));
}
