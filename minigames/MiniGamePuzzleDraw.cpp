// Drawing the picture puzzle: the fixed pictures, the parts at rest, then the selected and
// moving parts enlarged over them, the closing light and effects, the text boxes and the skip
// button.
#include <algorithm>
#include <cmath>

#include "minigames/MiniGamePuzzle.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"

namespace {

const float kHalfPi = 1.57079632679f;
const float kLifted = 1.1f;  // the scale of a selected or moving part and of the frame

void DrawCentred(const TTextureRef& texture, float x, float y, float alpha, float scale, float angle) {
    if (texture) texture->DrawSprite(x, y, alpha, scale, angle);
}

void DrawEffect(const TSpriteRef& effect, float x, float y, float alpha) {
    if (effect) effect->Draw(TDrawSpec(TVec2(x, y), alpha), -1);
}

}  // namespace

void TKAZ_MiniGamePuzzle::Draw(float alpha) {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    for (const SPuzzleImage& image : images)
        DrawCentred(image.picture, static_cast<float>(image.x), static_cast<float>(image.y), alpha, 1.0f, 0.0f);
    for (const SPuzzlePart& part : parts)
        if (part.state == kPuzzlePartIdle)
            DrawCentred(part.picture, part.position.x, part.position.y, alpha, 1.0f, part.Rotation());
    for (const SPuzzlePart& part : parts) {
        if (part.state == kPuzzlePartSelected)
            DrawCentred(selectionFrame, part.position.x, part.position.y, alpha, kLifted, part.Rotation());
        if (part.state == kPuzzlePartIdle) continue;
        // An eased glide, dimmed to 40 % halfway.
        const float remaining = part.state == kPuzzlePartMoving ? part.moveRemaining : 1.0f;
        // A moving part's remaining share runs from 1 down to 0, so the sine goes from 0 at
        // position to 1 at target, quick at first and slowing at the end. With 0.5 left it is
        // sin(45 degrees), about 0.71, so the part has already covered 71 % of the way. A selected
        // part counts as 1 and stays at its position, whatever its target holds.
        const TVec2 at = part.position + (part.target - part.position) * std::sin((1.0f - remaining) * kHalfPi);
        // Full strength down to 0.8 remaining (0.6 + 0.4 = 1), 0.4 at 0.5, and full again from 0.2
        // on; min cuts off the excess near both ends, where the sum reaches 1.4.
        const float fade = std::min(1.0f, std::fabs(2.0f * remaining - 1.0f) + 0.4f);
        DrawCentred(part.picture, at.x, at.y, alpha * fade, kLifted, part.Rotation());
    }
    // Tested as above 0 and not with IsClosing(), which also holds for the negative timer of an
    // ended game.
    if (closingTimer > 0.0f) {
        // The light fades in while the timer falls from 1 to 0.8: at 0.9 the factor is 5 * 0.1 =
        // 0.5, and from 0.8 on the cap of 0.2 holds it at 1.
        DrawCentred(closingLight, 405.0f, 390.0f, alpha * 5.0f * std::min(1.0f - closingTimer, 0.2f), 1.0f, 0.0f);
        DrawEffect(closingEffects[0], 133.0f, 118.0f, alpha);
        DrawEffect(closingEffects[1], 133.0f, 118.0f, alpha);
        DrawEffect(closingEffects[2], 673.0f, 661.0f, alpha);
        DrawEffect(closingEffects[3], 673.0f, 661.0f, alpha);
    }
    for (const SPuzzleText& text : texts) {
        // Boxes are kept by their top left corner while the background is placed by its centre,
        // hence the added halves.
        DrawCentred(text.background, static_cast<float>(text.left + text.width / 2),
                    static_cast<float>(text.top + text.height / 2), alpha, 1.0f, 0.0f);
        if (text.layout)
            text.layout->RenderInRect(TIntRect(text.left, text.top, text.left + text.width, text.top + text.height),
                                      1.0f, 0.0f, alpha);
    }
    skipButton.Draw(alpha, skipText.get());
    renderer->End2d();
}
