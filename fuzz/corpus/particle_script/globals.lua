gParent = nil
CreateFx{ spec = "sparkle.lua" }
dLocus = nil
Emitter{ pos = "dLocus", burst = 4, life = {0.1, 0.2} }
math.randomseed(3)
local r = math.random(1, 10) + Random() + Random(2, 4)
