// TControl: the root of every visible element of a form. It holds geometry,
// alignment, colour, font, caption, enabled and visible state, the control
// style flags, and routes messages to overridable handlers. A TControl by
// itself has no window: it paints on its parent's surface (see TGraphicControl)
// and receives the mouse through its form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zuvovez/host/controls/ControlTypes.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/Font.h"

namespace zuvovez {

class TCanvas;
class TForm;
class TPopupMenu;
class TWinControl;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // --- Parent -------------------------------------------------------------
  TWinControl* Parent() const { return parent_; }
  // Moves the control into parent's Controls (on top of its siblings of the
  // same kind); nullptr takes it out. A control cannot be its own ancestor.
  virtual void SetParent(TWinControl* parent);
  // The form this control lies on (itself for a form), or nullptr.
  TForm* ParentForm() const;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  void SetName(const std::string& value) override;
  // Takes the parent's colour, font and hint setting where the Parent flags ask.
  void Loaded() override;

  // --- Geometry -----------------------------------------------------------
  // Positions are in the parent's client coordinates; a form's are screen
  // coordinates.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  // Applies constraints, CanResize and (for AutoSize) CanAutoSize, then
  // stores the bounds, repaints the old and the new area, sends
  // WM_WINDOWPOSCHANGED and realigns the parent.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  // The client area in client coordinates: (0, 0, ClientWidth, ClientHeight).
  virtual TRect ClientRect() const { return TRect(0, 0, width_, height_); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // Sets the size so that the client area gets the given width or height.
  void SetClientWidth(int value);
  void SetClientHeight(int value);
  void SetClientSize(int width, int height);
  // Screen position of client (0, 0).
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  // Where client (0, 0) lies on the form's back buffer.
  TPoint FormOrigin() const;
  // The part of the form's back buffer this control may draw on: its bounds
  // cut to every ancestor's client area; empty when it or an ancestor is
  // hidden or it is not on a form.
  TRect VisibleFormRect() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors value);
  TSizeConstraints* Constraints() const { return constraints_.get(); }
  void SetConstraints(const TSizeConstraints* value);
  bool AutoSize() const { return autoSize_; }
  virtual void SetAutoSize(bool value);

