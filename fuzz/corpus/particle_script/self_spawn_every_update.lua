function Update(ms) CreateFx{ spec = "fuzz.lua" } end
