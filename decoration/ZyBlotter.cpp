/*
 * Keeps a bevel-framed container in step with its frame: the reach of the bevel decides both the
 * area left for aligned children and the strips invalidated after a resize. A change inside the
 * bevel comes back through a callback, which lays the children out again and invalidates.
 * SetBounds notes the size it is leaving, and the window message that reports the new one compares
 * against that note before replacing it. While a client docks with AutoSize on, a flag holds
 * automatic sizing back.
 */
#include "zuvovez/decoration/ZyBlotter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {

// The blotter's bevel starts in greens; its stored defaults say so.
class TZyBlotterBevel : public TZyBevel {};

// Registration runs as a side effect of initialising this constant, before any code here has to
// ask for it. The value itself is read nowhere in this code.
const bool kRegistered = [] {
  Publish<TZyBlotterBevel>("TZyBlotterBevel", "TZyBevel")
      .Republish({{"InnerShadow", clGreen},
                  {"InnerHighlight", clLime},
                  {"OuterShadow", clGreen},
                  {"OuterHighlight", clLime},
                  {"BorderColor", clGreen}});
  Publish<TCustomZyBlotter>("TCustomZyBlotter", "TZyCustomControl");
  using B = TZyBlotter;
  // The defaults for Color, ParentColor and UseDockManager repeat what the constructor sets, and
  // those for FullRepaint and Locked repeat the field initialisers. Change both places together.
  Publish<B>("TZyBlotter", "TCustomZyBlotter")
      .Republish({"Align", "Anchors", "AutoSize"})
      .Object("Bevel", &B::Bevel, &B::SetBevel)
      .Republish({"DragCursor", "DragKind", "DragMode", "Enabled"})
      .Bool("FullRepaint", &B::FullRepaint, &B::SetFullRepaint, true)
      .Republish({{"Color", clBlack}, "Constraints", "Font"})
      .Bool("Locked", &B::Locked, &B::SetLocked, false)
      .Republish({{"UseDockManager", true},
                  {"DockSite", false},
                  {"ParentColor", false},
                  "ParentFont",
                  "ParentShowHint",
                  "PopupMenu",
                  "ShowHint",
                  "TabOrder",
                  "TabStop",
                  "Visible",
                  "OnCanResize",
                  "OnClick",
                  "OnConstrainedResize",
                  "OnDockDrop",
                  "OnDockOver",
                  "OnDblClick",
                  "OnDragDrop",
                  "OnDragOver",
                  "OnEndDock",
                  "OnEndDrag",
                  "OnEnter",
                  "OnExit",
                  "OnGetSiteInfo",
                  "OnMouseDown",
                  "OnMouseMove",
                  "OnMouseUp",
                  "OnResize",
                  "OnStartDock",
                  "OnStartDrag",
                  "OnUnDock"});
  return true;
}();

