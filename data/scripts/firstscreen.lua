-- A plain fade screen: a picture and the game's title fade in; a click anywhere fades the
-- screen out again, and once it has gone its close script "CloseWindow()" closes it.
-- Escape closes it too, through the scripts' OnCharacter in "scripts/mainloop.lua".
-- Opened with DoModal('scripts/firstscreen.lua'). The whole-screen button without pictures is
-- what takes the click: the window API has no click handler of its own for scripts.
CreateWindow {
    type = "FadeWindow", name = "firstscreen", x = 0, y = 0, w = 1024, h = 768,
    { type = "Image", name = "firstpicture", x = 0, y = 0, w = 1024, h = 768, image = "demo/background.png" },
    { type = "Text", name = "firsttitle", x = 212, y = 340, w = 600, h = 48, align = 1, fontsize = 32,
      text = GetString("gametitle") },
    { type = "Button", name = "firstclose", x = 0, y = 0, w = 1024, h = 768,
      command = "CloseFade('firstscreen', 'CloseWindow()')" },
}
