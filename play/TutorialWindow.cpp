// The tutorial note's life: shown from its file, faded in, closed by its action, a click or its
// time, faded out; the question's answer kept in the current profile.
#include "play/TutorialWindow.h"

#include <algorithm>

#include "frame/BlockFileReader.h"
#include "frame/ProfileManager.h"
#include "platform/core/Log.h"
#include "platform/files/FileHandle.h"
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/text/TextAlign.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TSprite.h"
#include "play/GameContext.h"
#include "play/TutorialCodes.h"

namespace {

const char kWindowImage[] = "assets/interface/tutorial/windowt";
const char kButtonImage[] = "assets/interface/tutorial/button_up";
const char kButtonHoverImage[] = "assets/interface/tutorial/button_rollover";
const char kArrowAnimation[] = "assets/interface/tutorial/arrow.xml";
const char kArrowSequence[] = "DoAnim";
const char kQuestionLabel[] = "tut_start";
const char kFont[] = "fonts/bookantiqua.mvec";
const int kFontSize = 18;

const SBlockFileRules kTutorialFileRules = {1, kTutorialLineMax, false, "note"};

// The caller owns the returned layout through a raw pointer and has to hand it to
// TTextLayout::Destroy, as Release does.
TTextLayout* NewLayout(const TSharedString& content, int width, int height) {
    return TTextLayout::Create(content, width, height, kHAlignCenter | kVAlignCenter, kFont, kFontSize,
                               TRgbaColor(0, 0, 0, 1));
}

TSharedString Localized(const TSharedString& label) {
    const TSharedString none;
    return TPlatform::Instance()->TextTable()->GetString(label, none, none, none, none, none);
}

uint32_t Now() { return TPlatform::Instance()->GetTimer(); }

}  // namespace

// The layouts are raw pointers that nothing else frees, so Release has to run here even if it
// already ran earlier.
TQETutorialWindow::~TQETutorialWindow() {
    Release();
    windowImage.reset();
    buttonImage.reset();
    buttonHoverImage.reset();
    noteImage.reset();
}

void TQETutorialWindow::Init() {
    windowImage = TTexture::Get(kWindowImage, 0);
    buttonImage = TTexture::Get(kButtonImage, 0);
    buttonHoverImage = TTexture::Get(kButtonHoverImage, 0);
    // A second Init without a Release in between must not leak the first layouts and arrow.
    Release();
    text = NewLayout(TSharedString(), kTextWidth, kTextHeight);
    yesText = NewLayout(Localized("yes"), kButtonTextSize, kButtonTextSize);
    noText = NewLayout(Localized("no"), kButtonTextSize, kButtonTextSize);
    TAnimatedSprite::CreateShared(arrow, 0);
    if (const TAnimatedTextureRef animation = TAnimatedTexture::Get(kArrowAnimation)) {
        arrow->SetTexture(animation);
        arrow->Play(kArrowSequence);
    }
}

// Clearing each pointer after its layout is destroyed keeps a repeated call, from Init or the
// destructor, from destroying it twice. The window and button pictures stay loaded.
void TQETutorialWindow::Release() {
    TTextLayout::Destroy(text);
    TTextLayout::Destroy(yesText);
    TTextLayout::Destroy(noText);
    text = nullptr;
    yesText = nullptr;
    noText = nullptr;
    if (arrow) arrow->Die();
    arrow.reset();
    shown = false;
}

void TQETutorialWindow::Show(const TSharedString& file) {
    // Only the value 1 lets notes show; Answer stores 0 for "no", which stops later calls here.
    if (gProfileManager.Current().tutorial != 1) return;
    TFileHandle* handle = OpenFileHandle(file, 1);
    if (!handle) {
        DebugPrintf("tutorial: no file '%s'; no note shows", file.CStr());
        return;
    }
    STutorialNote note;
    TBlockFileReader reader(handle, file, kTutorialFileRules);
    const bool read = ReadTutorialNote(reader, note);
    // Closed before the result is checked, so both the failing and the successful path leave no
    // open handle.
    CloseFileHandle(handle);
    if (!read) {
        // A note already shown stays as it is.
        DebugPrintf("tutorial: '%s' holds no note", file.CStr());
        return;
    }
    // Runs only after a note was read in full, so a bad file can't leave a shown note half
    // replaced.
    TakeNote(note);
    alpha = 0.0f;
    fileName = file;
    shown = true;
    opening = true;
    // Start of the time that Update measures for kTutorialTime notes; it includes the fade-in.
    showTime = Now();
}

