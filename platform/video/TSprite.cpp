/*
 * Keeps sprites in a tree sorted by layer, draws that tree and answers bounds and hit queries.
 * Draw and TestHit combine the sprite's own spec with the one handed down and pass the result to
 * the children as their parent spec. GetPicture turns a combined spec into texture, source
 * rectangle and pivot; ComputeBounds and HitSelf both build on it, so they agree on where the
 * picture lies. A parent shares ownership of its children, while a child has only a raw pointer
 * back, so attaching, detaching and destruction must keep the two in step.
 */
#include "platform/video/TSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Config.h"

TTypeTag TSprite::TypeTag() { return MakeTypeTag(&TSprite::TypeTag); }

TSprite::TSprite(int layer) : mLayer(layer) {}

TSprite::~TSprite() {
    // Children may outlive this sprite through other references, so their raw parent pointers are
    // cleared before they dangle.
    for (const TSpriteRef& child : mChildren) child->mParent = nullptr;
}

void TSprite::CreateShared(TSpriteRef& out, int layer, const TTextureRef& texture) {
    out.reset(new TSprite(layer));
    if (texture) out->SetTexture(texture);
}

void TSprite::SetTexture(const TTextureRef& texture) {
    mTexture = texture;
    // Only one kind of texture is set at a time. The animated one is checked first when drawing,
    // so a leftover would hide the new plain texture.
    mAnimTexture.reset();
    TextureChanged();
}

void TSprite::SetTexture(const TAnimatedTextureRef& texture) {
    mAnimTexture = texture;
    mTexture.reset();
    TextureChanged();
}

TTextureRef TSprite::GetTexture() const {
    if (mTexture) return mTexture;
    return mAnimTexture ? mAnimTexture->GetImage() : TTextureRef();
}

void TSprite::AttachChild(const TSpriteRef& child) {
    if (!child || child.get() == this) return;
    TSpriteRef keep(child);
    // A sprite is in one list at a time. Attaching it again to the same parent moves it behind its
    // equals in layer instead of listing it twice.
    if (child->mParent) child->mParent->DetachChild(child.get());
    child->mParent = this;
    // After the children of the same layer, so equal layers keep their order.
    auto at = std::upper_bound(mChildren.begin(), mChildren.end(), child->mLayer,
                               [](int layer, const TSpriteRef& c) { return layer < c->mLayer; });
    // The search needs the list sorted by layer. With layers -1, 0, 0, 2 a new child of layer 0
    // goes in at index 3, before the 2.
    mChildren.insert(at, keep);
}

void TSprite::DetachChild(TSprite* child) {
    auto it = std::find_if(mChildren.begin(), mChildren.end(),
                           [child](const TSpriteRef& c) { return c.get() == child; });
    if (it == mChildren.end()) return;
    TSpriteRef keep(*it);  // the child dies after the list is consistent again
    keep->mParent = nullptr;
    mChildren.erase(it);
}

void TSprite::SetLayer(int layer) {
    mLayer = layer;
    // Draw and AttachChild rely on the parent's order, so it is restored at once.
    if (mParent) mParent->SortChildrenByLayer();
}

void TSprite::SortChildrenByLayer() {
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [](const TSpriteRef& a, const TSpriteRef& b) { return a->mLayer < b->mLayer; });
}

void TSprite::Draw(const TDrawSpec& parent, int depth) {
    if (!mVisible) return;
    TDrawSpec combined;
    TDrawSpec::Combine(mSpec, combined, parent);
    if (depth == 0 || mChildren.empty()) {
        DrawSelf(combined);
        return;
    }
    // A negative depth stays -1 and never runs out; a depth of 2 reaches children with 1 and
    // grandchildren with 0.
    const int next = depth < 0 ? -1 : depth - 1;
    // A copy: a child may detach itself or others while drawing.
    const std::vector<TSpriteRef> children(mChildren);
    size_t i = 0;
    // The index carries on into the second loop: with layers -2, -1, 0, 3 two children are drawn
    // below the sprite's own picture and two above.
    for (; i < children.size() && children[i]->mLayer < 0; ++i) children[i]->Draw(combined, next);
    DrawSelf(combined);
    for (; i < children.size(); ++i) children[i]->Draw(combined, next);
}

