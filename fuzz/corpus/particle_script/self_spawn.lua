CreateFx{ spec = "fuzz.lua" }
