Emitter{ texture = 5, blend = 9, pos = "noSuchFunction", spread = "x", speed = {1}, size = {}, color = {2, -1}, max = -1, rate = 1e9, count = 3 }
StopEmitter(1)
StopEmitter(99)
