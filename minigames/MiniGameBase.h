#pragma once
// The interface every mini-game implements. The registry sets `name`; a game sets `active` in
// its Start and clears it in its Update when it has finished, which ends it.
#include <boost/shared_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"

class TQEMiniGameBase {
public:
    TSharedString name;
    bool active = false;

    // Virtual operations, in slot order.
    virtual void Start(const TSharedString& parameter) {}
    // Frees what Start loaded; called for every game when a level ends.
    virtual void Release() {}
    virtual void Draw(float alpha) {}
    virtual void Update(float seconds) {}
    // Points are in the game window's logical coordinates.
    virtual bool OnMouseDown(const TIntPoint& point) { return false; }
    virtual bool OnMouseMove(const TIntPoint& point) { return false; }
    virtual bool OnMouseUp(const TIntPoint& point) { return false; }
    virtual void OnMouseLeave() {}
    // `code`: the engine's other-button event (1 = right button down).
    virtual bool OnMouseButton(const TIntPoint& point, int code) { return false; }
    virtual void OnGameWindowInit() {}
    // Whether a hint step was performed.
    virtual bool Hint() { return false; }

    // Games are destroyed through the interface reference: the concrete clean-up must run.
    virtual ~TQEMiniGameBase() = default;
};

typedef boost::shared_ptr<TQEMiniGameBase> TQEMiniGameRef;
