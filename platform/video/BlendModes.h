#pragma once
// Blend modes of TRenderer::SetBlendMode and TDrawSpec::blendMode.
enum {
    kBlendDefault = -1,        // draw specs only: take the parent's (or the renderer's) mode
    kBlendNormal = 0,          // alpha blending (src over dst)
    kBlendOpaque = 1,          // plain copy, alpha included, no blending
    kBlendAdditive = 2,        // additive alpha: dst + src * srcAlpha
    kBlendModulate = 3,        // dst * src (colour only)
    kBlendMultiplicative = 4,  // dst * src, weighted by the source alpha
    kBlendModeCount = 5
};