bool TSprite::GetPicture(const TDrawSpec& combined, TTexture*& texture, TIntRect& source, TVec2& pivot) {
    if (mAnimTexture) {
        const TAnimFrame* frame = mAnimTexture->GetFrame(PictureFrame());
        texture = mAnimTexture->GetImage().get();
        if (!frame || !texture) return false;
        source = frame->source;
        // An animated frame brings its own source and pivot; those in the spec are not used.
        pivot = TVec2(static_cast<float>(frame->origin.x), static_cast<float>(frame->origin.y));
        return true;
    }
    texture = mTexture.get();
    if (!texture) return false;
    source = (combined.flags & kDrawSourceRect) ? combined.source
                                                : TIntRect(0, 0, texture->GetWidth(), texture->GetHeight());
    // Without an explicit pivot the middle of the source sits at the translation: (32, 16) for a
    // 64x32 picture.
    pivot = (combined.flags & kDrawPivot) ? combined.pivot : TVec2(source.Width() * 0.5f, source.Height() * 0.5f);
    return !source.IsEmpty();
}

void TSprite::DrawSelf(const TDrawSpec& combined) {
    if (mAnimTexture)
        mAnimTexture->DrawFrame(PictureFrame(), combined);
    else if (mTexture)
        mTexture->Draw(combined);
}

TIntRect TSprite::ComputeBounds(const TDrawSpec& spec) {
    TDrawSpec combined;
    TDrawSpec::Combine(mSpec, combined, spec);
    TTexture* texture;
    TIntRect source;
    TVec2 pivot;
    if (!GetPicture(combined, texture, source, pivot)) return TIntRect();
    const float xs[2] = {-pivot.x, source.Width() - pivot.x};
    const float ys[2] = {-pivot.y, source.Height() - pivot.y};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // Under rotation any corner can be the outermost, so all four are transformed.
    for (float x : xs)
        for (float y : ys) {
            const TVec2 p = combined.transform.Transform(TVec2(x, y));
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    // Rounded outward to take in partly covered pixels: 10.2 to 20.1 becomes 10 to 21.
    return TIntRect(static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                    static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY)));
}

bool TSprite::HitSelf(const TIntPoint& point, const TDrawSpec& combined, int mode) {
    TTexture* texture;
    TIntRect source;
    TVec2 pivot;
    if (!GetPicture(combined, texture, source, pivot)) return false;
    TMatrix3x3 inverse;
    if (!combined.transform.Invert(inverse)) return false;
    const TVec2 local = inverse.Transform(TVec2(static_cast<float>(point.x), static_cast<float>(point.y)));
    // The inverse gives a point relative to the pivot; adding the pivot gives the offset inside
    // the source. Floor matters at the edge: a cast would turn -0.5 into 0 and count it as a hit.
    int u = static_cast<int>(std::floor(local.x + pivot.x));
    int v = static_cast<int>(std::floor(local.y + pivot.y));
    if (u < 0 || v < 0 || u >= source.Width() || v >= source.Height()) return false;
    if (mode <= 0) return true;
    // Mirrored drawing shows the mirrored pixel here.
    if (combined.flags & kDrawFlipX) u = source.Width() - 1 - u;
    if (combined.flags & kDrawFlipY) v = source.Height() - 1 - v;
    // The cap at 255 lets a larger mode still match fully opaque pixels.
    return texture->AlphaAt(source.left + u, source.top + v) >= std::min(mode, 255);
}

bool TSprite::TestHit(const TIntPoint& point, const TDrawSpec& spec, int mode, int depth) {
    if (!mVisible) return false;
    TDrawSpec combined;
    TDrawSpec::Combine(mSpec, combined, spec);
    if (HitSelf(point, combined, mode)) return true;
    if (depth == 0 || mChildren.empty() || GetConfig("hittestchildren") != "1") return false;
    const int next = depth < 0 ? -1 : depth - 1;
    const std::vector<TSpriteRef> children(mChildren);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->TestHit(point, combined, mode, next)) return true;
    return false;
}
