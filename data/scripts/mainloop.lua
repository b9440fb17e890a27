-- The first script the program runs. The main menu ("scripts/mainmenu.lua") lies under
-- everything for the whole run; above it the logo screens show one after the other
-- ("scripts/logo.lua"), and once the last has gone the menu fades in with its music. The story
-- starts from the menu: the loading screen opens over it, loads the current player's level and
-- opens the game above itself; a level's end fades the loading screen out to the menu again.
-- During play Escape, the HUD's menu button and leaving the program open the pause menu
-- ("scripts/pause.lua") over the game.

-- The sound of a menu opening (OpenPauseMenu plays it before the pause menu).
mainMenuOpenSound = 'audio/sfx/menu_open.ogg'
-- The click of the menu screens' buttons.
menuClickSound = 'audio/sfx/menu_click1.ogg'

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

-- The questions, each a window of its own name made by "scripts/yesno.lua": the label of its
-- text and the script its "Yes" runs. "No" (or Escape) closes it; a "Yes" that does not end the
-- question itself (closes = true) closes it first.
questions = {
    YesNoMenu = { text = 'question_menu', yes = 'CloseGameToMenu()' },
    YesNoQuitGame = { text = 'question_quit', yes = 'QuitGame()' },
    YesNoDelete = { text = 'question_delete', yes = 'DeleteChosenPlayer()', closes = true },
}
function AskQuestion(name)
    question = questions[name]
    if not question then return end
    question.name = name
    DoModal('scripts/yesno.lua')
end

-- The logo screens, in order.
logos = { 'assets/logos/studio.png', 'assets/logos/title.png' }
nextLogo = 1
function ShowNextLogo()
    logoPicture = logos[nextLogo]
    if not logoPicture then return end
    nextLogo = nextLogo + 1
    DoModal('scripts/logo.lua')
end

-- A screen that closed: the next logo follows the last one, and the menu greets the player
-- anew once the player-choice screen has gone.
function OnModalClosed(name)
    if name == 'logo' then
        ShowNextLogo()
    elseif name == 'chooseplayer' then
        SetWelcomeName()
        if startAfterChoice and GetNumUsers() > 0 then StartStory() end
        startAfterChoice = false
    end
end

-- The menu's "Play": the story starts for the current player; without one the player-choice
-- screen comes first, and the story starts once a player was made there.
function StartStory()
    if GetNumUsers() == 0 then
        startAfterChoice = true
        DoModal('scripts/chooseplayer.lua')
        return
    end
    DoModal('scripts/loading.lua')
end

DoModal('scripts/mainmenu.lua')
ShowNextLogo()

-- Escape on the screens made of data: the logos, the menus' screens and the message box close,
-- the pause menu resumes the game, and the questions are answered "no".
function OnCharacter(ch, screen)
    if ch ~= 27 then return end
    if screen == 'logo' or screen == 'chooseplayer' or screen == 'credits' then
        CloseFade(screen, 'CloseWindow()')
    elseif screen == 'options' then
        SaveOptions()
        CloseFade('options', 'CloseWindow()')
    elseif screen == 'PauseWindow' then
        PauseGame(false)
        CloseFade('PauseWindow', "CloseWindow('PauseWindow')")
    elseif questions[screen] or screen == 'OkDialog' then
        CloseFade(screen, string.format('CloseWindow(%q)', screen))
    end
end
