#include "platform/video/TCachedLayer.h"

#include <cmath>
#include <cstring>

#include "platform/video/DrawCommands.h"
#include "platform/video/TRenderer.h"

namespace {

bool gEnabled = true;

// Whether a picture in RGB888 is drawn into exactly as the screen is. The software renderer
// picks its blitters by the formats of both sides, so the screen must be RGB888 too; the GL
// renderers draw into textures and the screen alike.
bool ScreenMatchesPictures() {
    SDL_Renderer* renderer = VideoBackendRenderer();
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strcmp(info.name, "software") != 0) return std::strncmp(info.name, "opengl", 6) == 0;
    SDL_Surface* screen = SDL_GetWindowSurface(VideoBackendWindow());
    return screen && screen->format && screen->format->format == SDL_PIXELFORMAT_RGB888;
}

// Moving by -edge keeps every coordinate from edge to 2 x edge exact in floats, and coordinates
// right of the edge are cut to whole pixels the same way on both sides of the move.
bool Inside(const SDL_FRect& b, const TIntRect& area) {
    const float l = static_cast<float>(area.left), t = static_cast<float>(area.top);
    const float r = static_cast<float>(area.right), d = static_cast<float>(area.bottom);
    return b.x >= l && b.y >= t && b.x + b.w <= r && b.y + b.h <= d;
}

// Whether this renderer blends a premultiplied picture over the screen (a custom blend mode).
bool BlendsPremultiplied() {
    SDL_Renderer* renderer = VideoBackendRenderer();
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0;
}

// Colour and alpha both "over", for a picture whose colours are premultiplied by its alpha:
// what alpha-blended draws leave in a transparent picture.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool SameCommands(const std::vector<TDrawCommand>& a, const std::vector<TDrawCommand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].SameAs(b[i])) return false;
    return true;
}

}  // namespace

struct TCachedLayer::TState {
    TDrawRecording recording;
    bool recordingOpen = false;
    bool translucent = false;
    bool pictureCurrent = false;       // translucent: the picture shows `drawn`
    TIntRect area;                     // on the screen
    std::vector<TDrawCommand> drawn;   // what the kept picture shows
    TTextureRef picture;
    uint32_t pictureVersion = 0;
    int renders = 0;
    int reuses = 0;

    bool Keepable() const {
        const std::vector<TDrawCommand>& c = recording.commands;
        if (c.empty()) return false;
        if (translucent) {
            for (const TDrawCommand& command : c)
                if (command.blend != SDL_BLENDMODE_BLEND || !Inside(command.Bounds(), area)) return false;
            return true;
        }
        const TDrawCommand& first = c.front();
        if (first.kind != TDrawCommand::kFill || first.blend != SDL_BLENDMODE_NONE || first.a != 255) return false;
        const SDL_FRect& f = first.dest;
        if (f.x != area.left || f.y != area.top || f.w != area.Width() || f.h != area.Height()) return false;
        for (const TDrawCommand& command : c)
            if (!Inside(command.Bounds(), area)) return false;
        return true;
    }

    void DrawAsTheyCome() {
        for (const TDrawCommand& command : recording.commands) ExecuteDrawCommand(command, 0, 0);
    }

    void Show() {
        const SDL_FRect dest{static_cast<float>(area.left), static_cast<float>(area.top),
                             static_cast<float>(area.Width()), static_cast<float>(area.Height())};
        if (translucent) {
            // The picture covers the screen from its top-left corner, so the draws went in unmoved.
            const SDL_Rect source{area.left, area.top, area.Width(), area.Height()};
            SubmitCopy(*picture, PremultipliedBlend(), 255, 255, 255, 255, &source, dest);
            return;
        }
        SubmitCopy(*picture, SDL_BLENDMODE_NONE, 255, 255, 255, 255, nullptr, dest);
    }

    // The recorded draws into the kept picture (w x h, made anew when its size differs), moved
    // by (dx, dy); a translucent one starts transparent, an opaque one is covered by its first
    // fill. False when no picture could be drawn into: the draws were then drawn as they came.
    bool RenderPicture(int w, int h, float dx, float dy) {
        if (!picture || picture->GetWidth() != w || picture->GetHeight() != h)
            picture = TTexture::CreateRenderTexture(w, h, translucent);
        TRenderer* renderer = TRenderer::Instance();
        if (!picture || !renderer->BeginRenderTarget(picture, translucent)) {
            picture.reset();
            DrawAsTheyCome();
            drawn.clear();
            return false;
        }
        for (const TDrawCommand& command : recording.commands) ExecuteDrawCommand(command, dx, dy);
        renderer->EndRenderTarget();
        pictureVersion = picture->GetVersion();
        ++renders;
        return true;
    }

