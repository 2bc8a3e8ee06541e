-- Draws the game's exported display list with LÖVE, for the side-by-side benchmark.
-- Arguments: ASSETS LIST MODE [FRAMES]; MODE is "draw" (the list drawn FRAMES times, then the
-- median frame time), "load" (every picture of the list decoded and uploaded, then one frame) or
-- "start" (exits right after the first presented frame).

local assets, listFile, mode, frameCount
local items = {}
local images = {}
local fonts = {}
local times = {}

local function now() return love.timer.getTime() * 1000 end

local function readList(path)
  local out = {}
  for line in io.lines(path) do
    local f = {}
    for w in line:gmatch("%S+") do f[#f + 1] = w end
    local kind = f[1]
    if kind == "image" then
      out[#out + 1] = {kind = kind, file = f[2], x = tonumber(f[3]), y = tonumber(f[4]), ax = tonumber(f[5]),
        ay = tonumber(f[6]), sx = tonumber(f[7]), sy = tonumber(f[8]), r = math.rad(tonumber(f[9])),
        a = tonumber(f[10]), blend = f[11], cr = tonumber(f[12]), cg = tonumber(f[13]), cb = tonumber(f[14])}
    elseif kind == "rect" then
      out[#out + 1] = {kind = kind, x = tonumber(f[2]), y = tonumber(f[3]), w = tonumber(f[4]), h = tonumber(f[5]),
        r = math.rad(tonumber(f[6])), cr = tonumber(f[7]), cg = tonumber(f[8]), cb = tonumber(f[9]),
        a = tonumber(f[10])}
    elseif kind == "text" then
      out[#out + 1] = {kind = kind, size = tonumber(f[2]), x = tonumber(f[3]), y = tonumber(f[4]),
        r = math.rad(tonumber(f[5])), cr = tonumber(f[6]), cg = tonumber(f[7]), cb = tonumber(f[8]),
        a = tonumber(f[9]), text = line:match("^text%s+%S+%s+%S+%s+%S+%s+%S+%s+%S+%s+%S+%s+%S+%s+%S+%s(.*)$") or ""}
    end
  end
  return out
end

local function readFile(path)
  local fh = assert(io.open(path, "rb"))
  local data = fh:read("*a")
  fh:close()
  return data
end

local function image(file)
  local img = images[file]
  if not img then
    local data = love.filesystem.newFileData(readFile(assets .. "/" .. file), file)
    img = love.graphics.newImage(love.image.newImageData(data))
    img:setFilter("linear", "linear")
    images[file] = img
  end
  return img
end

local function text(it)
  local key = it.size .. "\0" .. it.text
  local t = fonts[key]
  if not t then
    local font = love.graphics.newFont(love.filesystem.newFileData(readFile(assets .. "/fonts/latin.ttf"), "latin.ttf"), it.size)
    t = love.graphics.newText(font, it.text)
    fonts[key] = t
  end
  return t
end

local blends = {alpha = "alpha", add = "add", subtract = "subtract"}

local function drawList()
  for i = 1, #items do
    local it = items[i]
    if it.kind == "image" then
      local img = image(it.file)
      love.graphics.setBlendMode(blends[it.blend] or "alpha")
      love.graphics.setColor(it.cr, it.cg, it.cb, it.a)
      love.graphics.draw(img, it.x, it.y, it.r, it.sx, it.sy, it.ax * img:getWidth(), it.ay * img:getHeight())
    elseif it.kind == "rect" then
      love.graphics.setBlendMode("alpha")
      love.graphics.setColor(it.cr, it.cg, it.cb, it.a)
      love.graphics.push()
      love.graphics.translate(it.x, it.y)
      love.graphics.rotate(it.r)
      love.graphics.rectangle("fill", 0, 0, it.w, it.h)
      love.graphics.pop()
    elseif it.kind == "text" then
      local t = text(it)
      love.graphics.setBlendMode("alpha")
      love.graphics.setColor(it.cr, it.cg, it.cb, it.a)
      love.graphics.draw(t, it.x, it.y, it.r, 1, 1, t:getWidth() / 2, t:getHeight() / 2)
    end
  end
  love.graphics.setBlendMode("alpha")
  love.graphics.setColor(1, 1, 1, 1)
end

local function frame()
  love.graphics.origin()
  love.graphics.clear(0, 0, 0, 1)
  drawList()
  love.graphics.present()
end

local function percentile(v, f)
  local s = {}
  for i = 1, #v do s[i] = v[i] end
  table.sort(s)
  if #s == 0 then return 0 end
  return s[math.min(#s, math.floor(f * (#s - 1) + 0.5) + 1)]
end

function love.run()
  local args = arg
  -- LÖVE passes the game folder first.
  local rest = {}
  for i = 2, #args do rest[#rest + 1] = args[i] end
  assets, listFile, mode, frameCount = rest[1], rest[2], rest[3] or "draw", tonumber(rest[4] or "100")
  if mode == "start" then
    return function()
      love.event.pump()
      love.graphics.origin()
      love.graphics.clear(0, 0, 0, 1)
      love.graphics.present()
      io.write("first frame presented\n")
      io.flush()
      return 0
    end
  end
  items = readList(listFile)
  local c0 = now()
  for i = 1, #items do
    if items[i].kind == "image" then image(items[i].file) end
  end
  frame()
  local coldMs = now() - c0
  if mode == "draw" then
    for k = 1, frameCount do
      love.event.pump()
      local t0 = now()
      frame()
      times[#times + 1] = now() - t0
    end
  end
  local renderer = table.concat({love.graphics.getRendererInfo()}, " ")
  io.write(string.format("peer.renderer: %s\npeer.draws: %d\npeer.frames: %d\npeer.cold_ms: %.3f\n", renderer,
    #items, mode == "draw" and frameCount or 0, coldMs))
  if mode == "draw" then
    io.write(string.format("peer.median_ms: %.4f\npeer.p99_ms: %.4f\n", percentile(times, 0.5), percentile(times, 0.99)))
  end
  io.flush()
  return function() return 0 end
end
