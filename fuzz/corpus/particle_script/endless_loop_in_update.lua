function Update(ms) while true do end end
