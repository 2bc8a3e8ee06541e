/*
 * Ties each handle to its owner through a weak pointer to a shared cell holding the owner's
 * address. The owner keeps the lasting strong reference, so once it drops the cell, locking fails
 * and the handle calls nothing. Moves zero the source's id, so an id is given back once.
 */
#include "engine/handle.h"

#include <utility>

namespace wl {

std::weak_ptr<HandleOwner*> HandleOwner::lifeline() {
  if (!lifeline_) lifeline_ = std::make_shared<HandleOwner*>(this);
  return lifeline_;
}

Handle::Handle(std::weak_ptr<HandleOwner*> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {
  if (!id_) owner_.reset();
}

Handle::Handle(Handle&& other) noexcept : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {}

Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    reset();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Handle::reset() {
  // The id is zeroed before release runs, so a reset reached again from inside it finds nothing to
  // do.
  const std::uint64_t id = std::exchange(id_, 0);
  const std::shared_ptr<HandleOwner*> owner = owner_.lock();
  owner_.reset();
  if (id && owner) (*owner)->release(id);
}

bool Handle::active() const {
  const std::shared_ptr<HandleOwner*> owner = owner_.lock();
  return id_ && owner && (*owner)->holds(id_);
}

Subscriptions& Subscriptions::operator=(Subscriptions&& other) noexcept {
  if (this != &other) {
    clear();
    handles_ = std::move(other.handles_);
  }
  return *this;
}

void Subscriptions::add(Handle h) {
  std::erase_if(handles_, [](const Handle& k) { return !k.active(); });
  if (h) handles_.push_back(std::move(h));
}

void Subscriptions::clear() {
  // Taking a handle back may run code that adds to this bag; that waits for the next clear.
  std::vector<Handle> all = std::move(handles_);
  // A moved-from vector is only promised to be valid, not empty.
  handles_.clear();
  for (Handle& h : all) h.reset();
}

}  // namespace wl
