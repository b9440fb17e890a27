-- A message box with one button, opened by DisplayDialog (see "scripts/mainloop.lua"), which
-- puts the localized title and body into dialogTitle and dialogBody first. "OK" (or Escape)
-- closes it.
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttonPictures = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png" }

CreateWindow {
    type = "FadeWindow", name = "OkDialog", x = 0, y = 0, w = 1024, h = 768, alphaStep = 6,
    { type = "Image", name = "okpanel", x = 262, y = 264, w = 500, h = 240, image = "assets/menu/dialog_panel.png" },
    { type = "Text", name = "oktitle", x = 292, y = 280, w = 440, h = 40, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 26, color = gold, text = dialogTitle or "" },
    { type = "Text", name = "okbody", x = 292, y = 320, w = 440, h = 100, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 20, color = gold, text = dialogBody or "" },
    { type = "Button", name = "okbutton", x = 402, y = 430, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("ok"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = [[CloseFade('OkDialog', "CloseWindow('OkDialog')")]] },
}
