// Whether the hint and the HUD's task list may point at a task.
#include "platform/files/TTextTable.h"
#include "platform/system/TPlatform.h"
#include "play/LevelLogic.h"

bool SLogicTask::IsHintable() const { return IsHintable(*TPlatform::Instance()->TextTable()); }

bool SLogicTask::IsHintable(const TTextTable& texts) const {
    if (!inInterface) return false;
    switch (kind) {
    case kTaskStartGame:
        if (argument != "Final" && argument != "FinalDemo") return true;
        break;
    case kTaskPlain:
    case kTaskShot:
    case kTaskAddInventory:
    case kTaskOpenInventory:
    case kTaskUseInventory:
    case kTaskCaseVisible:
    case kTaskShowBug:
        return true;
    default:
        break;
    }
    // The rest only with a caption to show.
    const TSharedString caption = texts.GetString(id);
    return !caption.IsEmpty() && caption != TTextTable::MissingText();
}
