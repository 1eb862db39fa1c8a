#include "zuvovez/leds/ZyMatrix.h"

#include <algorithm>
#include <limits>

#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/foundation/ZySetter.h"
#include "zuvovez/host/controls/ControlProperties.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/graphics/Resources.h"

namespace zuvovez {

const TEnumInfo& ZyMatrixTextStyleInfo() {
  static const TEnumInfo info("TZyMatrixTextStyle", {"tsUpperCase", "tsLowerCase", "tsAsIs", "tsProperCase"});
  return info;
}

namespace {

const bool kRegistered = [] {
  using T = TZyMatrix;
  Publish<T>("TZyMatrix", "TZyGraphicImageControl")
      .Int("Leds", &T::Leds, &T::SetLeds, 15)
      .Range(std::numeric_limits<int>::min(), TZyMatrix::kMaxLeds)
      .Int("Spacing", &T::Spacing, &T::SetSpacing, 2)
      .Range(-13, std::numeric_limits<int>::max())
      .String("Text", &T::Text, &T::SetText)
      .Enum("Alignment", &T::Alignment, &T::SetAlignment, taLeftJustify, AlignmentInfo())
      .Object("Palette", &T::Palette, &T::SetPalette)
      .Enum("TextStyle", &T::TextStyle, &T::SetTextStyle, tsUpperCase, ZyMatrixTextStyleInfo())
      .Bool("AutoSize", &T::AutoSize, &T::SetAutoSize, false)
      .Bool("AutoScroll", &T::AutoScroll, &T::SetAutoScroll, false)
      .Int("TimeInterval", &T::TimeInterval, &T::SetTimeInterval, 500)
      .Republish({"Align",
                  "Anchors",
                  "Constraints",
                  {"Color", clBlack},
                  "DragCursor",
                  "DragKind",
                  "DragMode",
                  "Hint",
                  {"ParentColor", false},
                  "ParentShowHint",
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

// The font as the built-in image "MATRIXFONT" draws it: 16 characters a
// row, each 5 x 7 on a pitch of 6 x 8, a lit dot any colour but black.
// Decoded once into the row bytes the display draws from.
using TFont = std::array<std::array<std::uint8_t, 7>, 128>;

TFont DecodeFont() {
  TFont font{};
  const TResourceImage* image = FindResource("MATRIXFONT");
  if (!image) return font;
  for (int code = 0; code < 128; ++code) {
    const int left = (code % 16) * 6, top = (code / 16) * 8;
    for (int row = 0; row < 7; ++row) {
      std::uint8_t bits = 0;
      for (int col = 0; col < 5; ++col) {
        const int x = left + col, y = top + row;
        if (x < image->Width && y < image->Height &&
            image->Pixels[static_cast<std::size_t>(y) * image->Width + x] != clBlack)
          bits |= static_cast<std::uint8_t>(0x10 >> col);
      }
      font[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)] = bits;
    }
  }
  return font;
}

const TFont& Font() {
  static const TFont font = DecodeFont();
  return font;
}

constexpr char kCheckerboard = 127;

// The base letter of each Latin letter with a diacritic (accent, cedilla,
// ring, stroke, hook ...) in U+00C0 .. U+024F and U+1E00 .. U+1EFF, taken
// from the Unicode names "LATIN CAPITAL/SMALL LETTER x WITH ..."; '.' where
// the code point is no such letter.
constexpr char32_t kLatinFirst = 0x00C0;
constexpr std::string_view kLatin =
    "AAAAAA.CEEEEIIII.NOOOOO.OUUUUY.."  // U+00C0
    "aaaaaa.ceeeeiiii.nooooo.ouuuuy.y"  // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHhHhIiIiIiIiI...JjKk.LlLlLlL"  // U+0120
    "lLlNnNnNn...OoOoOo..RrRrRrSsSsSs"  // U+0140
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz."  // U+0160
    "bBBb...Cc.DDd....FfG...IKkl..NnO"  // U+0180
    "Oo..Pp.....tTtTUu.VYyZz........."  // U+01A0
    ".............AaIiOoUuUuUuUuUu.Aa"  // U+01C0
    "Aa..GgGgKkOoOo..j...Gg..NnAa..Oo"  // U+01E0
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh"  // U+0200
    "Nd..ZzAaEeOoOoOoOoYylnt...ACcLTs"  // U+0220
    "z..B..EeJj.qRrYy";                 // U+0240
constexpr char32_t kLatinAdditionalFirst = 0x1E00;
constexpr std::string_view kLatinAdditional =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"   // U+1E00
    "GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"   // U+1E20
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"   // U+1E40
    "SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"   // U+1E60
    "WwWwWwWwWwXxXxYyZzZzZzhtwya....."   // U+1E80
    "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"   // U+1EA0
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"   // U+1EC0
    "OoOoUuUuUuUuUuUuUuYyYyYyYy....Yy";  // U+1EE0

// The base letter of code point cp, or 0 when it has none.
char BaseLetter(char32_t cp) {
  char c = '.';
  if (cp >= kLatinFirst && cp - kLatinFirst < kLatin.size())
    c = kLatin[cp - kLatinFirst];
  else if (cp >= kLatinAdditionalFirst && cp - kLatinAdditionalFirst < kLatinAdditional.size())
    c = kLatinAdditional[cp - kLatinAdditionalFirst];
  return c == '.' ? 0 : c;
}

// Decodes one multi-byte UTF-8 sequence at text[i]: the number of bytes it
// takes, or 0 when the lead byte does not start a valid sequence (stray
// continuation bytes, truncated or overlong forms, surrogates, values beyond
// U+10FFFF).
int DecodeSequence(std::string_view text, std::size_t i, char32_t& cp) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + static_cast<std::size_t>(length) > text.size()) return 0;
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  return length;
}

char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The largest q with q * d <= n, for d > 0.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

}  // namespace

std::array<std::uint8_t, 7> ZyMatrixFontRows(int code) {
  if (code < 0 || code > 127) return {};
  return Font()[static_cast<std::size_t>(code)];
}

std::string ZyMatrixCells(std::string_view text, TZyMatrixTextStyle style) {
  std::string cells;
  cells.reserve(text.size());
  bool firstFromAscii = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    char c;
    if (lead < 0x80) {
      c = static_cast<char>(lead);
      ++i;
      if (cells.empty()) firstFromAscii = true;
    } else {
      char32_t cp = 0;
      const int length = DecodeSequence(text, i, cp);
      // An invalid byte is one cell of its own; the bytes after it are
      // looked at afresh.
      i += length > 0 ? static_cast<std::size_t>(length) : 1;
      const char base = length > 0 ? BaseLetter(cp) : 0;
      c = base ? base : kCheckerboard;
    }
    switch (style) {
      case tsUpperCase:
        c = ToUpper(c);
        break;
      case tsLowerCase:
      case tsProperCase:
        c = ToLower(c);
        break;
      case tsAsIs:
        break;
    }
    cells.push_back(c);
  }
  // Proper case raises the first character only, and only a plain a to z:
  // a first letter with a diacritic stays small, as its base letter.
  if (style == tsProperCase && firstFromAscii) cells[0] = ToUpper(cells[0]);
  return cells;
}

