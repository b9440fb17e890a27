// Drawing the finale: the drifting layers, the clouds, the caption, then the cover picture
// fading in with the stamp, the case-closed picture and the stamp, and the prompt while the
// stamp is not coming down.
#include "minigames/MiniGameFinal.h"

#include "minigames/SceneDrawing.h"
#include "platform/video/TRenderer.h"

void TKAZ_MiniGameFinal::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    // Starts again from 0 at the completed stamp, when the cover hides the layers.
    const float t = static_cast<float>(Elapsed()) * 0.002f;
    DrawBlackCover(alpha);
    scene::DrawCentred(background, 512, 346, alpha);
    const float x1 = 400 - speed1 * t;
    scene::DrawCentred(layer1, x1 + 95, 460, alpha);
    scene::DrawSprite(lamp, x1 + 198, 456, alpha);
    clouds.Draw(0, 450, alpha);
    const float x2 = 512 - speed2 * t;
    scene::DrawCentred(layer2Left, x2 - 632, 351, alpha);
    scene::DrawCentred(layer2Right, x2, 351, alpha);
    scene::DrawSprite(girl, 700 - speed3 * t, 540, alpha);
    const float x3 = 612 - speed4 * t;
    scene::DrawCentred(layer3, x3, 595, alpha);
    scene::DrawCentred(layer3, x3 - 912, 595, alpha);
    if (caption) caption->RenderInRect(TIntRect(62, 670, 962, 770), 1.0f, 0.0f, alpha);
    scene::DrawCentred(cover, 512, 384, alpha * stamp);
    if (stamp == 1.0f) {
        if (caseClosedShown) scene::DrawCentred(caseClosed, 544, 411, alpha);
        scene::DrawSprite(stampSprite, 592, 238, alpha);
    }
    if (!(stampSprite && stampSprite->IsPlaying(-1))) DrawClickPrompt(alpha);
    renderer->End2d();
}
