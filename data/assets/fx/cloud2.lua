-- Clouds drifting slowly right from the effect's point at the left edge.
Emitter{
    texture = "assets/fx/cloud.png",
    pos = "dLocus",
    spread = {0, 120},
    dir = {1, 0},
    speed = {12, 24},
    rate = 0.2,
    burst = 3,
    life = {60, 80},
    alpha = {0, 0.6, 0.6, 0.6, 0},
}
