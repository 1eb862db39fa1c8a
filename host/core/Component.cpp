#include "zuvovez/host/core/Component.h"

#include <algorithm>
#include <iterator>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"

namespace zuvovez {

namespace {

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}

bool IsValidComponentName(const std::string& s) {
  if (s.empty() || !IsIdentStart(s[0])) return false;
  return std::all_of(s.begin(), s.end(), IsIdentChar);
}

// Searches from the back: components leave their owner mostly in reverse
// order of creation, so the one to remove is usually the last.
void EraseOne(std::vector<TComponent*>& list, TComponent* c) {
  auto it = std::find(list.rbegin(), list.rend(), c);
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

// Destruction order: free-notification partners hear about it first, then
// the owned components are destroyed (last created first), then the
// component leaves its owner, which hears of it in Notification. Derived
// classes run their destructors before this one, so by now the object is
// only a TComponent: partners that receive opRemove must only compare the
// pointer, not call into it.
TComponent::~TComponent() {
  Destroying();
  while (!freeNotifies_.empty()) {
    TComponent* partner = freeNotifies_.back();
    freeNotifies_.pop_back();
    EraseOne(partner->freeNotifies_, this);
    partner->Notification(this, opRemove);
  }
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Names are identifiers, so folding ASCII letters is the whole of the
// case-insensitive comparison.
TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = names_.find(UpperCase(name));
  return it == names_.end() ? nullptr : it->second;
}

void TComponent::SetName(const std::string& value) {
  if (value == name_) return;
  if (!value.empty() && !IsValidComponentName(value))
    throw EComponentError("'" + value + "' is not a valid component name");
  // Renaming to the same name in another case is allowed; any other
  // owned component with that name is a clash.
  if (owner_ && !value.empty()) {
    TComponent* other = owner_->FindComponent(value);
    if (other && other != this) throw EComponentError("A component named " + value + " already exists");
  }
  if (owner_) {
    if (!name_.empty()) owner_->names_.erase(UpperCase(name_));
    if (!value.empty()) owner_->names_[UpperCase(value)] = this;
  }
  name_ = value;
}

void TComponent::SetDesigning(bool value, bool setChildren) {
  if (value)
    state_.Include(csDesigning);
  else
    state_.Exclude(csDesigning);
  if (setChildren)
    for (TComponent* c : components_) c->SetDesigning(value, true);
}

void TComponent::SetLoadingState(bool loading) {
  if (loading)
    state_.Include(csLoading);
  else
    state_.Exclude(csLoading);
}

void TComponent::SetReadingState(bool reading) {
  if (reading)
    state_.Include(csReading);
  else
    state_.Exclude(csReading);
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  if (component->owner_) component->owner_->RemoveComponent(component);
  // A named component must not clash with the names already owned here.
  if (!component->name_.empty() && FindComponent(component->name_))
    throw EComponentError("A component named " + component->name_ + " already exists");
  components_.push_back(component);
  if (!component->name_.empty()) names_[UpperCase(component->name_)] = component;
  component->owner_ = this;
  if (state_.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  Notification(component, opRemove);
  // The handler may have removed it already.
  if (component->owner_ != this) return;
  component->owner_ = nullptr;
  EraseOne(components_, component);
  if (!component->name_.empty()) names_.erase(UpperCase(component->name_));
}

// Owned components are destroyed from the last to the first, each one
// leaving the list (and notifying the remaining ones) from its destructor.
void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* c = components_.back();
    delete c;
    // A destructor that throws or does not reach ~TComponent cannot happen,
    // but guard against a component that somehow stayed in the list.
    if (!components_.empty() && components_.back() == c) components_.pop_back();
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // The link is kept on both sides so that whichever goes first can undo it.
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
    freeNotifies_.push_back(component);
  if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
      component->freeNotifies_.end())
    component->freeNotifies_.push_back(this);
  state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  RemoveNotification(component);
  component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) {
  EraseOne(freeNotifies_, component);
  if (freeNotifies_.empty()) state_.Exclude(csFreeNotification);
}

const std::string& TComponent::EventHandlerName(const std::string& eventName) const {
  static const std::string kNone;
  for (const auto& [event, handler] : eventHandlerNames_)
    if (SameText(event, eventName)) return handler;
  return kNone;
}

void TComponent::SetEventHandlerName(const std::string& eventName, const std::string& handlerName) {
  auto it = std::find_if(eventHandlerNames_.begin(), eventHandlerNames_.end(),
                         [&](const auto& entry) { return SameText(entry.first, eventName); });
  if (handlerName.empty()) {
    if (it != eventHandlerNames_.end()) eventHandlerNames_.erase(it);
  } else if (it != eventHandlerNames_.end()) {
    it->second = handlerName;
  } else {
    eventHandlerNames_.emplace_back(eventName, handlerName);
  }
}

// The base version ends the loading state, so that setters called by a
// derived Loaded after the inherited call take full effect.
void TComponent::Loaded() {
  state_.Exclude(csLoading);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& /*proc*/, TComponent* /*root*/) {}

// Only the owner hears of an insertion or removal; the owner does not pass
// it on to every sibling, which made each insertion cost as much as the
// owner's whole list. A component that holds a reference to another one
// asks for FreeNotification and hears of its destruction directly.
void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) RemoveFreeNotification(component);
}

void TComponent::Destroying() {
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  *alive_ = false;
  for (TComponent* c : components_) c->Destroying();
}

}  // namespace zuvovez
