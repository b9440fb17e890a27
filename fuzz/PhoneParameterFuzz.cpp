// The phone game's parameter: the input is the text after "Phone=" in a level's StartGame task
// (no file of its own: the logic file and the saved game hand it over). The registry starts the
// game with it beside the HUD and its phone; the picture is drawn, a wrong number is called, and
// then the first accepted number, typed on the keypad when it can be, which must end the game.
#include <cstring>
#include <string>

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MiniGameFuzzSupport.h"
#include "hud/GameInterface.h"
#include "hud/PhoneState.h"
#include "minigames/MiniGamePhone.h"
#include "platform/audio/TSoundManager.h"
#include "platform/core/Time.h"
#include "play/GameContext.h"

namespace {

TKAZ_MiniGamePhone* gGame = nullptr;

const char kFaces[] = "123456789*0#";

TIntPoint KeyCentre(int k) {
    if (k == TQEGameInterfaceStatePhone::kKeyCall) return TIntPoint(876, 313);
    const int column = k % 3, row = k / 3;
    return TIntPoint(860 + 59 * column, 150 + 42 * row);
}

// The keypad's keys for the number; false when it holds other characters or is too long.
bool Dial(TQEGameInterface& hud, const TSharedString& number) {
    if (number.Length() > TQEGameInterfaceStatePhone::kMaxDigits) return false;
    for (int i = 0; i < number.Length(); ++i)
        if (!std::strchr(kFaces, number.CStr()[i]) || number.CStr()[i] == 0) return false;
    for (int i = 0; i < number.Length(); ++i)
        hud.OnMouseDown(KeyCentre(static_cast<int>(std::strchr(kFaces, number.CStr()[i]) - kFaces)));
    hud.OnMouseDown(KeyCentre(TQEGameInterfaceStatePhone::kKeyCall));
    return true;
}

void Frames(TManualTime& time, int count) {
    for (int i = 0; i < count; ++i) {
        time.Advance(100);
        TSoundManager::Instance()->ReleaseFinished();
        fuzzsupport::Hud().Update(0.1f);
        if (gGameContext.miniGames.fade > 0.0f) gGameContext.miniGames.Update(0.1f);
        // A dialog the call started is clicked away at once.
        gGameContext.dialogPlayer.Clear();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    const boost::shared_ptr<TKAZ_MiniGamePhone> game = boost::make_shared<TKAZ_MiniGamePhone>();
    gGame = game.get();
    fuzzsupport::StartMiniGameWorld("level1", "Phone", game);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TManualTime time(100000);
    const std::string parameter(reinterpret_cast<const char*>(data), size);
    TQEGameInterface& hud = fuzzsupport::Hud();
    gSoundChannels.StopAll();
    hud.SetMode(-1);
    hud.SetState(kHudTaskList);
    Frames(time, 5);

    gGameContext.miniGames.Start(TSharedString("Phone=") + parameter, false);
    if (!gGame->active) __builtin_trap();
    Frames(time, 6);
    if (hud.currentState != kHudPhone) __builtin_trap();
    fuzzsupport::DrawMiniGames(true);

    // "#*#" is accepted only when the parameter says so.
    bool accepts = false;
    for (const TSharedString& n : gGame->acceptedNumbers) accepts = accepts || n == "#*#";
    Dial(hud, "#*#");
    Frames(time, 20);
    if (gGame->active == accepts) __builtin_trap();

    if (gGame->active && !gGame->acceptedNumbers.empty() && Dial(hud, gGame->acceptedNumbers.front())) {
        Frames(time, 20);
        if (gGame->active) __builtin_trap();  // the right number was not taken
    }
    Frames(time, 6);
    fuzzsupport::DrawMiniGames(true);
    gGameContext.miniGames.Reset();
    return 0;
}
