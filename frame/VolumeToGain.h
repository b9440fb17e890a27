#pragma once
// The volume curve of the settings: a per-cent volume / 100 (0..1) to a channel gain.

// 0 stays 0; otherwise 1 + 0.2 x log2(v), so 1.0 -> 1.0 and 0.5 -> 0.8. Volumes under 1/32
// would give negative gains, which the fader cannot finish, so the curve stops at 0.
float VolumeToGain(float v);
