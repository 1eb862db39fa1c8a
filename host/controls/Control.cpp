/*
 * Implements what visual controls share: geometry, inherited appearance, z-order, damage and
 * messages. Setters such as SetColor store a value and send a message through Perform, which
 * offers it to the hint and drag filters before WndProc picks a handler; the handlers call event
 * methods, and these run the user's events. Bounds change in SetBounds, after auto-size and
 * constraints have had their say. Painting goes through the form: a control reports its visible
 * area as damage and binds its canvas to the form's buffer. An event may free the control, so
 * longer sequences hold a TComponentRef and test it before they go on.
 */
#include "zuvovez/host/controls/Control.h"

#include <algorithm>

#include "zuvovez/host/controls/DragDrop.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/HintWindow.h"
#include "zuvovez/host/controls/WinControl.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

namespace {

TShiftState g_keyboardShift;

bool IsMouseMessage(std::uint32_t msg) {
  return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST;
}

}  // namespace

// --- Message helpers ----------------------------------------------------------

TShiftState KeysToShiftState(std::intptr_t keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_ALT) s.Include(ssAlt);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  if (keys & MK_DOUBLE) s.Include(ssDouble);
  return s;
}

// The reverse of KeysToShiftState for the same seven flags; any other bit of a key mask does not
// survive the round trip.
std::intptr_t ShiftStateToKeys(TShiftState s) {
  std::intptr_t k = 0;
  if (s.Contains(ssShift)) k |= MK_SHIFT;
  if (s.Contains(ssCtrl)) k |= MK_CONTROL;
  if (s.Contains(ssAlt)) k |= MK_ALT;
  if (s.Contains(ssLeft)) k |= MK_LBUTTON;
  if (s.Contains(ssRight)) k |= MK_RBUTTON;
  if (s.Contains(ssMiddle)) k |= MK_MBUTTON;
  if (s.Contains(ssDouble)) k |= MK_DOUBLE;
  return k;
}

TShiftState KeyboardShiftState() {
  return g_keyboardShift;
}
// The state is shared by all controls. Mouse buttons and ssDouble in the argument are dropped, so
// only Shift, Ctrl and Alt are remembered.
void SetKeyboardShiftState(TShiftState shift) {
  g_keyboardShift = TShiftState();
  if (shift.Contains(ssShift)) g_keyboardShift.Include(ssShift);
  if (shift.Contains(ssCtrl)) g_keyboardShift.Include(ssCtrl);
  if (shift.Contains(ssAlt)) g_keyboardShift.Include(ssAlt);
}

// --- Size constraints --------------------------------------------------------------

void TSizeConstraints::SetMaxHeight(int value) {
  // Zero means no limit, and a negative value is taken as zero.
  value = std::max(value, 0);
  if (value == maxHeight_) return;
  maxHeight_ = value;
  // The limit set last wins: with a minimum of 50, a maximum of 30 pulls the minimum down to 30.
  // The minimum setters push the maximum up in the same way.
  if (maxHeight_ > 0 && maxHeight_ < minHeight_) minHeight_ = maxHeight_;
  Change();
}
void TSizeConstraints::SetMaxWidth(int value) {
  value = std::max(value, 0);
  if (value == maxWidth_) return;
  maxWidth_ = value;
  if (maxWidth_ > 0 && maxWidth_ < minWidth_) minWidth_ = maxWidth_;
  Change();
}
// A minimum no bitmap can take would make every later size fail; it is
// refused at once, with the bitmap's error.
void TSizeConstraints::SetMinHeight(int value) {
  value = std::max(value, 0);
  if (value == minHeight_) return;
  // Checked before anything is stored, so a refused minimum leaves the constraints as they were.
  // The other dimension counts with its current size or its minimum, whichever is larger.
  CheckBitmapSize(control_ ? std::max(control_->Width(), minWidth_) : minWidth_, value);
  minHeight_ = value;
  if (maxHeight_ > 0 && minHeight_ > maxHeight_) maxHeight_ = minHeight_;
  Change();
}
void TSizeConstraints::SetMinWidth(int value) {
  value = std::max(value, 0);
  if (value == minWidth_) return;
  CheckBitmapSize(value, control_ ? std::max(control_->Height(), minHeight_) : minHeight_);
  minWidth_ = value;
  if (maxWidth_ > 0 && minWidth_ > maxWidth_) maxWidth_ = minWidth_;
  Change();
}
// Copies the four fields directly and reports one change, so the control is not resized under a
// half-copied set of limits.
void TSizeConstraints::Assign(const TPersistent* source) {
  if (auto* s = dynamic_cast<const TSizeConstraints*>(source)) {
    maxHeight_ = s->maxHeight_;
    maxWidth_ = s->maxWidth_;
    minHeight_ = s->minHeight_;
    minWidth_ = s->minWidth_;
    Change();
    return;
  }
  TPersistent::Assign(source);
}
void TSizeConstraints::Change() {
  if (OnChange) OnChange(this);
}

