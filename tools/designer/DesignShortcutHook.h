// TDesignShortcutHook: sits between the designed form and its form
// designer, so that the designer's own shortcuts (New, Open, Save, Save as,
// Preview) work while the designed form has the keyboard. The designer
// takes every key of the form for itself; this hook offers each key press
// to the application first and hands everything else, and all painting,
// to the designer unchanged.
#pragma once

#include <functional>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/Form.h"

namespace zuvovez {

class TDesignShortcutHook : public TFormDesignHook {
 public:
  // Answers true when the application took the key.
  using TShortcutEvent = std::function<bool(TKey key, TShiftState shift)>;

  TDesignShortcutHook() = default;
  ~TDesignShortcutHook() override = default;

  // Puts the hook on form in front of the designer the form has now.
  void Install(TForm* form);
  // Gives the form its designer back.
  void Uninstall();
  TFormDesignHook* Inner() const { return inner_; }

  TShortcutEvent OnShortcut;

  bool IsDesignEvent(TForm& form, const TWindowEvent& event) override;
  void PaintDesign(TForm& form, TCanvas& canvas, const TRect& formClip) override;

 private:
  TComponentRef<TForm> form_;
  TFormDesignHook* inner_ = nullptr;  // not owned: the form designer
};

}  // namespace zuvovez
