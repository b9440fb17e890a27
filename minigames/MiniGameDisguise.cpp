// The dressing and gadget game's model: Start reads the level file and deals the items into the
// panel, Release lets everything go, PlaceItem fills a slot and CheckWin ends the game.
#include "minigames/MiniGameDisguise.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "minigames/DisguiseLevelFile.h"
#include "platform/core/Log.h"
#include "platform/files/TTextTable.h"
#include "platform/files/VirtualFs.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"
#include "play/GameContext.h"

const char* const TKAZ_MiniGameDisguise::kDefaultDialog = "assets/levels/dialogs/dialog_disguise_default.cfg";

namespace {

const TRgbaColor kLabelColor(0.886f, 0.824f, 0.467f, 1.0f);
// Every item's picture is at most this high above the panel's top edge, at a random height.
const int kPanelSpread = 106;

TTextLayout* MakeLabel(const char* label, int width, int height, int size) {
    return TTextLayout::Create(TPlatform::Instance()->TextTable()->GetString(label), width, height,
                               kHAlignCenter | kVAlignCenter, "", size, kLabelColor);
}

bool IsDecoy(const SDisguiseItem& item) { return item.targetX == 0 && item.targetY == 0; }

// The placed picture is optional: looked for quietly, as TTexture::Get would find it.
bool PictureExists(const TSharedString& stem) {
    std::string real;
    return ResolvePath(stem + ".png", false, real) || ResolvePath(stem + ".jpg", false, real);
}

}  // namespace

TKAZ_MiniGameDisguise::~TKAZ_MiniGameDisguise() { Release(); }

TQEMiniGameRef TKAZ_MiniGameDisguise::CreateShared() { return boost::make_shared<TKAZ_MiniGameDisguise>(); }

SDisguiseItem* TKAZ_MiniGameDisguise::HeldItem() {
    return heldIndex >= 0 && heldIndex < static_cast<int>(items.size()) ? &items[static_cast<size_t>(heldIndex)]
                                                                        : nullptr;
}

const SDisguiseItem* TKAZ_MiniGameDisguise::HeldItem() const {
    return const_cast<TKAZ_MiniGameDisguise*>(this)->HeldItem();
}

void TKAZ_MiniGameDisguise::ClearDrag() {
    // The drag belongs to one game: a press whose release never came (the pause menu took it)
    // must not carry over into the next.
    heldIndex = -1;
    grabOffset = TIntPoint();
    dragDelta = TVec2();
    lastPushLength = 0.0f;
    fallStartY = 0;
}

int TKAZ_MiniGameDisguise::RandomPanelY(int h) {
    return h / 2 + kPanelTop + (h < kPanelSpread ? std::rand() % (kPanelSpread - h) : 0);
}

void TKAZ_MiniGameDisguise::Start(const TSharedString& parameter) {
    Release();
    levelFile = parameter;
    firstPressDone = false;
    firstPlacementDone = false;
    snapshot.reset();
    closingTimer = 0.0f;
    placeCount = 0;
    won = false;
    active = true;
    disguiseMode = parameter.Find("disguise") >= 0;
    tutorialDisguise = parameter.Find("disguise_1_1.cfg") >= 0;
    tutorialGadget = parameter.Find("gadget_2_1.cfg") >= 0;

    panelImage = TTexture::Get("assets/interface/inv_panel_big");
    skipButton.Load(790, 114);
    skipLabel.reset(MakeLabel(SMiniGameSkipButton::LabelName(), 200, 50, 20));
    frameImage = TTexture::Get("assets/locations/minigames/puzzle/flashdrive/ramka.png");
    modeLabel.reset(MakeLabel(disguiseMode ? "text_disguise" : "text_gadget", 445, 90, 30));

    SDisguiseLevel level;
    ReadDisguiseLevel(parameter, level);
    backImage = TTexture::Get(level.backImage);
    slots = level.slots;
    BuildItems(level.items);
    DealItems();

    if (items.empty()) DebugPrintf("%s: no items; only the skip button can end the game", parameter.CStr());
    if (slots.empty() && !items.empty())
        DebugPrintf("%s: no slots; the first item placed wins the game", parameter.CStr());
    for (const SDisguiseSlot& slot : slots) {
        const bool filled = std::any_of(items.begin(), items.end(),
                                        [&](const SDisguiseItem& item) { return item.key == slot.expectedKey; });
        if (!filled)
            DebugPrintf("%s: slot '%s' expects '%s', which no item is; only the skip button can end the game",
                        parameter.CStr(), slot.slotName.CStr(), slot.expectedKey.CStr());
    }

    for (const SDisguiseItem& item : items)
        if (!IsDecoy(item) && !HasSlotFor(item.key))
            DebugPrintf("%s: item '%s' has a place but no slot expects '%s'; it stays in the panel", parameter.CStr(),
                        item.name.CStr(), item.key.CStr());

    if (tutorialDisguise) gGameContext.tutorial.Show("assets/levels/tutorial/disguise_0.cfg");
    if (tutorialGadget) gGameContext.tutorial.Show("assets/levels/tutorial/gadget_0.cfg");
}

