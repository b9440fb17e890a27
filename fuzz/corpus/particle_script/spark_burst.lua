-- One short burst of sparks; the effect ends after half a second.
Emitter{
    texture = "fx/spark.png",
    blend = 2,
    pos = "dLocus",
    burst = 16,
    angle = 180,                -- every direction
    speed = {70, 150},
    gravity = {0, 160},
    life = {0.3, 0.45},
    size = {0.5, 0.1},
    alpha = {1, 0},
    color = {1.0, 0.85, 0.5},
}

function Update(ms)
    if Time() >= 500 then Done() end
end
