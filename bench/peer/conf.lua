-- The peer's window: the game's size, no vsync, nothing the benchmark does not draw with.
function love.conf(t)
  t.identity = "wavelorn-peer"
  t.window.title = "Wavelorn peer"
  t.window.width = 960
  t.window.height = 640
  t.window.vsync = 0
  t.window.highdpi = false
  t.modules.joystick = false
  t.modules.physics = false
end
