// The display tree: groups, pictures, texts, rectangles and particles.
//
// Draw order is insertion order inside a group; toFront() raises an object within its parent.
// Every object carries its birth order, so that a raise can stop below the particles born after
// the object (toFrontUnderNewerParticles) and leave a particle above what was there at its birth.
// Groups own their children. removeSelf() detaches an object at once (it no longer draws or
// takes touches) and destroys it, with its children, when the engine next collects garbage —
// after the event or frame in progress — so raw pointers held during a traversal stay valid.
//
// A touch listener belongs to its object and goes with it; the handle that setTouchListener
// returns takes it off sooner, and does nothing once the object is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/handle.h"
#include "engine/touch.h"

namespace wl {

class Engine;
class Group;

enum class ObjectKind { Group, Image, Text, Rect, Particle };
enum class BlendMode { Normal, Additive, Subtractive };

const char* kindName(ObjectKind k);

class DisplayObject : public HandleOwner {
 public:
  DisplayObject(Engine& engine, ObjectKind kind);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Properties, in content units / degrees clockwise / fractions.
  double x = 0, y = 0;
  double anchorX = 0.5, anchorY = 0.5;  // ignored by groups, whose origin is their (x, y)
  double xScale = 1, yScale = 1;
  double rotation = 0;
  double alpha = 1;
  bool visible = true;
  double width = 0, height = 0;  // logical size at scale 1 (groups: 0)
  std::string label;             // a name for dumps and tests
  std::string tag;               // free for the game's own bookkeeping; the engine never reads it

  [[nodiscard]] ObjectKind kind() const { return kind_; }
  [[nodiscard]] Group* parent() const { return parent_; }
  [[nodiscard]] Engine& engine() const { return engine_; }
  [[nodiscard]] bool isRemoved() const { return removed_; }

  // Replaces the touch listener; the handle takes it off again (unless it was replaced since).
  [[nodiscard]] TouchListenerHandle setTouchListener(TouchListener l);
  [[nodiscard]] bool hasTouchListener() const { return static_cast<bool>(touch_); }
  [[nodiscard]] const TouchListener& touchListener() const { return touch_; }

  void removeSelf();
  void toFront();  // raise to the top of the parent group
  // Raise as high as the particles born after this object allow: they stay above it.
  void toFrontUnderNewerParticles();
  // Objects made later have larger numbers.
  [[nodiscard]] std::uint64_t birth() const { return birth_; }
  void setScale(double s) { xScale = yScale = s; }

  // Transform from this object's local space (its picture spans 0..w, 0..h) to content units.
  [[nodiscard]] Transform localTransform() const;
  [[nodiscard]] Transform worldTransform() const;
  // Drawn, transformed bounds in content units (groups: union of their children).
  [[nodiscard]] virtual Bounds contentBounds() const;
  // Visible and alpha > 0, the object and every ancestor.
  [[nodiscard]] bool isShownOnScreen() const;
  // Alpha multiplied by the ancestors' alphas.
  [[nodiscard]] double effectiveAlpha() const;

 protected:
  friend class Group;
  void release(std::uint64_t id) override;
  [[nodiscard]] bool holds(std::uint64_t id) const override;

  Engine& engine_;
  ObjectKind kind_;
  Group* parent_ = nullptr;
  TouchListener touch_;
  std::uint64_t touchId_ = 0;  // which setTouchListener put touch_ there
  bool removed_ = false;
  std::uint64_t birth_;
};

class Group : public DisplayObject {
 public:
  explicit Group(Engine& engine) : DisplayObject(engine, ObjectKind::Group) {}
  ~Group() override;

  // Takes ownership; places obj on top of this group (moving it out of its old parent).
  DisplayObject* insert(std::unique_ptr<DisplayObject> obj);
  // Moves an object that lives elsewhere in the tree to the top of this group.
  void insert(DisplayObject* obj);
  // Moves obj to position index (0 = bottom) of this group.
  void insertAt(std::size_t index, DisplayObject* obj);

  [[nodiscard]] std::size_t numChildren() const { return children_.size(); }
  [[nodiscard]] DisplayObject* child(std::size_t i) const { return children_[i].get(); }
  [[nodiscard]] std::size_t indexOf(const DisplayObject* obj) const;
  [[nodiscard]] bool contains(const DisplayObject* obj) const;  // obj is this or a descendant

  [[nodiscard]] Bounds contentBounds() const override;

  // Detaches a child and hands over ownership (nullptr if it is not a child).
  std::unique_ptr<DisplayObject> detach(DisplayObject* obj);

 private:
  std::vector<std::unique_ptr<DisplayObject>> children_;
};

class Image : public DisplayObject {
 public:
  Image(Engine& engine, std::string file, double w, double h, ObjectKind kind = ObjectKind::Image)
      : DisplayObject(engine, kind), file_(std::move(file)) {
    width = w;
    height = h;
  }
  [[nodiscard]] const std::string& file() const { return file_; }
  Color tint{1, 1, 1, 1};
  BlendMode blend = BlendMode::Normal;

 private:
  std::string file_;
};

// A particle: a picture born and moved by the particle system.
class Particle : public Image {
 public:
  Particle(Engine& engine, std::string file, double w, double h)
      : Image(engine, std::move(file), w, h, ObjectKind::Particle) {}
};

class Text : public DisplayObject {
 public:
  Text(Engine& engine, std::string text, double fontSize, Color color);
  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] double fontSize() const { return fontSize_; }
  void setText(std::string t);
  Color color;

 private:
  void measure();
  std::string text_;
  double fontSize_;
};

class RectShape : public DisplayObject {
 public:
  RectShape(Engine& engine, double w, double h, Color fill) : DisplayObject(engine, ObjectKind::Rect), fill(fill) {
    width = w;
    height = h;
  }
  Color fill;
};

// obj is root or lies inside it.
[[nodiscard]] bool isWithin(const DisplayObject& obj, const DisplayObject& root);

// The shared hit test of the game: the point lies within the object's own width and height
// around its centre (its x, y), edges included, whatever its scale.
[[nodiscard]] bool hitTest(const DisplayObject& obj, double px, double py);

}  // namespace wl
