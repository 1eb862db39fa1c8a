// DrawText: formatted text in a rectangle, with the classic flags.
#include <algorithm>
#include <vector>

#include "zuvovez/host/graphics/Canvas.h"
#include "zuvovez/host/text/FontEngine.h"
#include "zuvovez/host/text/TextRenderer.h"
#include "zuvovez/host/text/Utf8.h"

namespace zuvovez {

namespace {

struct Char {
  char32_t Cp;
  bool Accel;  // marked by a preceding '&': drawn underlined
};

struct Line {
  std::size_t Begin, End;  // chars of the line, [Begin, End)
  long long Width;
};

class Layout {
 public:
  Layout(TFontFace& face, unsigned flags) : face_(face), flags_(flags) {
    tabWidth_ = std::max(1, 8 * face.Metrics().AveCharWidth);
  }

  // Advance of chars[i] when it starts at x (tabs depend on the position).
  long long Advance(const std::vector<Char>& chars, std::size_t i, long long x) {
    const char32_t cp = chars[i].Cp;
    if (cp == U'\t') {
      if (flags_ & DT_EXPANDTABS) return (x / tabWidth_ + 1) * tabWidth_ - x;
      return face_.Measure(U' ').Advance;
    }
    return face_.Measure(cp).Advance;
  }

  long long Measure(const std::vector<Char>& chars, std::size_t b, std::size_t e) {
    long long x = 0;
    for (std::size_t i = b; i < e; ++i) x += Advance(chars, i, x);
    return x;
  }

  // Breaks the hard line [b, e) into lines no wider than width where spaces
  // allow; a word wider than width keeps a line of its own.
  void Wrap(const std::vector<Char>& chars, std::size_t b, std::size_t e, long long width,
            std::vector<Line>& out) {
    std::size_t pos = b;
    while (true) {
      long long x = 0;
      std::size_t lastSpace = SIZE_MAX;
      std::size_t i = pos;
      std::size_t breakAt = SIZE_MAX;
      for (; i < e; ++i) {
        const bool space = chars[i].Cp == U' ';
        if (space) {
          if (x > width && i > pos) {
            breakAt = i;
            break;
          }
          lastSpace = i;
        }
        const long long w = Advance(chars, i, x);
        if (!space && x + w > width && lastSpace != SIZE_MAX) {
          breakAt = lastSpace;
          break;
        }
        x += w;
      }
      if (breakAt == SIZE_MAX) {
        out.push_back({pos, e, Measure(chars, pos, e)});
        return;
      }
      // The line ends before the spaces at the break; the next starts after them.
      std::size_t end = breakAt;
      while (end > pos && chars[end - 1].Cp == U' ') --end;
      out.push_back({pos, end, Measure(chars, pos, end)});
      pos = breakAt;
      while (pos < e && chars[pos].Cp == U' ') ++pos;
      if (pos >= e) return;
    }
  }

 private:
  TFontFace& face_;
  unsigned flags_;
  long long tabWidth_;
};

}  // namespace

int DrawText(TCanvas* canvas, const std::string& text, TRect& rect, unsigned flags) {
  if (!canvas) return 0;
  std::shared_ptr<TFontFace> face = TFontEngine::Instance().Face(*canvas->Font());
  const int lineHeight = face->CellHeight();
  const bool singleLine = flags & DT_SINGLELINE;

  // Characters, with '&' prefixes resolved: "&x" underlines x, "&&" is a
  // literal '&', a '&' at the very end is dropped.
  const std::vector<char32_t> cps = DecodeUtf8(text);
  std::vector<Char> chars;
  chars.reserve(cps.size());
  for (std::size_t i = 0; i < cps.size(); ++i) {
    char32_t cp = cps[i];
    bool accel = false;
    if (cp == U'&' && !(flags & DT_NOPREFIX)) {
      if (++i >= cps.size()) break;
      cp = cps[i];
      accel = cp != U'&';
    }
    if (singleLine && (cp == U'\r' || cp == U'\n')) continue;  // no line breaks on a single line
    chars.push_back({cp, accel});
  }

  // Hard lines at CR LF, LF or CR; a break at the very end opens no new line.
  Layout layout(*face, flags);
  std::vector<Line> lines;
  const long long rectWidth = static_cast<long long>(rect.Right) - rect.Left;
  const bool wrap = (flags & DT_WORDBREAK) && !singleLine;
  if (!cps.empty()) {
    std::size_t b = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
      const bool atEnd = i == chars.size();
      if (!atEnd && chars[i].Cp != U'\r' && chars[i].Cp != U'\n') continue;
      if (!(atEnd && b == i && !lines.empty())) {
        if (wrap) {
          layout.Wrap(chars, b, i, rectWidth, lines);
        } else {
          lines.push_back({b, i, layout.Measure(chars, b, i)});
        }
      }
      if (atEnd) break;
      if (chars[i].Cp == U'\r' && i + 1 < chars.size() && chars[i + 1].Cp == U'\n') ++i;
      b = i + 1;
    }
    if (singleLine && lines.empty()) lines.push_back({0, 0, 0});
  } else if (singleLine) {
    lines.push_back({0, 0, 0});
  }

