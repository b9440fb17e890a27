#include <cmath>

#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TSprite.h"
#include "tests/platform/video/VideoTestUtil.h"

using namespace videotest;

class SpriteTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        // 100 x 50, opaque except a transparent 10 x 10 block in the top-left corner.
        WritePicture("plain.png", 100, 50, [](int x, int y) { return x < 10 && y < 10 ? 0u : kRed; });
        TSprite::CreateShared(sprite, 0, TTexture::Get("plain"));
        ASSERT_TRUE(sprite->GetTexture());
    }
    TSpriteRef sprite;
};

TEST_F(SpriteTest, TypeTagsAndCast) {
    EXPECT_TRUE(sprite->HasTypeTag(TSprite::TypeTag()));
    EXPECT_FALSE(sprite->HasTypeTag(TAnimatedSprite::TypeTag()));
    EXPECT_FALSE(TAnimatedSprite::Cast(sprite.get()));
    EXPECT_FALSE(TAnimatedSprite::Cast(static_cast<TSprite*>(nullptr)));

    TAnimatedSpriteRef anim;
    TAnimatedSprite::CreateShared(anim, 0);
    EXPECT_TRUE(anim->HasTypeTag(TSprite::TypeTag()));
    TSpriteRef asSprite = anim;
    TSprite* raw = asSprite.get();
    anim.reset();
    TAnimatedSpriteRef back = TAnimatedSprite::Cast(raw);
    ASSERT_TRUE(back);
    asSprite.reset();  // the cast reference alone keeps it alive
    EXPECT_EQ(back.use_count(), 1);
    EXPECT_EQ(back->TypeName(), TSharedString("TAnimatedSprite"));
}

TEST_F(SpriteTest, PixelHitTestPlain) {
    // Drawn at (200, 300): the picture covers 150..250 x 275..325.
    const TDrawSpec at(TVec2(200, 300));
    struct Case { int x, y; bool hit; };
    const Case cases[] = {
        {150, 275, false},  // the transparent corner
        {160, 275, true},  {249, 324, true}, {250, 300, false}, {149, 300, false}, {200, 325, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sprite->TestHit(TIntPoint(c.x, c.y), at, 1), c.hit) << c.x << "," << c.y;
    // The rectangle only: the transparent corner counts.
    EXPECT_TRUE(sprite->TestHit(TIntPoint(150, 275), at, -1));
    // Scaled by 2 and turned a quarter clockwise: the transparent corner is now top-right.
    TDrawSpec turned(TVec2(200, 300), 1, 2);
    turned.transform.ApplyRotation(3.14159265f / 2);
    EXPECT_FALSE(sprite->TestHit(TIntPoint(200 + 45, 300 - 95), turned, 1));
    EXPECT_TRUE(sprite->TestHit(TIntPoint(200 - 45, 300 - 95), turned, 1));
    EXPECT_FALSE(sprite->TestHit(TIntPoint(200 + 60, 300), turned, 1));  // beyond the turned width
    // Hidden sprites are not hit.
    sprite->SetVisible(false);
    EXPECT_FALSE(sprite->TestHit(TIntPoint(200, 300), at, 1));
}

TEST_F(SpriteTest, ChildrenDrawCombinedAndHitOnlyWhenConfigured) {
    WriteSolid("small.png", 4, 4, kGreen);
    TSpriteRef child;
    TSprite::CreateShared(child, 1, TTexture::Get("small"));
    child->GetSpec().SetPosition(TVec2(30, 0));
    sprite->AttachChild(child);
    EXPECT_EQ(child->GetParent(), sprite.get());

    const TDrawSpec at(TVec2(100, 100));
    // The child sits at (130, 100) beyond the parent's right edge (150 is the edge: inside).
    const TIntPoint onChild(160, 100);
    child->GetSpec().SetPosition(TVec2(60, 0));
    EXPECT_FALSE(sprite->TestHit(onChild, at, 1));
    SetConfig("hittestchildren", "1");
    EXPECT_TRUE(sprite->TestHit(onChild, at, 1));
    EXPECT_FALSE(sprite->TestHit(onChild, at, 1, 0));  // depth 0: itself only

    // Drawing: the child on its layer above the parent, with the parent's blend mode.
    TTextureRef t = RenderInto(200, 200, kBlack, [&] {
        TDrawSpec parentSpec(TVec2(100, 100));
        parentSpec.blendMode = kBlendAdditive;
        sprite->Draw(parentSpec);
    });
    EXPECT_TRUE(Near(PixelAt(t, 160, 100), kGreen));  // green added onto black
    EXPECT_TRUE(Near(PixelAt(t, 140, 100), kRed));
    // Child on a negative layer goes under the parent.
    child->SetLayer(-1);
    child->GetSpec().SetPosition(TVec2(30, 0));
    t = RenderInto(200, 200, kBlack, [&] { sprite->Draw(TDrawSpec(TVec2(100, 100))); });
    EXPECT_TRUE(Near(PixelAt(t, 130, 100), kRed));
    child->SetLayer(2);
    t = RenderInto(200, 200, kBlack, [&] { sprite->Draw(TDrawSpec(TVec2(100, 100))); });
    EXPECT_TRUE(Near(PixelAt(t, 130, 100), kGreen));
    t = RenderInto(200, 200, kBlack, [&] { sprite->Draw(TDrawSpec(TVec2(100, 100)), 0); });
    EXPECT_TRUE(Near(PixelAt(t, 130, 100), kRed));  // depth 0: no children

    // The sprite's own tint; detaching clears the parent.
    sprite->SetColor(TRgbaColor(0, 0, 0, 1));
    t = RenderInto(200, 200, kWhite, [&] { sprite->Draw(TDrawSpec(TVec2(100, 100))); });
    EXPECT_TRUE(Near(PixelAt(t, 100, 100), kBlack));
    sprite->DetachChild(child.get());
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_TRUE(sprite->GetChildren().empty());
}

TEST_F(SpriteTest, BoundsOfTheDrawnPicture) {
    EXPECT_EQ(sprite->ComputeBounds(TDrawSpec()), TIntRect(-50, -25, 50, 25));
    EXPECT_EQ(sprite->ComputeBounds(TDrawSpec(TVec2(10, 10), 1, 2)), TIntRect(-90, -40, 110, 60));
}
