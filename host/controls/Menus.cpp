#include "zuvovez/host/controls/Menus.h"

#include <algorithm>
#include <map>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

// --- TMenuItem ---

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  Destroying();
  Clear();
  if (parent_) parent_->Remove(this);
}

void TMenuItem::SetCaption(const std::string& value) {
  caption_ = value;
}
void TMenuItem::SetEnabled(bool value) {
  enabled_ = value;
}
void TMenuItem::SetVisible(bool value) {
  visible_ = value;
}

void TMenuItem::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  if (value && radioItem_ && parent_) {
    for (TMenuItem* other : parent_->items_) {
      if (other != this && other->radioItem_ && other->groupIndex_ == groupIndex_) other->checked_ = false;
    }
  }
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
  return items_[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
  Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  if (index < 0 || index > Count())
    throw EListError("Menu index out of bounds (" + std::to_string(index) + ")");
  for (const TMenuItem* p = this; p; p = p->parent_) {
    if (p == item) throw EInvalidOperation("A menu item cannot contain itself");
  }
  if (item->parent_ == this) {
    // Moving within this item: the index counts without the item.
    const int old = IndexOf(item);
    items_.erase(items_.begin() + old);
    if (index > old) --index;
    index = std::min(index, Count());
  } else if (item->parent_) {
    item->parent_->Remove(item);
  }
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

void TMenuItem::Delete(int index) {
  Remove(Items(index));
}

void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem* item = items_.back();
    items_.pop_back();
    item->parent_ = nullptr;
    delete item;
  }
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
  const std::string wanted = StripAccelerator(caption);
  for (TMenuItem* item : items_) {
    if (SameText(StripAccelerator(item->caption_), wanted)) return item;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (!enabled_) return;
  if (autoCheck_) SetChecked(!checked_);
  if (!OnClick) return;
  // A copy: the handler may destroy the item.
  TNotifyEvent handler = OnClick;
  handler(this);
}

// --- TPopupMenu ---

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {}

// One showing of the menu: the caller's close callback, run at most once.
struct TPopupMenu::Showing {
  std::function<void()> Closed;
  bool Done = false;
};

TPopupMenu::~TPopupMenu() {
  Destroying();
  // A menu freed while open ends its showing now; the window system's later
  // close then finds it done.
  if (std::shared_ptr<Showing> showing = std::move(showing_)) {
    showing->Done = true;
    if (showing->Closed) showing->Closed();
  }
  items_.reset();
}

namespace {

// The window system's picture of the items, and a reference to each item by
// its path so that a choice finds the item even if the tree changed since
// (or nothing, when the item is gone).
void Describe(const TMenuItem* parent, std::vector<TPopupMenuItem>& out, std::vector<int>& path,
              std::map<std::vector<int>, TComponentRef<TMenuItem>>& refs) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    TPopupMenuItem d;
    d.Caption = item->Caption();
    d.Enabled = item->Enabled();
    d.Checked = item->Checked();
    d.Visible = item->Visible();
    path.push_back(i);
    refs.emplace(path, TComponentRef<TMenuItem>(item));
    Describe(item, d.Items, path, refs);
    path.pop_back();
    out.push_back(std::move(d));
  }
}

}  // namespace

void TPopupMenu::Popup(int x, int y) {
  Popup(x, y, nullptr);
}

void TPopupMenu::Popup(int x, int y, std::function<void()> closed) {
  popupPoint_ = {x, y};
  TComponentRef<TPopupMenu> self(this);
  // The showing exists before OnPopup so that a handler freeing the menu
  // still ends it. A showing still open stays with the window system, which
  // reports its close when this one replaces it.
  auto showing = std::make_shared<Showing>();
  showing->Closed = std::move(closed);
  showing_ = showing;
  if (OnPopup) {
    TNotifyEvent handler = OnPopup;
    handler(this);
    if (!self) return;
  }
  TPopupMenuRequest request;
  request.Pos = popupPoint_;
  std::vector<int> path;
  auto refs = std::make_shared<std::map<std::vector<int>, TComponentRef<TMenuItem>>>();
  Describe(items_.get(), request.Items, path, *refs);
  request.Choose = [self, refs](const std::vector<int>& chosen) {
    if (!self) return;
    auto it = refs->find(chosen);
    if (it == refs->end()) return;
    if (TMenuItem* item = it->second.Get()) item->Click();
  };
  request.Closed = [self, showing]() {
    if (showing->Done) return;
    showing->Done = true;
    if (TPopupMenu* menu = self.Get()) {
      if (menu->showing_ == showing) menu->showing_.reset();
      if (menu->OnClose) {
        TNotifyEvent handler = menu->OnClose;
        handler(menu);
      }
    }
    // The menu may be gone by now (an item's OnClick or OnClose freed it);
    // the caller's callback does not need it.
    if (showing->Closed) showing->Closed();
  };
  WindowSystem().ShowPopupMenu(request);
}

}  // namespace zuvovez
