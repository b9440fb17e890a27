Emitter{ texture = "fx/spark.png" 
function Update(