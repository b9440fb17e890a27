-- The question before quitting the game. "Yes" runs QuitGame, which saves the settings and,
-- during a level, the game and the profiles before the program ends; "No" (or Escape) closes the
-- question. While it is open the pause menu does not open again.
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttonPictures = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png" }

CreateWindow {
    type = "FadeWindow", name = "YesNoQuitGame", x = 0, y = 0, w = 1024, h = 768, alphaStep = 6,
    { type = "Image", name = "yesnoquitpanel", x = 262, y = 264, w = 500, h = 240, image = "assets/menu/dialog_panel.png" },
    { type = "Text", name = "yesnoquittext", x = 292, y = 290, w = 440, h = 120, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 24, color = gold, text = GetString("question_quit") },
    { type = "Button", name = "yesnoquityes", x = 282, y = 430, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("yes"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = "QuitGame()" },
    { type = "Button", name = "yesnoquitno", x = 522, y = 430, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("no"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = [[CloseFade('YesNoQuitGame', "CloseWindow('YesNoQuitGame')")]] },
}
