#include "frame/VolumeToGain.h"

#include <cmath>

float VolumeToGain(float v) {
    if (v == 0.0f) return 0.0f;
    float gain = 1.0f + 10.0f * std::log10(v) * 0.0664385619f;
    return gain > 0.0f ? gain : 0.0f;  // NaN (v < 0) ends here too
}
