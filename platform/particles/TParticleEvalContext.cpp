/*
 * Stores results of varying length in one flat float array, with a start and length for each, so
 * out-of-range reads can be answered with 0.
 */
#include "platform/particles/TParticleEvalContext.h"

void TParticleEvalContext::Push(const float* values, int n) {
    if (n < 0) n = 0;
    TParticleResult r;
    // Results lie back to back: after pushes of 2 and 3 floats, the next starts at 5.
    r.start = mResults.empty() ? 0 : mResults.back().start + mResults.back().length;
    r.length = n;
    mValues.resize(static_cast<size_t>(r.start + n), 0.0f);
    // With null values the n floats stay at the 0 resize gave them.
    if (values)
        for (int i = 0; i < n; ++i) mValues[static_cast<size_t>(r.start + i)] = static_cast<float>(values[i]);
    mResults.push_back(r);
    ++mResultCount;
}

TParticleResult TParticleEvalContext::GetResult(int i) const {
    if (i < 0 || i >= static_cast<int>(mResults.size())) return TParticleResult();
    return mResults[static_cast<size_t>(i)];
}

float TParticleEvalContext::GetValue(int result, int k) const {
    const TParticleResult r = GetResult(result);
    if (k < 0 || k >= r.length) return 0.0f;
    return mValues[static_cast<size_t>(r.start + k)];
}

void TParticleEvalContext::Clear() {
    mValues.clear();
    mResults.clear();
    mResultCount = 0;
}