void TKAZ_MiniGameDisguise::BuildItems(const std::vector<SDisguiseItem>& read) {
    for (SDisguiseItem item : read) {
        const TTextureRef panel = TTexture::Get(item.name + "_inv");
        if (!panel || panel->GetWidth() <= 0 || panel->GetHeight() <= 0) {
            // Without a picture the item has no size: it could neither be laid out nor picked up.
            DebugPrintf("%s: item '%s' has no panel picture '%s_inv'; left out", levelFile.CStr(), item.name.CStr(),
                        item.name.CStr());
            continue;
        }
        TSprite::CreateShared(item.panelSprite, 0, panel);
        const TAnimatedTextureRef anim = TAnimatedTexture::Get(item.name + "_bg.xml");
        if (anim) {
            TAnimatedSprite::CreateShared(item.placedAnim, 0);
            item.placedAnim->SetTexture(anim);
        } else if (PictureExists(item.name + "_bg")) {
            // Only drawn when there is no animation, so only looked for then.
            if (const TTextureRef placed = TTexture::Get(item.name + "_bg"))
                TSprite::CreateShared(item.placedSprite, 0, placed);
        }
        const int w = panel->GetWidth();
        const int h = panel->GetHeight();
        item.inPanel = true;
        item.fallY = kFallEnd;
        item.appear = 0.0f;
        item.rotation = 0.0f;
        item.panelX = 0;
        item.panelY = RandomPanelY(h);
        item.radius = 0.3f * static_cast<float>(std::min(w, h));
        items.push_back(item);
    }
}

void TKAZ_MiniGameDisguise::DealItems() {
    const int n = static_cast<int>(items.size());
    if (n == 0) return;
    for (int k = 0; k < 2 * n; ++k) {
        const int i = std::rand() % n;
        const int j = std::rand() % n;
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
    // One stripe of the panel for each item, in random order; more items than pixels share
    // the last pixel.
    const int stripe = std::max(1, (kPanelRight - kPanelLeft) / n);
    std::vector<bool> laidOut(static_cast<size_t>(n), false);
    for (int k = 0; k < n; ++k) {
        int i = std::rand() % n;
        while (laidOut[static_cast<size_t>(i)]) i = std::rand() % n;
        laidOut[static_cast<size_t>(i)] = true;
        SDisguiseItem& item = items[static_cast<size_t>(i)];
        const int halfW = item.PanelTexture()->GetWidth() / 2;
        item.panelX = std::rand() % stripe + stripe * k + kPanelLeft;
        if (item.panelX > kPanelRight - halfW)
            item.panelX = kPanelRight - halfW;
        else if (item.panelX < kPanelLeft + halfW)
            item.panelX = kPanelLeft + halfW;
    }
    // The decoys go last: drawn on top, so they are hit first.
    std::stable_partition(items.begin(), items.end(), [](const SDisguiseItem& item) { return !IsDecoy(item); });
}

void TKAZ_MiniGameDisguise::Release() {
    for (SDisguiseItem& item : items) {
        if (item.placedAnim) item.placedAnim->Die();
        item.placedAnim.reset();
        item.panelSprite.reset();
        item.placedSprite.reset();
    }
    items.clear();
    slots.clear();
    skipLabel.reset();
    modeLabel.reset();
    ClearDrag();
}

void TKAZ_MiniGameDisguise::PlaceItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    SDisguiseItem& item = items[static_cast<size_t>(index)];
    if (!item.inPanel) return;
    SDisguiseSlot* target = nullptr;
    for (SDisguiseSlot& slot : slots) {
        if (slot.expectedKey != item.key) continue;
        // An empty slot first, so that two slots of one key can both be filled.
        if (slot.placedKey.IsEmpty()) {
            target = &slot;
            break;
        }
        if (!target) target = &slot;
    }
    if (!target) return;
    target->placedKey = item.key;
    item.inPanel = false;
}

bool TKAZ_MiniGameDisguise::HasSlotFor(const TSharedString& key) const {
    return std::any_of(slots.begin(), slots.end(), [&](const SDisguiseSlot& slot) { return slot.expectedKey == key; });
}

void TKAZ_MiniGameDisguise::CheckWin() {
    if (closingTimer != 0.0f || won) return;
    for (const SDisguiseSlot& slot : slots)
        if (slot.placedKey.IsEmpty() || slot.placedKey != slot.expectedKey) return;
    Win();
}

void TKAZ_MiniGameDisguise::Win() {
    won = true;
    gSoundChannels.PlaySfx("audio/sfx/mg_win.ogg");
    closingTimer = kClosingSeconds;
}
