/*
 * Fills the component registry: the library's two registration calls run first, then the listed
 * host classes go under kStandardPage.
 */
#include "tools/designer/DesignerRegistration.h"

#include "zuvovez/design/ZyPaletteDlg.h"
#include "zuvovez/design/ZyReg.h"
#include "zuvovez/host/design/ComponentPalette.h"

namespace zuvovez {

void RegisterDesignerComponents() {
  ZyReg::Register();
  ZyPaletteDlg::Register();
  // Classes are given by name; the palette drops a name the class registry cannot find.
  RegisterComponents(kStandardPage, {"TLabel", "TButton", "TEdit", "TCheckBox", "TRadioButton", "TListBox",
                                     "TComboBox", "TScrollBar", "TGroupBox", "TPanel", "TPageControl",
                                     "TTabSheet", "TScrollBox", "TShape", "TTimer"});
}

}  // namespace zuvovez
