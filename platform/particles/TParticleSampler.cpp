/*
 * Resolves script values for the emitter: constants and ranges directly, named functions through
 * Evaluate, which returns the index of the pushed result for Scalar and Vector to read. A missing
 * or failing function yields 0, so the effect keeps running, and each name is logged once until
 * the reports are cleared.
 */
#include "platform/particles/TParticleSampler.h"

#include "platform/core/Log.h"
#include "platform/particles/TParticleFunction.h"

int TParticleSampler::Evaluate(const TSharedString& name, int wanted) {
    auto it = mFunctions.find(name);
    if (it == mFunctions.end() || !it->second) {
        if (mReported.insert(name).second)
            DebugPrintf("Particle script %s: no particle function '%s'; 0 is used", mScriptName.CStr(),
                        name.CStr());
        return -1;
    }
    // The count before the call is the index of the first result the function pushes.
    const int before = mContext.GetResultCount();
    // Returning true without pushing also counts as no value, as there would be no result at that
    // index.
    if (!it->second->Evaluate(mContext) || mContext.GetResultCount() <= before) {
        if (mReported.insert(name).second)
            DebugPrintf("Particle script %s: particle function '%s' gave no value; 0 is used",
                        mScriptName.CStr(), name.CStr());
        return -1;
    }
    // A short result is still used; GetValue reads the missing floats as 0.
    if (mContext.GetResult(before).length < wanted && mReported.insert(name).second)
        DebugPrintf("Particle script %s: particle function '%s' gives %d value(s), %d wanted",
                    mScriptName.CStr(), name.CStr(), mContext.GetResult(before).length, wanted);
    return before;
}

float TParticleSampler::Scalar(const TParticleScalar& value) {
    switch (value.kind) {
        case TParticleScalar::kConstant: return value.a;
        case TParticleScalar::kRange: return mRandom.Range(value.a, value.b);
        case TParticleScalar::kFunction: {
            const int r = Evaluate(value.function, 1);
            return r < 0 ? 0.0f : mContext.GetValue(r, 0);
        }
    }
    return 0.0f;
}

TVec2 TParticleSampler::Vector(const TParticleVector& value) {
    if (!value.fromFunction) return value.value;
    const int r = Evaluate(value.function, 2);
    if (r < 0) return TVec2();
    return TVec2(mContext.GetValue(r, 0), mContext.GetValue(r, 1));
}
