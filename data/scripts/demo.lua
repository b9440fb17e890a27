-- The engine's demo screen: a picture, an animation, text in a TrueType font, a particle
-- effect and a sound, each drawn by an engine window type. Open it with
-- DoModal("scripts/demo.lua") once the program has called RegisterDemoWindows (its window types
-- and PlaySound); the button (or Escape from the caller) closes it.
-- The art comes from tools/make_demo_art.py.
CreateWindow {
    type = "Window", name = "demo", x = 0, y = 0, w = 1024, h = 768,
    { type = "Image", name = "demobackground", x = 0, y = 0, image = "demo/background.png" },
    { type = "Image", name = "demopicture", x = 80, y = 80, image = "demo/picture.png" },
    { type = "AnimImage", name = "demospinner", x = 420, y = 128, anim = "demo/spinner.xml" },
    { type = "ParticleView", name = "demosparkle", x = 600, y = 60, w = 200, h = 200,
      fx = "fx/sparkle.lua" },
    { type = "Text", name = "demotitle", x = 80, y = 300, w = 864, h = 48,
      text = "Engine demo", font = "fonts/arial.mvec", fontsize = 36,
      color = { 1.0, 0.9, 0.6, 1.0 } },
    { type = "Text", name = "demotext", x = 80, y = 360, w = 864, h = 120, fontsize = 22,
      text = "A picture, an animation, a particle effect and this text, "
          .. "<font color='a0d0ff'>laid out</font> by the engine.\nThe button closes the screen.",
      color = { 0.9, 0.9, 0.95, 1.0 } },
    { type = "Button", name = "democlose", x = 432, y = 640, w = 160, h = 44,
      graphics = { "demo/button.png", "demo/button_down.png", "demo/button_over.png" },
      label = "Close", fontsize = 20, command = "CloseWindow()" },
}
PlaySound("sounds/click.ogg")
