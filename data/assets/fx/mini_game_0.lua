-- A finished mini-game: golden sparks thrown up and out of the corner where it is drawn.
-- Shown only while the win lasts; it runs until the game drops it.
Emitter{
    texture = "fx/spark.png",
    blend = 2,                  -- additive
    pos = "dLocus",
    spread = {20, 20},
    dir = {1, -1},
    angle = 50,
    speed = {120, 260},
    gravity = {0, 220},
    rate = 60,
    life = {0.8, 1.4},
    size = {0.6, 0.2},
    alpha = {1, 0},
    color = {1.0, 0.85, 0.4},
    spin = {-180, 180},
}
