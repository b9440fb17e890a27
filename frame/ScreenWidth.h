#pragma once
// The wide-screen extra width (0, or 256 when the game runs at 1280 x 768).
extern int gExtraScreenWidth;
int GetExtraScreenWidth();
