/*
 * Composes a caption off screen and then shows it, either whole or with the background colour left
 * out. Paint clears the bitmap, works out where the text goes, draws it in the chosen style and,
 * if a texture is set, replaces the letter faces with it. Automatic sizing is kept apart from
 * painting: it runs when loading ends, when AutoSize is switched and when caption or font changes.
 * Text measurements depend on the font of the canvas used, so the label's font is assigned before
 * each measurement.
 */
#include "zuvovez/decoration/ZyLabel.h"

#include <algorithm>

#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

// A local static, so it exists by the time the registration below asks for it during static
// initialisation.
const TEnumInfo& ZyLabelStyleInfo() {
  static const TEnumInfo info("TZyLabelStyle", {"lsNone", "lsRaised", "lsLowered", "lsShadow"});
  return info;
}

namespace {

// Color's default of clBtnFace repeats the constructor's; change both together.
const bool kRegistered = [] {
  Publish<TZyLabel>("TZyLabel", "TZyGraphicImageControl")
      .Enum("Alignment", &TZyLabel::Alignment, &TZyLabel::SetAlignment, taCenter, AlignmentInfo())
      .Color("ColorHighlight", &TZyLabel::ColorHighlight, &TZyLabel::SetColorHighlight, clWhite)
      .Color("ColorShadow", &TZyLabel::ColorShadow, &TZyLabel::SetColorShadow, clGray)
      .Enum("Style", &TZyLabel::Style, &TZyLabel::SetStyle, TZyLabelStyle::lsRaised, ZyLabelStyleInfo())
      .Enum("Layout", &TZyLabel::Layout, &TZyLabel::SetLayout, tlCenter, TextLayoutInfo())
      .Bool("AutoSize", &TZyLabel::AutoSize, &TZyLabel::SetAutoSize, false)
      .Int("ShadowDepth", &TZyLabel::ShadowDepth, &TZyLabel::SetShadowDepth, 2)
      .Object("Bitmap", &TZyLabel::Bitmap, &TZyLabel::SetBitmap)
      .Bool("Transparent", &TZyLabel::Transparent, &TZyLabel::SetTransparent, false)
      .Republish({"Align",
                  "Anchors",
                  "BiDiMode",
                  "Constraints",
                  {"Color", clBtnFace},
                  "Caption",
                  "Font",
                  "DragCursor",
                  "DragMode",
                  "DragKind",
                  {"ParentColor", false},
                  {"ParentFont", false},
                  "ParentShowHint",
                  "ParentBiDiMode",
                  "PopupMenu",
                  "ShowHint",
                  "Visible",
                  "OnClick",
                  "OnDblClick",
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

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZyLabel::TZyLabel(TComponent* owner) : TZyGraphicImageControl(owner), bitmap_(std::make_unique<TBitmap>()) {
  TControlStyle style = ControlStyle();
  style.Include(csSetCaption);
  // Matches the published default of Transparent, false; SetTransparent later keeps this flag the
  // opposite of transparent_.
  style.Include(csOpaque);
  SetControlStyle(style);
  SetWidth(100);
  SetHeight(25);
  SetColor(clBtnFace);
  Font()->SetName("Arial");
  Font()->SetSize(14);
}

TZyLabel::~TZyLabel() = default;

void TZyLabel::Loaded() {
  // The base goes first, because AdjustBounds does nothing while the control still counts as
  // loading. The call after it makes up for the sizing skipped while caption, font and AutoSize
  // were being read.
  TZyGraphicImageControl::Loaded();
  AdjustBounds();
}

// --- Setters -----------------------------------------------------------------------------

void TZyLabel::SetAlignment(TAlignment value) {
  // The range test counts on taCenter being the last value of the enumeration.
  if (value < taLeftJustify || value > taCenter) return;
  ZySetProperty(*this, alignment_, value);
}

void TZyLabel::SetColorHighlight(TColor value) {
  ZySetProperty(*this, colorHighlight_, value);
}

void TZyLabel::SetColorShadow(TColor value) {
  ZySetProperty(*this, colorShadow_, value);
}

void TZyLabel::SetStyle(TZyLabelStyle value) {
  if (value < TZyLabelStyle::lsNone || value > TZyLabelStyle::lsShadow) return;
  ZySetProperty(*this, style_, value);
}

void TZyLabel::SetLayout(TTextLayout value) {
  if (value < tlTop || value > tlBottom) return;
  ZySetProperty(*this, layout_, value);
}

void TZyLabel::SetAutoSize(bool value) {
  // ZyStore reports whether the value changed. The bounds are adjusted before the repaint, so the
  // text is drawn at the new size; switching AutoSize off leaves the size as it is.
  if (!ZyStore(autoSize_, value)) return;
  AdjustBounds();
  Repaint();
}

void TZyLabel::SetShadowDepth(int value) {
  // No range is enforced: 0 puts the shadow directly under the text, and a negative depth moves it
  // up and to the left.
  ZySetProperty(*this, shadowDepth_, value);
}

void TZyLabel::SetBitmap(const TBitmap* value) {
  // Copies the image into the label's own bitmap, so the letters are filled from that copy. An
  // empty one turns the texture off in Paint.
  bitmap_->Assign(value);
  Repaint();
}

void TZyLabel::SetTransparent(bool value) {
  if (!ZyStore(transparent_, value)) return;
  TControlStyle style = ControlStyle();
  if (value) {
    // A transparent label must not claim to cover its area, or what lies behind it might not be
    // painted.
    style.Exclude(csOpaque);
  } else {
    style.Include(csOpaque);
  }
  SetControlStyle(style);
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

// The size follows the caption and the font whenever either changes, not
// in the paint: a paint changes no bounds, and the new size shows at once.
void TZyLabel::AdjustBounds() {
  // An aligned label gets its size from the parent's layout, so it is left alone here.
  if (!autoSize_ || Align() != alNone || IsLoading()) return;
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  SetBounds(Left(), Top(), canvas->TextWidth(Caption()) + 4, canvas->TextHeight("Wg") + 4);
}

int TZyLabel::GetTextTop(int textHeight) const {
  switch (layout_) {
    case tlTop:
      return 0;
    case tlCenter:
      // Text taller than the label starts at 0, so its top stays visible. Bottom layout has no
      // such limit: at a height of 25, text 30 high starts at 0 when centred but at -5 at the
      // bottom.
      return std::max((Height() - textHeight) / 2, 0);
    case tlBottom:
      return Height() - textHeight;
  }
  return 0;
}

TPoint TZyLabel::TextOrigin() {
  TCanvas* canvas = BitmapCanvas();
  // Besides serving the measurements, this leaves the label's font on the bitmap canvas, and Paint
  // draws with it.
  canvas->Font()->Assign(Font());
  const std::string& text = Caption();
  const int textWidth = canvas->TextWidth(text);
  int x = 0;
  switch (alignment_) {
    case taLeftJustify:
      x = ClientRect().Left;
      break;
    case taRightJustify:
      x = ClientRect().Right - textWidth;
      break;
    case taCenter:
      // A caption wider than the label starts at the left edge, so its beginning stays readable;
      // right alignment lets x go negative instead.
      x = std::max((Width() - textWidth) / 2, 0);
      break;
  }
  return {x, GetTextTop(canvas->TextHeight(text))};
}

// --- Paint -------------------------------------------------------------------------------

void TZyLabel::DrawBeveledText(TCanvas* canvas, const std::string& text, int x, int y, TColor lowerRight,
                               TColor upperLeft) {
  // With a solid brush each TextOut would fill its cell and wipe out the copies drawn before it.
  canvas->Brush()->SetStyle(bsClear);
  const TColor own = canvas->Font()->Color();
  canvas->Font()->SetColor(lowerRight);
  canvas->TextOut(x + 1, y + 1, text);
  canvas->Font()->SetColor(upperLeft);
  canvas->TextOut(x - 1, y - 1, text);
  // The face goes on last, over both offset copies, leaving only their edges visible. This also
  // hands the font back in its own colour.
  canvas->Font()->SetColor(own);
  canvas->TextOut(x, y, text);
}

void TZyLabel::DrawShadowText(TCanvas* canvas, int x, int y, int dx, int dy, TColor shadow,
                              const std::string& text) {
  canvas->Brush()->SetStyle(bsClear);
  const TColor own = canvas->Font()->Color();
  canvas->Font()->SetColor(shadow);
  // The shadow is drawn before the text so that the text covers it where they overlap.
  canvas->TextOut(x + dx, y + dy, text);
  canvas->Font()->SetColor(own);
  canvas->TextOut(x, y, text);
}

// Fills the letters with the texture: a work copy of the text's box takes
// the texture XORed in, ANDed with a black-on-white mask of the letters, and
// XORed again. Outside the letters the two XORs cancel and the canvas
// pixels remain; inside, the AND cleared them and only the texture is left.
void TZyLabel::DrawTexturedText(TCanvas* canvas, int x, int y, TBitmap* texture, const std::string& text) {
  const int w = canvas->TextWidth(text);
  const int h = canvas->TextHeight(text);
  // An empty caption has no box to fill.
  if (w <= 0 || h <= 0) return;
  TBitmap mask;
  mask.SetMonochrome(true);
  mask.SetSize(w, h);
  TCanvas* m = mask.Canvas();
  m->Brush()->SetStyle(bsSolid);
  m->Brush()->SetColor(clWhite);
  m->FillRect(TRect(0, 0, w, h));
  // The mask needs the same font as the text already on the canvas, or its letters would not line
  // up with those being replaced.
  m->Font()->Assign(canvas->Font());
  m->Font()->SetColor(clBlack);
  m->Brush()->SetStyle(bsClear);
  m->TextOut(0, 0, text);

  TBitmap work;
  work.SetSize(w, h);
  TCanvas* t = work.Canvas();
  t->CopyRect(TRect(0, 0, w, h), canvas, TRect(x, y, x + w, y + h));
  // A monochrome source maps black to the text colour and white to the
  // background colour of the destination: black and white here.
  t->Font()->SetColor(clBlack);
  t->Brush()->SetColor(clWhite);
  t->SetCopyMode(SRCINVERT);
  // For one channel with canvas 0x50 and texture 0x0F, this gives 0x5F. Outside the letters the
  // white mask keeps 0x5F and the second XOR returns 0x50; inside, the black mask gives 0 and the
  // second XOR leaves 0x0F. Both stretches must use the same rectangle and texture, or the XORs
  // would not cancel.
  t->StretchDraw(TRect(0, 0, w, h), texture);
  t->SetCopyMode(SRCAND);
  t->Draw(0, 0, &mask);
  t->SetCopyMode(SRCINVERT);
  t->StretchDraw(TRect(0, 0, w, h), texture);
  t->SetCopyMode(SRCCOPY);
  canvas->Draw(x, y, &work);
}

void TZyLabel::Paint() {
  ClearBitmapCanvas();
  Canvas()->Font()->Assign(Font());
  TCanvas* canvas = BitmapCanvas();
  // Must come before any drawing, since TextOrigin also sets the bitmap canvas's font.
  const TPoint origin = TextOrigin();
  const std::string& text = Caption();
  switch (style_) {
    case TZyLabelStyle::lsNone:
      // The solid brush of Color fills the text cell.
      canvas->TextOut(origin.X, origin.Y, text);
      break;
    case TZyLabelStyle::lsRaised:
      // Raised has the highlight at the upper left and the shadow at the lower right; lowered
      // passes the same two colours the other way round.
      DrawBeveledText(canvas, text, origin.X, origin.Y, colorShadow_, colorHighlight_);
      break;
    case TZyLabelStyle::lsLowered:
      DrawBeveledText(canvas, text, origin.X, origin.Y, colorHighlight_, colorShadow_);
      break;
    case TZyLabelStyle::lsShadow:
      DrawShadowText(canvas, origin.X, origin.Y, shadowDepth_, shadowDepth_, colorShadow_, text);
      break;
  }
  // The texture goes over the finished text at the same origin. Only the letter faces are in its
  // mask, so bevel edges and shadow outside them remain.
  if (!bitmap_->Empty()) DrawTexturedText(canvas, origin.X, origin.Y, bitmap_.get(), text);
  if (transparent_) {
    Canvas()->Brush()->SetStyle(bsClear);
    const TRect client = ClientRect();
    // Color serves as the transparent colour, so text or texture pixels of exactly that colour
    // drop out along with the background.
    Canvas()->BrushCopy(client, OffscreenBitmap(), client, Color());
  } else {
    TZyGraphicImageControl::Paint();
  }
}

// --- Input -------------------------------------------------------------------------------

void TZyLabel::CMTextChanged(TMessage& message) {
  TZyGraphicImageControl::CMTextChanged(message);
  AdjustBounds();
  // Needed even after AdjustBounds, which changes nothing when AutoSize is off or the label is
  // aligned, though the new caption must still be drawn.
  Invalidate();
}

void TZyLabel::CMFontChanged(TMessage& message) {
  TZyGraphicImageControl::CMFontChanged(message);
  // A different font changes the measured text, so an automatically sized label has to be measured
  // again after the base has handled the change.
  AdjustBounds();
}

}  // namespace zuvovez