// --- Construction --------------------------------------------------------------------

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks},
      font_(std::make_unique<TFont>()),
      constraints_(std::make_unique<TSizeConstraints>(this)) {
  // Both callbacks hold a plain pointer to this control; it owns the two objects through font_ and
  // constraints_.
  font_->OnChange = [this](TObject* sender) { FontChanged(sender); };
  constraints_->OnChange = [this](TObject* sender) { ConstraintsChanged(sender); };
}

TControl::~TControl() {
  Destroying();
  // The focus is given up first, because ParentForm finds the form through parent_ and the control
  // is about to leave its parent.
  if (TForm* f = ParentForm(); f && f != this) f->DefocusControl(this, true);
  if (parent_) parent_->RemoveControl(this);
  SetPopupMenu(nullptr);
}

// --- Parent ----------------------------------------------------------------------------

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  // Both checks come before the removal, so a refused parent leaves the control where it was. A
  // cycle would keep loops such as the one in ParentForm from ending.
  if (parent && ContainsControl(parent))
    throw EInvalidOperation("A control cannot be a child of its own descendant");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

// Climbs to the topmost control and asks it for its form; the result is null while the tree is not
// placed on one.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return c->AsForm();
}

TForm* GetParentForm(const TControl* control) {
  return control ? control->ParentForm() : nullptr;
}

TComponent* TControl::GetParentComponent() const {
  return parent_;
}

// Anything that is not a TWinControl is ignored, null included, so this cannot detach a control
// from its parent.
void TControl::SetParentComponent(TComponent* parent) {
  if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

void TControl::SetName(const std::string& value) {
  // A control whose caption follows its name (csSetCaption) keeps doing so
  // while the two are equal, as a control dropped in a designer does.
  const bool follow = controlStyle_.Contains(csSetCaption) && !IsLoading() && Name() == text_;
  // follow had to be settled before this call, as it compares the caption with the old name. With
  // name and caption both "Button1", renaming to "Ok" changes both; a caption of "Save" would
  // stay.
  TComponent::SetName(value);
  if (follow) SetText(value);
}

// --- Geometry ----------------------------------------------------------------------------

bool TControl::CheckNewSize(int& width, int& height) {
  // OnCanResize and OnConstrainedResize may free the control: after each
  // the size is refused without touching it.
  TComponentRef<TControl> self(this);
  // Auto-size comes first, so that CanResize and the constraints can still correct its result.
  // While AdjustSize runs the size has already been worked out, and inAutoSize_ skips this step.
  if (autoSize_ && !inAutoSize_) {
    // CanAutoSize works on copies, so whatever it wrote is dropped when it returns false.
    int w = width, h = height;
    if (CanAutoSize(w, h)) {
      width = w;
      height = h;
    }
    if (!self) return false;
  }
  if (!CanResize(width, height) || !self) return false;
  // The limits are copied, so OnConstrainedResize alters them for this one change and leaves
  // constraints_ as it is.
  int minW = constraints_->MinWidth(), minH = constraints_->MinHeight();
  int maxW = constraints_->MaxWidth(), maxH = constraints_->MaxHeight();
  ConstrainedResize(minW, minH, maxW, maxH);
  if (!self) return false;
  // The minimum is tested first and wins if a handler returns contradictory limits: with minimum
  // 100 and maximum 80, a width of 90 becomes 100.
  if (minW > 0 && width < minW) {
    width = minW;
  } else if (maxW > 0 && width > maxW) {
    width = maxW;
  }
  if (minH > 0 && height < minH) {
    height = minH;
  } else if (maxH > 0 && height > maxH) {
    height = maxH;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);
  return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Sizes below zero make no sense for an area; they are taken as zero.
  width = std::max(width, 0);
  height = std::max(height, 0);
  TComponentRef<TControl> self(this);
  if (!CheckNewSize(width, height) || !self) return;
  // A size no bitmap can take is refused here, with the bitmap's error,
  // rather than accepted and then failing at the next paint or load.
  CheckBitmapSize(width, height);
  // Compared only after CheckNewSize, so a request that the constraints bring back to the current
  // size has no effect, and one that repeats the current size can still be corrected.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  InvalidateControl(true);  // the old area shows what lies beneath
  // The old size is kept for the deltas passed to BoundsChanged, and the old area has to be
  // damaged before the fields change, because InvalidateControl reads them.
  const int oldW = width_, oldH = height_;
  const bool moved = left != left_ || top != top_;
  const bool sized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // The parent's index sorts children by their bounds and would otherwise go on finding this one
  // at its old place.
  if (parent_) parent_->childIndex_.Invalidate();
  InvalidateControl(!controlStyle_.Contains(csOpaque));
  TWindowPos wp{left_, top_, width_, height_, 0};
  // The flags name what did not change, so a pure move carries SWP_NOSIZE and a pure resize
  // SWP_NOMOVE.
  if (!moved) wp.Flags |= SWP_NOMOVE;
  if (!sized) wp.Flags |= SWP_NOSIZE;
  BoundsChanged(wp, width_ - oldW, height_ - oldH);
  if (!self) return;
  RequestAlign();
}

// The message carries the address of the caller's local TWindowPos, so a handler must not keep it.
// Resize, and with it OnResize, follows the message and is left out while the control is loading.
void TControl::BoundsChanged(TWindowPos& wp, int, int) {
  TComponentRef<TControl> self(this);
  Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<std::intptr_t>(&wp));
  if (!self) return;
  if (!IsLoading()) Resize();
}

