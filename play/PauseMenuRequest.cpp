/*
 * One stored function pointer links the askers to the menu; setting it again replaces it.
 */
#include "play/PauseMenuRequest.h"

namespace {

TPauseMenuOpener gOpener = nullptr;

}  // namespace

void SetPauseMenuOpener(TPauseMenuOpener opener) { gOpener = opener; }

TPauseMenuOpener GetPauseMenuOpener() { return gOpener; }

void RequestPauseMenu() {
    if (gOpener) gOpener();
}