// --- Construction ------------------------------------------------------------------------

TZyMatrix::TZyMatrix(TComponent* owner) : TZyGraphicImageControl(owner) {
  TControlStyle style = ControlStyle();
  style.Include(csOpaque);
  SetControlStyle(style);
  SetWidth(245);
  SetHeight(30);
  SetParentColor(false);
  SetColor(clBlack);
  palette_ = ZyMakePart<TZyPalette>([this](TObject* sender) { PaletteModified(sender); });
  cell_ = std::make_unique<TBitmap>();
  LoadBitmaps();
  timer_ = new TTimer(this);
  timer_->SetEnabled(false);
  timer_->SetInterval(500);
  timer_->OnTimer = [this](TObject* sender) { TimerEvent(sender); };
}

TZyMatrix::~TZyMatrix() = default;

// --- Setters -----------------------------------------------------------------------------

void TZyMatrix::SetLeds(int value) {
  if (value > kMaxLeds || !ZyStore(leds_, value)) return;
  SetOutString(text_);
  Repaint();
}

void TZyMatrix::SetSpacing(int value) {
  if (value < 1 - kCellWidth) return;
  ZySetProperty(*this, spacing_, value);
}

void TZyMatrix::SetText(const std::string& value) {
  if (!ZyStore(text_, value)) return;
  restart_ = true;
  SetOutString(text_);
  Repaint();
}

void TZyMatrix::SetAlignment(TAlignment value) {
  if (value < taLeftJustify || value > taCenter) return;
  ZySetProperty(*this, alignment_, value);
}

void TZyMatrix::SetPalette(const TZyPalette* value) {
  palette_->Assign(value);
}

void TZyMatrix::SetTextStyle(TZyMatrixTextStyle value) {
  if (value < tsUpperCase || value > tsProperCase || !ZyStore(textStyle_, value)) return;
  SetOutString(text_);
  Repaint();
}

void TZyMatrix::SetAutoSize(bool value) {
  if (value == AutoSize()) return;
  TZyGraphicImageControl::SetAutoSize(value);
  Repaint();
}

