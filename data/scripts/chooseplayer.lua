-- The player choice ("chooseplayer"), opened from the main menu. Six buttons show the players
-- (UpdatePlayerChoices, called by the screen with the list); a click chooses one. The entry
-- takes a new name: "Create" makes a player of it, "Rename" gives it to the chosen player (both
-- are switched off while the entry holds no name that may be taken). "Delete" asks first.
local gold = { 0.97, 0.87, 0.55, 1.0 }
local dark = { 0.2, 0.13, 0.07, 1.0 }
local buttons = { "assets/menu/button.png", "assets/menu/button_down.png", "assets/menu/button_over.png",
                  "assets/menu/button_off.png" }
local players = { "assets/menu/player.png", "assets/menu/player_down.png", "assets/menu/player_over.png",
                  "assets/menu/player_on.png" }

-- The names as the screen handed them over (raw, never markup), and the current one's index.
playerNames = {}
playerCurrent = -1

function UpdatePlayerChoices(current, count, names)
    playerNames = names
    playerCurrent = current
    for i = 0, 5 do
        local button = 'button' .. i
        ShowWindow(button, names[i + 1] ~= nil)
        SetWindowText(button, names[i + 1] or '')
        SetToggleState(button, i == current)
    end
end

-- The click turns button i on after this has run: every button goes off first.
function ChoosePlayer(i)
    for k = 0, 5 do SetToggleState('button' .. k, false) end
    if playerNames[i + 1] then SetCurrProfile(playerNames[i + 1]) end
end

function CreatePlayerFromEntry()
    AddProfile(GetWindowText('nameedit'))
    SetWindowText('nameedit', '')
    SetPlayerChoices()
end

function RenameChosenPlayer()
    CurrProfileChangeName(GetWindowText('nameedit'))
    SetWindowText('nameedit', '')
    SetPlayerChoices()
end

-- After the question's "Yes": the chosen player goes; the first one left becomes current.
function DeleteChosenPlayer()
    DeleteProfile(GetCurrentSelectedProfile())
    SetPlayerChoices()
    if playerCurrent < 0 and playerNames[1] then
        SetCurrProfile(playerNames[1])
        SetPlayerChoices()
    end
end

local function playerButton(i)
    return { type = "Button", name = "button" .. i, x = 362, y = 150 + 52 * i, w = 300, h = 44, toggle = true,
             graphics = players, command = "PlaySfx(menuClickSound); ChoosePlayer(" .. i .. ")",
             { type = "Text", name = "label", x = 0, y = 0, w = 300, h = 44, align = 1, valign = 1,
               font = "fonts/episode1r.mvec", fontsize = 22, color = gold } }
end
local function actionButton(name, x, y, label, command)
    return { type = "QEMenuButton", name = name, x = x, y = y, w = 220, h = 48, graphics = buttons,
             label = GetString(label), font = "fonts/episode1r.mvec", fontsize = 22, color = dark,
             command = "PlaySfx(menuClickSound); " .. command }
end

CreateWindow {
    type = "ChoosePlayerWindow", name = "chooseplayer", x = 0, y = 0, w = 1024, h = 768,
    { type = "Image", name = "playersveil", x = 0, y = 0, w = 1024, h = 768, image = "assets/menu/pause_back.png" },
    { type = "Image", name = "playerspanel", x = 212, y = 64, w = 600, h = 640, image = "assets/menu/screen_panel.png" },
    { type = "Text", name = "playerstitle", x = 212, y = 90, w = 600, h = 44, align = 1, valign = 1,
      font = "fonts/episode1r.mvec", fontsize = 32, color = gold, text = GetString("players_title") },
    playerButton(0), playerButton(1), playerButton(2), playerButton(3), playerButton(4), playerButton(5),
    { type = "Text", name = "newplayerlabel", x = 362, y = 468, w = 300, h = 28, align = 1,
      font = "fonts/episode1r.mvec", fontsize = 20, color = gold, text = GetString("players_new") },
    { type = "Image", name = "namefield", x = 362, y = 498, w = 300, h = 40, image = "assets/menu/entry.png" },
    { type = "TextEdit", name = "nameedit", x = 374, y = 502, w = 276, h = 32, valign = 1, maxlen = 20,
      font = "fonts/episode1r.mvec", fontsize = 22, color = gold, clearinitial = true, enablewindow = "okbutton" },
    actionButton("okbutton", 282, 556, "players_create", "CreatePlayerFromEntry()"),
    actionButton("renamebutton", 522, 556, "players_rename", "RenameChosenPlayer()"),
    actionButton("deletebutton", 282, 620, "players_delete",
                 "if GetCurrentSelectedProfile() ~= '' then AskQuestion('YesNoDelete') end"),
    actionButton("playersdone", 522, 620, "players_done", "CloseFade('chooseplayer', 'CloseWindow()')"),
}
SetName()
