-- The first script the program runs. For now it opens one plain screen with the game's title;
-- the game's own screens take its place as they arrive.
CreateWindow {
    type = "Window", name = "mainloop", x = 0, y = 0, w = 1024, h = 768,
    { type = "Text", name = "title", x = 212, y = 360, w = 600, h = 48, text = GetString("gametitle") },
}

-- The engine's demo screen, until the game's own screens arrive.
DoModal('scripts/demo.lua')
