/*
 * Paints edges, tabs, focus rectangles and captions directly on the caller's canvas, and matches
 * keys to caption accelerators. The helpers keep no state of their own, but they change the
 * canvas's pen, brush or font and restore little of it. The edge functions also shrink the
 * caller's rectangle, so successive calls nest inwards.
 */
#include "zuvovez/host/stdctrls/StdDraw.h"

namespace zuvovez {

void Frame3D(TCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  pen->SetStyle(psSolid);
  pen->SetMode(pmCopy);
  for (int i = 0; i < width && rect.Width() > 0 && rect.Height() > 0; ++i) {
    // LineTo leaves out its end point. In a 10 x 10 rectangle at 0, the first colour stops at x =
    // 8 on top and the second takes both right corners; ending at Left - 1 lets it cover the
    // bottom left pixel too.
    const int r = rect.Right - 1;
    const int b = rect.Bottom - 1;
    pen->SetColor(topLeft);
    canvas->MoveTo(rect.Left, b);
    canvas->LineTo(rect.Left, rect.Top);
    canvas->LineTo(r, rect.Top);
    pen->SetColor(bottomRight);
    canvas->MoveTo(r, rect.Top);
    canvas->LineTo(r, b);
    canvas->LineTo(rect.Left - 1, b);
    rect = TRect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
  }
}

void DrawRaisedEdge(TCanvas* canvas, TRect& rect) {
  Frame3D(canvas, rect, clBtnHighlight, cl3DDkShadow, 1);
  Frame3D(canvas, rect, cl3DLight, clBtnShadow, 1);
}

void DrawSunkenEdge(TCanvas* canvas, TRect& rect) {
  Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
  Frame3D(canvas, rect, cl3DDkShadow, cl3DLight, 1);
}

void DrawTab(TCanvas* canvas, const TRect& r, TColor face) {
  canvas->Brush()->SetColor(face);
  canvas->FillRect(r);
  // Width, style and mode are taken as the canvas has them. For 0, 0, 50, 20 the highlight runs up
  // x = 0, cuts the corner to (2, 0) and ends at x = 47; the dark shadow begins at (48, 1).
  TPen* pen = canvas->Pen();
  pen->SetColor(clBtnHighlight);
  canvas->MoveTo(r.Left, r.Bottom - 1);
  canvas->LineTo(r.Left, r.Top + 2);
  canvas->LineTo(r.Left + 2, r.Top);
  canvas->LineTo(r.Right - 2, r.Top);
  pen->SetColor(cl3DDkShadow);
  canvas->MoveTo(r.Right - 2, r.Top + 1);
  canvas->LineTo(r.Right - 1, r.Top + 2);
  canvas->LineTo(r.Right - 1, r.Bottom);
  pen->SetColor(clBtnShadow);
  canvas->MoveTo(r.Right - 2, r.Top + 2);
  canvas->LineTo(r.Right - 2, r.Bottom);
}

void DrawFocusRect(TCanvas* canvas, const TRect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  TPen* pen = canvas->Pen();
  pen->SetWidth(1);
  pen->SetStyle(psDot);
  pen->SetMode(pmNot);
  // The gaps between the dots keep what is beneath.
  const TBrushStyle brushStyle = canvas->Brush()->Style();
  canvas->Brush()->SetStyle(bsClear);
  const int r = rect.Right - 1;
  const int b = rect.Bottom - 1;
  // One closed path draws each corner once in a rectangle larger than a pixel each way; inverting
  // a corner twice would undo it.
  canvas->MoveTo(rect.Left, rect.Top);
  canvas->LineTo(r, rect.Top);
  canvas->LineTo(r, b);
  canvas->LineTo(rect.Left, b);
  canvas->LineTo(rect.Left, rect.Top);
  pen->SetStyle(psSolid);
  pen->SetMode(pmCopy);
  canvas->Brush()->SetStyle(brushStyle);
}

void DrawCaption(TCanvas* canvas, const std::string& caption, TRect rect, unsigned flags, bool enabled,
                 TColor textColor) {
  // A clear brush keeps the text background transparent, so the second embossed pass does not wipe
  // out the first.
  canvas->Brush()->SetStyle(bsClear);
  if (enabled) {
    canvas->Font()->SetColor(textColor);
    DrawText(canvas, caption, rect, flags);
  } else {
    TRect shifted(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1);
    canvas->Font()->SetColor(clBtnHighlight);
    DrawText(canvas, caption, shifted, flags);
    canvas->Font()->SetColor(clBtnShadow);
    DrawText(canvas, caption, rect, flags);
  }
  canvas->Brush()->SetStyle(bsSolid);
}

TRect CaptionExtent(TCanvas* canvas, const std::string& caption, unsigned flags) {
  TRect r(0, 0, 0, 0);
  // DT_CALCRECT measures without drawing. A space stands in for an empty caption, so the height is
  // still that of a line.
  DrawText(canvas, caption.empty() ? std::string(" ") : caption, r, flags | DT_CALCRECT);
  return r;
}

bool IsAccel(TKey key, const std::string& caption) {
  // The first single '&' decides, match or not. In "A&&B&c" the pair is skipped and 'c' is
  // compared as 'C'. A trailing '&' marks nothing.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char c = caption[i + 1];
    if (c == '&') {
      ++i;
      continue;
    }
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return static_cast<TKey>(static_cast<unsigned char>(upper)) == key;
  }
  return false;
}

}  // namespace zuvovez
