// The promotion panel in the title's lower left: a banner with a picture of another of the makers'
// apps and a small cancel button. Both are hold gates, so that a young child does not leave the
// app by accident: holding the picture opens its store target, holding the cancel button removes
// the panel for good.
#pragma once

#include <array>

#include "engine/engine.h"
#include "scenes/title/hint_fade.h"
#include "scenes/title/promo_targets.h"
#include "scenes/title/strip.h"

namespace wl {
class App;
}

namespace wl::title {

inline constexpr double kPanelFadeMs = 600;

struct PanelObjects {
  Image* plainBanner = nullptr;
  Image* banner = nullptr;
  Image* picture = nullptr;
  Image* cancelButton = nullptr;
  Text* panelHint = nullptr;
  Text* noticesHint = nullptr;
};

class PromoPanel {
 public:
  // shown: the panel is still active in the settings and the build's store may show it.
  PromoPanel(App& app, const PanelObjects& objects, const SoundHandle& buttonSound, Strip& strip, bool shown);
  PromoPanel(const PromoPanel&) = delete;
  PromoPanel& operator=(const PromoPanel&) = delete;

  // At the title's build: the first title ever picks a random store target, then the panel
  // fades in if it is shown.
  void build(bool firstTime);
  void attach();
  // Detaches both gates and stops their counters.
  void detach();

  // The next panel index, 7 wrapping round to 1.
  int advanceIndex();

 private:
  struct Gate {
    bool active = false;
    int count = 0;
    FrameListenerHandle counter;
  };

  bool onPicture(const TouchEvent& e);
  bool onCancel(const TouchEvent& e);
  void promotionStep();
  void removalStep();
  void letGoOfPicture();
  void letGoOfCancel();
  void start(Gate& g, void (PromoPanel::*step)());
  void stop(Gate& g);
  void fadePanel(double alpha);

  App& app_;
  Engine& engine_;
  PanelObjects objects_;
  HintFade panelHint_;
  HintFade noticesHint_;
  const SoundHandle& sound_;
  Strip& strip_;
  bool active_;
  // The panel always shows the pictures of index 7; only the store target follows the index.
  int index_ = kPanelIndexCount;
  Gate promotion_;
  Gate removal_;
  std::array<FadeHandle, 4> panelFades_;
  Subscriptions touches_;
};

}  // namespace wl::title
