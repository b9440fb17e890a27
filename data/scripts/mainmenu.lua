-- The main menu ("mainmenu"), under everything for the whole run (see "scripts/mainloop.lua").
-- "Play" starts the story for the current player, "Players" opens the player choice, "Options"
-- and "Credits" their screens, "Quit" asks first. The welcome line shows the current player's
-- name (SetWelcomeName), in three layers: a shadow, an outline and the gold face.
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttons = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png",
                  "assets/menu/button_off.png" }
local function menuButton(name, y, label, command)
    return { type = "QEMenuButton", name = name, x = 402, y = y, w = 220, h = 48, graphics = buttons,
             label = GetString(label), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
             command = "PlaySfx(menuClickSound); " .. command }
end

CreateWindow {
    type = "MainMenu", name = "mainmenu", x = 0, y = 0, w = 1024, h = 768,
    { type = "Image", name = "menuback", x = 0, y = 0, w = 1024, h = 768, image = "assets/menu/menu_back.png" },
    { type = "Image", name = "menutitle", x = 192, y = 30, w = 640, h = 260, image = "assets/logos/title.png" },
    { type = "AnimObject", image = "assets/menu/cog.png", anim = "assets/menu/anim/cog_path.xml" },
    { type = "Text", name = "welcometitle", x = 262, y = 250, w = 500, h = 30, align = 1,
      font = "fonts/episode1r.mvec", fontsize = 22, color = gold, text = GetString("menu_welcome") },
    { type = "Text", name = "welcome", x = 262, y = 284, w = 500, h = 44,
      { type = "Text", name = "layer0", x = 3, y = 3, w = 500, h = 44, align = 1, font = "fonts/episode1r.mvec",
        fontsize = 32, color = { 0, 0, 0, 0.6 } },
      { type = "Text", name = "layer1", x = 1, y = 1, w = 500, h = 44, align = 1, font = "fonts/episode1r.mvec",
        fontsize = 32, color = dark },
      { type = "Text", name = "layer2", x = 0, y = 0, w = 500, h = 44, align = 1, font = "fonts/episode1r.mvec",
        fontsize = 32, color = gold },
    },
    menuButton("menuplay", 360, "menu_play", "StartStory()"),
    menuButton("menuplayers", 426, "menu_players", "DoModal('scripts/chooseplayer.lua')"),
    menuButton("menuoptions", 492, "menu_options", "DoModal('scripts/options.lua')"),
    menuButton("menucredits", 558, "menu_credits", "DoModal('scripts/credits.lua')"),
    menuButton("menuquit", 624, "menu_quit", "AskQuestion('YesNoQuitGame')"),
}
SetWelcomeName()
