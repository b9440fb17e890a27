/*
 * Puts an on/off switch in front of the engine's button. While off, the mouse handlers answer
 * false without reaching TButton, and RenderSelf selects the layer to show. SetEnabled makes the
 * change and clears any state that the blocked handlers could no longer end.
 */
#include "gui/MenuButton.h"

#include "platform/script/TLuaTable.h"
#include "platform/script/TWindowStyle.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"

TGUI_MenuButton::TGUI_MenuButton() : fader(1.0f) {}

TGUI_MenuButton::~TGUI_MenuButton() {}

void TGUI_MenuButton::Configure(TWindowStyle& style) {
    TButton::Configure(style);
    for (const TLuaTableEntry& entry : style.TableAt("graphics").Entries()) {
        if (GetState() != kStateNormal) break;
        // Lua lists count from 1, so key 4 is the fourth image. An empty name or a value that is
        // no string leaves disabledImage as it was.
        if (!entry.key.isNumber || entry.key.number != 4) continue;
        if (entry.value.type == TLuaValue::kString && !entry.value.text.IsEmpty())
            disabledImage = TTexture::Get(entry.value.text, 0);
    }
    enabled = true;
}

void TGUI_MenuButton::RenderSelf() {
    // Comes before the test of the flag, because an enabled button has to follow the screen's fade
    // as well.
    fader.alpha = alpha;
    ForEachChild(fader, true);
    if (enabled) return;
    switch (GetState()) {
    case kStateNormal:
        // Selecting asks for a redraw: only when it changes, or a disabled button would keep
        // the screen redrawing.
        if (GetSelectedLayer() != kLayerActivated) SelectLayer(kLayerActivated);
        if (disabledImage) {
            TRenderer* renderer = TRenderer::Instance();
            renderer->Begin2d();
            disabledImage->DrawSprite(GetWidth() / 2.0f, GetHeight() / 2.0f, alpha, 1.0f, 0.0f);
            renderer->End2d();
        }
        break;
    case kStatePressed:
        if (GetSelectedLayer() != kLayerPressed) SelectLayer(kLayerPressed);
        break;
    default:
        break;
    }
}

bool TGUI_MenuButton::HandleLeftButtonDown(const TIntPoint& p) {
    return enabled ? TButton::HandleLeftButtonDown(p) : false;
}

bool TGUI_MenuButton::HandleLeftButtonUp(const TIntPoint& p) {
    return enabled ? TButton::HandleLeftButtonUp(p) : false;
}

bool TGUI_MenuButton::HandleMouseMotion(const TIntPoint& p) {
    if (enabled) TButton::HandleMouseMotion(p);
    return false;
}

bool TGUI_MenuButton::HandleMouseExit() { return enabled ? TButton::HandleMouseExit() : false; }

bool TGUI_MenuButton::HandleKeyPress(int, int) { return false; }

void TGUI_MenuButton::SetEnabled(bool on) {
    if (on) {
        // RenderSelf selects no layer for an enabled button, so the disabled one has to be
        // replaced here.
        SelectLayer(kLayerNormal);
    } else if (GetState() != kStateNormal) {
        // Once the button is off, a pointer exit or release no longer reaches TButton, so a
        // rollover or pressed state would stay; tracking and state are therefore dropped now.
        TWindowManager::Instance()->UntrackMouseOver(this);
        SetButtonState(kStateNormal);
    }
    enabled = on;
    TWindowManager::Instance()->RequestRedraw();
}
