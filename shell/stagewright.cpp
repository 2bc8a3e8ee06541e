/*
 * Carries a scene change from request to swap, spread over many frames. changeScene() sorts out
 * its arguments, raises the blocker and goes on to enter() at once or, when files are missing,
 * from a frame listener. enter() builds the scene through loadIncoming(), then startEffect() runs,
 * if need be after waitToShow(). Each effect ends in swapScenes(), which makes the incoming group
 * the current one. busy_ is set at the start and, for a change that goes through, cleared by the
 * swap; pendingName_ carries the requested name across the frames between.
 */
#include "shell/stagewright.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace wl {

namespace {

constexpr double W = kContentWidth;
constexpr double H = kContentHeight;

// Used for error texts. The %.14g format drops needless zeros: 3.0 gives "3" and 2.5 gives "2.5".
std::string argText(const SceneArg& a) {
  if (std::holds_alternative<std::monostate>(a)) return "nil";
  if (const bool* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  if (const double* d = std::get_if<double>(&a)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", *d);
    return buf;
  }
  if (const std::string* s = std::get_if<std::string>(&a)) return *s;
  return "table";
}

std::string lower(std::string s) {
  // tolower() is undefined for most negative values, which a plain char can hold, hence the
  // unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The fade colour from the arguments after the effect: a name, three numbers, or black.
Color fadeColour(const std::vector<SceneArg>& rest) {
  // Three numbers are looked for before a name; two numbers, or a name not listed below, end in
  // black.
  if (rest.size() >= 3 && std::holds_alternative<double>(rest[0]) && std::holds_alternative<double>(rest[1]) &&
      std::holds_alternative<double>(rest[2]))
    return {std::get<double>(rest[0]), std::get<double>(rest[1]), std::get<double>(rest[2]), 1};
  if (!rest.empty()) {
    if (const std::string* s = std::get_if<std::string>(&rest[0])) {
      const std::string n = lower(*s);
      if (n == "red") return {1, 0, 0, 1};
      if (n == "green") return {0, 1, 0, 1};
      if (n == "blue") return {0, 0, 1, 1};
      if (n == "yellow") return {1, 1, 0, 1};
      if (n == "pink") return {1, 0, 1, 1};
      if (n == "white") return {1, 1, 1, 1};
    }
  }
  return {0, 0, 0, 1};
}

}  // namespace

Stagewright::Stagewright(Engine& engine, App& app) : engine_(engine), app_(app) {
  view_ = engine_.newGroup(nullptr);
  view_->label = "stagewrightView";
  // Creation order is drawing order, the last on top: the blocker lies over the three scene layers
  // and the fade cover over the blocker.
  currentLayer_ = engine_.newGroup(view_);
  previousLayer_ = engine_.newGroup(view_);
  incomingLayer_ = engine_.newGroup(view_);
  blockerLayer_ = engine_.newGroup(view_);
  fadeLayer_ = engine_.newGroup(view_);
  currentLayer_->label = "currentLayer";
  previousLayer_->label = "previousLayer";
  incomingLayer_->label = "incomingLayer";
  blockerLayer_->label = "blockerLayer";
  fadeLayer_->label = "fadeLayer";
  previousLayer_->x = -W;
  incomingLayer_->x = W;
  // Spans -W to 2 * W and -H to 2 * H, one content size beyond each edge, so that touches outside
  // the content area land on it too.
  blocker_ = engine_.newRect(blockerLayer_, -W, -H, 3 * W, 3 * H, Color{1, 1, 1, 1});
  blocker_->label = "blocker";
  blocker_->alpha = 0.01;
  blocker_->visible = false;
  blockerTouch_ = blocker_->setTouchListener([](DisplayObject&, const TouchEvent&) { return true; });
}

Stagewright::~Stagewright() = default;

void Stagewright::registerScene(const std::string& name, SceneFactory factory, ScenePictures pictures,
                                SceneFiles otherFiles) {
  // Registering a name again replaces its factory, and a list not given this time is erased, so
  // that none is left over from the earlier registration.
  factories_[name] = std::move(factory);
  if (pictures)
    pictures_[name] = std::move(pictures);
  else
    pictures_.erase(name);
  if (otherFiles)
    otherFiles_[name] = std::move(otherFiles);
  else
    otherFiles_.erase(name);
}

std::vector<std::string> Stagewright::sceneFiles(const std::string& name) const {
  std::vector<std::string> files = scenePictures(name);
  auto it = otherFiles_.find(name);
  if (it != otherFiles_.end())
    for (std::string& f : it->second(app_)) files.push_back(std::move(f));
  // The first occurrence keeps its place: pictures {a, b} and other files {b, c} give {a, b, c}.
  std::vector<std::string> once;
  for (std::string& f : files)
    if (std::find(once.begin(), once.end(), f) == once.end()) once.push_back(std::move(f));
  return once;
}

std::vector<std::string> Stagewright::scenePictures(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? std::vector<std::string>{} : it->second(app_);
}

void Stagewright::prepareScene(const std::string& name) {
  // Files still on their way for the scene about to open come before any other.
  engine_.assets().want(sceneFiles(name));
  // Only pictures whose files have arrived are named here; readyToBuild() names a longer list as
  // more come.
  engine_.preparePictures(picturesOnHand(name));
}

std::vector<std::string> Stagewright::picturesOnHand(const std::string& name) {
  // A picture is decoded ahead only once its file is there: decoded before, it would be missing.
  std::vector<std::string> ready;
  for (std::string& f : scenePictures(name))
    if (engine_.assets().ready({f})) ready.push_back(std::move(f));
  return ready;
}

void Stagewright::cancelPreparedScene() { engine_.preparePictures({}); }

// The origin is zero or negative where the screen shows margins beside the content. An origin of
// -20 gives W + 40, past the right edge of such a screen at W + 20.
double Stagewright::offscreenRightX() const { return W - 2 * engine_.contentArea().screenOriginX(); }

// Anything but a number leaves the time as it was. A crossfade lasts twice this time and a fade
// uses it once for each half, so 500 makes both last 1000 ms.
void Stagewright::changeFxTime(const SceneArg& ms) {
  if (const double* d = std::get_if<double>(&ms)) effectTime = *d;
}

void Stagewright::changeSafeDelay(const SceneArg& ms) {
  if (const double* d = std::get_if<double>(&ms)) safeDelay = *d;
}

bool Stagewright::changeScene(const std::string& name, const std::string& effect) {
  return changeScene(std::vector<SceneArg>{name, effect});
}

// With showDebug on, this returns to its caller and the error is thrown only when the alert is
// answered; callers must therefore leave by themselves straight after it. With showDebug off it
// throws here.
void Stagewright::report(const std::string& message) {
  const std::string text = "Stagewright ERROR: " + message;
  if (!showDebug) throw StagewrightError(text);
  engine_.showAlert("Stagewright Class - ERROR", text, {"OK"}, [text](AlertAnswer) { throw StagewrightError(text); });
}

// Gathers what a scene put straight on the stage into that scene's group, so that it moves and
// goes with it. Objects tagged "main", such as those found by the very first change, stay on the
// stage. Without a group to receive them, objects are only tagged.
void Stagewright::sweep(const std::string& name, Group* into) {
  Group& stage = engine_.stage();
  // The children are listed before any is moved, because insert() takes them off the stage and
  // would upset a walk by index.
  std::vector<DisplayObject*> top;
  for (std::size_t i = stage.numChildren(); i-- > 0;) top.push_back(stage.child(i));
  // Each object on the stage is tagged with the scene it first appeared under.
  for (DisplayObject* o : top) {
    if (o->tag.empty()) o->tag = name;
    if (o->tag == name && name != "main" && into) into->insert(o);
  }
}

void Stagewright::restoreLayerOrder() {
  Group* order[] = {currentLayer_, previousLayer_, incomingLayer_, blockerLayer_, fadeLayer_};
  for (std::size_t i = 0; i < 5; ++i) view_->insertAt(i, order[i]);
}

// Removes the layer with all it holds and points the caller's member at an empty one. The index
// only selects the label; restoreLayerOrder() puts the new group, created on top, back at its
// depth.
void Stagewright::renewLayer(Group*& layer, std::size_t index, double x) {
  layer->removeSelf();
  Group* fresh = engine_.newGroup(view_);
  fresh->label = index == 0 ? "currentLayer" : "incomingLayer";
  fresh->x = x;
  layer = fresh;
  restoreLayerOrder();
}

bool Stagewright::changeScene(const std::vector<SceneArg>& argsIn) {
  // A dropped request also returns true, so the result does not tell whether a change has begun.
  if (busy_) return true;
  busy_ = true;

  std::vector<SceneArg> args = argsIn;
  const SceneParams* params = nullptr;
  SceneParams paramsCopy;
  // Leading parameters are taken off so that both call forms read alike: (params, "title", "fade",
  // "red") becomes name at 0, effect at 1 and colour from 2 on.
  if (!args.empty() && std::holds_alternative<SceneParams>(args[0])) {
    paramsCopy = std::get<SceneParams>(args[0]);
    params = &paramsCopy;
    args.erase(args.begin());
  }
  const SceneArg nameArg = args.empty() ? SceneArg{} : args[0];
  const std::string effect =
      args.size() > 1 && std::holds_alternative<std::string>(args[1]) ? std::get<std::string>(args[1]) : "";
  const std::vector<SceneArg> colourArgs(args.size() > 2 ? args.begin() + 2 : args.end(), args.end());

  if (!std::holds_alternative<std::string>(nameArg)) {
    report("The scene name must be a string. scene = " + argText(nameArg));
    return false;
  }
  const std::string name = std::get<std::string>(nameArg);

  // Must come before the new scene is built: whatever is still untagged now belongs to the old
  // scene, and what turns up later to the new one.
  sweep(currentName_,
        currentGroup_ && currentGroup_->kind() == ObjectKind::Group ? static_cast<Group*>(currentGroup_) : nullptr);
  if (name == "main") {
    // Nothing to change to; leave the manager free for the next request.
    busy_ = false;
    return true;
  }

  blocker_->visible = true;
  pendingName_ = name;
  if (!readyToBuild(name)) {
    waitForFiles(params, effect, colourArgs);
    return true;
  }
  return enter(name, params, effect, colourArgs);
}

bool Stagewright::readyToBuild(const std::string& name) {
  if (engine_.assets().ready(sceneFiles(name)) && engine_.assets().picturesReady(scenePictures(name))) return true;
  // What has arrived is decoded meanwhile.
  std::vector<std::string> onHand = picturesOnHand(name);
  // The waiting listeners call this once a frame, so the list is handed over only when it has
  // changed.
  if (onHand != engine_.preparedPictures()) engine_.preparePictures(std::move(onHand));
  return false;
}

void Stagewright::waitForFiles(const SceneParams* params, const std::string& effect,
                               const std::vector<SceneArg>& colourArgs) {
  engine_.assets().want(sceneFiles(pendingName_));
  const bool hasParams = params != nullptr;
  // The pointer leads to a local of changeScene(), gone by the time the listener runs, so the
  // value is copied.
  const SceneParams paramsCopy = params ? *params : SceneParams{};
  // Looked at once a frame: the scene is built in the first frame that finds them all. (What the
  // scene's building throws is caught and reported inside enter(); the check cannot see that.)
  // NOLINTNEXTLINE(bugprone-exception-escape)
  waitListener_ = engine_.addFrameListener([this, hasParams, paramsCopy, effect, colourArgs] {
    if (!readyToBuild(pendingName_)) return;
    waitListener_.reset();
    enter(pendingName_, hasParams ? &paramsCopy : nullptr, effect, colourArgs);
  });
}

bool Stagewright::enter(const std::string& name, const SceneParams* params, const std::string& effect,
                        const std::vector<SceneArg>& colourArgs) {
  if (!loadIncoming(name, params)) return false;
  // loadIncoming() has made a new layer at W; this moves it clear of any margin as well.
  incomingLayer_->x = offscreenRightX();
  // Takes in what the new scene put on the stage while it was built. The cast holds because
  // loadIncoming() accepts nothing but a group.
  sweep(pendingName_, static_cast<Group*>(incomingGroup_));
  if (engine_.assets().drawable(*incomingLayer_))
    startEffect(effect, colourArgs);
  else
    waitToShow(effect, colourArgs);
  return true;
}

void Stagewright::waitToShow(const std::string& effect, const std::vector<SceneArg>& colourArgs) {
  // Built, off-screen and hidden: nothing of it is drawn, while what it needs is made ready in
  // the time frames leave. The effect begins in the first frame that finds it drawable, or once
  // the wait has lasted its longest.
  incomingLayer_->alpha = 0;
  shownAfter_ = static_cast<int>(std::lround(kShowWaitMs / kFrameMs));
  // (Starting the effect only sets fades and timers going; the check cannot see that.)
  // NOLINTNEXTLINE(bugprone-exception-escape)
  showListener_ = engine_.addFrameListener([this, effect, colourArgs] {
    // The count drops only in frames that find the layer not drawable: from 3, two such frames
    // wait and the third starts the effect.
    if (!engine_.assets().drawable(*incomingLayer_) && --shownAfter_ > 0) return;
    showListener_.reset();
    // Only the crossfade sets this alpha itself; the other effects would show an invisible scene
    // without this line.
    incomingLayer_->alpha = 1;
    startEffect(effect, colourArgs);
  });
}

void Stagewright::startEffect(const std::string& effect, const std::vector<SceneArg>& colourArgs) {
  if (effect == "crossfade") {
    incomingLayer_->x = 0;
    incomingLayer_->y = 0;
    incomingLayer_->alpha = 0;
    effects_.add(engine_.fadeTo(currentLayer_, 0, 2 * effectTime));
    // Both fades take equally long, and the swap hangs on this one alone.
    effects_.add(engine_.fadeTo(incomingLayer_, 1, 2 * effectTime, [this] { swapScenes(); }));
  } else if (effect == "fade") {
    incomingLayer_->x = 2 * W;
    RectShape* cover = engine_.newRect(fadeLayer_, -W, -H, 3 * W, 3 * H, fadeColour(colourArgs));
    cover->label = "fadeColour";
    cover->alpha = 0;
    // The layers change places while the cover is opaque, so the cut is not seen; the swap waits
    // until the cover has faded out again.
    effects_.add(engine_.fadeTo(cover, 1, effectTime, [this, cover] {
      currentLayer_->x = W;
      incomingLayer_->x = 0;
      effects_.add(engine_.fadeTo(cover, 0, effectTime, [this, cover] {
        cover->removeSelf();
        swapScenes();
      }));
    }));
  } else {
    // Any other effect name, the empty one included, swaps after this short delay without
    // animation.
    effects_.add(engine_.addTimer(safeDelay, [this] { swapScenes(); }));
  }
}

bool Stagewright::loadIncoming(const std::string& name, const SceneParams* params) {
  // A change to the scene already showing finds its module loaded and uses it again; swapScenes()
  // then leaves that module in place.
  if (!modules_.count(name)) {
    std::unique_ptr<SceneModule> mod;
    auto f = factories_.find(name);
    if (f != factories_.end()) {
      // A factory that throws is treated like one that returns nullptr: both end in the report
      // below.
      try {
        mod = f->second(app_);
      } catch (...) {
        mod.reset();
      }
    }
    if (!mod) {
      report("Failed to load module '" + name + "' - Please check if the file exists and it is correct.");
      return false;
    }
    modules_[name] = std::move(mod);
  }
  SceneModule& mod = *modules_[name];
  if (!mod.hasNew()) {
    report("Module '" + name + "' must have a new() function.");
    return false;
  }

  auto* oldIncoming = dynamic_cast<SceneGroup*>(incomingGroup_);
  renewLayer(incomingLayer_, 2, W);
  incomingGroup_ = nullptr;
  if (oldIncoming && oldIncoming->clean) {
    try {
      oldIncoming->clean();
    } catch (...) {
      report("Failed to clean object '" + incomingName_ + "' - Please verify the localGroup.clean() function.");
      return false;
    }
  }

  std::unique_ptr<DisplayObject> group;
  try {
    group = mod.newScene(params);
  } catch (...) {
    report("Failed to execute new( params ) function on '" + name + "'.");
    return false;
  }
  if (!group || group->kind() != ObjectKind::Group) {
    report("Module '" + name + "' must return a new display group.");
    return false;
  }
  // The layer owns the group from here on; incomingGroup_ only points to it.
  incomingGroup_ = incomingLayer_->insert(std::move(group));
  incomingName_ = name;
  if (auto* sg = dynamic_cast<SceneGroup*>(incomingGroup_); sg && sg->initVars) {
    try {
      sg->initVars();
    } catch (...) {
      report("Failed to initiate variables of object '" + name +
             "' - Please verify the localGroup.initVars() function.");
      return false;
    }
  }
  return true;
}

void Stagewright::swapScenes() {
  auto* outgoing = dynamic_cast<SceneGroup*>(currentGroup_);
  const std::string outgoingName = currentName_;
  // The new layer starts with its own alpha and position, which undoes the alpha of 0 or the x of
  // W that an effect left on the old one.
  renewLayer(currentLayer_, 0, 0);
  currentGroup_ = nullptr;
  if (outgoing && outgoing->clean) {
    try {
      outgoing->clean();
    } catch (...) {
      report("Failed to clean object '" + outgoingName + "' - Please verify the localGroup.clean() function.");
      return;
    }
  }

  // "main" stands for no scene, so the first swap has no module to unload.
  if (outgoingName != incomingName_ && outgoingName != "main") {
    auto it = modules_.find(outgoingName);
    if (it != modules_.end()) {
      if (it->second->hasClean()) {
        try {
          it->second->clean();
        } catch (...) {
          report("Failed to clean module '" + outgoingName + "' - Please verify the clean() function.");
          return;
        }
      }
      // Forgotten: the next request for it loads it afresh.
      retiredModules_.push_back(std::move(it->second));
      modules_.erase(it);
    }
    effects_.add(engine_.addTimer(effectTime, [this] {
      engine_.collectGarbage();
      // Must follow the collection: objects not yet collected may still hold listeners that point
      // into these modules.
      retiredModules_.clear();
    }));
  }

  currentGroup_ = incomingGroup_;
  currentName_ = pendingName_;
  // Moves the group out of the incoming layer, which the next change removes with everything in
  // it.
  if (currentGroup_) currentLayer_->insert(currentGroup_);

  incomingLayer_->x = offscreenRightX();
  incomingLayer_->y = 0;
  incomingLayer_->setScale(1);
  incomingName_ = "main";
  incomingGroup_ = nullptr;
  // Cleared only once the new scene is in place, so that the next request finds the current name,
  // group and layers settled.
  busy_ = false;
  blocker_->visible = false;
  cancelPreparedScene();
}

}  // namespace wl
