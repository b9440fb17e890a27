-- A finished mini-game: a slow twinkle of pale glitter around the spark fountain.
Emitter{
    texture = "fx/spark.png",
    blend = 2,
    pos = "dLocus",
    spread = {90, 70},
    dir = {0, -1},
    angle = 180,
    speed = {5, 20},
    rate = 24,
    life = {0.6, 1.2},
    size = {0.1, 0.5, 0.0},
    alpha = {0, 1, 0},
    color = {1.0, 0.97, 0.8},
}