void TControl::SetClientWidth(int value) {
  SetClientSize(value, ClientHeight());
}
void TControl::SetClientHeight(int value) {
  SetClientSize(ClientWidth(), value);
}
// Keeps the difference between outer and client size: with an outer width of 100 and a client
// width of 96, asking for 50 sets the outer width to 54.
void TControl::SetClientSize(int width, int height) {
  const TRect c = ClientRect();
  SetBounds(left_, top_, width_ - c.Width() + width, height_ - c.Height() + height);
}

// Both saturate at the integer limits, like the bounds they add up.
TPoint TControl::ClientOrigin() const {
  // Without a parent, left_ and top_ are themselves the screen position; the recursion ends here.
  if (!parent_) return {left_, top_};
  TPoint p = parent_->ClientOrigin();
  return {SaturatedEnd(p.X, left_), SaturatedEnd(p.Y, top_)};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return {SaturatedEnd(p.X, o.X), SaturatedEnd(p.Y, o.Y)};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  // The origin is negated with saturation because the negative of the smallest int does not fit in
  // an int.
  return {SaturatedEnd(p.X, SaturatedNegate(o.X)), SaturatedEnd(p.Y, SaturatedNegate(o.Y))};
}

// Summed in 64 bits and saturated: nested controls near the integer limits
// must not wrap their origin around.
TPoint TControl::FormOrigin() const {
  std::int64_t x = 0, y = 0;
  // The loop stops before the topmost control, whose own position does not count: a button at (5,
  // 5) in a panel at (10, 20) has the origin (15, 25) wherever the form stands.
  for (const TControl* c = this; c->parent_; c = c->parent_) {
    x += c->left_;
    y += c->top_;
  }
  return {static_cast<int>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)),
          static_cast<int>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX))};
}

TRect TControl::VisibleFormRect() const {
  return FormAreaRect(false);
}

// Clips the control's rectangle against each ancestor in turn, all in form coordinates. The result
// is empty if a tested control is hidden, nothing remains after clipping, or the topmost control
// is not a form. The visibility of the topmost control itself is not tested.
TRect TControl::FormAreaRect(bool ignoreOwnVisibility) const {
  if (AsForm()) return TRect(0, 0, width_, height_);
  TPoint o = FormOrigin();
  TRect r = Bounds(o.X, o.Y, width_, height_);
  const TControl* c = this;
  bool own = true;
  while (c->parent_) {
    // Only the first round concerns the control itself; with ignoreOwnVisibility set, hidden
    // ancestors still make the result empty.
    if (!(own && ignoreOwnVisibility)) {
      if (!c->visible_) return TRect{};
      if (c->controlStyle_.Contains(csNoDesignVisible) && c->IsDesigning()) return TRect{};
    }
    own = false;
    c = c->parent_;
    o = c->FormOrigin();
    if (!IntersectRect(r, r, Bounds(o.X, o.Y, c->width_, c->height_))) return TRect{};
  }
  return c->AsForm() ? r : TRect{};
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  const TAlign old = align_;
  align_ = value;
  // An alignment change replaces the anchors, so custom anchors have to be set after Align, not
  // before.
  anchors_ = DefaultAnchors();
  switch (value) {
    case alTop:
      anchors_ = TAnchors{akLeft, akTop, akRight};
      break;
    case alBottom:
      anchors_ = TAnchors{akLeft, akRight, akBottom};
      break;
    case alLeft:
      anchors_ = TAnchors{akLeft, akTop, akBottom};
      break;
    case alRight:
      anchors_ = TAnchors{akTop, akRight, akBottom};
      break;
    case alClient:
      anchors_ = TAnchors{akLeft, akTop, akRight, akBottom};
      break;
    default:
      break;
  }
  if (old != alNone || value != alNone) {
    // The parent also realigns when this control gives up its alignment, since the space it held
    // is free again.
    if (parent_) parent_->Realign();
  }
}

