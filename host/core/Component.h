// TComponent: named objects in an ownership tree. An owner destroys what it
// owns; a component being destroyed leaves its owner and tells everyone who
// asked for a free notification.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

enum TComponentStateFlag {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag, 16>;

enum TOperation { opInsert, opRemove };

class TComponent;

// A pointer to a component that becomes null when the component is
// destroyed. Code that calls out to event handlers (which may delete the
// component) keeps one to know whether it may touch the object afterwards.
template <typename T>
class TComponentRef {
 public:
  TComponentRef() = default;
  TComponentRef(T* c);  // NOLINT: implicit by design
  T* Get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;                   // EListError outside 0 .. count-1
  int ComponentIndex() const;                                // position in the owner's list, -1 without owner
  TComponent* FindComponent(const std::string& name) const;  // case-insensitive, nullptr if none

  const std::string& Name() const { return name_; }
  // A valid identifier (or empty), unique among the owner's components
  // without regard to case; else EComponentError with a clear message.
  virtual void SetName(const std::string& value);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t value) { tag_ = value; }
  // Where a form designer shows a component that is not a control: the
  // top-left corner of its icon in the root's client coordinates. A form
  // file stores it as Left and Top of such a component when it is not
  // (0, 0); at run time it is read and kept, and means nothing.
  TPoint DesignInfo() const { return designInfo_; }
  void SetDesignInfo(TPoint value) { designInfo_ = value; }

  TComponentState ComponentState() const { return state_; }
  bool IsLoading() const { return state_.Contains(csLoading); }
  bool IsDesigning() const { return state_.Contains(csDesigning); }
  bool IsDestroying() const { return state_.Contains(csDestroying); }
  // Sets or clears csDesigning on this component and everything it owns.
  void SetDesigning(bool value, bool setChildren = true);
  // Used by the form reader: loading and reading states.
  void SetLoadingState(bool loading);
  void SetReadingState(bool reading);

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Destroys every owned component, the last inserted first. Each one leaves
  // the list from its own destructor, and this owner hears of it
  // (Notification opRemove). ~TComponent calls this after the derived
  // destructors have run; a class whose owned components still need it
  // whole (a form) calls it from its own destructor.
  void DestroyComponents();

  // Asks that `component` be notified (Notification with opRemove) when this
  // one is destroyed, even if it is not the owner.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Called once after a stored form has been read completely (references
  // resolved, csReading cleared), in creation order, while csLoading is
  // still set. The base version clears csLoading, so that setters called
  // by a derived Loaded after the inherited call take full effect.
  virtual void Loaded();

  // Parent relation used by streaming (controls override these: for them
  // the parent component is the parent control).
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*parent*/) {}
  // Calls proc for each child that is stored as a nested object of this one
  // in a form file; root is the form being written.
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

  // The names of the handlers assigned to event properties ("OnClick" ->
  // "Button1Click"). A std::function has no name of its own, so form files
  // need these to store events; the form reader records them, and code that
  // builds a form may set them. An empty handler name removes the entry.
  const std::string& EventHandlerName(const std::string& eventName) const;
  void SetEventHandlerName(const std::string& eventName, const std::string& handlerName);

  // Shared flag that turns false when this component is destroyed (used by
  // TComponentRef).
  const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

 protected:
  // Tells this component that `component` is being inserted into it or
  // removed from it as owner, or that a free-notification partner is being
  // destroyed. Siblings are not told: a component that keeps a pointer to
  // another one calls FreeNotification on it. A component created
  // with an owner is inserted from the TComponent constructor and removed
  // from ~TComponent, so at those moments it is only a TComponent: compare
  // the pointer or read Name, but do not cast it or call its overrides.
  virtual void Notification(TComponent* component, TOperation operation);
  // Marks the start of destruction (sets csDestroying); derived destructors
  // may call it first so that notifications see the state.
  void Destroying();

 private:
  void RemoveNotification(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::unordered_map<std::string, TComponent*> names_;  // owned named components by upper-case name
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  std::intptr_t tag_ = 0;
  TPoint designInfo_;
  TComponentState state_;
  std::vector<std::pair<std::string, std::string>> eventHandlerNames_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <typename T>
TComponentRef<T>::TComponentRef(T* c) : ptr_(c), alive_(c ? c->AliveFlag() : nullptr) {}

// Clears the caller's pointer, then frees the object it held (nothing when it
// was null). The pointer is cleared first, so that code the destructor runs
// never finds the object being freed through it.
template <typename T>
void FreeAndNil(T*& obj) {
  T* p = obj;
  obj = nullptr;
  delete p;
}

}  // namespace zuvovez
