-- The options ("options"), opened from the main menu and from the pause menu. The screen sets
-- the boxes and sliders from the settings and the player's profile; each box switches its
-- setting at once, the sliders set the volumes while they move, and "Back" (or Escape) stores
-- it all (SaveOptions).
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local boxes = { "assets/menu/check.png", "assets/menu/check_down.png", "assets/menu/check_over.png",
                "assets/menu/check_on.png" }
local buttons = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png",
                  "assets/menu/button_off.png" }

local function caption(name, y, label)
    return { type = "Text", name = name, x = 282, y = y, w = 300, h = 36, valign = 1,
             font = "fonts/episode1r.mvec", fontsize = 22, color = gold, text = GetString(label) }
end
local function box(type, name, y, command)
    return { type = type, name = name, x = 686, y = y, w = 36, h = 36, toggle = true, graphics = boxes,
             command = "PlaySfx(menuClickSound); " .. command }
end
local function slider(name, y)
    return { type = "Slider", name = name, x = 482, y = y, w = 240, h = 32, rollw = 24,
             bg = "assets/menu/slider_track.png", roll = "assets/menu/slider_knob.png",
             rollover = "assets/menu/slider_knob_over.png", soundpress = "audio/sfx/menu_click1.ogg",
             track = "assets/menu/slider_track.png", knob = "assets/menu/slider_knob.png" }
end

CreateWindow {
    type = "OptionsWindow", name = "options", x = 0, y = 0, w = 1024, h = 768,
    { type = "Image", name = "optionsveil", x = 0, y = 0, w = 1024, h = 768, image = "assets/menu/pause_back.png" },
    { type = "Image", name = "optionspanel", x = 212, y = 64, w = 600, h = 640, image = "assets/menu/screen_panel.png" },
    { type = "Text", name = "optionstitle", x = 212, y = 90, w = 600, h = 44, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 32, color = gold, text = GetString("options_title") },
    caption("sfxcaption", 170, "options_sfx"), slider("sfxlevelslider", 172),
    caption("musiccaption", 230, "options_music"), slider("musiclevelslider", 232),
    caption("mutecaption", 300, "options_mute"), box("QEMenuButton", "mutebox", 300, "ToggleSoundMute()"),
    caption("fullscreencaption", 360, "options_fullscreen"), box("Button", "fullscreen", 360, "ToggleFullScreen()"),
    caption("cursorcaption", 420, "options_cursor"), box("Button", "customcursor", 420, "ToggleCustomCursor()"),
    caption("tutorialcaption", 480, "options_tutorial"), box("Button", "tutorial", 480, "ToggleTutorial()"),
    { type = "QEMenuButton", name = "optionsback", x = 402, y = 600, w = 220, h = 48, graphics = buttons,
      label = GetString("options_back"), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
      command = "PlaySfx(menuClickSound); SaveOptions(); CloseFade('options', 'CloseWindow()')" },
}