  // --- Appearance ---------------------------------------------------------
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  // The control owns its font; SetFont copies the values.
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont* value);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& value) { SetText(value); }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& value);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent too (a form counts when it is visible).
  bool Showing() const;
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  // The popup menu shown on a right click; a reference, not owned.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  TBiDiMode BiDiMode() const { return biDiMode_; }
  // Like Color and ParentColor: a mode of its own ends following the
  // parent, and following the parent again takes the parent's mode.
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool value);
  // Drag and dock settings. dmAutomatic starts a drag on a left press; the
  // drag itself is in DragDrop.h.
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor value) { dragCursor_ = value; }
  TDragKind DragKind() const { return dragKind_; }
  void SetDragKind(TDragKind value) { dragKind_ = value; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode value) { dragMode_ = value; }

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle value) { controlStyle_ = value; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState value) { controlState_ = value; }
  // True for TWinControl and its descendants.
  bool IsWindowed() const { return windowed_; }

  // --- Z-order ------------------------------------------------------------
  void BringToFront();
  void SendToBack();

  // --- Painting -----------------------------------------------------------
  // Marks the control's area for painting when the event loop is idle.
  virtual void Invalidate();
  // Marks a rectangle (client coordinates) for painting; with erase the
  // windowed controls beneath fill their background there first.
  void InvalidateRect(const TRect& clientRect, bool erase);
  // Paints the control now and sends the pixels to the screen.
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Paints now whatever damage is pending over this control.
  virtual void Update();

  // --- Messages -----------------------------------------------------------
  // Sends a message synchronously and returns its Result.
  std::intptr_t Perform(std::uint32_t msg, std::intptr_t wparam = 0, std::intptr_t lparam = 0);
  // Routes a message to its handler. Descendants override it to look at
  // every message first and call the inherited version for the rest.
  virtual void WndProc(TMessage& message);
  // What happens to messages nobody handles.
  virtual void DefaultHandler(TMessage& message);

  // --- Mouse --------------------------------------------------------------
  // While set, every mouse message of the form goes to this control.
  bool MouseCapture() const;
  void SetMouseCapture(bool value);

  // --- Events -------------------------------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TContextPopupEvent OnContextPopup;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDock;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TStartDragEvent OnStartDrag;

  // Fires Click (the classic Click is protected; this lets a designer or a
  // test press a control from outside).
  void PerformClick() { Click(); }

  // --- Drag and drop (DragDrop.h) -------------------------------------------
  // Starts a drag from this control; with immediate false it starts once
  // the pointer has moved `threshold` pixels (-1: kDragThreshold) with the
  // button held. Ignored while another drag is in progress or designing.
  void BeginDrag(bool immediate, int threshold = -1);
  // Ends this control's drag: dropped where the pointer is, or cancelled.
  void EndDrag(bool drop);
  bool Dragging() const;

  // --- Docking (Docking.h) ----------------------------------------------------
  // The site this control is docked in, or nullptr.
  TWinControl* HostDockSite() const;
  // Whether the control floats in a window of its own.
  bool Floating() const;
  // Docks the control into site (CM_DOCKCLIENT), leaving its old site;
  // dockRect is where it lands, in screen coordinates.
  void ManualDock(TWinControl* site, const TRect& dockRect);
  // Takes the control out of its site into a floating window at the
  // top-left corner of screenRect (or moves that window when it floats).
  void ManualFloat(const TRect& screenRect);

 protected:
  friend class TWinControl;
  friend class TForm;
  friend class TDragManager;

  // --- Drag and drop ----------------------------------------------------------
  // Asked while a drag is over the control: accept starts true when
  // OnDragOver is assigned (which may change it), false otherwise.
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  // The source was dropped on the control, which accepted it: OnDragDrop.
  virtual void DragDrop(TObject* source, int x, int y);
  // The drag starts from this control: OnStartDrag, which may name another
  // object to offer the targets.
  virtual void DoStartDrag(TObject*& dragObject);
  // The drag from this control ended, on target (nullptr when cancelled or
  // dropped where nothing accepted it): OnEndDrag.
  virtual void DoEndDrag(TObject* target, int x, int y);
  // A dock drag starts from this control: OnStartDock.
  virtual void DoStartDock(TObject*& dragObject);
  // A dock drag of this control ended, in the site target (nullptr when it
  // floats or was cancelled): OnEndDock.
  virtual void DoEndDock(TObject* target, int x, int y);

  // --- Overridable event methods -----------------------------------------
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Returns true when the wheel was handled (by an event or an override).
  virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
  virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
  virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
  virtual void DoContextPopup(TPoint mousePos, bool& handled);
  // Shows the popup menu at a screen point; returns false when there is none.
  virtual bool ShowPopupMenu(TPopupMenu* menu, TPoint screenPos);
  virtual void Resize();
  virtual bool CanResize(int& newWidth, int& newHeight);
  virtual bool CanAutoSize(int& newWidth, int& newHeight);
  virtual void ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
  // Applies AutoSize: asks CanAutoSize and takes the size it answers.
  virtual void AdjustSize();
  void Notification(TComponent* component, TOperation operation) override;

  // --- Message handlers (the base version is the inherited handling) -----
  virtual void WMWindowPosChanged(TMessage& message);
  virtual void WMMouseMove(TMessage& message);
  virtual void WMLButtonDown(TMessage& message);
  virtual void WMLButtonUp(TMessage& message);
  virtual void WMLButtonDblClk(TMessage& message);
  virtual void WMRButtonDown(TMessage& message);
  virtual void WMRButtonUp(TMessage& message);
  virtual void WMRButtonDblClk(TMessage& message);
  virtual void WMMButtonDown(TMessage& message);
  virtual void WMMButtonUp(TMessage& message);
  virtual void WMMButtonDblClk(TMessage& message);
  virtual void WMMouseWheel(TMessage& message);
  virtual void WMContextMenu(TMessage& message);
  virtual void WMCancelMode(TMessage& message);
  virtual void CMTextChanged(TMessage& message);
  virtual void CMFontChanged(TMessage& message);
  virtual void CMColorChanged(TMessage& message);
  virtual void CMEnabledChanged(TMessage& message);
  virtual void CMVisibleChanged(TMessage& message);
  virtual void CMParentFontChanged(TMessage& message);
  virtual void CMParentColorChanged(TMessage& message);
  virtual void CMParentShowHintChanged(TMessage& message);
  virtual void CMShowHintChanged(TMessage& message);
  virtual void CMCursorChanged(TMessage& message);
  virtual void CMMouseEnter(TMessage& message);
  virtual void CMMouseLeave(TMessage& message);
  virtual void CMHitTest(TMessage& message);
  virtual void CMIsToolControl(TMessage& message);
  virtual void CMDockClient(TMessage& message);
  virtual void CMDialogKey(TMessage& message);
  // An accelerator key (WParam = the key, Result 1 = taken): Alt with a
  // letter or digit the form offers to every control whose caption marks it.
  virtual void CMDialogChar(TMessage& message);
  virtual void CMWantSpecialKey(TMessage& message);

  // Invalidates the control's area, with erase unless opaque.
  void InvalidateControl(bool erase);
  // The control's drawing surface, created on first use: bound to the
  // form's back buffer at the control's place while the control lies on a
  // form. Inside Paint it is clipped to the area being painted; outside
  // Paint, drawing on it goes to the screen at once, clipped to the control.
  // The controls that draw themselves (TGraphicControl, TCustomControl)
  // make it public.
  TCanvas* Canvas();
  // The canvases of this control (and of its children, for windowed
  // controls) lose their binding, e.g. when the form's buffer moved.
  virtual void UnbindCanvases();
  // Paints the control into the form's back buffer within deviceClip
  // (form coordinates); the form calls it while painting damage.
  virtual void PaintControl(const TRect& deviceClip, bool erase);
  // Binds canvas to the form's back buffer at this control's place, clipped
  // to deviceClip, and calls paint inside the csCustomPaint state, which is
  // cleared again afterwards unless paint destroyed the control. The
  // windowless and the windowed control both paint through it.
  void PaintOnForm(TCanvas* canvas, const TRect& deviceClip, void (*paint)(TControl&));

  // Asks the parent to realign (after a change of bounds, Align, Visible).
  void RequestAlign();
  // Changes the bounds without any checks; used by alignment.
  void UpdateBoundsRect(const TRect& r);
  // Sends msg to this control through Perform, mouse position converted.
  void SendMouseMessage(std::uint32_t msg, std::intptr_t keys, TPoint clientPos);

  // The form this control is, or nullptr: ParentForm asks the root of the
  // parent chain.
  virtual TForm* AsForm() const { return nullptr; }
  // True when control is this one or lies inside it; a windowless control
  // contains no other.
  virtual bool ContainsControl(const TControl* control) const { return control == this; }
  // Takes a change of bounds that SetBounds stored: tells the control (and a
  // windowed control's layout) and calls Resize outside loading. wp holds
  // the new bounds; dw and dh are the change of size.
  virtual void BoundsChanged(TWindowPos& wp, int dw, int dh);

  bool windowed_ = false;

 private:
  // Binds the canvas to the form's back buffer at the control's place,
  // clipped to its visible area (or, inside Paint, leaves the paint clip
  // alone). Unbinds it when the control is not on a form.
  void BindControlCanvas(TCanvas* canvas) const;
  // Installs the hook that sends drawing outside Paint to the screen.
  void AttachCanvas(TCanvas* canvas);

  // The control's area on the form's back buffer cut by its ancestors.
  TRect FormAreaRect(bool ignoreOwnVisibility) const;
  TComponent* PopupMenuComponent() const;
  void DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra);
  void DoMouseUp(TMessage& message, TMouseButton button);
  void FontChanged(TObject* sender);
  void ConstraintsChanged(TObject* sender);
  // Applies constraints and resize queries to a proposed size.
  bool CheckNewSize(int& width, int& height);

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TColor color_ = clWindow;
  TCursor cursor_ = crDefault;
  TCursor dragCursor_ = crDrag;
  TAnchors anchors_ = DefaultAnchors();
  TControlStyle controlStyle_;
  TControlState controlState_;
  TAlign align_ = alNone;
  TBiDiMode biDiMode_ = bdLeftToRight;
  TDragKind dragKind_ = dkDrag;
  TDragMode dragMode_ = dmManual;
  bool enabled_ = true;
  bool visible_ = true;
  bool parentColor_ = true;
  bool parentFont_ = true;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  bool autoSize_ = false;
  bool parentBiDiMode_ = true;
  bool updatingFont_ = false;  // the font is being copied from the parent
  bool inAutoSize_ = false;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TSizeConstraints> constraints_;
  std::unique_ptr<TCanvas> canvas_;
  TPopupMenu* popupMenu_ = nullptr;
  std::string text_;
  std::string hint_;
};

// The classic free functions over the window system's pointer: its position
// in screen coordinates and its confinement (nullptr releases it).
bool GetCursorPos(TPoint& point);
bool ClipCursor(const TRect* screenRect);
// Marks a rectangle of a windowed control (client coordinates; nullptr for
// all of it) for painting, with or without erasing the background.
bool InvalidateRect(TWinControl* window, const TRect* rect, bool erase);
// The control that holds the keyboard focus in the active form, or nullptr.
TWinControl* GetFocus();
// Finds the form a control lies on.
TForm* GetParentForm(const TControl* control);

}  // namespace zuvovez
