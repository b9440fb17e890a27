-- The first script the program runs. Under everything a plain screen with the game's title;
-- above it the loading screen, which starts the current profile's level (level one for a new
-- player); on top the first screen, which fades in with the menu music and fades out on a click
-- or Escape, uncovering the loading screen. When a level returns to the menu, the title screen
-- is on top again. The game's own menu screens take these places as they arrive.
CreateWindow {
    type = "Window", name = "mainloop", x = 0, y = 0, w = 1024, h = 768,
    { type = "Text", name = "title", x = 212, y = 360, w = 600, h = 48, align = 1,
      text = GetString("gametitle") },
}
DoModal('scripts/loading.lua')
DoModal('scripts/firstscreen.lua')
PlayMenuMusic()

function OnCharacter(ch, screen)
    if ch == 27 and screen == 'firstscreen' then
        CloseFade('firstscreen', 'CloseWindow()')
    end
end
