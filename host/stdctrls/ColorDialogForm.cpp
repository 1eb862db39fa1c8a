/*
 * Builds the colour dialog's window and keeps one chosen colour, choice_, in step with two swatch
 * grids, a preview and seven edit fields. A grid pick, a valid field text and SetChoice all end in
 * Choose, which stores the colour, derives hue, saturation and value unless they were the source,
 * and refreshes the marks, the preview and the fields. ShowField writes its texts under updating_,
 * which makes FieldChanged ignore them, so a refresh is not taken for typing. Choose needs the
 * controls to exist, so the constructor calls it last.
 */
#include "zuvovez/host/stdctrls/ColorDialogForm.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/ColorDialogGrid.h"
#include "zuvovez/host/stdctrls/Edit.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/Shape.h"

namespace zuvovez {

namespace {

constexpr int kCustomCount = 16;

// The rows of the table below are indexed by TField, both in the constructor and in FieldChanged,
// so their order must stay that of the enum.
struct TFieldInfo {
  const char* Name;     // the edit's component name
  const char* Caption;  // its label
  int Max;              // the largest value (the smallest is 0)
  int Left, Top, LabelLeft;
};
// Hue, saturation and value in the first column, red, green and blue in
// the second, the hexadecimal field below.
constexpr TFieldInfo kFields[] = {
    {"Hue", "&Hue:", 359, 272, 92, 232},       {"Sat", "&Sat:", 100, 272, 120, 232},
    {"Val", "&Val:", 100, 272, 148, 232},      {"Red", "&Red:", 255, 384, 92, 336},
    {"Green", "&Green:", 255, 384, 120, 336},  {"Blue", "Bl&ue:", 255, 384, 148, 336},
    {"Hex", "He&x:", 0xFFFFFF, 272, 176, 232},
};

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// A whole number of at most max written in decimal digits only (leading
// zeros allowed, no sign), else nothing.
std::optional<int> ParseDecimal(const std::string& text, int max) {
  const std::string s = Trim(text);
  // Nine digits stay below 1,000,000,000, so the sum below cannot overflow an int, whatever text
  // was pasted or set.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > max) return std::nullopt;
  return v;
}

// "#RRGGBB" or "RRGGBB", either case, as a TColor.
std::optional<TColor> ParseHex(const std::string& text) {
  std::string s = Trim(text);
  // One leading # is dropped; a second one is left in and fails the digit test below.
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  if (s.size() != 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                              : -1;
    if (d < 0) return std::nullopt;
    v = v * 16 + d;
  }
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

std::string HexText(TColor rgb) {
  // Room for #, six digits and the terminating zero.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  return buf;
}

// Hue in whole degrees (0 for greys), saturation and value in percent.
void RgbToHsv(TColor rgb, int& h, int& s, int& v) {
  const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
  const int max = std::max({r, g, b});
  const int min = std::min({r, g, b});
  const int d = max - min;
  v = static_cast<int>(std::lround(max * 100.0 / 255.0));
  // Black has no largest channel to divide by, so its saturation is set to 0.
  s = max == 0 ? 0 : static_cast<int>(std::lround(d * 100.0 / max));
  // A grey has d == 0, which the hue formulas divide by.
  if (d == 0) {
    h = 0;
    return;
  }
  double hue = 0;
  // The largest channel picks the base angle (red 0, green 120, blue 240), and the difference of
  // the other two shifts it by up to 60 degrees either way.
  if (max == r) {
    hue = 60.0 * (g - b) / d;
  } else if (max == g) {
    hue = 60.0 * (b - r) / d + 120.0;
  } else {
    hue = 60.0 * (r - g) / d + 240.0;
  }
  h = static_cast<int>(std::lround(hue));
  // Reds leaning to blue come out negative: RGB(255, 0, 128) gives -30, which becomes 330. A hue
  // rounded up to 360 becomes 0.
  h = ((h % 360) + 360) % 360;
}

// Takes h from 0 up and s and v from 0 to 100, as FieldChanged and RgbToHsv supply them. c is the
// spread between the largest and smallest channel, x the middle channel's share and m the amount
// added to all three. For 210, 50, 80: c = 0.4, sector = 3.5, x = 0.2 and m = 0.4, so the result
// is RGB(102, 153, 204).
TColor HsvToRgb(int h, int s, int v) {
  const double value = v / 100.0;
  const double c = value * (s / 100.0);
  const double sector = (h % 360) / 60.0;
  const double x = c * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(sector)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    // sector stays below 6, so this is sector 5, from magenta back to red.
    default:
      r = c, b = x;
      break;
  }
  const double m = value - c;
  const auto byte = [m](double f) { return static_cast<int>(std::lround((f + m) * 255.0)); };
  return RGB(byte(r), byte(g), byte(b));
}

}  // namespace

// --- Construction ------------------------------------------------------------------------

const std::array<TColor, 48>& TColorDialogForm::BasicPalette() {
  // The classic basic colours: light tints, full colours, browns and
  // deep tones, dark tones, then black, greys and white.
  static const std::array<TColor, 48> palette = [] {
    // Written as 0xRRGGBB and repacked through RGB below, so the table does not depend on TColor's
    // byte order. One colour occurs twice, so a colour alone does not identify a cell.
    const int hex[48] = {
        0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,  //
        0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,  //
        0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,  //
        0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,  //
        0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,  //
        0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
    };
    std::array<TColor, 48> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = RGB(hex[i] >> 16, (hex[i] >> 8) & 0xFF, hex[i] & 0xFF);
    return a;
  }();
  return palette;
}

TColorDialogForm::TColorDialogForm(TComponent* owner) : TForm(owner) {
  SetCaption("Color");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poScreenCenter);
  SetClientWidth(440);
  SetClientHeight(266);