void TControl::SetAnchors(TAnchors value) {
  anchors_ = value;
}

void TControl::SetConstraints(const TSizeConstraints* value) {
  constraints_->Assign(value);
}

// Passing the unchanged bounds is not idle, because CheckNewSize runs before SetBounds compares:
// under a new maximum of 150 a width of 200 becomes 150.
void TControl::ConstraintsChanged(TObject*) {
  // Apply the new limits to the current size at once.
  SetBounds(left_, top_, width_, height_);
}

void TControl::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  if (value) AdjustSize();
}

void TControl::AdjustSize() {
  if (!autoSize_ || inAutoSize_ || IsLoading()) return;
  int w = width_, h = height_;
  if (!CanAutoSize(w, h)) return;
  // Keeps CheckNewSize from asking CanAutoSize again, and stops a handler run by SetBounds from
  // entering AdjustSize a second time.
  inAutoSize_ = true;
  TComponentRef<TControl> self(this);
  SetBounds(left_, top_, w, h);
  // A handler may have freed the control during SetBounds, and then the flag must not be written.
  if (self) inAutoSize_ = false;
}

void TControl::UpdateBoundsRect(const TRect& r) {
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// A plain child of a parent without auto-size does not cause a realign, but ChildLayoutChanged is
// called either way. parent_ is tested again after the realign rather than assumed to be
// unchanged.
void TControl::RequestAlign() {
  if (parent_ && (align_ != alNone || parent_->AutoSize())) parent_->Realign();
  if (parent_) parent_->ChildLayoutChanged(this);
}

// --- Appearance ----------------------------------------------------------------------------

void TControl::SetColor(TColor value) {
  // Setting the colour the control already has returns here and leaves parentColor_ as it was; a
  // different colour ends the following of the parent.
  if (value == color_) return;
  color_ = value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value) {
  if (value == biDiMode_) return;
  biDiMode_ = value;
  parentBiDiMode_ = false;
}

void TControl::SetParentBiDiMode(bool value) {
  if (value == parentBiDiMode_) return;
  parentBiDiMode_ = value;
  // The mode is copied straight from the parent, without the message that colour, font and hints
  // use.
  if (value && parent_) biDiMode_ = parent_->BiDiMode();
}

// Switching the flag off keeps the present colour; switching it on adopts the parent's through
// CMParentColorChanged.
void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  if (parent_ && value) Perform(CM_PARENTCOLORCHANGED);
}

// font_ remains the same object and only takes over values. Null and the control's own font are
// ignored.
void TControl::SetFont(const TFont* value) {
  if (value && value != font_.get()) font_->Assign(value);
}

