/*
 * Links itself into a form's design hook: OnShortcut sees key presses first, and what it declines
 * goes on to inner_.
 */
#include "tools/designer/DesignShortcutHook.h"

namespace zuvovez {

void TDesignShortcutHook::Install(TForm* form) {
  Uninstall();
  if (!form || form->Designer() == this) return;
  inner_ = form->Designer();
  form_ = form;
  form->SetDesigner(this);
}

void TDesignShortcutHook::Uninstall() {
  TForm* form = form_.Get();
  // Restores only while this hook is still the form's current one; a designer set later stays.
  if (form && form->Designer() == this) form->SetDesigner(inner_);
  form_ = TComponentRef<TForm>();
  inner_ = nullptr;
}

bool TDesignShortcutHook::IsDesignEvent(TForm& form, const TWindowEvent& event) {
  if (event.kind == TWindowEvent::Kind::KeyDown && OnShortcut) {
    // The copy keeps the callable alive if the handler replaces OnShortcut.
    TShortcutEvent handler = OnShortcut;
    if (handler(event.Key, event.Shift)) return true;
  }
  return inner_ && inner_->IsDesignEvent(form, event);
}

void TDesignShortcutHook::PaintDesign(TForm& form, TCanvas& canvas, const TRect& formClip) {
  if (inner_) inner_->PaintDesign(form, canvas, formClip);
}

}  // namespace zuvovez