// Sums and differences of coordinates are formed in 64 bits and brought back here, so an extreme
// size stops at the limit of int instead of wrapping: 2147483650 becomes 2147483647.
int Saturate(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

TCustomZyBlotter::TCustomZyBlotter(TComponent* owner)
    // The bevel comes first: sizing lays out the children inside it.
    : TZyCustomControl(owner), bevel_(ZyMakePart<TZyBlotterBevel>([this](TObject* s) { BevelChanged(s); })) {
  // Built from an empty set, not from ControlStyle(), so flags the base class set are replaced and
  // not extended.
  TControlStyle style;
  for (TControlStyleFlag f :
       {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable}) {
    style.Include(f);
  }
  SetControlStyle(style);
  SetWidth(185);
  SetHeight(75);
  SetColor(clBlack);
  SetParentColor(false);
  SetUseDockManager(true);
}

TCustomZyBlotter::~TCustomZyBlotter() = default;

// --- Setters -----------------------------------------------------------------------------

void TCustomZyBlotter::SetBevel(const TZyBevel* value) {
  // Copies the values into the owned bevel; the pointer stays the same, so the change callback
  // bound in the constructor stays connected.
  bevel_->Assign(value);
}

void TCustomZyBlotter::BevelChanged(TObject*) {
  // The client area has changed with the bevel.
  Realign();
  Invalidate();
}

// --- Geometry ----------------------------------------------------------------------------

int TCustomZyBlotter::BevelWidth() const {
  // The border width counts even when both styles are bsNone; each bevel ring counts only while
  // its style draws something. With a border of 1, an outer ring of 2 and an inner style of bsNone
  // the result is 1 + 2 = 3.
  std::int64_t bw = bevel_->BorderWidth();
  if (bevel_->OuterStyle() != bsNone) bw += bevel_->OuterWidth();
  if (bevel_->InnerStyle() != bsNone) bw += bevel_->InnerWidth();
  return Saturate(bw);
}

void TCustomZyBlotter::AdjustClientRect(TRect& rect) {
  TZyCustomControl::AdjustClientRect(rect);
  // A bevel wider than half the area leaves an empty area in its middle,
  // never an inverted one.
  const std::int64_t bw = BevelWidth();
  auto shrink = [bw](int& lo, int& hi) {
    // With bw = 3, the span 0 to 75 becomes 3 to 72. The span 0 to 5 is no wider than 6, so both
    // ends meet at 2.
    if (std::int64_t{hi} - lo <= 2 * bw) {
      lo = hi = static_cast<int>((std::int64_t{lo} + hi) / 2);
    } else {
      lo = static_cast<int>(lo + bw);
      hi = static_cast<int>(hi - bw);
    }
  };
  shrink(rect.Left, rect.Right);
  shrink(rect.Top, rect.Bottom);
}

void TCustomZyBlotter::SetBounds(int left, int top, int width, int height) {
  // The bevel bands to invalidate lie at the edges of the size before.
  oldWidth_ = Width();
  oldHeight_ = Height();
  // The base call changes Width and Height, so the old size has to be noted before it.
  TZyCustomControl::SetBounds(left, top, width, height);
}

bool TCustomZyBlotter::CanAutoSize(int& newWidth, int& newHeight) {
  // While a client docks, the panel keeps the size it grew to for it.
  if (docking_) return false;
  return TZyCustomControl::CanAutoSize(newWidth, newHeight);
}

void TCustomZyBlotter::CreateParams(TCreateParams& params) {
  // The base fills in the class style first; clearing the bits before this call could let it set
  // them again.
  TZyCustomControl::CreateParams(params);
  // Without these the system invalidates only newly exposed areas on a resize.
  params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

// --- Paint -------------------------------------------------------------------------------

void TCustomZyBlotter::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  PaintBevel(canvas, r, bevel_.get());
  // The brush is set after the bevel is painted, so the fill does not depend on the brush that
  // drawing leaves behind.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
}

// --- Input -------------------------------------------------------------------------------

void TCustomZyBlotter::CMIsToolControl(TMessage& message) {
  // Leaves Result as it came while locked, so an unlocked panel is the only one that answers 1
  // here.
  if (!locked_) message.Result = 1;
}

void TCustomZyBlotter::WMWindowPosChanged(TMessage& message) {
  const auto* wp = reinterpret_cast<const TWindowPos*>(message.LParam);
  if (fullRepaint_) {
    Invalidate();
  } else if (const int bw = BevelWidth(); bw > 0 && wp) {
    const int w = oldWidth_;
    const int h = oldHeight_;
    // The strip is measured from the old right edge: growing from 185 with a bevel of 3
    // invalidates columns 181 to 184, where the old bevel would otherwise stay visible inside the
    // larger panel.
    if (wp->Cx != w) InvalidateRect(TRect(Saturate(std::int64_t{w} - bw - 1), 0, w, h), true);
    if (wp->Cy != h) InvalidateRect(TRect(0, Saturate(std::int64_t{h} - bw - 1), w, h), true);
  }
  // Stored in either mode, and only after the comparison above, which needs the previous size.
  if (wp) {
    oldWidth_ = wp->Cx;
    oldHeight_ = wp->Cy;
  }
  // The base takes the new size over, lays out the children and calls Resize
  // (not while loading).
  TZyCustomControl::WMWindowPosChanged(message);
}

void TCustomZyBlotter::CMDockClient(TMessage& message) {
  const auto* info = reinterpret_cast<const TDockClientInfo*>(message.LParam);
  // Without AutoSize the panel keeps its own size, so docking is left entirely to the base.
  if (!AutoSize() || !info) {
    TZyCustomControl::CMDockClient(message);
    return;
  }
  // Clears docking_ on every way out of the scope, an exception included; a flag left set would
  // make CanAutoSize refuse for good.
  struct Flag {
    bool& F;
    explicit Flag(bool& f) : F(f) { F = true; }
    ~Flag() { F = false; }
  } flag(docking_);
  const int h = info->DockRect.Height();
  const int w = info->DockRect.Width();
  switch (Align()) {
    case alTop:
      // Only a panel collapsed to zero is opened to the client's size; one that already has an
      // extent keeps it.
      if (Height() == 0) SetHeight(h);
      break;
    case alBottom:
      // Top moves up by the height gained, so the bottom edge stays put: a panel at 400 with a
      // client 60 high goes to 340. alRight does the same with Left.
      if (Height() == 0) SetBounds(Left(), Saturate(std::int64_t{Top()} - h), Width(), h);
      break;
    case alLeft:
      if (Width() == 0) SetWidth(w);
      break;
    case alRight:
      if (Width() == 0) SetBounds(Saturate(std::int64_t{Left()} - w), Top(), w, Height());
      break;
    default:
      break;
  }
  // The base docks the client after the panel has been opened, while docking_ still blocks
  // automatic sizing.
  TZyCustomControl::CMDockClient(message);
}

}  // namespace zuvovez
