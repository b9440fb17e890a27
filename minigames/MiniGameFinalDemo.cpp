/*
 * Shows a full-screen picture with one button and calls the quit command when a press lands on
 * that button. Start loads both textures and Release drops them; pointer moves only refresh the
 * hover flag, which Draw turns into the button's opacity.
 */
#include "minigames/MiniGameFinalDemo.h"

#include <boost/make_shared.hpp>

#include "minigames/SceneDrawing.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TSprite.h"

TKAZ_MiniGameFinalDemo::~TKAZ_MiniGameFinalDemo() { Release(); }

TQEMiniGameRef TKAZ_MiniGameFinalDemo::CreateShared(TQuitCommand quitCommand) {
    return boost::make_shared<TKAZ_MiniGameFinalDemo>(quitCommand);
}

void TKAZ_MiniGameFinalDemo::Start(const TSharedString& parameter) {
    TKAZ_MiniGameIntroBase::Start(parameter);
    active = true;
    hovered = false;
    picture = TTexture::Get("assets/locations/minigames/outro/back2.jpg");
    button = TTexture::Get("assets/locations/minigames/outro/images/buttom.png");
}

void TKAZ_MiniGameFinalDemo::Release() {
    picture.reset();
    button.reset();
    TKAZ_MiniGameIntroBase::Release();
}

bool TKAZ_MiniGameFinalDemo::HitsButton(const TIntPoint& point) const {
    // Before Start and after Release there is no button, so nothing is hit and a press cannot
    // quit.
    if (!button) return false;
    TSpriteRef sprite;
    // A temporary sprite does the test, placed at the same point where Draw puts the button, so
    // picture and press area agree.
    TSprite::CreateShared(sprite, 0, button);
    // Threshold -1: the picture's rectangle counts, transparent corners too.
    return sprite->TestHit(point, TDrawSpec(TVec2(kButtonX, kButtonY)), -1, -1);
}

bool TKAZ_MiniGameFinalDemo::OnMouseDown(const TIntPoint& point) {
    if (HitsButton(point) && quit) quit();
    return false;
}

bool TKAZ_MiniGameFinalDemo::OnMouseMove(const TIntPoint& point) {
    hovered = HitsButton(point);
    return false;
}

void TKAZ_MiniGameFinalDemo::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    scene::DrawCentred(picture, 512, 384, alpha);
    // The button grows in and shrinks out with the fade; its opacity follows the pointer only.
    if (button) button->DrawSprite(kButtonX, kButtonY, hovered ? 1.0f : 0.6f, alpha);
    renderer->End2d();
}
