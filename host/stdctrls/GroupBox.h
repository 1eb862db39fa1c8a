// TGroupBox: an etched frame with a caption in its top edge that holds
// other controls. Its caption's accelerator focuses the first control in it.
#pragma once

#include "zuvovez/host/controls/CustomControl.h"

namespace zuvovez {

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner);
  ~TGroupBox() override;

  // Aligned children fill the inside of the frame, below the caption.
  void AdjustClientRect(TRect& rect) override;

 protected:
  // --- Geometry ---------------------------------------------------------------
  // The caption's cell in the top edge, and the frame around the rest.
  TRect CaptionRect();
  TRect FrameRect();

  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Messages ---------------------------------------------------------------
  void CMDialogChar(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
};

}  // namespace zuvovez