  // Makes a caption whose access key moves the focus to the given control, which therefore has to
  // be created before its label.
  auto label = [this](const char* caption, int left, int top, TWinControl* focus) {
    auto* l = new TLabel(this);
    l->SetParent(this);
    l->SetLeft(left);
    l->SetTop(top);
    l->SetCaption(caption);
    l->SetFocusControl(focus);
    return l;
  };
  // Shared by both grids; the sender tells which one was clicked. That grid has already moved its
  // own mark, and Choose then updates the other grid's.
  const auto pick = [this](TObject* sender, int index) {
    auto* grid = static_cast<TColorDialogGrid*>(sender);
    Choose(grid->Cell(index), TSource::Other, nullptr);
  };

  // Controls are made in tab order.
  basic_ = new TColorDialogGrid(this);
  basic_->SetName("BasicColors");
  basic_->SetParent(this);
  // 8 columns and 6 rows make cells of 26 x 22 pixels; the custom grid's 208 x 44 with 2 rows
  // gives the same size.
  basic_->SetBounds(8, 24, 208, 132);
  basic_->SetColors(std::vector<TColor>(BasicPalette().begin(), BasicPalette().end()), 8);
  basic_->OnPick = pick;
  label("&Basic colors:", 8, 8, basic_);

  custom_ = new TColorDialogGrid(this);
  custom_->SetName("CustomColors");
  custom_->SetParent(this);
  custom_->SetBounds(8, 180, 208, 44);
  custom_->SetColors(std::vector<TColor>(kCustomCount, clWhite), 8);
  custom_->OnPick = pick;
  label("&Custom colors:", 8, 164, custom_);

  add_ = new TButton(this);
  add_->SetName("AddCustom");
  add_->SetParent(this);
  add_->SetBounds(8, 232, 208, 25);
  add_->SetCaption("&Add to Custom Colors");
  add_->OnClick = [this](TObject*) { AddToCustomColors(); };

  label("Color", 232, 8, nullptr);
  preview_ = new TShape(this);
  preview_->SetName("Preview");
  preview_->SetParent(this);
  preview_->SetBounds(232, 24, 200, 56);

  for (int i = 0; i <= fdHex; ++i) {
    const TFieldInfo& info = kFields[i];
    auto* edit = new TEdit(this);
    edit->SetName(info.Name);
    edit->SetParent(this);
    edit->SetBounds(info.Left, info.Top, i == fdHex ? 80 : 48, 21);
    // Seven characters hold #RRGGBB, three the largest decimal value, 359.
    edit->SetMaxLength(i == fdHex ? 7 : 3);
    // A copy for the handlers to capture, as they run long after the loop variable is gone.
    const TField field = static_cast<TField>(i);
    edit->OnChange = [this, field](TObject*) { FieldChanged(field); };
    // Leaving a field replaces unfinished, invalid or oddly written text, such as 007, with the
    // value in force.
    edit->OnExit = [this, field](TObject*) { ShowField(field); };
    fields_[static_cast<std::size_t>(i)] = edit;
    label(info.Caption, info.LabelLeft, info.Top + 3, edit);
  }

  message_ = new TLabel(this);
  message_->SetName("Message");
  message_->SetParent(this);
  message_->SetLeft(232);
  message_->SetTop(206);
  message_->SetCaption("");

  ok_ = new TButton(this);
  ok_->SetName("OK");
  ok_->SetParent(this);
  ok_->SetBounds(276, 232, 75, 25);
  ok_->SetCaption("OK");
  ok_->SetDefault(true);
  ok_->SetModalResult(mrOk);

  cancel_ = new TButton(this);
  cancel_->SetName("Cancel");
  cancel_->SetParent(this);
  cancel_->SetBounds(357, 232, 75, 25);
  cancel_->SetCaption("Cancel");
  cancel_->SetCancel(true);
  cancel_->SetModalResult(mrCancel);

  SetActiveControl(basic_);
  // choice_ is black already, but the fields are still empty and the black cell unmarked. This
  // must follow the creation of the grids, the preview, the fields and the message label, as
  // Choose uses them.
  Choose(clBlack, TSource::Other, nullptr);
}

TColorDialogForm::~TColorDialogForm() = default;

// --- Setters -----------------------------------------------------------------------------