void TControl::FontChanged(TObject*) {
  // updatingFont_ is set while CMParentFontChanged copies the parent's font; any other change is
  // the control's own and ends the following.
  if (!updatingFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  if (parent_ && value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetText(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  TComponentRef<TControl> self(this);
  // Hiding must report the damage while visible_ is still true, and showing only once it is true,
  // because VisibleFormRect is empty for a hidden control.
  if (!value) InvalidateControl(true);
  visible_ = value;
  if (value) InvalidateControl(!controlStyle_.Contains(csOpaque));
  Perform(CM_VISIBLECHANGED, value ? 1 : 0);
  if (!self) return;
  RequestAlign();
}

// Needs this control and every ancestor to be visible, but does not ask whether the topmost one is
// a form.
bool TControl::Showing() const {
  const TControl* c = this;
  for (; c; c = c->parent_) {
    if (!c->visible_) return false;
    if (!c->parent_) break;
  }
  return true;
}

void TControl::SetShowHint(bool value) {
  if (value == showHint_) return;
  showHint_ = value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
  if (value == parentShowHint_) return;
  parentShowHint_ = value;
  if (parent_ && value) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor value) {
  if (value == cursor_) return;
  cursor_ = value;
  Perform(CM_CURSORCHANGED);
}

// --- Z-order -----------------------------------------------------------------------------------

void TControl::BringToFront() {
  if (!parent_) return;
  // Windowed and windowless children have separate lists, so a control changes places only among
  // its own kind. The end of a list is the front.
  auto& list = windowed_ ? parent_->winControls_ : parent_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it + 1 == list.end()) return;
  list.erase(it);
  list.push_back(this);
  // The index keys are list positions, and a reordering leaves the number of children equal, so
  // the index could not notice it by itself.
  parent_->childIndex_.Invalidate();
  InvalidateControl(!controlStyle_.Contains(csOpaque));
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& list = windowed_ ? parent_->winControls_ : parent_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it == list.begin()) return;
  list.erase(it);
  list.insert(list.begin(), this);
  parent_->childIndex_.Invalidate();
  InvalidateControl(true);
}

// --- Painting ----------------------------------------------------------------------------------

void TControl::Invalidate() {
  InvalidateControl(!controlStyle_.Contains(csOpaque));
}

void TControl::InvalidateControl(bool erase) {
  TForm* f = ParentForm();
  if (!f) return;
  const TRect r = VisibleFormRect();
  if (!IsRectEmpty(r)) f->AddDamage(r, erase);
}

// Moves the rectangle to form coordinates and cuts it to the visible part: for a control at (15,
// 25), the client area from (0, 0) to (10, 10) becomes (15, 25) to (25, 35).
void TControl::InvalidateRect(const TRect& clientRect, bool erase) {
  TForm* f = ParentForm();
  if (!f) return;
  const TPoint o = FormOrigin();
  TRect r = clientRect;
  OffsetRect(r, o.X, o.Y);
  if (IntersectRect(r, r, VisibleFormRect())) f->AddDamage(r, erase);
}

// A null rect stands for the whole client area; the result is false only for a null window.
bool InvalidateRect(TWinControl* window, const TRect* rect, bool erase) {
  if (!window) return false;
  window->InvalidateRect(rect ? *rect : window->ClientRect(), erase);
  return true;
}

void TControl::Repaint() {
  TForm* f = ParentForm();
  if (!f) return;
  const TRect r = VisibleFormRect();
  if (!IsRectEmpty(r)) f->PaintRectNow(r, !controlStyle_.Contains(csOpaque));
}

void TControl::Update() {
  TForm* f = ParentForm();
  if (!f) return;
  const TRect r = VisibleFormRect();
  if (!IsRectEmpty(r)) f->UpdateRect(r);
}

void TControl::BindControlCanvas(TCanvas* canvas) const {
  // During a paint the canvas is already bound, with its clip narrowed by PaintOnForm; binding it
  // again would widen that clip.
  if (!canvas || controlState_.Contains(csCustomPaint)) return;
  TForm* f = ParentForm();
  if (!f || f->Buffer()->Empty()) {
    // With no buffer to draw on, the canvas must not keep a pointer to the pixels of an earlier
    // one.
    if (canvas->Bound()) canvas->Unbind();
    return;
  }
  TBitmap* b = f->Buffer();
  const TSurface s{b->Bits(), b->Width(), b->Height(), b->Stride()};
  const TPoint o = FormOrigin();
  const TRect clip = VisibleFormRect();
  // Binds again only when the buffer, its size, the origin or the clip differs from what the
  // canvas already has.
  if (canvas->Surface().Pixels == s.Pixels && canvas->Surface().Width == s.Width &&
      canvas->Surface().Height == s.Height && canvas->Origin() == o && canvas->DeviceClip() == clip)
    return;
  canvas->Bind(s, o, clip);
}

void TControl::AttachCanvas(TCanvas* canvas) {
  // Drawing inside a paint is only counted. Drawing outside one is also queued for presenting,
  // since no paint is under way that would bring it to the screen.
  canvas->OnDraw = [this](const TRect& r) {
    TForm* f = ParentForm();
    if (!f) return;
    const std::uint64_t area = static_cast<std::uint64_t>(r.Width()) * static_cast<std::uint64_t>(r.Height());
    if (controlState_.Contains(csCustomPaint)) {
      f->stats_.DrawnPixels += area;
    } else {
      f->stats_.OutsidePaintPixels += area;
      f->QueuePresent(r);
    }
  };
}

// The canvas is made on first use and its binding is checked at every call, because the control
// may have moved or the form's buffer may have changed. Code that draws after such a change should
// call this again rather than keep the pointer.
TCanvas* TControl::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<TCanvas>();
    AttachCanvas(canvas_.get());
  }
  BindControlCanvas(canvas_.get());
  return canvas_.get();
}

void TControl::UnbindCanvases() {
  if (canvas_ && canvas_->Bound()) canvas_->Unbind();
}

void TControl::PaintControl(const TRect&, bool) {}

void TControl::PaintOnForm(TCanvas* canvas, const TRect& deviceClip, void (*paint)(TControl&)) {
  TForm* f = ParentForm();
  if (!f) return;
  // The canvas lies at the control's place on the buffer; for the paint its
  // clip narrows to the area being painted, and widens again afterwards.
  BindControlCanvas(canvas);
  const TCanvas::TState outside = canvas->SaveState();
  canvas->SetDeviceClip(deviceClip);
  // Set only after the binding above, as BindControlCanvas returns at once while csCustomPaint is
  // present. From here on a call to Canvas() inside the paint leaves the narrowed clip alone.
  SetControlState(ControlState().Include(csCustomPaint));
  ++f->stats_.ControlPaints;
  TComponentRef<TControl> self(this);
  // Runs on both the normal and the exception path. If the paint freed the control, neither its
  // state nor the canvas is touched.
  auto done = [&] {
    if (!self) return;
    SetControlState(ControlState().Exclude(csCustomPaint));
    canvas->RestoreState(outside);
  };
  try {
    paint(*this);
  } catch (...) {
    done();
    throw;
  }
  done();
}

