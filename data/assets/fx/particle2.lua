-- The taxi's exhaust: grey puffs drifting back from the effect's point behind the car.
Emitter{
    texture = "assets/fx/puff.png",
    pos = "dLocus",
    spread = {4, 4},
    dir = {-1, -0.2},
    angle = 15,
    speed = {30, 60},
    rate = 10,
    life = {0.8, 1.4},
    size = {0.3, 1.2},
    alpha = {0.5, 0.0},
    color = {0.7, 0.7, 0.75},
}
