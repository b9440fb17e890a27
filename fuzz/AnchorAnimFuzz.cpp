// The anchor animation file: the first byte chooses the content (a picture, an animation, a
// particle effect or a name of no kind), the rest is "assets/menu/anim/fuzz.xml", read by an
// animated object as the menu scripts make one. The path is then stepped on a driven clock
// through stalls and a spell in the background, drawn, and let go with its window.
#include <cmath>
#include <string>

#include "frame/GameMain.h"
#include "fuzz/FuzzSupport.h"
#include "gui/AnchorAnimMove.h"
#include "gui/AnimObject.h"
#include "platform/core/Time.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TWindowManager.h"

namespace {

const char kFile[] = "assets/menu/anim/fuzz.xml";
const char* const kContents[] = {"assets/menu/light_on.png", "interface/hint.xml", "fx/sparkle.lua", "assets/menu/light_on"};
// Steps of the animated object's 10 ms timer, with stalls, a long absence and a wrap of the clock.
const uint32_t kSteps[] = {0, 10, 10, 1, 10, 250, 10, 1000, 10, 0, 0, 10, 600000, 10, 10, 4000000000u, 10, 10};

TManualTime* gTime = nullptr;

void Check(const TGUI_AnimObject& object) {
    const SAnchor& a = object.anchor;
    if (!(a.alpha >= 0.0f && a.alpha <= 1.0f)) __builtin_trap();
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.scale)) __builtin_trap();
    const GUI_AnchorAnimMove* move = static_cast<const GUI_AnchorAnimMove*>(object.GetAnimation());
    if (!move) return;
    const int n = move->PointCount();
    if (n >= 2 && (move->fromIndex < 0 || move->fromIndex >= n || move->toIndex < 1 || move->toIndex >= n))
        __builtin_trap();
}

void Draw(TWindow* screen, const TTextureRef& target) {
    TRenderer* renderer = TRenderer::Instance();
    if (target && renderer->BeginRenderTarget(target, true)) {
        TWindowManager::Instance()->DrawWindowTree(screen);
        renderer->EndRenderTarget();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TManualTime time(100000);
    gTime = &time;
    RegisterWindowTypes();  // the animated object, and the effect sprites it shows effects with
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::TInputReader input(data, size);
    const char* content = kContents[input.Byte() % 4];
    const std::string file = input.Rest();
    fuzzsupport::WriteDataFile(kFile, reinterpret_cast<const uint8_t*>(file.data()), file.size());

    TWindowManager* manager = TWindowManager::Instance();
    TWindow* screen = new TWindow;
    screen->SetName("fuzzscreen");
    screen->Resize(256, 192);
    manager->PushModal(screen);
    manager->WindowScript()->DoLuaString(std::string("CreateWindow({ type = 'AnimObject', image = '") + content +
                                         "', anim = '" + kFile + "' }, 'fuzzscreen')");
    TGUI_AnimObject* object = screen->ChildCount() ? WindowCast<TGUI_AnimObject>(screen->ChildAt(0)) : nullptr;
    const TTextureRef target = TTexture::CreateRenderTexture(256, 192, true);
    if (object) {
        object->alpha = 0.5f;
        int i = 0;
        for (uint32_t ms : kSteps) {
            gTime->Advance(ms);
            // A spell in the background half-way: paused, then on again.
            TPlatform::Instance()->SetForeground(i < 8 || i > 10);
            object->AnimateStep();
            Check(*object);
            if (++i % 6 == 0) Draw(screen, target);
        }
        TPlatform::Instance()->SetForeground(true);
    }
    manager->CloseWindow(screen);
    manager->FlushClosedWindows();
    return 0;
}
