#pragma once
// Where a scenario's player takes hold of a piece of the dressing game.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "minigames/MiniGameDisguise.h"
#include "platform/video/TDrawSpec.h"

namespace scenariotest {

// A point where the item's picture is hit and no item drawn above it is.
inline TIntPoint DisguiseGrabPoint(const std::vector<SDisguiseItem>& items, int index) {
    auto hits = [&](size_t i, const TIntPoint& p) {
        const SDisguiseItem& item = items[i];
        TDrawSpec spec(TVec2(static_cast<float>(item.panelX), static_cast<float>(item.panelY)));
        spec.transform.ApplyRotation(item.rotation);
        return item.inPanel && item.panelSprite->TestHit(p, spec, 1, -1);
    };
    const SDisguiseItem& item = items[static_cast<size_t>(index)];
    const int r = std::max(item.PanelTexture()->GetWidth(), item.PanelTexture()->GetHeight());
    for (int y = item.panelY - r; y <= item.panelY + r; ++y)
        for (int x = item.panelX - r; x <= item.panelX + r; ++x) {
            const TIntPoint p(x, y);
            if (!hits(static_cast<size_t>(index), p)) continue;
            bool covered = false;
            for (size_t j = static_cast<size_t>(index) + 1; j < items.size() && !covered; ++j) covered = hits(j, p);
            if (!covered) return p;
        }
    ADD_FAILURE() << "item " << index << " cannot be picked up";
    return TIntPoint(item.panelX, item.panelY);
}

}  // namespace scenariotest
