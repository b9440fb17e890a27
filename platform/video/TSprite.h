#pragma once
// A node of the sprite tree: its own draw spec, a texture (plain or animated), a layer,
// visibility and children. Held in shared references; each keeps a weak self-reference.
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/core/TypeTag.h"
#include "platform/video/TAnimatedTexture.h"
#include "platform/video/TDrawSpec.h"
#include "platform/video/TTexture.h"

class TSprite;
typedef boost::shared_ptr<TSprite> TSpriteRef;
typedef boost::weak_ptr<TSprite> TSpriteWeakRef;

class TSprite : public boost::enable_shared_from_this<TSprite> {
public:
    static TTypeTag TypeTag();
    static void CreateShared(TSpriteRef& out, int layer = 0, const TTextureRef& texture = TTextureRef());

    virtual ~TSprite();
    virtual TSharedString TypeName() const { return "TSprite"; }
    // Only TSprite's own tag.
    virtual bool HasTypeTag(TTypeTag tag) const { return tag == TSprite::TypeTag(); }
    TYPE_TAG_ROOT(TSprite)
    // Draws itself with Combine(own spec, parent) and, when depth != 0, its children with
    // depth - 1 (negative layers below, others above; -1 = all). Invisible: nothing.
    virtual void Draw(const TDrawSpec& parent, int depth = -1);
    // Drops the child (which may destroy it) and clears its parent.
    virtual void DetachChild(TSprite* child);
    // The drawn picture's bounding rectangle under Combine(own spec, spec).
    virtual TIntRect ComputeBounds(const TDrawSpec& spec);
    // Whether `point` falls on the sprite drawn with Combine(own spec, spec): mode <= 0 tests
    // the picture's rectangle only, mode >= 1 also needs the pixel's alpha >= mode. Children
    // count (depth - 1) when the setting "hittestchildren" is "1".
    virtual bool TestHit(const TIntPoint& point, const TDrawSpec& spec, int mode = 1, int depth = -1);
    virtual void SetTexture(const TTextureRef& texture);
    virtual void SortChildrenByLayer();

    void SetTexture(const TAnimatedTextureRef& texture);
    // The plain texture; for an animated texture, its image. Empty when none.
    TTextureRef GetTexture() const;
    const TAnimatedTextureRef& GetAnimatedTexture() const { return mAnimTexture; }

    void AttachChild(const TSpriteRef& child);
    TSprite* GetParent() const { return mParent; }
    const std::vector<TSpriteRef>& GetChildren() const { return mChildren; }

    int GetLayer() const { return mLayer; }
    void SetLayer(int layer);
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }

    TDrawSpec& GetSpec() { return mSpec; }
    const TDrawSpec& GetSpec() const { return mSpec; }
    void SetSpec(const TDrawSpec& spec) { mSpec = spec; }
    // The sprite's own tint (its spec's colour).
    const TRgbaColor& GetColor() const { return mSpec.tint; }
    void SetColor(const TRgbaColor& color) { mSpec.tint = color; }

    TSpriteRef SharedFromThis() { return weak_from_this().lock(); }

protected:
    explicit TSprite(int layer);
    // Draws the picture alone with an already combined spec.
    virtual void DrawSelf(const TDrawSpec& combined);
    // The frame of an animated texture that is shown (a plain sprite shows frame 0).
    virtual int PictureFrame() { return 0; }
    // Called after SetTexture.
    virtual void TextureChanged() {}
    // The picture under `combined`: texture, pixel rectangle in it and the point of it that
    // sits at the translation. False when there is nothing to draw.
    bool GetPicture(const TDrawSpec& combined, TTexture*& texture, TIntRect& source, TVec2& pivot);
    bool HitSelf(const TIntPoint& point, const TDrawSpec& combined, int mode);

    TDrawSpec mSpec;
    TTextureRef mTexture;
    TAnimatedTextureRef mAnimTexture;
    std::vector<TSpriteRef> mChildren;
    TSprite* mParent = nullptr;
    int mLayer;
    bool mVisible = true;
};
