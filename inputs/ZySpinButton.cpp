/*
 * Draws one arrow of a spinner and turns mouse input on the arrow's shape into clicks. LoadBitmaps
 * prepares the glyph list and the hit mask from the current direction and palette, and runs again
 * when either changes. Painting and hit testing both read those two and share ImageRect and
 * GlyphIndex, so a point is tested against the glyph on show. A press sets the pressed state, and
 * a release, a cancel or disabling clears it.
 */
#include "zuvovez/inputs/ZySpinButton.h"

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/graphics/Canvas.h"

namespace zuvovez {

const TEnumInfo& ZySpinButtonTypeInfo() {
  static const TEnumInfo info("TZySpinButtonType", {"stUp", "stDown", "stLeft", "stRight"});
  return info;
}

namespace {

// Indexed by btnType_, so the order must follow TZySpinButtonType.
const char* const kStrips[] = {"ARROWS_UP", "ARROWS_DOWN", "ARROWS_LEFT", "ARROWS_RIGHT"};

}  // namespace

// --- Construction ------------------------------------------------------------------------

TZySpinButton::TZySpinButton(TComponent* owner) : TZyGraphicControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  style.Include(csClickEvents);
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 25, 25);
  SetColor(clBtnFace);
  SetParentColor(true);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  images_ = std::make_unique<TImageList>(nullptr);
  images_->SetDrawingStyle(dsTransparent);
  mask_ = std::make_unique<TBitmap>();
  // Comes last because it uses the palette, list and mask made above. Called from a constructor,
  // it runs this class's version even if a derived class overrides it.
  LoadBitmaps();
}

TZySpinButton::~TZySpinButton() = default;

void TZySpinButton::LoadBitmaps() {
  const bool sideways = btnType_ == stLeft || btnType_ == stRight;
  images_->Clear();
  images_->SetWidth(sideways ? 17 : 21);
  images_->SetHeight(sideways ? 21 : 16);
  TBitmap strip;
  strip.LoadFromResourceName(kStrips[btnType_]);
  // Recolours before the strip enters the list. The strip is loaded afresh each time, so clGreen
  // and clLime are there to be replaced whatever the previous palette was.
  PaletteToBMP(&strip, clGreen, clLime, palette_.get());
  // The strip's transparent colour is its bottom-left pixel, clFuchsia.
  images_->AddMasked(&strip, clDefault);
  mask_->Assign(&images_->Mask(0));
}

// --- Setters -----------------------------------------------------------------------------

void TZySpinButton::SetBtnType(TZySpinButtonType value) {
  // A value above stRight would index past the end of kStrips.
  if (value > stRight || value == btnType_) return;
  btnType_ = value;
  LoadBitmaps();
  Repaint();
}

void TZySpinButton::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZySpinButton::PaletteModified(TObject*) {
  LoadBitmaps();
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

TRect TZySpinButton::ImageRect() const {
  const int w = images_->Width(), h = images_->Height();
  // An up arrow of 21 by 16 in a 25 by 25 button starts at (2, 4).
  return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
}

int TZySpinButton::GlyphIndex() const {
  // Disabled is tested first, so it wins over pressed.
  if (!Enabled()) return 0;
  return pressed_ ? 2 : 1;
}

bool TZySpinButton::InControl(int x, int y) const {
  // Two pixels decide: the arrow's shape in the mask, and the glyph shown
  // there, which is what the button's canvas holds, not being the outline.
  const TRect r = ImageRect();
  const int mx = x - r.Left, my = y - r.Top;
  // Keeps both pixel reads below inside the glyph.
  if (mx < 0 || my < 0 || mx >= r.Width() || my >= r.Height()) return false;
  if (mask_->GetPixelColor(mx, my) != clBlack) return false;
  return images_->Image(GlyphIndex()).GetPixelColor(mx, my) != clBlack;
}

// --- Paint -------------------------------------------------------------------------------

void TZySpinButton::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  const TRect r = ImageRect();
  // The disabled look is glyph 0 itself (the palette's Low), not the image
  // list's grey embossing.
  images_->Draw(canvas, r.Left, r.Top, GlyphIndex(), true);
}

// --- Input -------------------------------------------------------------------------------

void TZySpinButton::Click() {}

void TZySpinButton::DoClick() {
  // Names the base class because this class's own Click is empty.
  TZyGraphicControl::Click();
}

void TZySpinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  // First the OnMouseDown handler (the spinner moves the focus there).
  TZyGraphicControl::MouseDown(button, shift, x, y);
  // The handler may have freed the button, so no member is touched before this test.
  if (!self) return;
  if (button != mbLeft || !Enabled() || !InControl(x, y)) return;
  pressed_ = true;
  SetMouseCapture(true);
  Repaint();
}

void TZySpinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TComponentRef<TControl> self(this);
  TZyGraphicControl::MouseUp(button, shift, x, y);
  if (!self) return;
  // The release decides: on the arrow it clicks, also when the press was
  // beside it.
  const bool click = InControl(x, y);
  // The press is fully ended before DoClick, which stays last because its handler may free the
  // button.
  pressed_ = false;
  SetMouseCapture(false);
  Repaint();
  if (click) DoClick();
}

void TZySpinButton::Release() {
  if (!pressed_) return;
  pressed_ = false;
  Repaint();
}

void TZySpinButton::CMEnabledChanged(TMessage& message) {
  // Otherwise the button would show the pressed glyph when enabled again.
  if (!Enabled()) pressed_ = false;
  TZyGraphicControl::CMEnabledChanged(message);
}

void TZySpinButton::WMCancelMode(TMessage& message) {
  Release();
  TZyGraphicControl::WMCancelMode(message);
}

}  // namespace zuvovez
