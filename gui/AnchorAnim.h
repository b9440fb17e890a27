#pragma once
// An anchor animation moves one piece of content (a still image, an animated sprite or a
// particle effect) and draws it where the animation's anchor record says. The owner holds the
// record; the animation writes it. GUI_AnchorAnim is the base: content, state and delay.
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"

// Where an anchor animation puts its content.
struct SAnchor {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;  // kept in 0..1
};

class GUI_AnchorAnim {
public:
    enum { kStopped = 0, kDelay = 1, kMoving = 2, kPaused = 3 };
    enum { kContentImage = 0, kContentAnimation = 1, kContentEffect = 2 };

    GUI_AnchorAnim() = default;
    virtual ~GUI_AnchorAnim();
    GUI_AnchorAnim(const GUI_AnchorAnim&) = delete;
    GUI_AnchorAnim& operator=(const GUI_AnchorAnim&) = delete;

    // Drops the content (an animated sprite is stopped first).
    virtual void Release();
    virtual void Update();
    // The content at the anchor, at the anchor's alpha times `alpha`.
    virtual void Draw(float alpha);
    // The content by the text after the first "." of its name: "lua" a particle effect, "xml"
    // an animated sprite playing "DoAnim", "png" a still image; anything else, none.
    virtual void Load(const TSharedString& name);
    virtual void Pause(bool paused);
    virtual int PointCount() const;
    virtual int GetState() const;
    virtual void SetState(int state);

    const TSpriteRef& GetContent() const { return content; }
    int GetContentKind() const { return contentKind; }

    // Fields, in order.
    int state = kStopped;
    int previousState = kStopped;
    SAnchor* anchor = nullptr;
    int delay = 0;  // ms
    int contentKind = kContentImage;
    TSpriteRef content;
};
