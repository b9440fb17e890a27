for i = 1, 3 do CreateFx{ spec = "fuzz.lua" } end
