#pragma once
// Start and end of the text service. Fonts open on first use; ShutdownText releases the
// rendered text and closes the fonts and SDL2_ttf. Call it before the renderer goes away.
// Text drawn afterwards starts the service again.
void ShutdownText();
