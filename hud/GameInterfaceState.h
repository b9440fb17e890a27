#pragma once
// One exchangeable content of the HUD panel's middle: the task list, the camera or the phone
// keypad. The HUD holds each in a state slot, drives only the one shown and hands it the
// pointer; a state never sees input any other way.
#include <boost/shared_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/core/TypeTag.h"

class TQEGameInterfaceState {
public:
    virtual ~TQEGameInterfaceState() = default;

    // Slots, in order.
    // `fade` is the HUD's state opacity; each state opens its own 2D block.
    virtual void Draw(float fade) = 0;
    // Makes the state's images and texts for a level.
    virtual void Load() = 0;
    // Called for the shown state only.
    virtual void Update(float seconds) = 0;
    virtual void SetMousePos(int x, int y) { mousePos = TIntPoint(x, y); }
    // The HUD ignores the results.
    virtual bool OnMouseDown(const TIntPoint& point) = 0;
    virtual bool OnMouseMove(const TIntPoint& point) = 0;
    virtual void Clear() {}
    // Frees what Load made; safe to call again (a level's end, then shut-down).
    virtual void Release() = 0;
    virtual int GetCount() { return 0; }

    // Which state a slot holds, without RTTI.
    virtual TSharedString TypeName() const { return "TQEGameInterfaceState"; }
    virtual bool HasTypeTag(TTypeTag tag) const { return tag == TypeTag(); }
    static TTypeTag TypeTag() { return MakeTypeTag(&TQEGameInterfaceState::TypeTag); }
    TYPE_TAG_ROOT(TQEGameInterfaceState)

    TIntPoint mousePos;  // the last point given by SetMousePos
};

typedef boost::shared_ptr<TQEGameInterfaceState> TQEGameInterfaceStateRef;