// --- Messages -----------------------------------------------------------------------------------

std::intptr_t TControl::Perform(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
  TMessage m{msg, wparam, lparam, 0};
  // Hints follow the mouse and the keys; a drag in progress (or about to
  // start) takes the mouse and Escape.
  HintFilterMessage(this, m);
  // A message the drag filter takes does not reach WndProc, and the sender gets the result the
  // filter left.
  if (DragFilterMessage(this, m)) return m.Result;
  WndProc(m);
  // The message is a local copy, so its result can be read even if a handler has freed the
  // control.
  return m.Result;
}

void TControl::WndProc(TMessage& m) {
  if (IsMouseMessage(m.Msg)) {
    // Without csDoubleClicks the second press of a double click is a plain press.
    if (!controlStyle_.Contains(csDoubleClicks)) {
      // Each double-click message lies as far above its button-down message as the left one does,
      // so one difference serves all three buttons. The switch below then sees an ordinary press.
      if (m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK)
        m.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    }
    // In design state the designer takes the mouse; the control's handlers
    // do not see it.
    if (IsDesigning()) return;
  }
  switch (m.Msg) {
    case WM_WINDOWPOSCHANGED:
      WMWindowPosChanged(m);
      break;
    case WM_MOUSEMOVE:
      WMMouseMove(m);
      break;
    case WM_LBUTTONDOWN:
      WMLButtonDown(m);
      break;
    case WM_LBUTTONUP:
      WMLButtonUp(m);
      break;
    case WM_LBUTTONDBLCLK:
      WMLButtonDblClk(m);
      break;
    case WM_RBUTTONDOWN:
      WMRButtonDown(m);
      break;
    case WM_RBUTTONUP:
      WMRButtonUp(m);
      break;
    case WM_RBUTTONDBLCLK:
      WMRButtonDblClk(m);
      break;
    case WM_MBUTTONDOWN:
      WMMButtonDown(m);
      break;
    case WM_MBUTTONUP:
      WMMButtonUp(m);
      break;
    case WM_MBUTTONDBLCLK:
      WMMButtonDblClk(m);
      break;
    case WM_MOUSEWHEEL:
      WMMouseWheel(m);
      break;
    case WM_CONTEXTMENU:
      WMContextMenu(m);
      break;
    case WM_CANCELMODE:
      WMCancelMode(m);
      break;
    case CM_TEXTCHANGED:
      CMTextChanged(m);
      break;
    case CM_FONTCHANGED:
      CMFontChanged(m);
      break;
    case CM_COLORCHANGED:
      CMColorChanged(m);
      break;
    case CM_ENABLEDCHANGED:
      CMEnabledChanged(m);
      break;
    case CM_VISIBLECHANGED:
      CMVisibleChanged(m);
      break;
    case CM_PARENTFONTCHANGED:
      CMParentFontChanged(m);
      break;
    case CM_PARENTCOLORCHANGED:
      CMParentColorChanged(m);
      break;
    case CM_PARENTSHOWHINTCHANGED:
      CMParentShowHintChanged(m);
      break;
    case CM_SHOWHINTCHANGED:
      CMShowHintChanged(m);
      break;
    case CM_CURSORCHANGED:
      CMCursorChanged(m);
      break;
    case CM_MOUSEENTER:
      CMMouseEnter(m);
      break;
    case CM_MOUSELEAVE:
      CMMouseLeave(m);
      break;
    case CM_HITTEST:
      CMHitTest(m);
      break;
    case CM_ISTOOLCONTROL:
      CMIsToolControl(m);
      break;
    case CM_DOCKCLIENT:
      CMDockClient(m);
      break;
    case CM_DIALOGKEY:
      CMDialogKey(m);
      break;
    case CM_DIALOGCHAR:
      CMDialogChar(m);
      break;
    case CM_WANTSPECIALKEY:
      CMWantSpecialKey(m);
      break;
    default:
      DefaultHandler(m);
      break;
  }
}

void TControl::DefaultHandler(TMessage&) {}

// --- Message handlers ---------------------------------------------------------------------------

void TControl::WMWindowPosChanged(TMessage&) {}

void TControl::SendMouseMessage(std::uint32_t msg, std::intptr_t keys, TPoint p) {
  Perform(msg, keys, PointToLParam(p));
}

