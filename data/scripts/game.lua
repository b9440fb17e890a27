-- The game window of a level. The loading screen runs "DoModal('scripts/game.lua');" once the
-- level is loaded, so this window becomes the top modal window above the loading screen.
CreateWindow {
    type = "QEGameWindow", name = "GameWindow", x = 0, y = 0, w = 1024, h = 768,
}
