#include "zuvovez/design/ZyPaletteDlgProperty.h"

#include "zuvovez/design/ZyPaletteDlg.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/core/Component.h"

namespace zuvovez {

TPropertyAttributes TZyPaletteProperty::GetAttributes() const {
  return {TPropertyAttribute::paSubProperties, TPropertyAttribute::paDialog};
}

void TZyPaletteProperty::Edit() {
  auto* palette = dynamic_cast<TZyPalette*>(GetObjectValue());
  if (!palette) return;
  // The reference notices when something else frees the dialog while it is
  // up (its owner going away), so that it is freed exactly once.
  TComponentRef<TZyPaletteDlg> dialog(new TZyPaletteDlg(Application()));
  struct TFreeOnExit {
    TComponentRef<TZyPaletteDlg>& Dialog;
    ~TFreeOnExit() { delete Dialog.Get(); }
  } freeOnExit{dialog};
  dialog->SetPalette(palette);
  dialog->ShowModal();
}

}  // namespace zuvovez
