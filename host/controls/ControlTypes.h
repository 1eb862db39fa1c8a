// The types the control classes share: alignment, anchors, control style and
// state flags, cursors, size constraints, drag and dock settings and the
// event signatures of controls and forms.
#pragma once

#include <cstdint>
#include <functional>

#include "zuvovez/host/core/Object.h"
#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/platform/Input.h"

namespace zuvovez {

class TControl;
class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using TAlignSet = TSet<TAlign, 8>;

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind, 4>;
inline TAnchors DefaultAnchors() {
  return TAnchors{akLeft, akTop};
}

// What a control class does and allows; set by its constructor.
enum TControlStyleFlag {
  csAcceptsControls,    // may be the parent of other controls at design time
  csCaptureMouse,       // a left press captures the mouse until the release
  csDesignInteractive,  // right clicks reach the control in the designer
  csClickEvents,        // a release inside after a press fires Click
  csFramed,             // drawn with a frame (windowed controls)
  csSetCaption,         // the caption follows the name while they are equal
  csOpaque,             // the control covers its whole area: nothing is drawn beneath it
  csDoubleClicks,       // a second press in time is a double click, else a plain press
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,  // invisible (and not hit) in design state
  csReplicatable,
  csNoStdEvents,  // mouse and key events are not fired
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
  csNeedsBorderPaint,
  csParentBackground,
};
using TControlStyle = TSet<TControlStyleFlag, 32>;

// What a control is doing right now.
enum TControlStateFlag {
  csLButtonDown,
  csClicked,  // a left press arrived; a release inside fires Click
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,  // the control is inside its Paint: its canvas is clipped to the damage
  csDestroyingHandle,
  csDocking,
};
using TControlState = TSet<TControlStateFlag, 16>;

// Cursor shapes: the standard ones have these classic numbers; positive
// numbers are entries an application adds to Screen()->Cursors.
using TCursor = int;
enum : int {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSize = -22,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};

enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// The horizontal placement of a text: left, right or centred.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Limits on a control's size; 0 is no limit. A change fires OnChange, which
// the control uses to apply the limits at once.
class TSizeConstraints : public TPersistent {
 public:
  explicit TSizeConstraints(TControl* control = nullptr) : control_(control) {}

  int MaxHeight() const { return maxHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MinHeight() const { return minHeight_; }
  int MinWidth() const { return minWidth_; }
  void SetMaxHeight(int value);
  void SetMaxWidth(int value);
  void SetMinHeight(int value);
  void SetMinWidth(int value);
  TControl* Control() const { return control_; }

  void Assign(const TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  void Change();

  TControl* control_ = nullptr;
  int maxHeight_ = 0;
  int maxWidth_ = 0;
  int minHeight_ = 0;
  int minWidth_ = 0;
};

// Close actions of a form.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
enum : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
  mrClose = 11,
};

// Key codes travel as 16-bit virtual keys; key presses as Unicode code points.
using TKey = std::uint16_t;

// Event signatures; the sender comes first.
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TMouseWheelEvent =
    std::function<void(TObject* sender, TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* sender, TShiftState shift, TPoint mousePos, bool& handled)>;
using TKeyEvent = std::function<void(TObject* sender, TKey& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TCanResizeEvent = std::function<void(TObject* sender, int& newWidth, int& newHeight, bool& resize)>;
using TConstrainedResizeEvent =
    std::function<void(TObject* sender, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight)>;
using TContextPopupEvent = std::function<void(TObject* sender, TPoint mousePos, bool& handled)>;
// Drag and dock events are stored and can be fired by code; the framework
// has no drag-and-drop machinery of its own.
using TDragDropEvent = std::function<void(TObject* sender, TObject* source, int x, int y)>;
using TDragOverEvent =
    std::function<void(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept)>;
using TEndDragEvent = std::function<void(TObject* sender, TObject* target, int x, int y)>;
using TStartDragEvent = std::function<void(TObject* sender, TObject*& dragObject)>;
using TStartDockEvent = std::function<void(TObject* sender, TObject*& dragObject)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

}  // namespace zuvovez
