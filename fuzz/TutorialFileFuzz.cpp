// The tutorial file: the input is "assets/levels/tutorial/fuzz.cfg", shown by the level's
// tutorial window as a ShowTutorial task shows it (its picture comes from the game's data), then
// faded in, drawn, pressed where its window and the question's buttons are, told every action
// with and without its parameter, and faded out; a time note is also left to run out.
#include <cstdlib>

#include "frame/ProfileManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Time.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"
#include "play/TutorialCodes.h"

namespace {

const char kFile[] = "assets/levels/tutorial/fuzz.cfg";

TManualTime* gTime = nullptr;

void EndLevel() { gGameContext.ResetLevel(); }

void Check(const TQETutorialWindow& note) {
    if (note.alpha < 0.0f || note.alpha > 1.0f) __builtin_trap();
    if (note.x < -100000 || note.x > 100000 || note.y < -100000 || note.y > 100000) __builtin_trap();
    if (const TTextLayout* text = note.GetText()) {
        const int wanted = note.noteImage || note.isQuestion ? TQETutorialWindow::kTextWidthBeside
                                                             : TQETutorialWindow::kTextWidth;
        if (note.shown && text->GetWidth() != wanted) __builtin_trap();
    }
}

void Frames(TQETutorialWindow& note, int count, uint32_t ms) {
    for (int i = 0; i < count; ++i) {
        gTime->Advance(ms);
        note.Update(ms / 1000.0f);
        Check(note);
    }
}

void Draw(TQETutorialWindow& note, const TTextureRef& target) {
    TRenderer* renderer = TRenderer::Instance();
    if (target && renderer->BeginRenderTarget(target, true)) {
        note.Draw();
        renderer->EndRenderTarget();
    }
}

// Shows the input again, as the level would: the profile's notes on, the note shown in full.
bool ShowAgain(TQETutorialWindow& note) {
    gProfileManager.Current().tutorial = 1;
    note.Release();
    note.Init();
    note.Show(kFile);
    Check(note);
    Frames(note, 3, 150);
    return note.shown;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TManualTime time(100000);
    gTime = &time;
    TPlatform::Instance()->LoadTextTable();
    std::atexit(EndLevel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile(kFile, data, size);
    TQETutorialWindow& note = gGameContext.tutorial;
    const TTextureRef target = TTexture::CreateRenderTexture(256, 192, true);

    if (!ShowAgain(note)) return 0;
    Draw(note, target);
    note.OnMouseMove(TIntPoint(note.x, note.y));

    // Presses where the note's parts are; whatever closes it, it is shown again for the next.
    const TIntPoint presses[] = {TIntPoint(note.x + TQETutorialWindow::kYesOffset, note.y),
                                 TIntPoint(note.x + TQETutorialWindow::kNoOffset, note.y),
                                 TIntPoint(note.x, note.y), TIntPoint(0, 0)};
    for (const TIntPoint& p : presses) {
        note.OnClick(p);
        Check(note);
        Frames(note, 3, 150);
        if (!note.shown && !ShowAgain(note)) return 0;
    }

    // Every action, without and with the note's own parameter.
    for (int code = kTutorialNone; code <= kTutorialPlaceObjMiniGame; ++code) {
        note.Notify(code, TSharedString());
        note.Notify(code, note.parameter);
        Check(note);
        if (!note.opening) {
            Frames(note, 3, 150);
            if (!note.shown && !ShowAgain(note)) return 0;
        }
    }
    Draw(note, target);

    // A time note runs out, however long its time.
    gTime->Advance(0x7FFFFFFFu);
    Frames(note, 4, 100);
    Draw(note, target);

    note.Release();
    note.Release();
    gProfileManager.Current().tutorial = 1;
    return 0;
}
