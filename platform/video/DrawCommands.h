#pragma once
// Internal to the video module: every draw of a texture and every fill reaches SDL through the
// Submit functions, so that a block of draws aimed at the screen can be recorded instead of
// drawn, compared with the previous frame's and replayed (TCachedLayer).
#include <vector>

#include "platform/video/VideoBackend.h"

struct TDrawCommand {
    enum Kind : uint8_t { kCopy, kCopyEx, kGeometry, kFill };
    Kind kind = kCopy;
    bool hasSource = false;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    uint8_t r = 255, g = 255, b = 255, a = 255;  // the texture's modulation, or the fill's colour
    TTextureRef texture;                         // empty for a fill
    uint32_t version = 0;                        // the texture's content version when recorded
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0;
    SDL_FPoint centre{};
    bool hasCentre = false;
    SDL_Vertex vertices[4]{};

    bool SameAs(const TDrawCommand& o) const;
    // The screen pixels the command can touch, conservatively.
    SDL_FRect Bounds() const;
};

void SubmitCopy(TTexture& texture, SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                const SDL_Rect* source, const SDL_FRect& dest);
void SubmitCopyEx(TTexture& texture, SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                  const SDL_Rect* source, const SDL_FRect& dest, double angle, const SDL_FPoint* centre,
                  SDL_RendererFlip flip);
// Two triangles (0, 1, 2) and (0, 2, 3), tint and alpha in the vertices.
void SubmitGeometry(TTexture& texture, SDL_BlendMode blend, const SDL_Vertex vertices[4]);
void SubmitFill(SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b, uint8_t a, const SDL_FRect& rect);

// Draws a command now, moved by (dx, dy) whole pixels.
void ExecuteDrawCommand(const TDrawCommand& command, float dx, float dy);

// Recording: while one is open, draws aimed at the target that was current when it began are
// appended to `commands` instead of drawn. Draws into other targets go on as usual.
struct TDrawRecording {
    std::vector<TDrawCommand> commands;
    size_t targetDepth = 0;
    // Set once the recording had to give up (something needed the screen as it stands, or a
    // recorded texture was about to change): what was recorded has been drawn and the rest of
    // the block draws straight away.
    bool interrupted = false;
};
// Only one recording at a time; false when one is open already.
bool BeginDrawRecording(TDrawRecording& recording, size_t targetDepth);
void EndDrawRecording();
// Draws what was recorded so far and lets the rest of the block draw straight away.
void InterruptDrawRecording();
// `texture`'s pixels are about to change: a recording that draws it is interrupted first, so
// that the draws come out in the order they were asked for.
void DrawRecordingTextureChanging(const TTexture& texture);
// Whether draws aimed at the target at this depth are being recorded now.
bool IsRecordingAt(size_t targetDepth);
