/*
 * Runs the colour dialog as a modal form that lives only for one Execute call. The colour and the
 * custom colours are copied into the form, and the results are copied back once its modal loop
 * ends. Handlers may free the dialog or the form meanwhile, so both are watched through
 * references.
 */
#include "zuvovez/host/stdctrls/ColorDialog.h"

#include <memory>
#include <string>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/GraphicsProperties.h"
#include "zuvovez/host/stdctrls/ColorDialogForm.h"

namespace zuvovez {

namespace {

const bool kRegistered = [] {
  RegisterGraphicsProperties();
  using D = TColorDialog;
  Publish<D>("TColorDialog", "TComponent")
      .Color("Color", &D::Color, &D::SetColor, clBlack)
      .Event("OnClose", &D::OnClose)
      .Event("OnShow", &D::OnShow);
  return true;
}();

void CheckIndex(int index) {
  if (index < 0 || index >= 16) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {
  custom_.fill(clWhite);
}

TColorDialog::~TColorDialog() {
  // The form belongs to Execute, further up the stack: ending its modal
  // loop lets Execute free it and return without touching this object.
  if (form_) form_->SetModalResult(mrCancel);
}

// --- Setters -----------------------------------------------------------------------------

TColor TColorDialog::CustomColor(int index) const {
  CheckIndex(index);
  return custom_[static_cast<std::size_t>(index)];
}

void TColorDialog::SetCustomColor(int index, TColor value) {
  CheckIndex(index);
  custom_[static_cast<std::size_t>(index)] = ColorToRGB(value);
}

// --- Running -----------------------------------------------------------------------------

TForm* TColorDialog::Form() const {
  return form_;
}

bool TColorDialog::Execute() {
  if (form_) return false;
  TComponentRef<TColorDialog> self(this);
  auto form = std::make_unique<TColorDialogForm>(nullptr);
  TComponentRef<TForm> formRef(form.get());
  form->SetChoice(color_);
  for (int i = 0; i < 16; ++i) form->SetCustomColor(i, custom_[static_cast<std::size_t>(i)]);
  form_ = form.get();
  bool shown = false;
  // The form can be activated more than once, and shown limits OnShow to the first time. Capturing
  // it by reference works because ShowModal returns before Execute's locals go away.
  form->OnActivate = [this, self, &shown](TObject*) {
    if (shown || !self) return;
    shown = true;
    if (OnShow) {
      // Calling a copy keeps the running handler alive if it replaces OnShow or frees the dialog.
      const TNotifyEvent handler = OnShow;
      handler(this);
    }
  };
  const TModalResult result = form->ShowModal();
  if (!self) return false;
  // The unique_ptr must give up its pointer here, or it would delete the form a second time.
  if (!formRef) {
    // A handler freed the form: nothing was chosen.
    form.release();
    form_ = nullptr;
    return false;
  }
  for (int i = 0; i < 16; ++i) custom_[static_cast<std::size_t>(i)] = form->CustomColor(i);
  const bool confirmed = result == mrOk;
  // If Color is clBtnFace and the user confirms the very RGB value it resolves to, clBtnFace
  // stays; a different choice replaces it.
  if (confirmed && (!IsSystemColor(color_) || form->Choice() != ColorToRGB(color_))) color_ = form->Choice();
  if (OnClose) {
    const TNotifyEvent handler = OnClose;
    handler(this);
    if (!self) return confirmed;
  }
  // Cleared only after OnClose, so an Execute called from that handler still returns false.
  form_ = nullptr;
  return confirmed;
}

}  // namespace zuvovez
