/*
 * Only forwards the owner; the docking code recognises a floating client's window by this type.
 */
#include "zuvovez/host/controls/DockFloatForm.h"

namespace zuvovez {

TDockFloatForm::TDockFloatForm(TComponent* owner) : TForm(owner) {}

}  // namespace zuvovez
