#pragma once
// The credits screen: the credits file laid out in a left column, a right column and a block
// centred across both, scrolled upward together in a loop. After the intro pause the text
// rises at a constant speed through half the left block's height in each period, then starts
// again from the top. Style keys: "file", "time" (the period, ms), "intropause" (ms),
// "columngap", "columnwidth", "text_x", "text_y", "text_w", "text_h", "font", "fontsize",
// "fontcolor", "headercolor".
#include <cstdint>

#include "gui/FadeWindow.h"
#include "platform/core/Geometry.h"

class TTextLayout;

class TKAZ_Credits : public TGUI_FadeWindow {
public:
    // Used for a "time" or "fontsize" that is not above 0: both divide.
    static constexpr int kDefaultScrollPeriod = 60000;
    static constexpr int kDefaultFontSize = 16;

    TKAZ_Credits();
    WINDOW_TYPE(TKAZ_Credits)
    ~TKAZ_Credits() override;
    void Configure(TWindowStyle& style) override;
    void RenderOverChildren() override;
    bool AnimateStep() override;

    // The scroll in pixels `elapsed` ms after the first draw (the intro pause included).
    float ScrollAt(uint32_t elapsed) const;
    // Where each block is drawn: its top-left and the clip height as a rectangle.
    TIntRect LeftRect() const;
    TIntRect RightRect() const;
    TIntRect CentreRect() const;

    // Fields, in order.
    int textLeft = 0, textTop = 0;
    int textRight = 0, textBottom = 0;
    TTextLayout* leftBlock = nullptr;
    TTextLayout* rightBlock = nullptr;
    TTextLayout* centreBlock = nullptr;
    uint32_t startTime = 0;
    int halfHeight = 0;
    TSharedString font;
    int fontSize = 0;
    int columnGap = 0;
    int scrollPeriod = 0;
    int introPause = 0;
    int columnWidth = 0;
    TRgbaColor fontColour;
    TSharedString headerColour;
    TSharedString file;

private:
    void DestroyBlocks();
    int RectHeight() const;

    bool mStarted = false;
};