void TZyMatrix::SetAutoScroll(bool value) {
  if (!ZyStore(autoScroll_, value)) return;
  SetOutString(text_);
  // A stored form gives Alignment before AutoScroll; the stored alignment
  // is the one to keep.
  if (autoScroll_ && !IsLoading()) SetAlignment(taLeftJustify);
  Repaint();
  if (IsDesigning()) return;
  restart_ = true;
  timer_->SetEnabled(autoScroll_);
}

int TZyMatrix::TimeInterval() const {
  return timer_->Interval();
}

void TZyMatrix::SetTimeInterval(int value) {
  timer_->SetInterval(value);
}

void TZyMatrix::SetOutString(const std::string& text) {
  display_ = ZyMatrixCells(text, textStyle_);
  if (!autoScroll_)
    display_.resize(std::min<std::size_t>(display_.size(), static_cast<std::size_t>(std::max(leds_, 0))));
}

void TZyMatrix::LoadBitmaps() {
  cell_->LoadFromResourceName("MATRIXLED");
  cell_->SetTransparent(true);
  cell_->SetTransparentColor(clBlack);
  PaletteToBMP(cell_.get(), clGray, clSilver, palette_.get());
}

void TZyMatrix::PaletteModified(TObject*) {
  LoadBitmaps();
  Repaint();
}

void TZyMatrix::TimerEvent(TObject*) {
  if (restart_ || scroll_.empty()) {
    SetOutString(text_);
    scroll_ = std::string(static_cast<std::size_t>(std::max(leds_, 0)), ' ') + display_;
    restart_ = false;
  } else {
    scroll_.erase(0, 1);
  }
  display_ = scroll_;
  Repaint();
}

// --- Geometry ----------------------------------------------------------------------------

TZyMatrix::TRow TZyMatrix::RowGeometry() const {
  const std::int64_t n = leds_;
  const std::int64_t width = kCellWidth * n + (n - 1) * spacing_;
  return {width, (std::int64_t{Width()} - width) / 2, (Height() - kCellHeight) / 2};
}

void TZyMatrix::ChangeSize(int width, int height) {
  // A stored form sets AutoSize before Align; the paint at the end of
  // loading fits the control once Align is known.
  if (IsLoading()) return;
  if (Align() != alNone || (width == Width() && height == Height())) return;
  SetWidth(width);
  SetHeight(height);
}

// --- Paint -------------------------------------------------------------------------------

void TZyMatrix::DrawLed(int x, int y, char code) {
  TCanvas* canvas = BitmapCanvas();
  canvas->Draw(x, y, cell_.get());
  // A restarted scroll shows unlit cells until its next step. The designer
  // never steps, so it shows the text standing.
  if (autoScroll_ && restart_ && !IsDesigning()) return;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(palette_->High());
  const std::array<std::uint8_t, 7> rows = ZyMatrixFontRows(static_cast<unsigned char>(code));
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 5; ++j)
      if (rows[static_cast<std::size_t>(i)] & (1 << j))
        canvas->FillRect(Bounds(x + 12 - 3 * j, y + 3 * i, 2, 2));
}

void TZyMatrix::Paint() {
  ClearBitmapCanvas();
  const TRow row = RowGeometry();
  if (AutoSize() && row.Width <= kMaxAutoWidth)
    ChangeSize(static_cast<int>(std::max<std::int64_t>(row.Width, 0)), kCellHeight);
  const std::int64_t n = leds_;
  const std::int64_t length = static_cast<std::int64_t>(display_.size());
  std::int64_t lead = 0;
  if (alignment_ == taRightJustify)
    lead = n - length;
  else if (alignment_ == taCenter)
    lead = (n - length) / 2;
  // Only the cells that reach into the control are drawn; the others would
  // be clipped away, and a long row must not cost more than its pixels.
  const std::int64_t pitch = std::int64_t{kCellWidth} + spacing_;
  const bool rowVisible = row.Top < Height() && row.Top + kCellHeight > 0;
  if (n > 0 && rowVisible) {
    const std::int64_t first = std::max<std::int64_t>(0, FloorDiv(-row.Left - kCellWidth, pitch) + 1);
    const std::int64_t last =
        std::min<std::int64_t>(n - 1, FloorDiv(std::int64_t{Width()} - 1 - row.Left, pitch));
    // A cell p shows the display string's character p - lead; when the
    // string is longer than the row (a scroll buffer) it starts at cell 0.
    const std::int64_t start = std::max<std::int64_t>(lead, 0);
    for (std::int64_t p = first; p <= last; ++p) {
      const std::int64_t k = p - start;
      const char code = k >= 0 && k < length ? display_[static_cast<std::size_t>(k)] : ' ';
      DrawLed(static_cast<int>(row.Left + p * pitch), row.Top, code);
    }
  }
  TZyGraphicImageControl::Paint();
}

}  // namespace zuvovez