  const long long textHeight = static_cast<long long>(lines.size()) * lineHeight;
  long long maxWidth = 0;
  for (const Line& l : lines) maxWidth = std::max(maxWidth, l.Width);
  auto clampInt = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
  };

  if (flags & DT_CALCRECT) {
    rect.Right = clampInt(rect.Left + maxWidth);
    rect.Bottom = clampInt(rect.Top + textHeight);
    return clampInt(textHeight);
  }

  // Vertical placement; centring and bottom alignment apply to single lines
  // only.
  long long top = rect.Top;
  const long long rectHeight = static_cast<long long>(rect.Bottom) - rect.Top;
  if (singleLine && (flags & DT_VCENTER)) {
    top = rect.Top + (rectHeight - textHeight) / 2;
  } else if (singleLine && (flags & DT_BOTTOM)) {
    top = rect.Bottom - textHeight;
  }
  const int result = singleLine && (flags & (DT_VCENTER | DT_BOTTOM)) ? clampInt(top - rect.Top + textHeight)
                                                                      : clampInt(textHeight);

  TRect clip = CanvasDeviceClip(*canvas);
  const TPoint origin = canvas->Origin();
  if (!(flags & DT_NOCLIP)) {
    const TRect device(clampInt(static_cast<long long>(rect.Left) + origin.X),
                       clampInt(static_cast<long long>(rect.Top) + origin.Y),
                       clampInt(static_cast<long long>(rect.Right) + origin.X),
                       clampInt(static_cast<long long>(rect.Bottom) + origin.Y));
    IntersectRect(clip, clip, device);
  }
  if (IsRectEmpty(clip) || lines.empty()) return result;

  // Text is drawn transparently: DrawText never fills the background.
  TTextTarget target = MakeTextTarget(*canvas, clip, canvas->Font()->Color());
  const TFaceMetrics& m = face->Metrics();
  std::vector<char32_t> run;
  long long y = top + origin.Y;
  long long minX = INT64_MAX, maxX = INT64_MIN;
  for (const Line& line : lines) {
    long long x = rect.Left;
    if (flags & DT_CENTER) {
      x = rect.Left + (rectWidth - line.Width) / 2;
    } else if (flags & DT_RIGHT) {
      x = rect.Right - line.Width;
    }
    x += origin.X;
    const long long lineStart = x;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + line.Width);
    // Runs between tabs are drawn as they are; tabs only move the pen.
    for (std::size_t i = line.Begin; i < line.End; ++i) {
      const long long advance = layout.Advance(chars, i, x - lineStart);
      if (chars[i].Cp != U'\t') {
        run.assign(1, chars[i].Cp);
        DrawGlyphRun(target, *face, run.data(), 1, x, y);
        if (chars[i].Accel)
          FillDeviceRect(target, x, y + m.UnderlineTop, x + advance,
                         y + m.UnderlineTop + m.UnderlineThickness, target.Color);
      }
      x += advance;
    }
    DrawDecorations(target, *face, lineStart, y, line.Width);
    y += lineHeight;
  }
  if (canvas->OnDraw) {
    TRect touched = clip;
    if (flags & DT_NOCLIP) {
      // Glyphs may overhang their cells by bearings and slant.
      const TRect text(clampInt(minX - lineHeight), clampInt(top + origin.Y), clampInt(maxX + lineHeight),
                       clampInt(top + origin.Y + textHeight));
      IntersectRect(touched, clip, text);
    }
    if (!IsRectEmpty(touched)) canvas->OnDraw(touched);
  }
  return result;
}

}  // namespace zuvovez
