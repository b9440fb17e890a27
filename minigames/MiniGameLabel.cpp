/*
 * Looks a label's key up in the text table and lays the text out in a box of the given size;
 * callers keep the result in an owning pointer.
 */
#include "minigames/MiniGameLabel.h"

#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TextAlign.h"

namespace {

const TRgbaColor kLabelColor(226.0f / 255.0f, 210.0f / 255.0f, 119.0f / 255.0f, 1.0f);

}  // namespace

TTextLayout* MakeMiniGameLabel(const TSharedString& label, int width, int height, int size) {
    return TTextLayout::Create(TPlatform::Instance()->TextTable()->GetString(label), width, height,
                               kHAlignCenter | kVAlignCenter, "", size, kLabelColor);
}
