Emitter{ texture = "fx/spark.png", pos = "dLocus", dir = "dUp", rate = 30, life = 0.2 }
CreateFx{ x = 5, y = -20, layer = -1, spec = "spark_burst.lua" }
local n = 0
function Update(ms)
  n = n + 1
  if n == 10 then CreateFx{ spec = "place.lua" } end
  if Time() > 600 then Done() end
end
