#pragma once
// Turns script values into numbers for one emission: constants as they are, ranges from the
// system's random source, particle functions through the evaluation stack.
#include <map>
#include <set>

#include "platform/particles/TParticleEvalContext.h"
#include "platform/particles/TParticleRandom.h"
#include "platform/particles/TParticleValues.h"

class TParticleFunction;

typedef std::map<TSharedString, TParticleFunction*> TParticleFunctionMap;

class TParticleSampler {
public:
    TParticleSampler(TParticleRandom& random, const TParticleFunctionMap& functions)
        : mRandom(random), mFunctions(functions) {}

    // Starts a new emission: functions are evaluated afresh onto an empty stack.
    void BeginEmission() { mContext.Clear(); }
    float Scalar(const TParticleScalar& value);
    TVec2 Vector(const TParticleVector& value);
    TParticleRandom& Random() { return mRandom; }

    // Names problems in log lines ("Particle script <name>: ...").
    void SetScriptName(const TSharedString& name) { mScriptName = name; }
    // Forgets which problems were already logged.
    void ClearReports() { mReported.clear(); }

private:
    // Evaluates the named function; the index of the result it pushed, or -1.
    int Evaluate(const TSharedString& name, int wanted);

    TParticleRandom& mRandom;
    const TParticleFunctionMap& mFunctions;
    TParticleEvalContext mContext;
    TSharedString mScriptName;
    std::set<TSharedString> mReported;  // each faulty function is logged once
};
