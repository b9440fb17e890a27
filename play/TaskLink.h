#pragma once
// A task named in a data file. The index is the task's position in the level's task table,
// -1 when no task has that name; it means something only after the level logic resolved it.
#include "platform/core/TSharedString.h"

struct STaskLink {
    TSharedString taskName;
    int taskIndex = -1;

    STaskLink() = default;
    explicit STaskLink(const TSharedString& name, int index = -1) : taskName(name), taskIndex(index) {}
};
