// The strip of twelve puzzle thumbnails. The child drags it sideways by a thumbnail, or by the
// background at 1.25 times the finger's movement; it stays within strict bounds, with no inertia
// and no snapping. A press and release on a thumbnail less than 10 units apart horizontally is a
// tap, which opens that thumbnail's puzzle.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/engine.h"
#include "scenes/title/title_layout.h"

namespace wl::title {

// Thumbnail 1 may go anywhere strictly between these two x positions. Every launch starts the
// strip at the right-hand one, so a drag to the right from there moves nothing.
inline constexpr double kStripRightBound = 100;
inline constexpr double kStripLeftBound = -1815;
// A release this far or further from the press, horizontally, ends a drag rather than a tap.
inline constexpr double kTapDistance = 10;
inline constexpr double kBackgroundDragFactor = 1.25;

class Strip {
 public:
  // Returns true when the tap was taken: thumbnail k (1 … 12) opens its puzzle.
  using TapHandler = std::function<bool(std::size_t k)>;
  // Told when thumbnail k is pressed (true) and when that press ends without opening it (false).
  using PressHandler = std::function<void(std::size_t k, bool pressed)>;

  Strip(Engine& engine, Image* background, const std::array<Image*, kThumbnailCount>& thumbnails, double position);

  // The background drag works from the start; the thumbnails once the title's controls arm.
  void attachBackground();
  void attachThumbnails(TapHandler onTap, PressHandler onPress = {});
  void detach();

  // The background drag takes a fresh anchor at its next movement report.
  void clearDragAnchor() { inDrag_ = false; }

  // x of thumbnail 1.
  [[nodiscard]] double position() const { return position_; }
  // Moves every thumbnail by delta, unless that would take thumbnail 1 to or past a bound; a
  // movement that would cross one is dropped whole, not cut short.
  bool moveBy(double delta);
  // Moves the strip the least that shows thumbnail k (1 … 12) whole on the screen, where a drag
  // could have left it too; nothing when it is whole already.
  void reveal(std::size_t k);

 private:
  struct Thumbnail {
    Image* image = nullptr;
    bool active = false;
  };

  bool onThumbnail(std::size_t k, const TouchEvent& e);
  bool onBackground(const TouchEvent& e);

  Engine& engine_;
  Image* background_;
  std::array<Thumbnail, kThumbnailCount> thumbnails_;
  double position_;
  double pressX_ = 0;
  double lastX_ = 0;  // shared by the thumbnails and the background: one touch at a time
  bool inDrag_ = false;
  TapHandler onTap_;
  PressHandler onPress_;
  Subscriptions touches_;
};

}  // namespace wl::title
