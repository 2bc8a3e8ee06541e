// The title module: made afresh by the scene manager for every visit of "title".
#include "scenes/scene_factories.h"
#include "scenes/scene_module_of.h"
#include "scenes/title/title_layout.h"
#include "scenes/title/title_scene.h"
#include "shell/app.h"

namespace wl {

std::unique_ptr<SceneModule> makeTitleModule(App& app) { return makeSceneModule<title::TitleScene>(app, "title"); }

// File names come from the same helpers that makeTitleObjects uses, so the list matches what the
// build loads. The thumbnails' single table row expands to twelve files, and text rows add none
// because their name is a translation key.
std::vector<std::string> titlePictures(const App& app) {
  std::vector<std::string> files;
  for (const title::TitleObject& o : title::objects()) {
    if (o.source == title::Source::Picture || o.source == title::Source::LanguagePicture)
      files.push_back(title::pictureFile(o, app.language()));
    else if (o.source == title::Source::Thumbnails)
      for (std::size_t k = 1; k <= title::kThumbnailCount; ++k) files.push_back(title::thumbnailFile(k));
  }
  return files;
}

// The sound is listed apart because it has no row in the object table.
std::vector<std::string> titleOtherFiles(const App&) { return {title::kButtonSound}; }

}  // namespace wl
