// Text markup and line breaking: the input is a layout's box and font size (its first four
// bytes) and its markup text (the rest), laid out and drawn as the game's captions are.
#include "fuzz/FuzzSupport.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TTexture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::TInputReader input(data, size);
    // Widths from "no wrapping" up to past the screen; sizes include 0 (draws nothing).
    const int width = input.Byte() * 4 - 4;
    const int flags = input.Byte() & 15;
    const uint8_t sizeByte = input.Byte();
    const int fontSize = sizeByte & 63;
    const char* font = (sizeByte & 64) ? "fonts/bookantiqua.mvec" : "";
    const float firstLine = input.Byte() / 16.0f;
    const std::string text = input.Rest();

    TTextLayout* layout = TTextLayout::Create(text, width, 100, flags, font, fontSize, TRgbaColor(1, 1, 1, 1));
    layout->GetTextBounds();
    layout->GetLineCount();
    const TTextureRef target = TTexture::CreateRenderTexture(256, 128, true);
    layout->Render(TVec2(0, 0), 128.0f, 1.0f, firstLine, 1.0f, target);
    layout->RenderInRect(TIntRect(10, 10, 200, 60), 0.5f, 0.0f, 0.5f, target);
    TTextLayout::Destroy(layout);
    return 0;
}
