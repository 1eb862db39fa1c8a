// Drag and drop between controls of the application. A drag starts with
// TControl::BeginDrag (or by itself on a left press of a control whose
// DragMode is dmAutomatic), follows the pointer while the source holds the
// mouse, asks each control under the pointer through DragOver whether it
// accepts the source (the cursor shows the answer: the source's DragCursor
// or crNoDrop), and ends on the release with DragDrop on an accepting
// target and EndDrag on the source. Escape, or the source losing the mouse,
// cancels it. The events come in the classic order: OnStartDrag; OnDragOver
// with dsDragEnter, dsDragMove ... and dsDragLeave on each target; then
// OnDragDrop (when dropped on an accepting target) and OnEndDrag.
#pragma once

#include <cstdint>

#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

class TControl;
class TObject;
class TWinControl;

// How far the pointer moves, in pixels, before a drag that was not begun
// immediately starts.
constexpr int kDragThreshold = 5;

// The drag in progress, for tests and for controls that draw feedback.
struct TDragInfo {
  TControl* Source = nullptr;     // nullptr when no drag is in progress
  TObject* DragObject = nullptr;  // what targets are offered (the source unless OnStartDrag named another)
  TControl* Target = nullptr;     // the control under the pointer, if any
  bool Accepted = false;          // whether Target accepts
  bool Started = false;           // false while waiting for the threshold
  TPoint ScreenPos;
  // A dock drag: where the client would land (screen coordinates), and the
  // site that would take it (nullptr: it would float).
  bool Docking = false;
  TRect DockRect;
  TWinControl* DockSite = nullptr;
};
TDragInfo CurrentDrag();

// Called by TControl::Perform for every message before the control sees
// it. Returns true when the drag took the message (the control must then
// not handle it).
bool DragFilterMessage(TControl* control, TMessage& message);

// Cancels any drag in progress (as Escape does).
void CancelDrag();

}  // namespace zuvovez
