// Writing a `shot` picture to where the script asked, with every failure seen: a full disk, a
// missing folder, a device that takes no data. The picture is rendered aside first, so the
// target is only touched once there is a whole picture to put there.
#pragma once

#include <string>

namespace wl {

class Engine;

// Renders the content area at `scale` and writes it to `target`. False with `whyNot` filled in
// when it could not be rendered or written in full; a regular file left half-written is removed.
bool writeShot(Engine& engine, const std::string& assetsDir, const std::string& target, double scale,
               std::string& whyNot);

}  // namespace wl
