-- A slow ring of pale sparks marking the way into a close-up, for as long as the way is open
-- (never ends by itself). "dLocus" is the object's place on screen.
Emitter{
    texture = "fx/spark.png",
    blend = 2,                  -- additive
    pos = "dLocus",
    spread = {26, 26},
    dir = {0, -1},
    angle = 180,
    speed = {4, 12},
    rate = 10,
    life = {0.8, 1.4},
    size = {0.2, 0.7, 0.0},
    scale = {0.5, 0.9},
    alpha = {0, 0.8, 0},
    color = {0.75, 0.9, 1.0},
}
