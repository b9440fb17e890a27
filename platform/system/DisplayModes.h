#pragma once
// The display's modes, as the wide-screen search reads them: the desktop mode of the primary
// display and the list of its modes. Tests install a source of their own.

struct TDisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;   // Hz, 0 when unknown
    int bitsPerPixel = 0;
    int orientation = 0;   // 0 when unknown
    int driverVersion = 0; // the SDL source has none: always 0, so always equal
};

// The properties the wide-screen search requires to match the desktop's (everything but the size).
bool SameModeProperties(const TDisplayMode& a, const TDisplayMode& b);

class TDisplayModeSource {
public:
    virtual ~TDisplayModeSource() {}
    // The desktop mode of the primary display; false when there is no display.
    virtual bool DesktopMode(TDisplayMode& out) = 0;
    // Mode `index` (0, 1, ...) of the primary display; false past the last one.
    virtual bool ModeAt(int index, TDisplayMode& out) = 0;
};

// The source in use: SDL's unless a test installed another. Never null.
TDisplayModeSource* DisplayModes();
// Not owned; null restores SDL's.
void SetDisplayModeSource(TDisplayModeSource* source);
