// The bag item string: the input is one item string, given to the bag as the logic file's
// AddInventory command (and the saved game) gives it. It is read, added beside a sample item,
// then drawn, stepped, hovered, picked up, carried, sent back and removed by its id.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "hud/GameInventory.h"
#include "hud/InventoryItemString.h"
#include "platform/core/Time.h"
#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "play/GameContext.h"

namespace {

TQEGameInventory* gBag = nullptr;
TTextureRef gTarget;

// The bag goes before the platform does, as the game's main function ends it.
void EndBag() {
    gBag->Clear();
    gGameContext.inventory = nullptr;
    gTarget.reset();
}

void Draw(TQEGameInventory& bag) {
    TRenderer* renderer = TRenderer::Instance();
    if (!renderer->BeginRenderTarget(gTarget, true)) return;
    bag.Draw();
    renderer->EndRenderTarget();
}

void Frames(TQEGameInventory& bag, TManualTime& time, int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        time.Advance(static_cast<uint32_t>(seconds * 1000.0f));
        Draw(bag);
        bag.Update(seconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    static TQEGameInventory bag;
    gBag = &bag;
    gGameContext.inventory = &bag;
    gGameContext.SetLevelName("level1");
    gTarget = TTexture::CreateRenderTexture(1024, 768, true);
    std::atexit(EndBag);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TQEGameInventory& bag = *gBag;
    TManualTime time(100000);
    const TSharedString text(std::string(reinterpret_cast<const char*>(data), size));
    bag.Clear();
    bag.Load();
    bag.AddItem("letter,assets/locations/level1/letter.png,10,10");

    SInvItemString item;
    const bool readable = ReadInvItemString(text, item) == nullptr;
    // The bag adds exactly what the reader accepts.
    if (bag.AddItem(text) != readable || bag.GetItemCount() != (readable ? 2 : 1)) __builtin_trap();

    bag.open = true;
    Frames(bag, time, 40, 0.016f);
    for (int slot = 0; slot < 8; ++slot) {
        const TIntPoint p(190 + 106 * slot, 718);
        bag.OnMouseMove(p);
        Draw(bag);  // the hovered item's name
        if (!bag.OnMouseDown(p)) continue;
        bag.OnMouseMove(TIntPoint(400, 300));
        Frames(bag, time, 2, 0.016f);  // the item in the hand, at its offsets
        bag.OnMouseButton(TIntPoint(400, 300), 1);
        Frames(bag, time, 25, 0.016f);
    }
    bag.OnMouseDown(TIntPoint(790, 722));
    Frames(bag, time, 3, 0.016f);
    if (readable && !bag.RemoveItem(item.id)) __builtin_trap();
    Draw(bag);
    bag.Clear();
    return 0;
}
