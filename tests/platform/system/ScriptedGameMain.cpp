/*
 * Drives a minimal game: it sets the caption and runs the main script, then hands each fetched
 * event to the window manager before reacting to it itself.
 */
#include "tests/platform/system/ScriptedGameMain.h"

#include "platform/core/Config.h"
#include "platform/files/TTextTable.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/windows/TWindowManager.h"

int ScriptedGameMain(TPlatform* platform, const char*) {
    TWindowManager* wm = platform->WindowManager();
    TTextTable* texts = platform->TextTable();
    platform->SetCaption(texts->Has("gametitle") ? texts->GetString("gametitle")
                                                 : GetConfig("gamename", "Velmora"));
    wm->WindowScript()->ExecuteFile("scripts/mainloop.lua");

    bool fullscreen = false;
    TPlatformEvent event;
    for (;;) {
        platform->GetEvent(event);
        wm->DispatchEvent(event);
        // The check follows the dispatch, so the windows get to see the quit event too.
        if (event.type == kEventQuit) break;
        if (event.type == kEventCloseRequested) {
            wm->PostMessage(TMessage(kQuitNow, "Quit"));
        } else if (event.type == kEventFullScreenToggle) {
            // The flip starts from the state the platform reports, not from the remembered flag;
            // these values stand in case the query leaves them untouched.
            int w = 1024, h = 768;
            bool current = fullscreen;
            platform->QueryDisplay(w, h, current);
            fullscreen = !current;
            platform->SetDisplay(w, h, fullscreen);
        }
    }
    return 0;
}
