#pragma once
// A value source the game supplies to particle scripts (for example the emitter's position).
// The system evaluates it whenever a script value names it; it pushes its floats onto the
// evaluation stack.
#include "platform/core/TSharedString.h"
#include "platform/core/TypeTag.h"

class TParticleEvalContext;

class TParticleFunction {
public:
    explicit TParticleFunction(const TSharedString& functionName = TSharedString()) : name(functionName) {}

    virtual TSharedString TypeName() const;
    // True only for TParticleFunction::TypeTag; derived classes add their own.
    virtual bool HasTypeTag(TTypeTag tag) const;
    // Releases only the name text.
    virtual ~TParticleFunction();
    virtual void ReservedHook() {}
    // Number of floats Evaluate pushes.
    virtual int ResultSize() const { return 0; }
    // Pushes the function's current value; false when it has none.
    virtual bool Evaluate(TParticleEvalContext& context) { return false; }

    static TTypeTag TypeTag();
    TYPE_TAG_ROOT(TParticleFunction)

    const TSharedString& GetName() const { return name; }
    void SetName(const TSharedString& text) { name = text; }

protected:
    TSharedString name;
};
