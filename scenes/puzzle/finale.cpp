/*
 * Plays the closing animation as a list of small rules applied once per step. The first step looks
 * up the target objects and keeps their pointers; later steps reuse them, so those objects must
 * outlive the stepping. Rules run in list order, so a Clamp placed after a Drift on the same
 * property limits it within the same step.
 */
#include "scenes/puzzle/finale.h"

namespace wl {

double& propertyOf(DisplayObject& obj, Property p) {
  switch (p) {
    case Property::X:
      return obj.x;
    case Property::Y:
      return obj.y;
    case Property::Rotation:
      return obj.rotation;
  }
  return obj.x;
}

Finale::Finale(const std::vector<FinaleItem>& items, Lookup lookup)
    : items_(items), lookup_(std::move(lookup)) {
  counters_.reserve(items_.size());
  // Every item gets a counter, whether or not it is of the Counter kind, so that counters_[i]
  // always belongs to items_[i].
  for (const FinaleItem& it : items_) counters_.emplace_back(it.threshold1, it.threshold2);
}

int Finale::counterValue(std::size_t index) const { return index < counters_.size() ? counters_[index].count() : 0; }

// The phase lists are appended to, so a second run would double them. step prevents this by
// calling it only while the sizes differ.
void Finale::resolve() {
  resolved_.resize(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const FinaleItem& it = items_[i];
    Resolved& r = resolved_[i];
    if (it.kind != FinaleItem::Kind::Counter) r.target = lookup_(it.target);
    for (const PhaseItem& p : it.firstPhase) r.first.push_back(lookup_(p.target));
    for (const PhaseItem& p : it.secondPhase) r.second.push_back(lookup_(p.target));
  }
}

// Entry i of targets belongs to entry i of items. A target that was not found is null but keeps
// its place, so the two lists stay aligned.
void Finale::runPhase(const std::vector<PhaseItem>& items, const std::vector<DisplayObject*>& targets) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    DisplayObject* obj = targets[i];
    if (!obj) continue;
    const PhaseItem& it = items[i];
    switch (it.kind) {
      case PhaseItem::Kind::Drift:
        propertyOf(*obj, it.property) += it.delta;
        break;
      case PhaseItem::Kind::Show:
        obj->visible = true;
        break;
      case PhaseItem::Kind::Hide:
        obj->visible = false;
        break;
    }
  }
}

void Finale::step() {
  if (resolved_.size() != items_.size()) resolve();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const FinaleItem& it = items_[i];
    const Resolved& r = resolved_[i];
    // Counters are handled before the null check below, because they have no target of their own,
    // only those of their phases.
    if (it.kind == FinaleItem::Kind::Counter) {
      switch (counters_[i].advance()) {
        case TwoPhaseCounter::Phase::First: runPhase(it.firstPhase, r.first); break;
        case TwoPhaseCounter::Phase::Second: runPhase(it.secondPhase, r.second); break;
        case TwoPhaseCounter::Phase::Reset: break;
      }
      continue;
    }
    DisplayObject* obj = r.target;
    if (!obj) continue;
    // A reference into the object, so the writes to v below move or turn it directly.
    double& v = propertyOf(*obj, it.property);
    switch (it.kind) {
      case FinaleItem::Kind::Raise:
        obj->toFront();
        break;
      case FinaleItem::Kind::Drift:
        v += it.amount;
        break;
      case FinaleItem::Kind::BoundedDrift:
        // The bound is tested before the step, so the value can pass it once: from 9 with bound 10
        // and amount 3 it goes to 12 and then stays.
        if (v < it.bound) v += it.amount;
        break;
      case FinaleItem::Kind::Clamp:
        if (v < it.low) v = it.low;
        if (v > it.high) v = it.high;
        break;
      case FinaleItem::Kind::Counter:
        break;
    }
  }
}

}  // namespace wl
