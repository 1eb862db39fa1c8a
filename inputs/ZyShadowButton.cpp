#include "zuvovez/inputs/ZyShadowButton.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/controls/Messages.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// The face's brush starts black; its table says so, so that a form stores
// only a brush that differs from a new button's.
class TZyShadowButtonBrush : public TBrush {};

const bool kRegistered = [] {
  Publish<TZyShadowButtonBrush>("TZyShadowButtonBrush", "TBrush").Republish({{"Color", clBlack}});
  using B = TZyShadowButton;
  Publish<B>("TZyShadowButton", "TZyGraphicControl")
      .Object("Brush", &B::Brush, &B::SetBrush)
      .Object("Pen", &B::Pen, &B::SetPen)
      .Int("Depth", &B::Depth, &B::SetDepth, 4)
      .Color("ShadowColor", &B::ShadowColor, &B::SetShadowColor, clBtnShadow)
      .Bool("Transparent", &B::Transparent, &B::SetTransparent, false)
      .Republish({"Anchors",
                  "BiDiMode",
                  "Constraints",
                  "Caption",
                  "Color",
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Enabled",
                  "Font",
                  "ParentBiDiMode",
                  {"ParentColor", true},
                  {"ParentFont", false},
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "Visible",
                  "OnClick",
                  "OnDragDrop",
                  "OnDragOver",
                  "OnEndDock",
                  "OnEndDrag",
                  "OnMouseDown",
                  "OnMouseMove",
                  "OnMouseUp",
                  "OnStartDock",
                  "OnStartDrag"});
  return true;
}();

// A coordinate computed in 64 bits, cut to a range that keeps every later
// sum of two of them inside int; the canvas clips far beyond any surface.
int Cut(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 28), 1 << 28));
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyShadowButton::TZyShadowButton(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 110, 30);
  Font()->SetColor(clWhite);
  SetParentColor(true);
  SetParentFont(false);
  brush_ = ZyMakePart<TZyShadowButtonBrush>([this](TObject* sender) { StyleChanged(sender); });
  pen_ = std::make_unique<TPen>();
  pen_->OnChange = [this](TObject* sender) { StyleChanged(sender); };
  image_ = std::make_unique<TBitmap>();
}

// --- Setters -----------------------------------------------------------------------------

void TZyShadowButton::SetBrush(const TBrush* value) {
  brush_->Assign(value);
}

void TZyShadowButton::SetPen(const TPen* value) {
  pen_->Assign(value);
}

void TZyShadowButton::SetDepth(int value) {
  if (value <= 2) return;
  ZySetProperty(*this, depth_, value, TZyRefresh::Invalidate);
}

void TZyShadowButton::SetShadowColor(TColor value) {
  ZySetProperty(*this, shadowColor_, value, TZyRefresh::Invalidate);
}

void TZyShadowButton::SetTransparent(bool value) {
  if (!ZyStore(transparent_, value)) return;
  TControlStyle style = ControlStyle();
  if (value)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
  SetControlStyle(style);
  Invalidate();
}

void TZyShadowButton::StyleChanged(TObject*) {
  Invalidate();
}

void TZyShadowButton::CMTextChanged(TMessage&) {
  Invalidate();
}

void TZyShadowButton::CMFontChanged(TMessage&) {
  Invalidate();
}

// --- Geometry ----------------------------------------------------------------------------

TZyShadowButton::TGeometry TZyShadowButton::Geometry() const {
  const std::int64_t w = Width(), h = Height(), pw = pen_->Width(), d = depth_;
  // The face in its up position: inset by the pen, less the shadow's strip.
  const std::int64_t l = pw, t = pw, r = w - pw - d, b = h - pw - d;
  TGeometry g;
  if (r <= l || b <= t) return g;  // no room for a face: nothing to draw or press
  g.Hit = TRect(Cut(l), Cut(t), Cut(r), Cut(b));
  const std::int64_t s = down_ ? d - 1 : d;  // the shadow comes 1 pixel back while down
  g.Shadow = TRect(Cut(l + s), Cut(t + s), Cut(r + s), Cut(b + s));
  const std::int64_t f = down_ ? 2 : 0;  // the face moves towards its shadow
  g.Face = TRect(Cut(l + f), Cut(t + f), Cut(r + f), Cut(b + f));
  return g;
}

