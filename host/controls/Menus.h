// Menus: TMenuItem (a caption with a click handler and sub-items) and
// TPopupMenu, which the window system shows at a screen position. The
// headless backend records the open menu and lets a test choose an item;
// the choice reaches the item's OnClick through the event loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  // Frees the sub-items and leaves the parent item.
  ~TMenuItem() override;

  // "-" makes the item a separator line; "&" marks the accelerator letter.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // A checked item of a radio group unchecks the group's other items.
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool value) { radioItem_ = value; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool IsLine() const { return caption_ == "-"; }

  // Sub-items. An item belongs to at most one parent: adding it elsewhere
  // takes it from its old parent. EListError for bad indexes.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  TMenuItem* Parent() const { return parent_; }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);  // leaves the item alive
  void Delete(int index);        // leaves the item alive
  void Clear();                  // frees every sub-item
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Find(const std::string& caption) const;  // by caption without "&", case-insensitive

  // Fires OnClick when the item is enabled (toggling Checked first when
  // AutoCheck is on).
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  std::string caption_;
  std::string hint_;
  int groupIndex_ = 0;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  bool radioItem_ = false;
  bool autoCheck_ = false;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // The top-level items (children of this root item).
  TMenuItem* Items() const { return items_.get(); }

  // Fires OnPopup, then asks the window system to show the visible items at
  // the screen position (x, y). The menu does not wait for the choice: the
  // chosen item's OnClick comes later from the event loop, and OnClose
  // follows once the menu has gone, chosen from or not.
  virtual void Popup(int x, int y);
  // The same, and closed runs once when this showing of the menu ends: after
  // the chosen item's OnClick and OnClose, on a dismissal, when another
  // showing replaces it, or when the menu is freed while open.
  void Popup(int x, int y, std::function<void()> closed);
  // True from Popup until the window system reports the menu closed.
  bool IsOpen() const { return showing_ != nullptr; }
  TPoint PopupPoint() const { return popupPoint_; }
  // The control the menu was opened for (set by the control before Popup).
  TComponent* PopupComponent() const { return popupComponent_.Get(); }
  void SetPopupComponent(TComponent* value) { popupComponent_ = value; }
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool value) { autoPopup_ = value; }

  TNotifyEvent OnPopup;
  TNotifyEvent OnClose;

 private:
  struct Showing;

  std::unique_ptr<TMenuItem> items_;  // the root item; it has no owner
  TComponentRef<TComponent> popupComponent_;
  std::shared_ptr<Showing> showing_;  // the open showing, or nullptr
  TPoint popupPoint_;
  bool autoPopup_ = true;
};

}  // namespace zuvovez