    // Translucent: a picture as large as the screen up to the part's far corner, where the draws
    // land unmoved on the same pixels as on the screen.
    void DrawTranslucentPicture() {
        if (!RenderPicture(area.right, area.bottom, 0, 0)) return;
        pictureCurrent = true;
        Show();
    }

    void EndTranslucent() {
        const bool same = SameCommands(drawn, recording.commands);
        if (same && pictureCurrent && picture && picture->GetVersion() == pictureVersion) {
            ++reuses;
            Show();
        } else if (same) {
            DrawTranslucentPicture();
        } else {
            // Changing (a fade): drawn as it comes until it holds still.
            DrawAsTheyCome();
            drawn.swap(recording.commands);
            pictureCurrent = false;
        }
        recording.commands.clear();
    }

    void DrawPicture() {
        if (!RenderPicture(area.Width(), area.Height(), static_cast<float>(-area.left), static_cast<float>(-area.top)))
            return;
        drawn.swap(recording.commands);
        Show();
    }
};

TCachedLayer::TCachedLayer() : mState(new TState()) {}

TCachedLayer::~TCachedLayer() {
    if (mState->recordingOpen) EndDrawRecording();
}

void TCachedLayer::Begin(const TIntRect& area) { Start(area, false); }

void TCachedLayer::BeginTranslucent(const TIntRect& area) { Start(area, true); }

void TCachedLayer::Start(const TIntRect& area, bool translucent) {
    TState& s = *mState;
    if (!gEnabled || s.recordingOpen || area.IsEmpty()) return;
    if (s.translucent != translucent) {
        s.translucent = translucent;
        s.picture.reset();
        s.drawn.clear();
        s.pictureCurrent = false;
    }
    TRenderer* renderer = TRenderer::Instance();
    if (!renderer->EnsureReady() || renderer->GetTargetDepth() != 0) return;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(VideoBackendRenderer(), &sx, &sy);
    const TVec2 origin = renderer->GetDrawOrigin();
    if (sx != 1.0f || sy != 1.0f || origin.x != std::floor(origin.x) || origin.y != std::floor(origin.y)) return;
    const TIntRect onScreen(area.left + static_cast<int>(origin.x), area.top + static_cast<int>(origin.y),
                            area.right + static_cast<int>(origin.x), area.bottom + static_cast<int>(origin.y));
    if (onScreen.left < 0 || onScreen.top < 0) return;
    if (translucent) {
        if (!BlendsPremultiplied()) return;
    } else {
        // Past twice its edge a moved coordinate may round differently.
        if ((onScreen.left > 0 && onScreen.right > 2 * onScreen.left) ||
            (onScreen.top > 0 && onScreen.bottom > 2 * onScreen.top))
            return;
        if (!ScreenMatchesPictures()) return;
    }
    if (!BeginDrawRecording(s.recording, 0)) return;
    s.area = onScreen;
    s.recordingOpen = true;
}

void TCachedLayer::End() {
    TState& s = *mState;
    if (!s.recordingOpen) return;
    s.recordingOpen = false;
    EndDrawRecording();
    if (s.recording.interrupted) {
        // Drawn already, as it came.
        s.drawn.clear();
        s.pictureCurrent = false;
        return;
    }
    if (!s.Keepable()) {
        s.DrawAsTheyCome();
        s.recording.commands.clear();
        s.drawn.clear();
        s.pictureCurrent = false;
        return;
    }
    if (s.translucent) {
        s.EndTranslucent();
        return;
    }
    if (s.picture && s.picture->GetVersion() == s.pictureVersion && s.picture->GetWidth() == s.area.Width() &&
        s.picture->GetHeight() == s.area.Height() && SameCommands(s.drawn, s.recording.commands)) {
        s.recording.commands.clear();
        ++s.reuses;
        s.Show();
        return;
    }
    s.DrawPicture();
    s.recording.commands.clear();
}

void TCachedLayer::Release() {
    mState->picture.reset();
    mState->drawn.clear();
    mState->pictureCurrent = false;
}

int TCachedLayer::GetRenderCount() const { return mState->renders; }
int TCachedLayer::GetReuseCount() const { return mState->reuses; }

void TCachedLayer::SetEnabled(bool enabled) { gEnabled = enabled; }
bool TCachedLayer::IsEnabled() { return gEnabled; }
