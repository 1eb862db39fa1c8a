#include "tools/designer/PaletteButton.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Resources.h"
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

// --- Construction ---

TPaletteButton::TPaletteButton(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, kButtonSize, kButtonSize);
  // A quick second click (on the next button, say) is a click of its own,
  // not a double click.
  TControlStyle style = ControlStyle();
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  SetShowHint(true);
  MakeGlyph();
}

TPaletteButton::~TPaletteButton() = default;

// --- Setters ---

void TPaletteButton::SetComponentClass(const TClassInfo* value) {
  if (value == componentClass_) return;
  componentClass_ = value;
  MakeGlyph();
  SetHint(value ? value->Name() : "Select");
  Invalidate();
}

void TPaletteButton::SetDown(bool value) {
  if (value == down_) return;
  down_ = value;
  Invalidate();
}

// --- Geometry ---

TRect TPaletteButton::GlyphRect() const {
  const int x = (Width() - kImageSize) / 2 + (down_ ? 1 : 0);
  const int y = (Height() - kImageSize) / 2 + (down_ ? 1 : 0);
  return Bounds(x, y, kImageSize, kImageSize);
}

void TPaletteButton::MakeGlyph() {
  if (componentClass_) {
    std::string name = componentClass_->Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (FindResource(name)) {
      glyph_.LoadFromResourceName(name);
      return;
    }
  }
  glyph_.SetSize(kImageSize, kImageSize);
  TCanvas* c = glyph_.Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(TRect(0, 0, kImageSize, kImageSize));
  if (!componentClass_) {
    // The pointer: an arrow leaning left, as the selection cursor looks.
    const std::array<TPoint, 7> arrow{{{8, 3}, {8, 19}, {12, 15}, {15, 21}, {17, 20}, {14, 14}, {19, 14}}};
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    c->Polygon(arrow);
    return;
  }
  // A class without an image of its own: a white tile with the first
  // letters of its name after the "T".
  c->Pen()->SetColor(clGray);
  c->Brush()->SetColor(clWhite);
  c->Rectangle(1, 1, kImageSize - 1, kImageSize - 1);
  std::string name = componentClass_->Name();
  if (name.size() > 1 && (name[0] == 'T' || name[0] == 't')) name.erase(0, 1);
  name = name.substr(0, 3);
  c->Font()->SetHeight(-9);
  c->Font()->SetColor(clNavy);
  TRect r(1, 1, kImageSize - 1, kImageSize - 1);
  DrawText(c, name, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// --- Paint ---

void TPaletteButton::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  if (down_) {
    DrawSunkenEdge(c, r);
    c->Brush()->SetColor(clBtnHighlight);
  } else {
    DrawRaisedEdge(c, r);
    c->Brush()->SetColor(clBtnFace);
  }
  c->FillRect(r);
  const TRect g = GlyphRect();
  c->Draw(g.Left, g.Top, &glyph_);
}

}  // namespace zuvovez
