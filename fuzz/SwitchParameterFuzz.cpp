// The switchboard's parameter: the input is the text after "Switch=" in a level's StartGame task
// (no file of its own: the logic file and the saved game hand it over). The registry starts the
// board with it beside the HUD; exactly "1" gives the second variant with its dialog. The board
// is drawn, won by the presses its variant needs, and must then end within 0.5 s.
#include <string>

#include <boost/make_shared.hpp>

#include "frame/SoundChannels.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MiniGameFuzzSupport.h"
#include "hud/GameInterface.h"
#include "minigames/MiniGameSwitch.h"
#include "platform/core/Time.h"
#include "play/GameContext.h"

namespace {

TKAZ_MiniGameSwitch* gGame = nullptr;

const TIntPoint kButton[TKAZ_MiniGameSwitch::kButtons] = {{322, 174}, {627, 511}, {533, 504}, {371, 564}, {464, 510}};

void Frames(TManualTime& time, int count) {
    for (int i = 0; i < count; ++i) {
        time.Advance(100);
        fuzzsupport::Hud().Update(0.1f);
        if (gGameContext.miniGames.fade > 0.0f) gGameContext.miniGames.Update(0.1f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start();
    const boost::shared_ptr<TKAZ_MiniGameSwitch> game = boost::make_shared<TKAZ_MiniGameSwitch>();
    gGame = game.get();
    fuzzsupport::StartMiniGameWorld("level4", "Switch", game);
    gGameContext.dialogPlayer.Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TManualTime time(100000);
    const std::string parameter(reinterpret_cast<const char*>(data), size);
    TQEGameInterface& hud = fuzzsupport::Hud();
    gSoundChannels.StopAll();
    gGameContext.dialogPlayer.Clear();
    hud.SetMode(-1);

    gGameContext.miniGames.Start(TSharedString("Switch=") + parameter, false);
    TKAZ_MiniGameSwitch& game = *gGame;
    if (!game.active || !hud.locked) __builtin_trap();
    // The registry reads the start text as a C text (cut at 1023 characters): a NUL ends it.
    const bool variantB = parameter.substr(0, parameter.find('\0')) == "1";
    if (game.variantB != variantB || gGameContext.dialogPlayer.active != variantB) __builtin_trap();
    Frames(time, 6);
    fuzzsupport::DrawMiniGames();

    // The dialog holds the board: a press flips nothing until it has gone.
    gGameContext.miniGames.OnMouseDown(kButton[1]);
    if (variantB && game.lights[0]) __builtin_trap();
    if (!variantB) gGameContext.miniGames.OnMouseDown(kButton[1]);  // and back
    gGameContext.dialogPlayer.Clear();

    if (variantB) {
        for (const TIntPoint& p : kButton) gGameContext.miniGames.OnMouseDown(p);
    } else {
        gGameContext.miniGames.OnMouseDown(kButton[0]);
        gGameContext.miniGames.OnMouseDown(kButton[3]);
    }
    if (!game.ShowsGoal()) __builtin_trap();
    Frames(time, 6);
    if (game.active || hud.locked) __builtin_trap();  // not ended 0.5 s after the win
    fuzzsupport::DrawMiniGames();
    gGameContext.miniGames.Reset();
    game.Release();
    return 0;
}
