#pragma once
// Where a level's files lie: "levels/<level>/<file>". The level name comes from the player's
// profile and from the level logic's QuitLevel command, so it is checked before it becomes a path.
#include "platform/core/TSharedString.h"

// A level name that may be built into a file path: not empty, at most 31 characters (the
// profile's field), no "/", "\\" or "..".
bool IsSafeLevelName(const TSharedString& name);

// "levels/<levelName>/<fileName>" into `path`. A name that is not safe gives false and one log
// line naming the file that is then not read.
bool LevelFilePath(const TSharedString& levelName, const char* fileName, TSharedString& path);
