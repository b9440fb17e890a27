/*
 * Sends copies, quads and fills to SDL, or holds them back as commands while a recording is open
 * for the current target depth. The submit functions share one path: note the draw, offer it to
 * the recording, and draw at once if it is not taken. Replaying a command goes through the same
 * functions, so it can itself be recorded. One global pointer names the open recording, and its
 * `interrupted` flag turns recording off without closing it.
 */
#include "platform/video/DrawCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/video/TRenderer.h"

namespace {

// Not owned: the recording passed to BeginDrawRecording has to stay alive until EndDrawRecording.
TDrawRecording* gRecording = nullptr;

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Every draw at the screen's depth, recorded or not, makes it no longer blank: a recording is
// drawn there later, before anything else comes.
void NoteDraw() {
    TRenderer* renderer = TRenderer::Instance();
    if (renderer->GetTargetDepth() == 0) renderer->NoteScreenDrawn();
}

// True when the draw goes into the recording instead of the screen.
bool Recorded(TDrawCommand& command) {
    // On false the command has not been moved from and the caller draws directly. That covers
    // draws into another target opened while the recording is running.
    if (!gRecording || gRecording->interrupted ||
        TRenderer::Instance()->GetTargetDepth() != gRecording->targetDepth)
        return false;
    gRecording->commands.push_back(std::move(command));
    return true;
}

TDrawCommand TextureCommand(TDrawCommand::Kind kind, TTexture& texture, SDL_BlendMode blend, uint8_t r, uint8_t g,
                            uint8_t b, uint8_t a) {
    TDrawCommand c;
    c.kind = kind;
    c.blend = blend;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    // Made now if it is new, so that its first upload does not count as a change later.
    NativeTexture(texture);
    // The shared pointer keeps the texture alive until the command is dropped, so the texture must
    // already be owned by a shared_ptr. The version is read after NativeTexture for the reason
    // above.
    c.texture = texture.shared_from_this();
    c.version = texture.GetVersion();
    return c;
}

}  // namespace

// Compares exactly, and beyond the common fields looks just at those the kind uses, so leftovers
// in the others cannot make equal draws differ. A changed texture version makes commands differ
// even if the texture object is the same.
bool TDrawCommand::SameAs(const TDrawCommand& o) const {
    if (kind != o.kind || texture != o.texture || version != o.version || blend != o.blend || r != o.r ||
        g != o.g || b != o.b || a != o.a)
        return false;
    switch (kind) {
        case kCopy:
            // The rectangle counts only when both commands have one. SDL_Rect is four ints without
            // padding, so comparing its bytes is exact.
            return hasSource == o.hasSource && (!hasSource || std::memcmp(&source, &o.source, sizeof source) == 0) &&
                   SameRect(dest, o.dest);
        case kCopyEx:
            return hasSource == o.hasSource && (!hasSource || std::memcmp(&source, &o.source, sizeof source) == 0) &&
                   SameRect(dest, o.dest) && angle == o.angle && flip == o.flip && hasCentre == o.hasCentre &&
                   (!hasCentre || (centre.x == o.centre.x && centre.y == o.centre.y));
        case kGeometry:
            for (int i = 0; i < 4; ++i)
                if (!SameVertex(vertices[i], o.vertices[i])) return false;
            return true;
        case kFill:
            return SameRect(dest, o.dest);
    }
    return false;
}

// For a turned copy the result is a square that holds the picture at whatever angle, larger than
// the tightest fit. A 6 x 8 rectangle at (0, 0) turned about its middle has a farthest corner 5
// away; with the extra pixel the radius is 6, giving x -3, y -2 and a size of 12 x 12.
SDL_FRect TDrawCommand::Bounds() const {
    if (kind == kGeometry) {
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    }
    if (kind == kCopyEx && angle != 0.0) {
        // The circle about the turning centre through the rectangle's farthest corner.
        const float cx = dest.x + (hasCentre ? centre.x : dest.w * 0.5f);
        const float cy = dest.y + (hasCentre ? centre.y : dest.h * 0.5f);
        // The turning centre may lie off the middle or outside the rectangle, so both edges are
        // measured on each axis.
        const float dx = std::max(std::fabs(dest.x - cx), std::fabs(dest.x + dest.w - cx));
        const float dy = std::max(std::fabs(dest.y - cy), std::fabs(dest.y + dest.h - cy));
        const float radius = std::sqrt(dx * dx + dy * dy) + 1.0f;
        return SDL_FRect{cx - radius, cy - radius, 2 * radius, 2 * radius};
    }
    return dest;
}

void SubmitCopy(TTexture& texture, SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                const SDL_Rect* source, const SDL_FRect& dest) {
    NoteDraw();
    if (gRecording) {
        TDrawCommand c = TextureCommand(TDrawCommand::kCopy, texture, blend, r, g, b, a);
        c.hasSource = source != nullptr;
        // Copied by value, since the caller's rectangle may be gone by the time the command is
        // replayed.
        if (source) c.source = *source;
        c.dest = dest;
        if (Recorded(c)) return;
    }
    SDL_Texture* native = NativeTexture(texture);
    if (!native) return;
    SetNativeState(*texture.Native(), blend, r, g, b, a);
    SDL_RenderCopyF(VideoBackendRenderer(), native, source, &dest);
}

