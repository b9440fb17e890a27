/*
 * Keeps one shared width value, 0 at start, behind a plain getter.
 */
#include "frame/ScreenWidth.h"

int gExtraScreenWidth = 0;

int GetExtraScreenWidth() { return gExtraScreenWidth; }
