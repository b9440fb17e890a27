/*
 * Moves an anchor along a looping path of points read from XML. LoadPoints fills the path and
 * stops the animation on its first point; from there the state set from outside decides whether
 * Update waits out the delay or moves at once. Update blends between two neighbouring points by
 * the time since the segment began and writes the result into the anchor, which Draw then reads.
 * Pausing keeps the state to return to and adds up the paused time.
 */
#include "gui/AnchorAnimMove.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "gui/AnchorEffects.h"
#include "platform/core/Log.h"
#include "platform/files/TXmlNode.h"
#include "platform/system/TPlatform.h"
#include "platform/video/TAnimatedSprite.h"

namespace {

uint32_t Now() { return TPlatform::Instance()->GetTimer(); }

float Clamp01(double v) { return v < 0.0 ? 0.0f : (v > 1.0 ? 1.0f : static_cast<float>(v)); }

// A float of the file; what is no finite number keeps `previous`, since a scale or an alpha
// of infinity or NaN would draw nothing sensible.
float ReadNumber(const TXmlNode& node, float previous, const char* what, int point) {
    const float v = node.GetText().ToFloat();
    if (std::isfinite(v)) return v;
    DebugPrintf("Anchor animation: point %d: %s \"%s\" is not a number; the previous value is kept", point, what,
                node.GetText().CStr());
    return previous;
}

// Within the float range, whatever the double held.
float ToFloat(double v) {
    // Only NaN differs from itself. The limits come before the cast because converting a double
    // outside the float range is undefined.
    if (!(v == v)) return 0.0f;
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

}  // namespace

// The caller owns the returned object and gets null for any type but "move". The anchor is kept as
// a bare pointer, so it must outlive the animation.
GUI_AnchorAnim* CreateAnchorAnim(const TXmlNode& element, SAnchor* anchor) {
    if (!element.IsValid() || element.AttributeValue("type") != "move") return nullptr;
    GUI_AnchorAnimMove* move = new GUI_AnchorAnimMove;
    move->LoadPoints(element, anchor);
    return move;
}

GUI_AnchorAnimMove::~GUI_AnchorAnimMove() {}

void GUI_AnchorAnimMove::LoadPoints(const TXmlNode& element, SAnchor* a) {
    anchor = a;
    delay = element.AttributeValue("delay").ToInt();
    points.clear();
    // Declared outside the loop on purpose: a field that a point leaves out keeps the value of the
    // point before it. A second point with only posx 50 takes its posy, scale, alpha and time from
    // the first.
    SAnchorPoint point;
    for (const TXmlNode& child : element.Children()) {
        if (child.Name() != "point") continue;
        const int n = static_cast<int>(points.size());
        for (const TXmlNode& field : child.Children()) {
            const TSharedString name = field.Name();
            if (name == "posx")
                point.x = field.GetText().ToInt();
            else if (name == "posy")
                point.y = field.GetText().ToInt();
            else if (name == "scale")
                point.scale = ReadNumber(field, point.scale, "scale", n);
            else if (name == "alpha")
                point.alpha = ReadNumber(field, point.alpha, "alpha", n);
            else if (name == "time")
                point.time = field.GetText().ToInt();
        }
        points.push_back(point);
    }
    fromIndex = 0;
    // With fewer than two points both indices are 0, and Update takes equal indices as nothing to
    // move.
    toIndex = points.size() >= 2 ? 1 : 0;
    // Must come last: stopping copies the point at fromIndex into the anchor.
    SetState(kStopped);
}

void GUI_AnchorAnimMove::Release() {
    GUI_AnchorAnim::Release();
    points.clear();
    // Without points, indices of 0 keep Update from moving and SetState from reading a point.
    fromIndex = toIndex = 0;
}

int GUI_AnchorAnimMove::PointCount() const { return static_cast<int>(points.size()); }

// Stopping also restarts the clock that the delay is measured from; the other states leave clock
// and anchor alone, so a pause can be undone.
void GUI_AnchorAnimMove::SetState(int s) {
    previousState = state;
    state = s;
    if (s != kStopped) return;
    segmentStart = Now();
    // With no point to stand on, the anchor stays where its owner put it.
    if (!anchor || fromIndex < 0 || fromIndex >= PointCount()) return;
    const SAnchorPoint& from = points[fromIndex];
    anchor->x = static_cast<float>(from.x);
    anchor->y = static_cast<float>(from.y);
    anchor->scale = from.scale;
    anchor->alpha = Clamp01(from.alpha);
}

// Goes with each new segmentStart in Update, so that pauses in one segment do not count in the
// next.
void GUI_AnchorAnimMove::ResetPauseTimes() { pauseStart = resumeTime = pausedTotal = 0; }

void GUI_AnchorAnimMove::Update() {
    const uint32_t now = Now();
    const int64_t elapsed = Elapsed(now);
    if (state == kDelay) {
        if (elapsed > delay) {
            segmentStart = now;
            ResetPauseTimes();
            SetState(kMoving);
        }
    } else if (state == kMoving && toIndex != fromIndex && toIndex < PointCount() && fromIndex < PointCount()) {
        const SAnchorPoint& from = points[fromIndex];
        const SAnchorPoint& to = points[toIndex];
        // A point's time is the length of the segment that leads to it, so the first point's time
        // is never used. At elapsed equal to the time the anchor stands exactly on the target; the
        // switch comes after that.
        if (to.time <= 0 || elapsed > to.time) {
            // One segment per step at most: a path of zero times must not spin here.
            fromIndex = toIndex == PointCount() - 1 ? 0 : fromIndex + 1;
            // With three points the pairs run 0-1, 1-2, then 0-1 again: the anchor jumps from the
            // last point to the first. Time beyond the segment's end is dropped, not carried over.
            toIndex = fromIndex + 1;
            segmentStart = now;
            ResetPauseTimes();
        } else if (anchor) {
            // Signed and wide: a path may run left or up, and elapsed x distance must not wrap.
            anchor->x = static_cast<float>(elapsed * (static_cast<int64_t>(to.x) - from.x) / to.time + from.x);
            // Whole-number division cuts toward zero: from 10 to 0 in 1000 ms, at 250 ms, 250 *
            // -10 / 1000 is -2, giving 8 and not 7.5.
            anchor->y = static_cast<float>(elapsed * (static_cast<int64_t>(to.y) - from.y) / to.time + from.y);
            const double f = static_cast<double>(elapsed) / to.time;
            anchor->scale = ToFloat(from.scale + (static_cast<double>(to.scale) - from.scale) * f);
            // Points keep their alpha unclamped, so a run from 0 to 2 is fully opaque from its
            // halfway time on.
            anchor->alpha = Clamp01(from.alpha + (static_cast<double>(to.alpha) - from.alpha) * f);
        }
    }
    // An animation that has ended starts its "act" sequence.
    if (TAnimatedSpriteRef animation = TAnimatedSprite::Cast(content))
        if (!animation->IsPlaying(-1)) animation->Play("act");
}

// The content is paused or resumed whatever the state; the clock part acts only on a change, so a
// second pause keeps the first pauseStart.
void GUI_AnchorAnimMove::Pause(bool paused) {
    if (TAnimatedSpriteRef animation = TAnimatedSprite::Cast(content)) {
        animation->Pause(paused, -1);
    } else if (contentKind == kContentEffect && content) {
        if (GUI_AnchorEffects* effects = GetAnchorEffects()) effects->Pause(content, paused);
    }
    const uint32_t now = Now();
    if ((state == kDelay || state == kMoving) && paused) {
        SetState(kPaused);
        pauseStart = now;
    } else if (state == kPaused && !paused) {
        // Pausing left kDelay or kMoving in previousState, so this resumes the same segment
        // without restarting its clock.
        SetState(previousState);
        resumeTime = now;
        pausedTotal += now - pauseStart;
    }
}
