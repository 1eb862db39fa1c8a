/*
 * Draws a rectangular lamp from an outline, a bevel and a body in one of two palette colours.
 * Setters and the change notices of the two owned parts lead to a repaint; Paint then asks
 * SharedFace for a ready bitmap and copies it, or calls DrawFace directly when there is none. The
 * same DrawFace fills the shared bitmaps, so both ways give the same picture. The cache is shared
 * by all lamps, which is why its key has to describe the look completely.
 */
#include "zuvovez/leds/ZyUserLed.h"

#include <algorithm>
#include <cstdint>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

namespace {

// The user LED's bevel starts without an inner ring, whose colours are lime
// and green. Its stored defaults say so, so a form stores exactly what
// differs from a new user LED's bevel and every stored value comes back.
class TZyUserLedBevel : public TZyBevel {};

const bool kRegistered = [] {
  Publish<TZyUserLedBevel>("TZyUserLedBevel", "TZyBevel")
      .Republish({{"InnerShadow", clGreen}, {"InnerHighlight", clLime}, {"InnerStyle", bsNone}});
  // The defaults for Active, OutlineColor and OutlineWidth repeat the field initialisers in the
  // header; change both together.
  Publish<TZyUserLed>("TZyUserLed", "TZyGraphicControl")
      .Object("Bevel", &TZyUserLed::Bevel, &TZyUserLed::SetBevel)
      .Object("Palette", &TZyUserLed::Palette, &TZyUserLed::SetPalette)
      .Bool("Active", &TZyUserLed::Active, &TZyUserLed::SetActive, false)
      .Color("OutlineColor", &TZyUserLed::OutlineColor, &TZyUserLed::SetOutlineColor, clBlack)
      .Int("OutlineWidth", &TZyUserLed::OutlineWidth, &TZyUserLed::SetOutlineWidth, 1)
      .Event("OnChange", &TZyUserLed::OnChange)
      .Republish({"Align",       "Anchors",        "Constraints", "DragCursor", "DragKind",  "DragMode",
                  "Hint",        "ParentShowHint", "PopupMenu",   "ShowHint",   "Visible",   "OnClick",
                  "OnDblClick",  "OnDragDrop",     "OnDragOver",  "OnEndDock",  "OnEndDrag", "OnMouseDown",
                  "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"});
  return true;
}();

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyUserLed::TZyUserLed(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  // Paint covers the whole control, so nothing behind it needs to be drawn first.
  style.Include(csOpaque);
  style.Include(csReplicatable);
  style.Exclude(csSetCaption);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetWidth(20);
  SetHeight(10);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  bevel_ = ZyMakePart<TZyUserLedBevel>([this](TObject* sender) { BevelChanged(sender); });
}

TZyUserLed::~TZyUserLed() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyUserLed::SetBevel(const TZyBevel* value) {
  bevel_->Assign(value);
}

void TZyUserLed::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyUserLed::SetActive(bool value) {
  // Change is passed as a callback so that OnChange runs after the new state is stored and
  // painted.
  ZySetProperty(*this, active_, value, TZyRefresh::Repaint, [this] { Change(); });
}

void TZyUserLed::SetOutlineColor(TColor value) {
  ZySetProperty(*this, outlineColor_, value);
}

void TZyUserLed::SetOutlineWidth(int value) {
  ZySetProperty(*this, outlineWidth_, value);
}

void TZyUserLed::PaletteModified(TObject*) {
  Repaint();
}

void TZyUserLed::BevelChanged(TObject*) {
  Repaint();
}

void TZyUserLed::Change() {
  if (OnChange) OnChange(this);
}

// --- Paint -------------------------------------------------------------------------------

void TZyUserLed::DrawFace(TCanvas* canvas, TRect r) {
  // The parts are drawn from the outside in, and the body fills what the rings leave of r. A
  // negative outline width is skipped like 0.
  if (outlineWidth_ > 0) DrawFrame3D(canvas, r, outlineColor_, outlineColor_, outlineWidth_);
  PaintBevel(canvas, r, bevel_.get());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(palette_->GetColors(active_ ? 1 : 0));
  canvas->FillRect(r);
}

TBitmap* TZyUserLed::SharedFace() {
  static TZyFaceCache* const faces = new TZyFaceCache(256, 1 << 20);
  const TZyBevel& b = *bevel_;
  // Rings of width 0 or more around a body that is not empty cover every
  // pixel; only then is a face the same as drawing on the screen.
  auto ring = [](bool shown, int width) { return shown ? std::int64_t{width} : 0; };
  // Counts the ring pixels on one side; a hidden ring counts 0 whatever its width. The sum is
  // 64-bit, so that several large widths cannot overflow.
  const std::int64_t rings = ring(outlineWidth_ > 0, outlineWidth_) +
                             ring(b.OuterStyle() != bsNone, b.OuterWidth()) + b.BorderWidth() +
                             ring(b.InnerStyle() != bsNone, b.InnerWidth());
  const int w = ClientWidth(), h = ClientHeight();
  // The rings take their width on both sides. In a 20 by 10 lamp, 4 pixels of rings leave 2 rows
  // of body, while 5 give 10 >= 10 and no shared face. An empty client area fails the same test,
  // so no bitmap of size 0 is requested.
  if (b.OuterWidth() < 0 || b.InnerWidth() < 0 || b.BorderWidth() < 0 || 2 * rings >= std::min(w, h))
    return nullptr;
  // Two 32-bit values to a key entry, colours as set and as resolved now.
  auto pair = [](std::int64_t a, std::int64_t c) {
    // Each value is cut to its low 32 bits, so a negative second one cannot spill into the first:
    // pair(1, -1) gives 0x1FFFFFFFF.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
                                     static_cast<std::uint32_t>(c));
  };
  auto both = [&](TColor c) { return pair(c, ColorToRGB(c)); };
  // Just the colour now showing enters the key, since DrawFace does not use the other one. Lamps
  // that differ only in the hidden colour share a face.
  const TColor body = palette_->GetColors(active_ ? 1 : 0);
  // Every property that DrawFace uses must appear here; one left out would let a lamp show a face
  // drawn for another look.
  const TZyFaceKey key{pair(w, h),
                       outlineWidth_,
                       both(outlineColor_),
                       both(body),
                       both(b.InnerShadow()),
                       both(b.InnerHighlight()),
                       both(b.OuterShadow()),
                       both(b.OuterHighlight()),
                       both(b.BorderColor()),
                       pair(b.BorderWidth(), b.InnerWidth()),
                       pair(b.OuterWidth(), (b.InnerStyle() << 8) | b.OuterStyle())};
  if (TBitmap* face = faces->Find(key, faceMemo_)) return face;
  // The added bitmap must be drawn before it is returned, because later lookups with this key hand
  // it out as it is.
  TBitmap* face = faces->Add(key, w, h);
  if (face) DrawFace(face->Canvas(), TRect(0, 0, w, h));
  return face;
}

void TZyUserLed::Paint() {
  if (TBitmap* face = SharedFace())
    BitBlt(Canvas(), 0, 0, Width(), Height(), face->Canvas(), 0, 0, SRCCOPY);
  else
    DrawFace(Canvas(), ClientRect());
}

}  // namespace zuvovez
