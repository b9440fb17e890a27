#include "minigames/MiniGameManager.h"

#include <cstring>

#include "frame/CursorManager.h"
#include "frame/TextHelpers.h"
#include "platform/core/Log.h"
#include "platform/video/TRenderer.h"

namespace {
// Start texts are handled in a buffer of this size.
const int kStartTextBuffer = 1024;
}

TQEMiniGameManager::~TQEMiniGameManager() {
    games.clear();
}

bool TQEMiniGameManager::IsSmallGame(const TSharedString& name) {
    return name == "Lock" || name == "Phone" || name == "Puzzle" || name == "Switch";
}

TQEMiniGameBase* TQEMiniGameManager::GameAt(int index) const {
    if (index < 0 || index >= GetGameCount())
        return nullptr;
    return games[index].get();
}

void TQEMiniGameManager::RegisterMiniGame(const TSharedString& name, const TQEMiniGameRef& game) {
    if (!game) {
        DebugPrintf("Mini-games: no game given for \"%s\"", name.CStr());
        return;
    }
    game->name = name;
    games.push_back(game);
}

void TQEMiniGameManager::Start(const TSharedString& text, bool instant) {
    char buffer[kStartTextBuffer];
    std::strncpy(buffer, text.CStr(), sizeof(buffer) - 1);
    buffer[sizeof(buffer) - 1] = 0;
    char* cursor = buffer;
    const TSharedString gameName = NextToken(&cursor, '=');
    // Without "=" the cursor stays at the start: the whole text is the parameter too.
    const TSharedString parameter = cursor;

    int found = -1;
    for (int i = 0; i < GetGameCount(); ++i) {
        if (games[i]->name == gameName) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        // Only a game that starts takes the text, so an unknown name cannot overwrite the
        // running game's text in the saved game.
        startText = text;
        current = last = found;
        fade = 0.001f;
        games[found]->Start(parameter);
    } else {
        DebugPrintf("Mini-games: no game named \"%s\"", gameName.CStr());
    }
    if (instant)
        fade = 1.0f;
    if (TQECursorManager* cursors = TQECursorManager::GetInstance())
        cursors->SetCursor(0);
}

void TQEMiniGameManager::Update(float seconds) {
    if (TQEMiniGameBase* game = Current()) {
        const int running = current;
        game->Update(seconds);
        // The game's update may have ended the level (a reset) or started the next game: what
        // it left stands, and the fade is theirs.
        if (current != running)
            return;
        if (!game->active)
            current = -1;
        // Still rising in the frame the game ended: it is faded out from there.
        fade += 2.0f * seconds;
        if (fade > 1.0f)
            fade = 1.0f;
    } else {
        fade -= 2.0f * seconds;
        if (fade < 0.0f) {
            fade = 0.0f;
            last = -1;
        }
    }
}

bool TQEMiniGameManager::DrawLayer(bool smallLayer) {
    const bool small = IsSmallGame(GetCurrentName());
    if (small != smallLayer || fade <= 0.0f)
        return false;
    TQEMiniGameBase* game = Current();
    if (game && fade == 1.0f) {
        game->Draw(1.0f);
    } else if (game && (game->name == "Taxi" || game->name == "Intro")) {
        // These scenes come out of black rather than fading over the room.
        TRenderer* renderer = TRenderer::Instance();
        renderer->Begin2d();
        renderer->FillRect(TIntRect(0, 0, 1024, 768), TRgbaColor(0, 0, 0, fade));
        renderer->End2d();
        game->Draw(1.0f);
    } else {
        if (!game)
            game = GameAt(last);
        if (!game)
            return false;  // an unknown name was started instantly: nothing to draw
        game->Draw(fade);
    }
    // The HUD lies above the registry: the game window draws it again after a small game, so
    // that it stays over the game.
    return small;
}

TSharedString TQEMiniGameManager::GetCurrentName() const {
    if (TQEMiniGameBase* game = Current())
        return game->name;
    if (TQEMiniGameBase* game = GameAt(last))
        return game->name;
    return TSharedString();
}

void TQEMiniGameManager::Reset() {
    fade = 0.0f;
    current = -1;
    // The next level must not report this level's game.
    last = -1;
    for (const TQEMiniGameRef& game : games)
        game->Release();
}

bool TQEMiniGameManager::OnMouseDown(const TIntPoint& point) {
    if (fade > 0.0f)
        if (TQEMiniGameBase* game = Current())
            game->OnMouseDown(point);
    return false;
}

bool TQEMiniGameManager::OnMouseMove(const TIntPoint& point) {
    if (fade > 0.0f)
        if (TQEMiniGameBase* game = Current())
            game->OnMouseMove(point);
    return false;
}

bool TQEMiniGameManager::OnMouseUp(const TIntPoint& point) {
    if (fade > 0.0f)
        if (TQEMiniGameBase* game = Current())
            game->OnMouseUp(point);
    return false;
}

bool TQEMiniGameManager::OnMouseButton(const TIntPoint& point, int code) {
    if (fade > 0.0f)
        if (TQEMiniGameBase* game = Current())
            game->OnMouseButton(point, code);
    return false;
}

void TQEMiniGameManager::OnMouseLeave() {
    if (fade > 0.0f)
        if (TQEMiniGameBase* game = Current())
            game->OnMouseLeave();
}

void TQEMiniGameManager::OnGameWindowInit() {
    if (TQEMiniGameBase* game = Current())
        game->OnGameWindowInit();
}

bool TQEMiniGameManager::Hint() {
    TQEMiniGameBase* game = Current();
    return game ? game->Hint() : false;
}
