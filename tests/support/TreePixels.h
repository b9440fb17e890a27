/*
 * Renders a window tree off screen so that a test can compare its pixels. Each step that can fail
 * returns its own message, and the caller's vector is filled only on success.
 */
#pragma once
// A window's tree drawn over opaque black into a fresh screen of its own, and read back.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/video/TRenderer.h"
#include "platform/video/TTexture.h"
#include "platform/windows/TWindowManager.h"
#include "tests/support/Pixels.h"

namespace testsupport {

inline ::testing::AssertionResult DrawTreeOverBlack(TWindowManager* manager, TWindow* root, int w, int h,
                                                    std::vector<uint32_t>& pixels) {
    TTextureRef target = TTexture::CreateRenderTexture(w, h, true);
    if (!target) return ::testing::AssertionFailure() << "no render texture";
    TRenderer* r = TRenderer::Instance();
    if (!r->BeginRenderTarget(target, true)) return ::testing::AssertionFailure() << "cannot draw into it";
    // Opaque blending makes the black fill replace whatever the new texture holds, alpha included;
    // the windows then need normal blending to mix with it.
    r->SetBlendMode(kBlendOpaque);
    r->FillRect(TIntRect(0, 0, w, h), TRgbaColor(0, 0, 0, 1));
    r->SetBlendMode(kBlendNormal);
    manager->DrawWindowTree(root);
    r->EndRenderTarget();
    if (!ReadPixels(target, w, h, pixels)) return ::testing::AssertionFailure() << "cannot read it back";
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
