// TForm: a top-level window. The form owns the back buffer that it and all
// its controls paint into, collects damage and paints it when the event loop
// is idle, receives the window system's events and routes mouse and
// keyboard input to its controls, and keeps track of the focus.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "zuvovez/host/controls/CustomControl.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

// How a form's window is framed. Only bsSizeable and bsSizeToolWin can be
// resized by the user; bsDialog, bsToolWindow and bsSizeToolWin show no
// minimise and maximise buttons; bsNone has no title bar at all. A scoped
// enumeration, since the bevel's bsNone already takes the plain name.
enum class TFormBorderStyle : int { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// The title-bar buttons: the window menu with the close button, minimise
// and maximise; the last two need biSystemMenu.
enum TBorderIcon : int { biSystemMenu, biMinimize, biMaximize };
using TBorderIcons = TSet<TBorderIcon, 8>;
// Where a form is put each time it is shown: at its own Left and Top, or
// centred on the screen, the main form or its owner (when that is a shown
// form; else the main form, else the screen), kept on the screen.
enum TPosition : int { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

// Counters of the painting work, for tests and benchmarks.
class TForm;

// A form designer attached to a form (TForm::SetDesigner). It sees the
// form's mouse and key events before the controls do, and paints over the
// controls after they painted, so that the controls of a form being designed
// never react to the user and the designer's marks (grid, grab handles)
// stay on top.
class TFormDesignHook {
 public:
  virtual ~TFormDesignHook() = default;
  // True when the designer took the event: the form's controls never see it.
  virtual bool IsDesignEvent(TForm& form, const TWindowEvent& event) = 0;
  // Draws over the controls within formClip. The canvas is bound to the
  // form's back buffer with origin (0, 0) and clipped to formClip.
  virtual void PaintDesign(TForm& form, TCanvas& canvas, const TRect& formClip) = 0;
};

struct TPaintStats {
  std::uint64_t PaintPasses = 0;         // PaintPending or Repaint runs that painted something
  std::uint64_t ControlPaints = 0;       // Paint calls of controls (and the form's own)
  std::uint64_t ErasedPixels = 0;        // pixels filled by background erasing
  std::uint64_t DrawnPixels = 0;         // pixels controls touched on their canvases while painting
  std::uint64_t OutsidePaintPixels = 0;  // pixels drawn on canvases outside Paint
  std::uint64_t PresentCalls = 0;
  std::uint64_t PresentedPixels = 0;
};

class TForm : public TCustomControl, public TWindowClient {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // --- Showing and closing ------------------------------------------------------
  // Creates the window when needed and shows it; the form becomes the active one.
  void Show();
  void Hide();
  void SetVisible(bool value) override;
  // Asks OnCloseQuery, then OnClose with the action caHide: caHide hides
  // the form, caFree hides it and destroys it once the current event is
  // over, caNone keeps it. A modal form gets ModalResult mrCancel instead.
  void Close();
  // Shows the form and runs the event loop until ModalResult is set (or the
  // form is closed); returns the modal result.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  bool Modal() const { return modal_; }
  // Destroys the form after the current event has been handled.
  void Release();

  // --- Frame and placement ---------------------------------------------------
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value);
  // The window frame that BorderStyle and BorderIcons make (the frame
  // fields of TWindowParams).
  TWindowParams WindowFrame() const;

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  // The control that has (or gets, when the form is activated) the focus.
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* control);
  bool Active() const;

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Components the form owns that have no parent (timers, menus) come first,
  // then the controls, as a form file lists them.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

  // --- Window system ------------------------------------------------------------
  TWindowId WindowId() const { return window_; }
  void HandleWindowEvent(const TWindowEvent& event) override;

