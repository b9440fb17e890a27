-- The loading screen. Opened with DoModal by the menu flow; it loads the current profile's
-- level behind its animation, opens the game above itself and stays under it until a script
-- closes it (the way back to the menu). Its pictures are its own: "assets/interface/black",
-- "assets/menu/loading" and the animation "assets/menu/anims/loading.xml".
CreateWindow {
    type = "LoadingWindow", name = "loading", x = 0, y = 0, w = 1024, h = 768,
}
