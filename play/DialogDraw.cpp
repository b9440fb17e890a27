// Drawing a dialog block over the scene: the dimmed scene, then the upper speaker at the top of
// the screen and the lower one at the bottom, each with its portrait at an edge, its picture in
// the middle of the scene and its text window.
#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "play/DialogPlayer.h"

namespace {

const float kSceneCentreX = 408.0f;
const float kSceneCentreY = 384.0f;
// A small black picture scaled over the whole scene.
const float kBackdropScale = 153.6f;
const float kBackdropAlpha = 0.5f;
// A right-hand portrait's right edge.
const int kRightEdge = 845;
const int kScreenHeight = 768;
// The upper window's top and the lower window's bottom.
const int kUpperWindowTop = 20;
const int kLowerWindowBottom = 748;
const int kTextInset = 8;

}  // namespace

void TQEDialogPlayer::Draw() {
    if (!active) return;
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();

    // The scene darkens with the first block and brightens again with the last.
    const int last = static_cast<int>(blocks.size()) - 1;
    const bool entering = currentBlock == 0 && opening;
    const bool leaving = currentBlock == last && !opening;
    const float backdrop = entering || leaving ? fade * kBackdropAlpha : kBackdropAlpha;
    if (backdropImage) backdropImage->DrawSprite(kSceneCentreX, kSceneCentreY, backdrop, kBackdropScale, 0.0f);
    renderer->SetBlendMode(kBlendNormal);

    if (const SDialogBlock* block = BlockAt(currentBlock)) {
        DrawSpeaker(block->upper, upperText, true, fade);
        DrawSpeaker(block->lower, lowerText, false, block->lower.alpha);
    }
    renderer->End2d();
}

void TQEDialogPlayer::DrawSpeaker(const SDialogLine& line, TTextLayout* layout, bool upper, float alpha) {
    // Picture sizes are ints: a picture taller than the room left for it must put its edge
    // above the screen, not wrap around to far below it.
    const int side = line.leftSide ? 300 : 90;
    if (line.portrait) {
        const TIntRect bounds = line.portrait->ComputeBounds(TDrawSpec(TVec2(0.0f, 0.0f), 1.0f, 1.0f));
        // Flush with the screen's left edge, or with x 845; with the top or the bottom edge.
        const int x = line.leftSide ? bounds.right : kRightEdge - bounds.right;
        const int y = upper ? -bounds.top : kScreenHeight - bounds.bottom;
        line.portrait->Draw(TDrawSpec(TVec2(static_cast<float>(x), static_cast<float>(y)), alpha, 1.0f));
    }
    if (line.illustration) line.illustration->Draw(TDrawSpec(TVec2(kSceneCentreX, kSceneCentreY), alpha, 1.0f));

    if (!layout || layout->GetText().IsEmpty()) return;
    const int width = windowImage ? windowImage->GetWidth() : 0;
    const int height = windowImage ? windowImage->GetHeight() : 0;
    const int top = upper ? kUpperWindowTop : kLowerWindowBottom - height;
    if (windowImage)
        windowImage->DrawSprite(static_cast<float>(side) + width / 2.0f, static_cast<float>(top) + height / 2.0f,
                                alpha);
    // The text box starts at the window's top and is cut at its bottom.
    layout->RenderInRect(TIntRect(side + kTextInset, top, side + kTextInset + kTextWidth, top + height), 1.0f, 0.0f,
                         alpha);
}
