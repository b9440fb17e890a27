-- A question with "Yes" and "No", opened by AskQuestion(name) ("scripts/mainloop.lua"), which
-- puts the question's entry of `questions` into `question` first: the window's name, the label
-- of its text, and the script "Yes" runs. "No" (or Escape) closes it.
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttonPictures = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png" }
local q = question or { name = "YesNo", text = "", yes = "" }
local close = string.format("CloseFade(%q, %q)", q.name, string.format("CloseWindow(%q)", q.name))
local yes = q.yes
if q.closes then yes = close .. "; " .. yes end

CreateWindow {
    type = "FadeWindow", name = q.name, x = 0, y = 0, w = 1024, h = 768, alphaStep = 6,
    { type = "Image", name = q.name .. "panel", x = 262, y = 264, w = 500, h = 240, image = "assets/menu/dialog_panel.png" },
    { type = "Text", name = q.name .. "text", x = 292, y = 290, w = 440, h = 120, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 24, color = gold, text = GetString(q.text) },
    { type = "Button", name = q.name .. "yes", x = 282, y = 430, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("yes"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark, command = yes },
    { type = "Button", name = q.name .. "no", x = 522, y = 430, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("no"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark, command = close },
}
