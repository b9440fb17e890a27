// Drawing the tutorial note: its window, text, the question's buttons, its picture and its
// arrow, all at the note's fade.
#include <algorithm>

#include "platform/text/TTextLayout.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TRenderer.h"
#include "play/TutorialWindow.h"

namespace {

// The text box's top-left from the note's centre, so that the 486 x 106 box is centred on it.
const int kTextLeft = -TQETutorialWindow::kTextWidth / 2;
const int kTextTop = -TQETutorialWindow::kTextHeight / 2;
// The yes and no labels' top-left from their button's centre.
const int kButtonTextLeft = -23;
const int kButtonTextTop = -23;

void DrawCentred(const TTextureRef& image, int cx, int cy, float alpha) {
    if (image) image->DrawSprite(static_cast<float>(cx), static_cast<float>(cy), alpha, 1.0f, 0.0f, 0);
}

void RenderAt(TTextLayout* layout, int left, int top, float alpha) {
    if (layout)
        layout->Render(TVec2(static_cast<float>(left), static_cast<float>(top)),
                       static_cast<float>(TQETutorialWindow::kTextHeight), 1.0f, 0.0f, alpha);
}

// `into` grown to take in `r` too.
void Grow(TIntRect& into, const TIntRect& r) {
    into = into.IsEmpty() ? r : TIntRect(std::min(into.left, r.left), std::min(into.top, r.top),
                                         std::max(into.right, r.right), std::max(into.bottom, r.bottom));
}

// `into` grown by the screen rectangle of `image` drawn centred at (cx, cy).
void AddCentred(const TTextureRef& image, int cx, int cy, TIntRect& into) {
    if (!image) return;
    const int w = image->GetWidth(), h = image->GetHeight();
    Grow(into, TIntRect(cx - (w + 1) / 2, cy - (h + 1) / 2, cx + (w + 1) / 2, cy + (h + 1) / 2));
}

}  // namespace

TIntRect TQETutorialWindow::NoteArea() const {
    TIntRect area;
    AddCentred(windowImage, x, y, area);
    if (isQuestion) {
        AddCentred(buttonImage, x + kYesOffset, y, area);
        AddCentred(buttonImage, x + kNoOffset, y, area);
    }
    AddCentred(noteImage, x + kPictureOffset, y, area);
    // The text box too, since a text may reach beyond the window's picture.
    Grow(area, TIntRect(x + kTextLeft, y + kTextTop, x + kTextLeft + kTextWidth, y + kTextTop + kTextHeight));
    return area;
}

void TQETutorialWindow::Draw() {
    if (!shown) return;
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    notePicture.BeginTranslucent(NoteArea());
    DrawCentred(windowImage, x, y, alpha);
    RenderAt(text, x + kTextLeft, y + kTextTop, alpha);
    if (isQuestion) {
        DrawCentred(buttonImage, x + kYesOffset, y, alpha);
        DrawCentred(buttonImage, x + kNoOffset, y, alpha);
        RenderAt(yesText, x + kYesOffset + kButtonTextLeft, y + kButtonTextTop, alpha);
        RenderAt(noText, x + kNoOffset + kButtonTextLeft, y + kButtonTextTop, alpha);
    }
    DrawCentred(noteImage, x + kPictureOffset, y, alpha);
    notePicture.End();
    // The arrow moves and points outside the note: drawn as it is.
    if (arrow && arrowX != kTutorialNoArrow && arrowY != kTutorialNoArrow) {
        TDrawSpec spec(TVec2(static_cast<float>(arrowX), static_cast<float>(arrowY)), alpha, 1.0f);
        if (arrowAngle != 0.0f) spec.transform.ApplyRotation(arrowAngle);
        arrow->Draw(spec);
    }
    renderer->End2d();
}
