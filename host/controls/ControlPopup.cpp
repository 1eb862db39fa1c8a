// The popup-menu side of TControl: the reference to the menu and showing it
// on a right click.
#include "host/controls/Control.h"

#if __has_include("host/controls/Menus.h")
#include "host/controls/Menus.h"
#define ZY_HAVE_MENUS 1
#endif

namespace zuvovez {

#ifdef ZY_HAVE_MENUS
TComponent* TControl::PopupMenuComponent() const { return popupMenu_; }

void TControl::SetPopupMenu(TPopupMenu* value) {
  if (value == popupMenu_) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = value;
  if (popupMenu_) popupMenu_->FreeNotification(this);
}

bool TControl::ShowPopupMenu(TPopupMenu* menu, TPoint screenPos) {
  if (!menu) return false;
  menu->SetPopupComponent(this);
  menu->Popup(screenPos.X, screenPos.Y);
  return true;
}
#else
TComponent* TControl::PopupMenuComponent() const { return nullptr; }
void TControl::SetPopupMenu(TPopupMenu* value) { popupMenu_ = value; }
bool TControl::ShowPopupMenu(TPopupMenu*, TPoint) { return false; }
#endif

}  // namespace zuvovez
