// TZyPalette: the two colours in which a component draws its "off" and "on"
// states (or the dark and bright parts of a glyph).
#pragma once

#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/graphics/Color.h"

namespace zuvovez {

class TZyPalette : public TPersistent {
 public:
  TZyPalette();

  TColor Low() const { return v_.Low; }
  TColor High() const { return v_.High; }
  // Store a differing colour and call Changed(this); an equal one does nothing.
  void SetLow(TColor value);
  void SetHigh(TColor value);

  // Low for an index of 0 or less, High above 0; components pass their
  // Boolean state as the index.
  TColor GetColors(int index) const { return index > 0 ? v_.High : v_.Low; }

  // Copies Low and High from another palette and notifies once, even when
  // nothing differed; any other source is refused by TPersistent::Assign.
  void Assign(const TPersistent* source) override;

  // Set by the owning component; not streamed.
  TNotifyEvent OnChange;

 protected:
  // Calls OnChange(sender) if it is set.
  virtual void Changed(TObject* sender);

 private:
  // The palette's values, copied as one.
  struct TValues {
    TColor Low = clGreen;
    TColor High = clLime;
  };
  TValues v_;
};

}  // namespace zuvovez