// Unpacks the client coordinates that SendMouseMessage packed into LParam. extra adds what the key
// mask may not hold, such as ssDouble for a double click.
void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState extra) {
  if (controlStyle_.Contains(csNoStdEvents)) return;
  const TPoint p = LParamToPoint(m.LParam);
  MouseDown(button, KeysToShiftState(m.WParam) + extra, p.X, p.Y);
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
  if (controlStyle_.Contains(csNoStdEvents)) return;
  const TPoint p = LParamToPoint(m.LParam);
  MouseUp(button, KeysToShiftState(m.WParam), p.X, p.Y);
}

void TControl::WMMouseMove(TMessage& m) {
  if (controlStyle_.Contains(csNoStdEvents)) return;
  const TPoint p = LParamToPoint(m.LParam);
  MouseMove(KeysToShiftState(m.WParam), p.X, p.Y);
}

void TControl::WMLButtonDown(TMessage& m) {
  // With the capture set, the release comes back to this control even if the mouse has left it.
  // csClicked tells WMLButtonUp that the press began here.
  if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
  DoMouseDown(m, mbLeft, {});
}

void TControl::WMLButtonDblClk(TMessage& m) {
  TComponentRef<TControl> self(this);
  if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
  // DblClick comes before MouseDown. csClicked is not set here, so the release that ends a double
  // click does not cause a second Click.
  if (controlStyle_.Contains(csClickEvents)) DblClick();
  if (!self) return;
  DoMouseDown(m, mbLeft, TShiftState{ssDouble});
}

void TControl::WMLButtonUp(TMessage& m) {
  TComponentRef<TControl> self(this);
  if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (controlState_.Contains(csClicked)) {
    // Cleared before Click runs, so its handler finds the press already finished. A release
    // outside the client area drops the click but still reports MouseUp below.
    controlState_.Exclude(csClicked);
    if (PtInRect(ClientRect(), LParamToPoint(m.LParam))) Click();
    if (!self) return;
  }
  DoMouseUp(m, mbLeft);
}

void TControl::WMRButtonDown(TMessage& m) {
  DoMouseDown(m, mbRight, {});
}
void TControl::WMRButtonUp(TMessage& m) {
  DoMouseUp(m, mbRight);
}
void TControl::WMRButtonDblClk(TMessage& m) {
  DoMouseDown(m, mbRight, TShiftState{ssDouble});
}
void TControl::WMMButtonDown(TMessage& m) {
  DoMouseDown(m, mbMiddle, {});
}
void TControl::WMMButtonUp(TMessage& m) {
  DoMouseUp(m, mbMiddle);
}
void TControl::WMMButtonDblClk(TMessage& m) {
  DoMouseDown(m, mbMiddle, TShiftState{ssDouble});
}

void TControl::WMMouseWheel(TMessage& m) {
  // The low word holds the keys and the high word the signed wheel delta: a high word of 0xFF88 is
  // 65416 unsigned and becomes -120 through the 16-bit cast.
  const TShiftState shift = KeysToShiftState(m.WParam & 0xFFFF);
  const int delta = static_cast<std::int16_t>(static_cast<std::uint16_t>((m.WParam >> 16) & 0xFFFF));
  TComponentRef<TControl> self(this);
  // DoMouseWheel also returns true when a handler freed the control, so nothing of it is touched
  // in that case.
  if (DoMouseWheel(shift, delta, LParamToPoint(m.LParam))) {
    m.Result = 1;
    return;
  }
  // Unhandled wheel turns go to the parent, as the classic framework does.
  if (self && parent_) m.Result = parent_->Perform(WM_MOUSEWHEEL, m.WParam, m.LParam);
}

void TControl::WMContextMenu(TMessage& m) {
  if (IsDesigning()) return;  // the designer has its own menu
  // The point arrives in screen coordinates. Only the handler gets it converted; the parent
  // receives the original LParam and converts it against its own origin.
  const TPoint screen = LParamToPoint(m.LParam);
  TComponentRef<TControl> self(this);
  bool handled = false;
  DoContextPopup(ScreenToClient(screen), handled);
  if (!self) return;
  // A handler that sets handled suppresses both the control's own menu and the parent's.
  if (handled) {
    m.Result = 1;
    return;
  }
  if (popupMenu_ && ShowPopupMenu(popupMenu_, screen)) {
    m.Result = 1;
    return;
  }
  if (self && parent_) m.Result = parent_->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
}

void TControl::WMCancelMode(TMessage&) {
  if (MouseCapture()) SetMouseCapture(false);
  // Forgets the press, so that a later release does not count as a click.
  controlState_.Exclude(csClicked);
}

