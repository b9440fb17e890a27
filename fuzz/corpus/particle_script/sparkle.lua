-- Sparkles twinkling around a scene object for as long as it shows (never ends by itself).
-- "dLocus" and "dUp" are the effect sprite's screen position and up direction; CreateFx is
-- there when the game runs the effect (a child burst, 20 px above, behind the sparkles).
Emitter{
    texture = "fx/spark.png",
    blend = 2,                  -- additive
    pos = "dLocus",
    spread = {18, 18},
    dir = "dUp",
    angle = 40,
    speed = {8, 25},
    gravity = {0, -6},
    rate = 14,
    life = {0.6, 1.2},
    size = {0.1, 0.6, 0.0},     -- grows, then shrinks away
    scale = {0.6, 1.0},
    alpha = {0, 1, 0},
    color = {1.0, 0.95, 0.7},
    spin = {-90, 90},
}

if CreateFx then
    CreateFx{ x = 0, y = -20, layer = -1, spec = "spark_burst.lua" }
end
