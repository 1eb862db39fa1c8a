// TPanel: a container with an outer and an inner bevel, a border between
// them and a caption in the middle.
#pragma once

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {

enum TBevelCut : int { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);
  ~TPanel() override;

  // --- Properties -------------------------------------------------------------
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  // Each bevel's width, 1 .. 100 (clamped).
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  // The space between the bevels, 0 .. 100 (clamped).
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);

  // Aligned children fill the inside of the bevels.
  void AdjustClientRect(TRect& rect) override;

 protected:
  // --- Geometry ---------------------------------------------------------------
  // The width of the frame on each side: bevels and border.
  int FrameWidth() const;

  // --- Paint ------------------------------------------------------------------
  void Paint() override;

  // --- Messages ---------------------------------------------------------------
  void CMTextChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;

 private:
  void FrameChanged();

  TAlignment alignment_ = taCenter;
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
};

const TEnumInfo& BevelCutInfo();

}  // namespace zuvovez
