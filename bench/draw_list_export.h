// Writes the frame's draw list as plain lines that another engine can draw: for each picture the
// variant file, position, anchor, scale (of the picture's own pixels), rotation, alpha, blend and
// tint, in window pixels, bottom to top.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"

namespace wl::bench {

class DrawListExporter {
 public:
  explicit DrawListExporter(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

  // One "frame N" block: "image FILE X Y ANCHORX ANCHORY SCALEX SCALEY ROTATION ALPHA BLEND R G B",
  // "rect X Y W H ROTATION R G B A" and "text SIZE X Y ROTATION R G B A TEXT" lines.
  void write(std::FILE* out, int frame, const std::vector<DrawItem>& items, const ContentArea& area);

  // Whether some variant of the picture is among the assets.
  bool exists(const std::string& file, const char* suffix);

 private:
  // The file drawn for this picture at this suffix and its pixel size; empty when missing.
  const std::pair<std::string, std::pair<int, int>>& resolve(const std::string& file, const char* suffix);

  std::string assetsDir_;
  std::map<std::string, std::pair<std::string, std::pair<int, int>>> resolved_;
};

}  // namespace wl::bench
