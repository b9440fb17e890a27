-- The pause menu's question before the way back to the main menu. "Yes" runs CloseGameToMenu,
-- which saves the game, closes this question, the pause menu and the game window, and fades the
-- loading screen under them out to the menu; "No" (or Escape) closes the question.
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttonPictures = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png" }

CreateWindow {
    type = "FadeWindow", name = "YesNoMenu", x = 0, y = 0, w = 1024, h = 768, alphaStep = 6,
    { type = "Image", name = "yesnomenupanel", x = 262, y = 264, w = 500, h = 240, image = "assets/menu/dialog_panel.png" },
    { type = "Text", name = "yesnomenutext", x = 292, y = 290, w = 440, h = 120, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 24, color = gold, text = GetString("question_menu") },
    { type = "Button", name = "yesnomenuyes", x = 282, y = 430, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("yes"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = "CloseGameToMenu()" },
    { type = "Button", name = "yesnomenuno", x = 522, y = 430, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("no"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = [[CloseFade('YesNoMenu', "CloseWindow('YesNoMenu')")]] },
}
