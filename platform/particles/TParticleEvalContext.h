#pragma once
// The results stack through which particle functions hand their values to the system.
#include <cstddef>
#include <vector>

// One pushed result: `length` floats from `start` in the context's value array.
struct TParticleResult {
    int start = 0;
    int length = 0;
};

class TParticleEvalContext {
public:
    // Appends one result of n floats: it starts where the previous result ends.
    void Push(const float* values, int n);

    int GetResultCount() const { return mResultCount; }
    // The i-th result; an empty one when i is out of range.
    TParticleResult GetResult(int i) const;
    // Float k of result i; 0 when either is out of range.
    float GetValue(int result, int k) const;
    // Empties the stack (the system does this before each emission).
    void Clear();

private:
    std::vector<float> mValues;
    std::vector<TParticleResult> mResults;
    int mResultCount = 0;
};
