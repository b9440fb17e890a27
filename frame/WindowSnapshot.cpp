/*
 * Renders one window into a new off-screen texture, which is returned whether or not the drawing
 * took place.
 */
#include "frame/WindowSnapshot.h"

#include "frame/ScreenWidth.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindow.h"

TTextureRef TakeWindowSnapshot(TWindow* window) {
    TTextureRef picture = TTexture::CreateRenderTexture(1024 + GetExtraScreenWidth(), 768, true);
    if (!window || !picture)
        return picture;
    // No clear: a fresh render texture is transparent already.
    TRenderer* renderer = TRenderer::Instance();
    // The target is ended only after a begin that succeeded.
    if (renderer->BeginRenderTarget(picture, false)) {
        window->RenderSelf();
        renderer->EndRenderTarget();
    }
    return picture;
}
