// TLabel: a line (or, with WordWrap, a paragraph) of text on its parent.
// A caption with '&' marks an accelerator: Alt with that key focuses
// FocusControl. With AutoSize the label takes the size of its text.
#pragma once

#include <string>

#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/controls/TextLayout.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/core/Component.h"

namespace zuvovez {

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  ~TLabel() override;

  // --- Properties -------------------------------------------------------------
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  // The control Alt with the caption's accelerator focuses; a reference.
  TWinControl* FocusControl() const { return focusControl_.Get(); }
  void SetFocusControl(TWinControl* value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  // Without a background the parent shows through; with one, Color fills it.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);

  void Loaded() override;

 protected:
  // --- Geometry ---------------------------------------------------------------
  // The DrawText flags the label's settings give.
  unsigned TextFlags() const;
  // The text's rectangle within the client area, for painting and sizing.
  TRect TextRect();
  bool CanAutoSize(int& newWidth, int& newHeight) override;

  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Messages ---------------------------------------------------------------
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;

 private:
  void Changed();

  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  TComponentRef<TWinControl> focusControl_;
  bool showAccelChar_ = true;
  bool transparent_ = false;
  bool wordWrap_ = false;
};

}  // namespace zuvovez
