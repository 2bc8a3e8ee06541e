// The dialogs the SDL backend draws itself: each open one over a dimmed screen, the topmost last,
// with the keyboard selection and the button held down shown on the topmost.
#include <algorithm>
#include <cmath>

#include "engine/sdl/frame_renderer.h"

namespace wl {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Outline points, clockwise on screen from the top of the upper right corner. The centres in cx
// and cy are listed in the order the angle sweeps them, a quarter turn each, with seven points per
// corner and 28 in all.
std::vector<SDL_FPoint> roundedRect(const PixelRect& r, double radius) {
  // Keeps opposite corners from overlapping: a box 10 high gets a radius of at most 5.
  radius = std::min({radius, r.w / 2, r.h / 2});
  const double cx[4] = {r.x + r.w - radius, r.x + r.w - radius, r.x + radius, r.x + radius};
  const double cy[4] = {r.y + radius, r.y + r.h - radius, r.y + r.h - radius, r.y + radius};
  constexpr int kSteps = 6;
  std::vector<SDL_FPoint> pts;
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kSteps; ++s) {
      const double a = (-90 + 90 * corner + 90.0 * s / kSteps) * kPi / 180;
      pts.push_back({static_cast<float>(cx[corner] + radius * std::cos(a)),
                     static_cast<float>(cy[corner] + radius * std::sin(a))});
    }
  }
  return pts;
}

PixelRect moved(PixelRect r, double dx, double dy) {
  r.x += dx;
  r.y += dy;
  return r;
}

}  // namespace

// Layouts are cached by alert id and rebuilt when the window size or unit changes; a new language
// discards them all, as text sizes may differ. The alert's text is not compared, so the cache
// relies on it staying the same under one id.
const DialogLayout& FrameRenderer::layoutFor(const Alert& alert, const ContentArea& area, const std::string& language) {
  if (language != layoutLanguage_) {
    layouts_.clear();
    layoutLanguage_ = language;
  }
  auto it = layouts_.find(alert.id);
  // The unit is compared after the same minimum layoutDialog applies. Otherwise a scale of 0.3
  // would never equal the stored 0.5, and the layout would be rebuilt on every call.
  if (it != layouts_.end() && it->second.screenWidth == area.screenWidth &&
      it->second.screenHeight == area.screenHeight && it->second.unit == std::max(area.scale, 0.5))
    return it->second;
  const EstimatedTextMetrics estimate;
  const MeasureText measure = [this, &language, &estimate](const std::string& text, int px) {
    // When the shaper gives no size the estimate steps in, so a layout can still be made.
    if (auto s = shaper_.measure(text, px, language)) return *s;
    return estimate.measure(text, px, language);
  };
  return layouts_[alert.id] = layoutDialog(alert, area.screenWidth, area.screenHeight, area.scale, measure);
}

// Hands out the layout the drawing uses, so a pointer tested against it agrees with the picture.
// The pointer should not be kept, since drawDialogs erases the entry once its alert has closed.
const DialogLayout* FrameRenderer::topDialogLayout(const Engine& engine, const ContentArea& area) {
  if (engine.alerts().empty()) return nullptr;
  return &layoutFor(engine.alerts().back(), area, engine.textLanguage());
}

void FrameRenderer::drawDialogs(const Engine& engine, const ContentArea& area, const DialogState& dialog) {
  const auto& alerts = engine.alerts();
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    const bool open = std::any_of(alerts.begin(), alerts.end(), [&](const Alert& a) { return a.id == it->first; });
    it = open ? std::next(it) : layouts_.erase(it);
  }
  for (std::size_t i = 0; i < alerts.size(); ++i) {
    const DialogLayout& layout = layoutFor(alerts[i], area, engine.textLanguage());
    const bool top = i + 1 == alerts.size();
    // The state is passed on only if it belongs to this alert; one left from another dialog would
    // highlight the wrong button.
    drawDialog(layout, top && dialog.alertId == alerts[i].id ? &dialog : nullptr, engine.textLanguage());
  }
}

void FrameRenderer::drawDialog(const DialogLayout& L, const DialogState* state, const std::string& language) {
  const float w = static_cast<float>(L.screenWidth), h = static_cast<float>(L.screenHeight);
  // Each open dialog dims the whole window again, dialogs below it included: one lets 140/255,
  // about 55%, show through, two about 30%.
  batch_.polygon(SDL_BLENDMODE_BLEND, {{0, 0}, {w, 0}, {w, h}, {0, h}}, {0, 0, 0, 115});
  // The shadow goes down before the panel, so only the strip reaching 3 units below it stays
  // visible.
  batch_.polygon(SDL_BLENDMODE_BLEND, roundedRect(moved(L.panel, 0, 3 * L.unit), L.radius), {0, 0, 0, 60});
  batch_.polygon(SDL_BLENDMODE_BLEND, roundedRect(L.panel, L.radius), {250, 250, 252, 255});
  for (const DialogLine& l : L.title) drawLabel(l, L.titlePx, {24, 26, 38, 255}, language);
  for (const DialogLine& l : L.message) drawLabel(l, L.messagePx, {70, 72, 86, 255}, language);
  // Without a state the first button is drawn as selected and none as held.
  const int selected = state ? state->selected : 1;
  const int pressed = state ? state->pressed : 0;
  for (std::size_t i = 0; i < L.buttons.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    const bool isSelected = index == selected, isPressed = index == pressed;
    // Pressed is tested first because a held button is usually the selected one as well.
    const SDL_Color fill = isPressed    ? SDL_Color{26, 84, 178, 255}
                           : isSelected ? SDL_Color{44, 112, 224, 255}
                                        : SDL_Color{226, 229, 238, 255};
    const SDL_Color text = isSelected || isPressed ? SDL_Color{255, 255, 255, 255} : SDL_Color{30, 62, 140, 255};
    batch_.polygon(SDL_BLENDMODE_BLEND, roundedRect(L.buttons[i], 8 * L.unit), fill);
    drawLabel(L.labels[i], L.buttonPx, text, language);
  }
}

void FrameRenderer::drawLabel(const DialogLine& line, int px, SDL_Color color, const std::string& language) {
  if (line.text.empty()) return;
  const TextCache::Entry& e = texts_.get(line.text, px, language);
  if (!e.texture) return;
  // The texture may differ from the measured box, for instance after an estimate, so it is centred
  // again by its own size. Rounding to whole pixels keeps the glyphs from blurring.
  const float x = static_cast<float>(std::round(line.box.x + (line.box.w - e.width) / 2));
  const float y = static_cast<float>(std::round(line.box.y + (line.box.h - e.height) / 2));
  const float r = x + static_cast<float>(e.width), b = y + static_cast<float>(e.height);
  const SDL_FPoint q[4] = {{x, y}, {r, y}, {r, b}, {x, b}};
  batch_.quad(e.texture, SDL_BLENDMODE_BLEND, q, color);
}

}  // namespace wl