// --- Paint -------------------------------------------------------------------------------

void TZyShadowButton::Paint() {
  const int w = Width(), h = Height();
  image_->SetSize(w, h);
  TCanvas* canvas = image_->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(TRect(0, 0, w, h));

  const TGeometry g = Geometry();
  if (!IsRectEmpty(g.Face)) {
    TPen* pen = canvas->Pen();
    pen->SetWidth(1);
    pen->SetColor(shadowColor_);
    pen->SetMode(pmCopy);
    pen->SetStyle(psSolid);
    canvas->Brush()->SetColor(shadowColor_);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Rectangle(g.Shadow);
    canvas->SetBrush(brush_.get());
    canvas->SetPen(pen_.get());
    canvas->Rectangle(g.Face);
  }

  // The caption is centred on the rectangle from (0, 0) to the face's lower
  // right corner, so pressing moves it by 1 pixel while the face moves by 2.
  // Without a face it is centred on the whole button.
  const int right = IsRectEmpty(g.Face) ? w : g.Face.Right, bottom = IsRectEmpty(g.Face) ? h : g.Face.Bottom;
  if (!Caption().empty()) {
    canvas->SetFont(Font());
    TRect text(0, 0, g.Face.Width(), 0);
    DrawText(canvas, Caption(), text, DT_CALCRECT);
    const int tw = text.Width(), th = text.Height();
    OffsetRect(text, (right - tw + 1) / 2, (bottom - th + 1) / 2);
    canvas->Brush()->SetStyle(bsClear);
    DrawText(canvas, Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }

  TCanvas* out = Canvas();
  if (transparent_) {
    out->Brush()->SetStyle(bsClear);
    out->BrushCopy(TRect(0, 0, w, h), image_.get(), TRect(0, 0, w, h), Color());
  } else {
    out->Draw(0, 0, image_.get());
  }
}

// --- Input -------------------------------------------------------------------------------

void TZyShadowButton::DoMouseDown(int x, int y) {
  hit_ = Geometry().Hit;
  if (!PtInRect(hit_, TPoint{x, y})) return;
  tracking_ = true;
  down_ = true;
  SetMouseCapture(true);
  Repaint();
}

void TZyShadowButton::WMLButtonDown(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyGraphicControl::WMLButtonDown(message);
  if (!self) return;
  const TPoint p = LParamToPoint(message.LParam);
  DoMouseDown(p.X, p.Y);
}

void TZyShadowButton::WMLButtonDblClk(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyGraphicControl::WMLButtonDblClk(message);
  if (!self) return;
  const TPoint p = LParamToPoint(message.LParam);
  DoMouseDown(p.X, p.Y);
}

void TZyShadowButton::WMMouseMove(TMessage& message) {
  TComponentRef<TControl> self(this);
  TZyGraphicControl::WMMouseMove(message);
  if (!self || !tracking_) return;
  const TPoint p = LParamToPoint(message.LParam);
  if (PtInRect(hit_, p) != down_) {
    down_ = !down_;
    Repaint();
  }
}

void TZyShadowButton::WMLButtonUp(TMessage& message) {
  TComponentRef<TControl> self(this);
  SetMouseCapture(false);
  const bool click = tracking_ && down_;
  // The state is idle before OnClick runs: its handler may free the button
  // or start another press.
  tracking_ = false;
  if (click) {
    down_ = false;
    Repaint();
    TZyGraphicControl::Click();
    if (!self) return;
  }
  TZyGraphicControl::WMLButtonUp(message);
}

void TZyShadowButton::WMCancelMode(TMessage& message) {
  const bool wasDown = down_;
  tracking_ = false;
  down_ = false;
  TComponentRef<TControl> self(this);
  TZyGraphicControl::WMCancelMode(message);
  if (self && wasDown) Invalidate();
}

}  // namespace zuvovez