void TControl::CMTextChanged(TMessage&) {}
void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}
void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}
// Taking the focus away runs OnExit, whose handler may free this control.
void TControl::CMEnabledChanged(TMessage&) {
  TComponentRef<TControl> self(this);
  if (!enabled_) {
    if (TForm* f = ParentForm(); f && f != this) f->DefocusControl(this, false);
    if (!self) return;
  }
  Invalidate();
}
// SetVisible has already reported the damage, so only the focus is left to settle. Nothing of the
// control is used after DefocusControl, so no reference is held here.
void TControl::CMVisibleChanged(TMessage&) {
  if (!visible_) {
    if (TForm* f = ParentForm(); f && f != this) f->DefocusControl(this, false);
  }
}

void TControl::CMParentFontChanged(TMessage&) {
  if (!parentFont_ || !parent_) return;
  if (!font_->SameAs(*parent_->Font())) {
    // Assign leads to FontChanged, which would otherwise take the inherited font for the control's
    // own and clear parentFont_. Fonts that are already equal are skipped, so no change message is
    // sent.
    updatingFont_ = true;
    font_->Assign(parent_->Font());
    updatingFont_ = false;
  }
  parentFont_ = true;
}

void TControl::CMParentColorChanged(TMessage&) {
  if (!parentColor_ || !parent_) return;
  if (color_ != parent_->Color()) {
    // Written directly, because SetColor would clear parentColor_ and end the following.
    color_ = parent_->Color();
    Perform(CM_COLORCHANGED);
  }
  parentColor_ = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!parentShowHint_ || !parent_) return;
  if (showHint_ != parent_->ShowHint()) {
    // As with the colour, the setter is bypassed because it would clear parentShowHint_.
    showHint_ = parent_->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
  }
  parentShowHint_ = true;
}

void TControl::CMShowHintChanged(TMessage&) {}

void TControl::CMCursorChanged(TMessage&) {
  // The cursor on screen is touched only while the mouse is over this control.
  if (TForm* f = ParentForm(); f && f->MouseControl() == this) f->UpdateCursor(this);
}

void TControl::CMMouseEnter(TMessage&) {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&) {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::CMHitTest(TMessage& m) {
  m.Result = 1;
}
void TControl::CMIsToolControl(TMessage&) {}
void TControl::CMDockClient(TMessage&) {}
void TControl::CMDialogKey(TMessage&) {}
void TControl::CMDialogChar(TMessage&) {}
void TControl::CMWantSpecialKey(TMessage&) {}

// --- Mouse ---------------------------------------------------------------------------------------

bool TControl::MouseCapture() const {
  TForm* f = ParentForm();
  return f && f->CaptureControl() == this;
}

void TControl::SetMouseCapture(bool value) {
  TForm* f = ParentForm();
  if (!f) return;
  if (value) {
    f->SetCaptureControl(this);
  } else if (f->CaptureControl() == this) {
    f->SetCaptureControl(nullptr);
  }
}

bool GetCursorPos(TPoint& point) {
  point = WindowSystem().CursorPos();
  return true;
}

bool ClipCursor(const TRect* screenRect) {
  WindowSystem().ClipCursor(screenRect);
  return true;
}

// --- Event methods -------------------------------------------------------------------------------

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// OnMouseWheel is asked first, then the handler for the direction of the turn. A delta of zero
// that nobody handled returns false, and WMMouseWheel passes it to the parent.
bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  bool handled = false;
  TComponentRef<TControl> self(this);
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  if (handled || !self) return true;
  if (wheelDelta < 0) return DoMouseWheelDown(shift, mousePos);
  if (wheelDelta > 0) return DoMouseWheelUp(shift, mousePos);
  return false;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
  return handled;
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
  if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// The handler can refuse the change through resize or alter the proposed size, which CheckNewSize
// then holds against the constraints.
bool TControl::CanResize(int& newWidth, int& newHeight) {
  bool resize = true;
  if (OnCanResize) OnCanResize(this, newWidth, newHeight, resize);
  return resize;
}

// Accepts the proposed size unchanged, so auto-size has no effect on a control that does not
// compute a size of its own.
bool TControl::CanAutoSize(int&, int&) {
  return true;
}

void TControl::ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight) {
  if (OnConstrainedResize) OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

// Catches up with the parent after loading. The handlers compare values first, so a control that
// already matches sends no change message.
void TControl::Loaded() {
  TComponent::Loaded();
  if (parent_ && parentColor_) Perform(CM_PARENTCOLORCHANGED);
  if (parent_ && parentFont_) Perform(CM_PARENTFONTCHANGED);
  if (parent_ && parentShowHint_) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Drops the pointer to a menu that is being removed, so WMContextMenu does not try to show it
  // later.
  if (operation == opRemove && popupMenu_ && PopupMenuComponent() == component) popupMenu_ = nullptr;
}

}  // namespace zuvovez
