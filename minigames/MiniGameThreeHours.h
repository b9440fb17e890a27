#pragma once
// The time-skip caption ("ThreeHours"): a black screen with one large caption ("3_JoyOffice_20")
// for four seconds; then the room "joysoffice" is entered at once and the scene ends, so that
// the registry fades it out over that room.
#include <cstdint>

#include "hud/OwnedTextLayout.h"
#include "minigames/MiniGameBase.h"
#include "platform/video/TTexture.h"

class TKAZ_MiniGameThreeHours : public TQEMiniGameBase {
public:
    static constexpr uint32_t kShowMs = 4000;

    TKAZ_MiniGameThreeHours() = default;
    TKAZ_MiniGameThreeHours(const TKAZ_MiniGameThreeHours&) = delete;
    TKAZ_MiniGameThreeHours& operator=(const TKAZ_MiniGameThreeHours&) = delete;

    static TQEMiniGameRef CreateShared();

    // The black picture and the caption; the time starts last. The parameter is unused.
    void Start(const TSharedString& parameter) override;
    // Nothing: the caption is the scene's own and the next Start replaces it.
    void Release() override {}
    void Draw(float alpha) override;
    // Once more than kShowMs have passed: "joysoffice" entered at once, and the scene ends.
    void Update(float seconds) override;

    // Fields, in order.
    uint32_t startTime = 0;
    TTextureRef blackPicture;
    TOwnedTextLayout caption;
};
