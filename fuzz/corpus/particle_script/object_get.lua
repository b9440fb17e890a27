-- The trail of sparks that follows a taken object on its way to the bag or the task list. The
-- game moves the sprite every frame, so the sparks are left behind along the path; it never
-- ends by itself (the game shows it only while a take runs).
Emitter{
    texture = "fx/spark.png",
    blend = 2,                  -- additive
    pos = "dLocus",
    spread = {6, 6},
    dir = "dUp",
    angle = 180,
    speed = {10, 40},
    rate = 60,
    life = {0.3, 0.6},
    size = {0.6, 0.2},
    alpha = {1, 0},
    color = {1.0, 0.9, 0.55},
}
