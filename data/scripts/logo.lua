-- One logo screen: the picture `logoPicture` (set by ShowNextLogo in "scripts/mainloop.lua")
-- centred on black. It fades out 4 s after it was made, or at a click once fully shown (or
-- Escape); its close script closes it, and the next logo follows (OnModalClosed).
CreateWindow {
    type = "LogoWindow", name = "logo", x = 0, y = 0, w = 1024, h = 768,
    logo = logoPicture or "", closeByTime = true,
}
