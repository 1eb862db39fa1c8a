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
  // The palette lives in the component whose property this is (or, for a
  // property of a sub-object, in the form being designed); if that goes
  // while the dialog is up, the dialog closes without touching the palette.
  auto* owner = dynamic_cast<TComponent*>(&Instance());
  dialog->SetPaletteOwner(owner ? owner : Root());
  dialog->ShowModal();
}

}  // namespace zuvovez
