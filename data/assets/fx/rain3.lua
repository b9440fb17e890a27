-- The introduction's rain over the whole picture (the effect sits near the top left; the
-- drops fall from a band across the screen above it). Runs until the scene drops it.
Emitter{
    texture = "assets/fx/raindrop.png",
    pos = {512, -20},
    spread = {560, 10},
    dir = {0.15, 1},
    speed = {520, 640},
    rate = 120,
    life = {1.2, 1.5},
    alpha = {0.7, 0.7, 0.0},
}
