function Update(ms)
  if Time() > 100 then error("boom") end
end
