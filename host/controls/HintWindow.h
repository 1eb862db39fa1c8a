// Tooltips. While the pointer rests on a control whose ShowHint is on and
// whose Hint is not empty (or on a child of such a control without a hint
// of its own), a small borderless window with the hint text appears below
// the pointer after Application()->HintPause() milliseconds, as long as
// Application()->ShowHint() is on. Moving onto another control, leaving
// the window, a button press, the wheel or a key hides it.
#pragma once

#include <memory>
#include <string>

#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

class TControl;

// The window a hint is shown in: a borderless popup that takes no input and
// no focus, with the text in clInfoText on clInfoBk inside a black line.
class THintWindow : public TWindowClient {
 public:
  THintWindow();
  ~THintWindow() override;

  // Shows text with the window's top-left corner at a screen point.
  void ActivateHint(TPoint screenPos, const std::string& text);
  // Hides the window (it is kept for the next hint).
  void ReleaseHandle();

  bool Showing() const { return showing_; }
  const std::string& Text() const { return text_; }
  TWindowId WindowId() const { return window_; }
  // The window's screen rectangle.
  const TRect& BoundsRect() const { return bounds_; }
  // The pixels shown.
  const TBitmap& Picture() const { return picture_; }

  // A hint window takes no input.
  void HandleWindowEvent(const TWindowEvent&) override {}

 private:
  TBitmap picture_;
  std::string text_;
  TRect bounds_;
  TWindowId window_ = 0;
  TWindowSystem* system_ = nullptr;  // the window system window_ belongs to
  bool showing_ = false;
};

// The hint shown now, if any.
struct THintInfo {
  bool Showing = false;
  std::string Text;
  TControl* Control = nullptr;  // the control whose hint it is
  const THintWindow* Window = nullptr;
};
THintInfo CurrentHint();

// Called by TControl::Perform for every message: the hints follow the
// mouse and the keys from there. It never takes a message.
void HintFilterMessage(TControl* control, const TMessage& message);

// Hides the hint shown and forgets the control under the pointer.
void CancelHint();

}  // namespace zuvovez
