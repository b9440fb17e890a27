/*
 * Shows the system's pointer shapes through SDL and records which one is in place. Show loads a
 * shape on first use, sets it and notes its kind. Forget clears that note without touching the
 * screen, while Release gives the shapes back as well. Callers get an installed replacement if
 * there is one, else the SDL implementation.
 */
#include "platform/system/SystemCursors.h"

#include <SDL.h>

namespace {

class TSdlSystemCursors : public TSystemCursors {
public:
    // SDL frees every cursor itself when it quits, so nothing is freed at program exit.
    ~TSdlSystemCursors() override = default;

    int Load(int kind) override {
        if (kind < kSystemCursorArrow || kind > kSystemCursorNo) return kSystemCursorNone;
        // An empty slot is tried again on the next call, so a Load made before video starts does
        // no harm.
        if (!mShapes[kind] && SDL_WasInit(SDL_INIT_VIDEO)) mShapes[kind] = SDL_CreateSystemCursor(SdlKind(kind));
        return kind;
    }

    void Show(int kind) override {
        if (kind < kSystemCursorArrow || kind > kSystemCursorNo) {
            if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
            mShown = kSystemCursorNone;
            return;
        }
        Load(kind);
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            if (mShapes[kind]) SDL_SetCursor(mShapes[kind]);
            SDL_ShowCursor(SDL_ENABLE);
        }
        mShown = kind;
    }

    int Shown() const override { return mShown; }
    void Forget() override { mShown = kSystemCursorNone; }

    void Release() override {
        const bool live = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        for (SDL_Cursor*& c : mShapes) {
            // When SDL's video has quit it has already freed its cursors, so the pointers are just
            // dropped then.
            if (c && live) SDL_FreeCursor(c);
            c = nullptr;
        }
        mShown = kSystemCursorNone;
    }

private:
    static SDL_SystemCursor SdlKind(int kind) {
        switch (kind) {
            case kSystemCursorHand: return SDL_SYSTEM_CURSOR_HAND;
            case kSystemCursorNo: return SDL_SYSTEM_CURSOR_NO;
            default: return SDL_SYSTEM_CURSOR_ARROW;
        }
    }

    SDL_Cursor* mShapes[4] = {nullptr, nullptr, nullptr, nullptr};
    int mShown = kSystemCursorNone;
};

TSystemCursors*& Installed() {
    static TSystemCursors* cursors = nullptr;
    return cursors;
}

TSdlSystemCursors& SdlCursors() {
    static TSdlSystemCursors sdl;
    return sdl;
}

}  // namespace

TSystemCursors* SystemCursors() { return Installed() ? Installed() : &SdlCursors(); }

void SetSystemCursors(TSystemCursors* cursors) { Installed() = cursors; }
