-- The credits ("credits"), opened from the main menu: the lines of "credits.txt" in two
-- columns and centred lines, scrolling up in a loop. "Back" (or Escape) closes it.
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttons = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png",
                  "assets/menu/button_off.png" }

CreateWindow {
    type = "CreditsWindow", name = "credits", x = 0, y = 0, w = 1024, h = 768,
    file = "credits.txt", time = 40000, intropause = 1500,
    text_x = 112, text_y = 96, text_w = 800, text_h = 544, columnwidth = 380, columngap = 20,
    font = "fonts/episode1r.mvec", fontsize = 22, fontcolor = gold, headercolor = { 1.0, 0.72, 0.35, 1.0 },
    { type = "Image", name = "creditsback", x = 0, y = 0, w = 1024, h = 768, image = "assets/menu/menu_back.png" },
    { type = "QEMenuButton", name = "creditsclose", x = 402, y = 690, w = 220, h = 48, graphics = buttons,
      label = GetString("credits_back"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = "PlaySfx(menuClickSound); CloseFade('credits', 'CloseWindow()')" },
}
