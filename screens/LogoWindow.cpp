#include "screens/LogoWindow.h"

#include "platform/script/LuaLiteral.h"
#include "platform/script/TScript.h"
#include "platform/script/TWindowStyle.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"

TQELogoWindow::TQELogoWindow() : startTime(TPlatform::Instance()->GetTimer()) {}

TQELogoWindow::~TQELogoWindow() { logo.reset(); }

void TQELogoWindow::Configure(TWindowStyle& style) {
    TGUI_FadeWindow::Configure(style);
    closeByTime = style.BoolAt("closeByTime", true);
    logo = TTexture::Get(style.StringAt("logo", ""), 0);
}

void TQELogoWindow::RenderSelf() {
    TRenderer* renderer = TRenderer::Instance();
    renderer->Begin2d();
    // Only the logo fades; the black stays.
    renderer->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(0, 0, 0, 1), false);
    if (logo) logo->DrawSprite(512.0f, 384.0f, currentAlpha, 1.0f, 0.0f, 0);
    renderer->End2d();
}

bool TQELogoWindow::AnimateStep() {
    TGUI_FadeWindow::AnimateStep();
    // Platform time, not the window's clock: the 4000 ms count from construction.
    if (closeByTime && TPlatform::Instance()->GetTimer() - startTime > kShowTimeMs) RequestClose();
    return true;
}

bool TQELogoWindow::HandleLeftButtonDown(const TIntPoint&) {
    RequestClose();
    return false;
}

void TQELogoWindow::RequestClose() {
    if (currentAlpha != 1.0f) return;
    const TSharedString name = GetName();
    if (name.IsEmpty()) {
        // "CloseFade" finds its window by name; a logo without one closes itself.
        CloseFade("CloseWindow()");
        return;
    }
    // The name is the style's: quoted, so that no character of it can end the text early.
    TWindowManager::Instance()->WindowScript()->DoLuaString(ScriptCallText("CloseFade", {name, "CloseWindow()"}));
}