void SubmitCopyEx(TTexture& texture, SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                  const SDL_Rect* source, const SDL_FRect& dest, double angle, const SDL_FPoint* centre,
                  SDL_RendererFlip flip) {
    NoteDraw();
    if (gRecording) {
        TDrawCommand c = TextureCommand(TDrawCommand::kCopyEx, texture, blend, r, g, b, a);
        c.hasSource = source != nullptr;
        if (source) c.source = *source;
        c.dest = dest;
        c.angle = angle;
        // A null centre means the middle of the destination to SDL; the flag keeps that case apart
        // from a centre at (0, 0).
        c.hasCentre = centre != nullptr;
        if (centre) c.centre = *centre;
        c.flip = flip;
        if (Recorded(c)) return;
    }
    SDL_Texture* native = NativeTexture(texture);
    if (!native) return;
    SetNativeState(*texture.Native(), blend, r, g, b, a);
    SDL_RenderCopyExF(VideoBackendRenderer(), native, source, &dest, angle, centre, flip);
}

void SubmitGeometry(TTexture& texture, SDL_BlendMode blend, const SDL_Vertex vertices[4]) {
    NoteDraw();
    if (gRecording) {
        // The colour travels in the vertices, so the texture's own colour and alpha are left
        // neutral at 255.
        TDrawCommand c = TextureCommand(TDrawCommand::kGeometry, texture, blend, 255, 255, 255, 255);
        std::copy(vertices, vertices + 4, c.vertices);
        if (Recorded(c)) return;
    }
    SDL_Texture* native = NativeTexture(texture);
    if (!native) return;
    SetNativeState(*texture.Native(), blend, 255, 255, 255, 255);
    // Two triangles sharing the diagonal from 0 to 2, so the vertices must go round the quad in
    // order.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(VideoBackendRenderer(), native, vertices, 4, kIndices, 6);
}

void SubmitFill(SDL_BlendMode blend, uint8_t r, uint8_t g, uint8_t b, uint8_t a, const SDL_FRect& rect) {
    NoteDraw();
    if (gRecording) {
        TDrawCommand c;
        c.kind = TDrawCommand::kFill;
        c.blend = blend;
        c.r = r;
        c.g = g;
        c.b = b;
        c.a = a;
        c.dest = rect;
        if (Recorded(c)) return;
    }
    SDL_Renderer* sdl = VideoBackendRenderer();
    if (!sdl) return;
    // SDL keeps the blend mode and draw colour on the renderer, so they are set anew for each
    // fill.
    SDL_SetRenderDrawBlendMode(sdl, blend);
    SDL_SetRenderDrawColor(sdl, r, g, b, a);
    SDL_RenderFillRectF(sdl, &rect);
}

// Redraws a command shifted by (dx, dy): a destination at x 10 with dx 5 lands at 15. The source
// is in texture space and the centre is relative to the destination, so neither is shifted. If a
// recording is open at the current depth, the shifted draw is added to that one.
void ExecuteDrawCommand(const TDrawCommand& c, float dx, float dy) {
    SDL_FRect dest{c.dest.x + dx, c.dest.y + dy, c.dest.w, c.dest.h};
    switch (c.kind) {
        case TDrawCommand::kCopy:
            SubmitCopy(*c.texture, c.blend, c.r, c.g, c.b, c.a, c.hasSource ? &c.source : nullptr, dest);
            return;
        case TDrawCommand::kCopyEx:
            SubmitCopyEx(*c.texture, c.blend, c.r, c.g, c.b, c.a, c.hasSource ? &c.source : nullptr, dest, c.angle,
                         c.hasCentre ? &c.centre : nullptr, c.flip);
            return;
        case TDrawCommand::kGeometry: {
            SDL_Vertex v[4];
            std::copy(c.vertices, c.vertices + 4, v);
            for (SDL_Vertex& vertex : v) {
                vertex.position.x += dx;
                vertex.position.y += dy;
            }
            SubmitGeometry(*c.texture, c.blend, v);
            return;
        }
        case TDrawCommand::kFill:
            SubmitFill(c.blend, c.r, c.g, c.b, c.a, dest);
            return;
    }
}

bool BeginDrawRecording(TDrawRecording& recording, size_t targetDepth) {
    // Recordings do not nest: a second one is refused and left untouched, and the first goes on.
    if (gRecording) return false;
    recording.commands.clear();
    recording.targetDepth = targetDepth;
    recording.interrupted = false;
    gRecording = &recording;
    return true;
}

// The commands stay in the recording for its owner. An interrupted one may hold none although
// draws were made, so the flag has to be checked before the list is taken as the full picture.
void EndDrawRecording() { gRecording = nullptr; }

void InterruptDrawRecording() {
    TDrawRecording* recording = gRecording;
    if (!recording || recording->interrupted) return;
    // Set before the replay: otherwise the submit functions would append to the very list being
    // walked.
    recording->interrupted = true;
    // Drawn as asked, into the recording's target even while another is open; the recording
    // stays open, so draws at its depth go straight through.
    TRenderer* renderer = TRenderer::Instance();
    const bool elsewhere = renderer->GetTargetDepth() != recording->targetDepth;
    if (elsewhere) renderer->BindTargetAt(recording->targetDepth);
    for (const TDrawCommand& c : recording->commands) ExecuteDrawCommand(c, 0, 0);
    if (elsewhere) renderer->RebindTarget();
    recording->commands.clear();
}

// Has to be called before the texture's content changes. Commands refer to the texture and do not
// copy its pixels, so draws already recorded must reach the target while the old content is still
// there.
void DrawRecordingTextureChanging(const TTexture& texture) {
    if (!gRecording || gRecording->interrupted) return;
    for (const TDrawCommand& c : gRecording->commands)
        if (c.texture.get() == &texture) {
            InterruptDrawRecording();
            // The interruption has emptied the list this loop walks, so it must not go on.
            return;
        }
}

// Tests the same conditions as Recorded. It turns false after an interruption even though the
// recording is still open and blocks a new one.
bool IsRecordingAt(size_t targetDepth) {
    return gRecording && !gRecording->interrupted && gRecording->targetDepth == targetDepth;
}
