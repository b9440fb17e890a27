#pragma once
// The key-framed movement of an anchor animation, read from an XML element:
//
//   <anim type="move" delay="500">                       delay: ms before the first movement
//     <point><posx>0</posx><posy>0</posy><scale>1</scale><alpha>0</alpha><time>0</time></point>
//     <point><posx>100</posx><alpha>1</alpha><time>1000</time></point>
//   </anim>
//
// Each point starts as a copy of the one before (the first as 0, 0, scale 1, alpha 1, time 0);
// its "time" is how long the segment arriving at it takes. The path runs 0 -> 1 -> ... -> last,
// then jumps back and runs 0 -> 1 again, for ever, on the platform's clock; paused time is
// left out.
#include <cstdint>
#include <vector>

#include "gui/AnchorAnim.h"

class TXmlNode;

// One key frame.
struct SAnchorPoint {
    int x = 0;
    int y = 0;
    float scale = 1.0f;
    float alpha = 1.0f;
    int time = 0;  // ms the segment arriving here takes
};

class GUI_AnchorAnimMove : public GUI_AnchorAnim {
public:
    GUI_AnchorAnimMove() = default;
    ~GUI_AnchorAnimMove() override;

    // The anchor, the delay and the points of `element`; the anchor then sits on the first
    // point (an empty path leaves it as it was). State 0.
    void LoadPoints(const TXmlNode& element, SAnchor* anchor);

    // The base's, then the points go.
    void Release() override;
    // One step: the delay, or at most one segment of the path.
    void Update() override;
    // The content's animation or effect, and the movement, stop (true) or go on (false).
    void Pause(bool paused) override;
    int PointCount() const override;
    // 0 also puts the anchor on the segment's first point.
    void SetState(int state) override;

    // Fields, in order.
    std::vector<SAnchorPoint> points;
    uint32_t segmentStart = 0;  // ms, platform clock
    int fromIndex = 0;
    int toIndex = 0;
    uint32_t pauseStart = 0;
    uint32_t resumeTime = 0;
    uint32_t pausedTotal = 0;

private:
    // Time into the running segment (or the delay), paused time left out.
    uint32_t Elapsed(uint32_t now) const { return now - pausedTotal - segmentStart; }
    void ResetPauseTimes();
};

// A new movement when `element` is an "anim" element of type "move" (the caller owns it);
// otherwise null.
GUI_AnchorAnim* CreateAnchorAnim(const TXmlNode& element, SAnchor* anchor);