void TColorDialogForm::SetChoice(TColor value) {
  // The grids compare colours for exact equality, so a system colour has to become its RGB value
  // before it can match a cell.
  value = ColorToRGB(value);
  Choose(value, TSource::Other, nullptr);
  // The keyboard starts on the basic colour shown, if it is one.
  if (basic_->Picked() >= 0) basic_->SetCurrent(basic_->Picked());
}

TColor TColorDialogForm::CustomColor(int index) const {
  return custom_->Cell(index);
}

void TColorDialogForm::SetCustomColor(int index, TColor value) {
  custom_->SetCell(index, ColorToRGB(value));
  // The changed cell may have just gained or lost the chosen colour, so the mark is worked out
  // again.
  custom_->MarkColor(choice_);
}

void TColorDialogForm::AddToCustomColors() {
  // The cell is remembered before the keyboard moves on, so the mark stays on the cell just
  // filled. After cell 15 the next one is 0. None of these setters fires OnPick, so the choice
  // itself does not change.
  const int at = custom_->Current();
  custom_->SetCell(at, choice_);
  custom_->SetPicked(at);
  custom_->SetCurrent((at + 1) % kCustomCount);
}

// --- Choosing ----------------------------------------------------------------------------

void TColorDialogForm::Choose(TColor rgb, TSource source, TEdit* keep) {
  choice_ = rgb;
  // When hue, saturation or value was typed, the entered numbers stay. Recomputing them would
  // reset a grey's hue to 0 and could shift the others by rounding.
  if (source != TSource::Hsv) {
    hsvBase_ = rgb;
    RgbToHsv(rgb, hue_, sat_, val_);
  }
  preview_->Brush()->SetColor(rgb);
  basic_->MarkColor(rgb);
  custom_->MarkColor(rgb);
  // The field being typed in is left out, or typing 05 would turn into 5 under the user's hands.
  for (int i = 0; i <= fdHex; ++i)
    if (fields_[static_cast<std::size_t>(i)] != keep) ShowField(static_cast<TField>(i));
  ShowMessage("");
}

void TColorDialogForm::ShowField(TField field) {
  std::string text;
  switch (field) {
    case fdHue:
      text = std::to_string(hue_);
      break;
    case fdSat:
      text = std::to_string(sat_);
      break;
    case fdVal:
      text = std::to_string(val_);
      break;
    case fdRed:
      text = std::to_string(GetRValue(choice_));
      break;
    case fdGreen:
      text = std::to_string(GetGValue(choice_));
      break;
    case fdBlue:
      text = std::to_string(GetBValue(choice_));
      break;
    case fdHex:
      text = HexText(choice_);
      break;
  }
  TEdit* edit = Field(field);
  if (edit->Text() == text) return;
  // The previous state is put back rather than false, so a nested call would not end an outer
  // one's protection.
  const bool was = updating_;
  updating_ = true;
  edit->SetText(text);
  updating_ = was;
}

void TColorDialogForm::FieldChanged(TField field) {
  // The text comes from ShowField, not the user. Treating it as input would choose a colour again
  // from rounded numbers.
  if (updating_) return;
  TEdit* edit = Field(field);
  const TFieldInfo& info = kFields[field];
  if (field == fdHex) {
    // While a value is only partly typed, such as #12, the choice stays and the message shows; the
    // sixth digit applies it.
    if (const auto c = ParseHex(edit->Text())) {
      Choose(*c, TSource::Other, edit);
    } else {
      ShowMessage("Hex must be #RRGGBB.");
    }
    return;
  }
  const auto v = ParseDecimal(edit->Text(), info.Max);
  if (!v) {
    ShowMessage(std::string(info.Name) + " must be 0 to " + std::to_string(info.Max) + ".");
    return;
  }
  // The channels not being typed come from the current choice.
  const int r = GetRValue(choice_), g = GetGValue(choice_), b = GetBValue(choice_);
  switch (field) {
    case fdHue:
    case fdSat:
    case fdVal: {
      (field == fdHue ? hue_ : field == fdSat ? sat_ : val_) = *v;
      // The numbers typed are compared with the base colour's own after both are converted to RGB;
      // when they agree, the base itself is chosen. RGB(100, 150, 201) reads as 210, 50, 79, which
      // converts to RGB(101, 151, 201). Typing saturation 5 and then 50 therefore returns to 100,
      // 150, 201 and not to the rounded neighbour.
      int h = 0, s = 0, base = 0;
      RgbToHsv(hsvBase_, h, s, base);
      const TColor rgb = HsvToRgb(hue_, sat_, val_);
      Choose(rgb == HsvToRgb(h, s, base) ? hsvBase_ : rgb, TSource::Hsv, edit);
      break;
    }
    case fdRed:
      Choose(RGB(*v, g, b), TSource::Other, edit);
      break;
    case fdGreen:
      Choose(RGB(r, *v, b), TSource::Other, edit);
      break;
    default:
      Choose(RGB(r, g, *v), TSource::Other, edit);
      break;
  }
}

void TColorDialogForm::ShowMessage(const std::string& text) {
  message_->SetCaption(text);
}

}  // namespace zuvovez
