// The popup-menu side of TControl: the reference to the menu and showing it
// on a right click.
#include "zuvovez/host/controls/Control.h"
#include "zuvovez/host/controls/Menus.h"

namespace zuvovez {

TComponent* TControl::PopupMenuComponent() const {
  return popupMenu_;
}

void TControl::SetPopupMenu(TPopupMenu* value) {
  if (value == popupMenu_) return;
  // The menu is referenced, not owned: a free notification clears the
  // reference when the menu goes first.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = value;
  if (popupMenu_) popupMenu_->FreeNotification(this);
}

bool TControl::ShowPopupMenu(TPopupMenu* menu, TPoint screenPos) {
  if (!menu || !menu->AutoPopup()) return false;
  menu->SetPopupComponent(this);
  menu->Popup(screenPos.X, screenPos.Y);
  return true;
}

}  // namespace zuvovez