// Copies a parsed note into the window's fields and loads what it needs; fading and visibility are
// left to Show.
void TQETutorialWindow::TakeNote(const STutorialNote& note) {
    type = note.type;
    parameter = note.parameter;
    const TSharedString content = Localized(note.textLabel);
    if (text) text->SetText(content);
    isQuestion = note.textLabel == kQuestionLabel;
    // Dropped first, so a note without a picture, or with one that fails to load, doesn't keep the
    // previous note's.
    noteImage.reset();
    if (!note.picture.IsEmpty()) {
        noteImage = TTexture::Get(note.picture, 0);
        if (!noteImage)
            DebugPrintf("tutorial: no picture '%s'; the note shows without it", note.picture.CStr());
    }
    x = note.x;
    y = note.y;
    arrowX = note.arrowX;
    arrowY = note.arrowY;
    arrowAngle = note.arrowAngle;
    // The text keeps clear of the picture or the buttons on the note's right.
    if (text) text->SetSize(noteImage || isQuestion ? kTextWidthBeside : kTextWidth, kTextHeight);
}

// Closing only clears `opening`; Update then does the fade and finally clears `shown`. Actions
// reported while no note shows are not remembered for a later one.
void TQETutorialWindow::Notify(int code, const TSharedString& what) {
    // Code 0 is no action: a note of type 0 waits for none.
    if (!shown || code == kTutorialNone || code != type) return;
    if (parameter.IsEmpty() || what == parameter) opening = false;
}

void TQETutorialWindow::Update(float seconds) {
    if (!shown) return;
    if (type == kTutorialTime) {
        // Unsigned: the clock may wrap while a note shows. A negative time closes it at once.
        const int64_t elapsed = static_cast<uint32_t>(Now() - showTime);
        // For a timed note the parameter holds milliseconds: with "5000" it stays at 5000 elapsed
        // and starts closing at 5001.
        if (elapsed > static_cast<int64_t>(parameter.ToInt())) opening = false;
    }
    if (opening) {
        // At a rate of 3 per second a 0.1 s step adds 0.3, so a full fade takes a third of a
        // second.
        alpha = std::min(1.0f, alpha + seconds * kFadeRate);
        return;
    }
    // Fading out starts from the alpha reached so far: a note closed at 0.6 is gone after about
    // 0.2 s.
    alpha -= seconds * kFadeRate;
    if (alpha < 0.0f) {
        alpha = 0.0f;
        shown = false;
    }
}

// Builds a temporary sprite for each test, with the same centre, scale and alpha that Draw uses,
// so the hit area matches what is on screen.
bool TQETutorialWindow::HitsPicture(const TTextureRef& image, int cx, int cy, const TIntPoint& point) const {
    if (!image) return false;
    TSpriteRef sprite;
    TSprite::CreateShared(sprite, 0, image);
    return sprite->TestHit(point, TDrawSpec(TVec2(static_cast<float>(cx), static_cast<float>(cy)), alpha, 1.0f));
}

// Saves the profile at once, so the choice doesn't depend on a later save. Either answer fades the
// question out.
void TQETutorialWindow::Answer(bool yes) {
    gProfileManager.Current().tutorial = yes ? 1 : 0;
    gProfileManager.SaveProfiles();
    opening = false;
}

bool TQETutorialWindow::OnClick(const TIntPoint& point) {
    // Once a note is fading out it takes no more presses, so a second click reaches whatever lies
    // beneath.
    if (!shown || !opening || gGameContext.dialogPlayer.active) return false;
    switch (type) {
    case kTutorialCase:
    case kTutorialClosePlace:
    case kTutorialIntPhoto:
    case kTutorialPlaceObjMiniGame:
        return false;  // only their action closes them; the press goes on
    case kTutorialTime:
    case kTutorialAnyClick:
        opening = false;
        return false;  // the press goes on to the scene, the bag or the HUD
    default:
        break;
    }
    // A question closes only through its buttons: a press elsewhere on its window is passed on and
    // the note stays.
    if (isQuestion) {
        if (HitsPicture(buttonImage, x + kYesOffset, y, point)) {
            Answer(true);
            return true;
        }
        if (HitsPicture(buttonImage, x + kNoOffset, y, point)) {
            Answer(false);
            return true;
        }
        return false;
    }
    // Only the window picture counts here, so a press on its transparent pixels, or on a note
    // picture reaching beyond it, goes on to the game.
    if (!HitsPicture(windowImage, x, y, point)) return false;
    opening = false;
    return true;
}

bool TQETutorialWindow::OnMouseMove(const TIntPoint& point) {
    (void)point;
    return false;
}