  // --- Painting -----------------------------------------------------------------
  // The back buffer: the form's client area as its controls painted it.
  TBitmap* Buffer() { return &buffer_; }
  const TBitmap* Buffer() const { return &buffer_; }
  // Paints all damage collected since the last call and presents it (and
  // whatever was drawn outside Paint). Does nothing when nothing changed.
  void PaintPending() override;
  bool HasPendingPaint() const override {
    return !damage_.empty() || !presentQueue_.empty() || releasePending_;
  }
  // The damaged rectangles waiting to be painted (form coordinates).
  std::vector<TRect> PendingDamage() const;
  // Adds a damaged rectangle in form coordinates.
  void AddDamage(const TRect& formRect, bool erase);
  // Paints a rectangle now and presents it.
  void PaintRectNow(const TRect& formRect, bool erase);
  // Paints the pending damage that touches formRect now.
  void UpdateRect(const TRect& formRect);
  // Sends already painted pixels to the screen (at the end of the current
  // event, or at once outside event handling).
  void QueuePresent(const TRect& formRect);
  const TPaintStats& PaintStats() const { return stats_; }
  void ResetPaintStats() { stats_ = TPaintStats{}; }
  bool Painting() const { return paintDepth_ > 0; }
  // Drawing outside Paint between these two calls reaches the screen at the
  // end, in one present per form (the event loop wraps timer ticks in them).
  static void BeginBatch();
  static void EndBatch();

  // --- Input state -------------------------------------------------------------
  TControl* CaptureControl() const;
  void SetCaptureControl(TControl* control);
  // The control under the pointer as enter/leave saw it last.
  TControl* MouseControl() const;
  // The control that holds the focus: the active control while the form is
  // active, else nullptr.
  TWinControl* FocusedControl() const;
  // Moves the focus (WM_KILLFOCUS, WM_SETFOCUS, then OnExit and OnEnter of
  // the controls left and entered); nullptr focuses the form itself.
  void SetFocusedControl(TWinControl* control);
  // Called when a control becomes hidden, disabled or leaves the form while
  // it or a descendant has the focus, capture or the pointer.
  void DefocusControl(TControl* control, bool removing);

  // The form that is active (has the keyboard), or nullptr.
  static TForm* ActiveForm();

  // --- Designing ------------------------------------------------------------------
  // The designer that takes this form's input and paints over it, or
  // nullptr. Not owned: a designer detaches itself before it goes. Setting
  // one cancels the capture and repaints the whole form.
  TFormDesignHook* Designer() const { return designer_; }
  void SetDesigner(TFormDesignHook* designer);

 protected:
  TForm* AsForm() const override { return const_cast<TForm*>(this); }
  void Paint() override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void CreateParams(TCreateParams& params) override;
  TRect ClientRectOfForm() const { return TRect(0, 0, Width(), Height()); }
  void WMSize(TMessage& message) override;
  void WMMove(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual bool CloseQuery();
  void Activate();
  void Deactivate();

 private:
  friend class TControl;
  friend class TWinControl;
  TCanvas* EraseCanvas();
  struct Damage {
    TRect R;
    bool Erase;
  };
  void ResizeBuffer();
  void PaintDamage(const TRect& formRect, bool erase);
  void FlushPresents();
  void RouteMouse(const TWindowEvent& event);
  void RouteKey(const TWindowEvent& event);
  void UpdateMouseControl(TControl* control);
  // The control that gets the mouse at a form point: the innermost visible
  // one (enabled, unless allowDisabled); nullptr over a disabled window.
  TControl* HitTest(TPoint p, bool allowDisabled, TPoint* local) const;
  void UpdateCursor(TControl* control);
  // Takes the capture away from the control holding it and sends it
  // WM_CANCELMODE (unless it is being destroyed).
  void CancelCapture();
  void EndDispatch();
  // Moves the form to where Position puts it (on showing).
  void PlaceForShowing();

  TBitmap buffer_;
  std::vector<Damage> damage_;
  std::vector<TRect> presentQueue_;
  TPaintStats stats_;
  std::unique_ptr<TCanvas> eraseCanvas_;
  TWindowId window_ = 0;
  TComponentRef<TWinControl> activeControl_;
  TComponentRef<TControl> captureControl_;
  TComponentRef<TControl> mouseControl_;
  TComponentRef<TControl> pressedControl_;  // got the last press of the left button
  TCursor shownCursor_ = crDefault;
  int paintDepth_ = 0;
  int dispatchDepth_ = 0;
  // Open BeginBatch calls of all forms: presenting waits until the last ends.
  static inline int batchDepth_ = 0;
  TModalResult modalResult_ = mrNone;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  TShiftState lastShift_;
  TFormDesignHook* designer_ = nullptr;
  TKey swallowChar_ = 0;  // a dialog key whose character event is dropped
  bool modal_ = false;
  bool keyPreview_ = false;
  bool windowFocused_ = false;
  bool releasePending_ = false;
  bool cursorKnown_ = false;
  bool fromWindow_ = false;  // bounds come from the window system: do not send them back
};

}  // namespace zuvovez
