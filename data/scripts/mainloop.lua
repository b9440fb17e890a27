-- The first script the program runs. Under everything a plain screen with the game's title;
-- above it the loading screen, which starts the current profile's level (level one for a new
-- player); on top the first screen, which fades in with the menu music and fades out on a click
-- or Escape, uncovering the loading screen. When a level returns to the menu, the title screen
-- is on top again. During play Escape, the HUD's menu button and leaving the program open the
-- pause menu ("scripts/pause.lua") over the game. The game's own menu screens take these places
-- as they arrive.
CreateWindow {
    type = "Window", name = "mainloop", x = 0, y = 0, w = 1024, h = 768,
    { type = "Text", name = "title", x = 212, y = 360, w = 600, h = 48, align = 1,
      text = GetString("gametitle") },
}
-- The sound of a menu opening over the game (OpenPauseMenu plays it before the pause menu).
mainMenuOpenSound = 'audio/sfx/menu_open.ogg'

-- DisplayDialog{file, body = label, title = label}: the message box that `file` makes (as a
-- rule "scripts/ok1.lua"), opened over everything with the localized body and title; an empty or
-- missing label shows no text.
function DisplayDialog(t)
    t = t or {}
    local function localized(label)
        if label == nil or label == '' then return '' end
        return GetString(label)
    end
    dialogBody = localized(t.body)
    dialogTitle = localized(t.title)
    DoModal(t[1])
end

DoModal('scripts/loading.lua')
DoModal('scripts/firstscreen.lua')
PlayMenuMusic()

-- Escape on the screens made of data alone: the first screen and the message box close, the
-- pause menu resumes the game, and the questions are answered "no".
function OnCharacter(ch, screen)
    if ch ~= 27 then return end
    if screen == 'firstscreen' then
        CloseFade('firstscreen', 'CloseWindow()')
    elseif screen == 'PauseWindow' then
        PauseGame(false)
        CloseFade('PauseWindow', "CloseWindow('PauseWindow')")
    elseif screen == 'YesNoMenu' or screen == 'YesNoQuitGame' or screen == 'OkDialog' then
        CloseFade(screen, string.format('CloseWindow(%q)', screen))
    end
end
