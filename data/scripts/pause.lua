-- The pause menu. OpenPauseMenu opens it over the game with DoModal("scripts/pause.lua") after
-- "PauseGame(true)", so the game window stands still under it. Resuming lets the scene go on
-- ("PauseGame(false)") and fades the menu out; "Options" opens the options screen over it; the
-- way back to the main menu and the way out of the game each ask first (AskQuestion,
-- "scripts/yesno.lua"). Escape resumes too (OnCharacter in "scripts/mainloop.lua").
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttonPictures = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png" }

CreateWindow {
    type = "FadeWindow", name = "PauseWindow", x = 0, y = 0, w = 1024, h = 768, alphaStep = 6,
    { type = "Image", name = "pauseveil", x = 0, y = 0, w = 1024, h = 768, image = "assets/menu/pause_back.png" },
    { type = "Image", name = "pausepanel", x = 332, y = 174, w = 360, h = 470, image = "assets/menu/pause_panel.png" },
    { type = "Text", name = "pausetitle", x = 332, y = 214, w = 360, h = 60, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 36, color = gold, text = GetString("pause_title") },
    { type = "Button", name = "pauseresume", x = 402, y = 314, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("pause_resume"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = [[PauseGame(false); CloseFade('PauseWindow', "CloseWindow('PauseWindow')")]] },
    { type = "Button", name = "pausemenu", x = 402, y = 394, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("pause_menu"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = "AskQuestion('YesNoMenu')" },
    { type = "Button", name = "pausequit", x = 402, y = 474, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("pause_quit"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = "AskQuestion('YesNoQuitGame')" },
    { type = "Button", name = "pauseoptions", x = 402, y = 554, w = 220, h = 48, graphics = buttonPictures,
      label = GetString("pause_options"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = "PlaySfx(menuClickSound); DoModal('scripts/options.lua')" },
}
