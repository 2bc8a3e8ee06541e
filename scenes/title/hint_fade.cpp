#include "scenes/title/hint_fade.h"

namespace wl::title {

HintFade::HintFade(Engine& engine, DisplayObject* hint)
    : engine_(engine), hint_(hint), target_(hint ? hint->alpha : 0) {}

void HintFade::to(double alpha, double ms) {
  if (!hint_ || alpha == target_) return;
  fade_.reset();  // the new fade starts from wherever this one got to
  target_ = alpha;
  fade_ = engine_.fadeTo(hint_, alpha, ms);
}

}  // namespace wl::title
