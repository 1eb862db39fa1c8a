// TCustomZyBlotter and TZyBlotter: a windowed container panel framed by a
// bevel (black with green rings by default), on which instruments are
// grouped and to which tool windows can be docked. Aligned children are
// laid out inside the bevel.
#pragma once

#include <memory>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/host/controls/Messages.h"

namespace zuvovez {

class TCustomZyBlotter : public TZyCustomControl {
 public:
  // --- Construction ---
  explicit TCustomZyBlotter(TComponent* owner);
  ~TCustomZyBlotter() override;

  // --- Setters ---
  // The owned bevel; assigning another copies its values. Any change lays
  // the children out again and repaints.
  TZyBevel* Bevel() const { return bevel_.get(); }
  void SetBevel(const TZyBevel* value);
  // False: a resize invalidates only the bands where the bevel moved.
  bool FullRepaint() const { return fullRepaint_; }
  void SetFullRepaint(bool value) { fullRepaint_ = value; }
  // Only answers the tool-control query (1 while unlocked).
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }

  // --- Geometry ---
  // How far the bevel reaches in from every side.
  int BevelWidth() const;
  void AdjustClientRect(TRect& rect) override;
  void SetBounds(int left, int top, int width, int height) override;

 protected:
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void CreateParams(TCreateParams& params) override;

  // --- Paint ---
  void Paint() override;

  // --- Input ---
  void CMIsToolControl(TMessage& message) override;
  void WMWindowPosChanged(TMessage& message) override;
  void CMDockClient(TMessage& message) override;

 private:
  void BevelChanged(TObject* sender);

  std::unique_ptr<TZyBevel> bevel_;
  bool fullRepaint_ = true;
  bool locked_ = false;
  // Set while a docked client is received with AutoSize on.
  bool docking_ = false;
  // The size before the bounds change being handled.
  int oldWidth_ = 0;
  int oldHeight_ = 0;
};

// The published form of TCustomZyBlotter.
class TZyBlotter : public TCustomZyBlotter {
 public:
  using TCustomZyBlotter::TCustomZyBlotter;
};

}  // namespace zuvovez
