// TCanvas: the drawing surface of bitmaps and controls, with the pixel rules
// of the classic Windows graphics interface:
//  - FillRect covers Left <= x < Right, Top <= y < Bottom.
//  - Lines leave out their end point; a polyline draws every segment without
//    its end point.
//  - Rectangle, Ellipse, RoundRect and Polygon paint their interior with the
//    brush and their outline with the pen, right and bottom edges exclusive.
//  - Everything is clipped, once per call, to the canvas's clip rectangle; no
//    coordinates or sizes can make a call write outside the surface.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/core/Types.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/graphics/Font.h"
#include "zuvovez/host/graphics/Pen.h"
#include "zuvovez/host/graphics/Surface.h"

namespace zuvovez {

class TBitmap;

// Ternary raster operations for blits (the classic codes). The canvas's
// CopyMode is one of them; Draw and CopyRect honour it.
using TCopyMode = std::uint32_t;
constexpr TCopyMode SRCCOPY = 0x00CC0020;
constexpr TCopyMode SRCPAINT = 0x00EE0086;
constexpr TCopyMode SRCAND = 0x008800C6;
constexpr TCopyMode SRCINVERT = 0x00660046;
constexpr TCopyMode SRCERASE = 0x00440328;
constexpr TCopyMode NOTSRCCOPY = 0x00330008;
constexpr TCopyMode NOTSRCERASE = 0x001100A6;
constexpr TCopyMode MERGECOPY = 0x00C000CA;
constexpr TCopyMode MERGEPAINT = 0x00BB0226;
constexpr TCopyMode PATCOPY = 0x00F00021;
constexpr TCopyMode PATPAINT = 0x00FB0A09;
constexpr TCopyMode PATINVERT = 0x005A0049;
constexpr TCopyMode DSTINVERT = 0x00550009;
constexpr TCopyMode BLACKNESS = 0x00000042;
constexpr TCopyMode WHITENESS = 0x00FF0062;
constexpr TCopyMode cmSrcCopy = SRCCOPY, cmSrcPaint = SRCPAINT, cmSrcAnd = SRCAND, cmSrcInvert = SRCINVERT,
                    cmSrcErase = SRCERASE, cmNotSrcCopy = NOTSRCCOPY, cmNotSrcErase = NOTSRCERASE,
                    cmMergeCopy = MERGECOPY, cmMergePaint = MERGEPAINT, cmPatCopy = PATCOPY,
                    cmPatPaint = PATPAINT, cmPatInvert = PATINVERT, cmDstInvert = DSTINVERT,
                    cmBlackness = BLACKNESS, cmWhiteness = WHITENESS;

// DrawText flags.
constexpr unsigned DT_TOP = 0x0000, DT_LEFT = 0x0000, DT_CENTER = 0x0001, DT_RIGHT = 0x0002,
                   DT_VCENTER = 0x0004, DT_BOTTOM = 0x0008, DT_WORDBREAK = 0x0010, DT_SINGLELINE = 0x0020,
                   DT_EXPANDTABS = 0x0040, DT_NOCLIP = 0x0100, DT_CALCRECT = 0x0400, DT_NOPREFIX = 0x0800;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  // Drawing tools. The canvas owns them; assigning copies the values.
  TPen* Pen() const { return pen_.get(); }
  TBrush* Brush() const { return brush_.get(); }
  TFont* Font() const { return font_.get(); }
  void SetPen(const TPen* value);
  void SetBrush(const TBrush* value);
  void SetFont(const TFont* value);

  TCopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(TCopyMode value) { copyMode_ = value; }

  // Single pixels. A read outside the surface or clip returns -1 (an invalid
  // colour); a write there does nothing.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // Lines, with the pen (style, width, mode).
  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint p) { penPos_ = p; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(std::span<const TPoint> points);

  // Areas.
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void Polygon(std::span<const TPoint> points);  // alternate fill rule
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

  // Text, in the canvas's font. TextOut places the text cell's top-left at
  // (x, y), fills the cell with the brush when the brush is solid and moves
  // PenPos to the end of the text. Strings are UTF-8.
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  TPoint TextExtent(const std::string& text);  // X = width, Y = height

  // Images.
  void Draw(int x, int y, TBitmap* bitmap);  // transparent when the bitmap is
  void StretchDraw(const TRect& dest, TBitmap* bitmap);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& src);
  // Copies src of the bitmap to dest, replacing the pixels of colour
  // `color` with the brush (or leaving them unpainted when the brush is
  // clear).
  void BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor color);

  // The clip rectangle in canvas coordinates.
  TRect ClipRect() const;

  // --- Binding, for the framework's bitmaps and controls ---
  // The surface drawn on; origin is where canvas (0, 0) lies on the surface,
  // and clip the device rectangle drawing is limited to (intersected with
  // the surface bounds).
  void Bind(const TSurface& surface, TPoint origin, const TRect& deviceClip);
  void Bind(const TSurface& surface);  // origin (0, 0), clip = whole surface
  void Unbind();
  bool Bound() const { return surface_.Pixels != nullptr; }
  const TSurface& Surface() const { return surface_; }
  TPoint Origin() const { return origin_; }
  const TRect& DeviceClip() const { return clip_; }
  // Narrows the clip for the duration of a paint (device coordinates). The
  // new clip is intersected with the surface bounds only, so a wider clip
  // given later restores drawing outside the narrowed one.
  void SetDeviceClip(const TRect& deviceClip);
  // Moves canvas (0, 0) to origin on the surface (device coordinates); the
  // clip stays where it is on the surface.
  void SetOrigin(TPoint origin);

  // The origin and clip of the binding. Drawing a part at another place or
  // within a narrower clip saves them, changes them and puts them back,
  // instead of binding the surface again; TCanvasState does it for a scope.
  struct TState {
    TPoint Origin;
    TRect DeviceClip;
  };
  TState SaveState() const { return {origin_, clip_}; }
  void RestoreState(const TState& state);
  // True when the surface is a monochrome bitmap: colours drawn on it become
  // black or white, and blits from it map black and white to the
  // destination's text and background colours.
  bool Monochrome() const;

  // Fired after each drawing call that may have changed pixels, with the
  // device rectangle it may have touched (clipped). Controls use it to send
  // drawing done outside Paint to the screen.
  std::function<void(const TRect&)> OnDraw;

 private:
  friend class TCanvasAccess;
  friend class TBitmap;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TFont> font_;
  TCopyMode copyMode_ = SRCCOPY;
  TPoint penPos_;
  TSurface surface_;
  TPoint origin_;
  TRect clip_;
  // The bitmap whose pixels this canvas draws on, if any; its Monochrome
  // flag decides how colours are mapped onto and off the surface.
  const TBitmap* bitmap_ = nullptr;
};

// The classic free functions.
bool BitBlt(TCanvas* dest, int x, int y, int width, int height, TCanvas* source, int sx, int sy,
            TCopyMode rop);
// Draws or measures text in rect with the given flags; returns the text
// height. With DT_CALCRECT it only measures: rect's Right and Bottom are set
// to the text's extent and nothing is drawn.
int DrawText(TCanvas* canvas, const std::string& text, TRect& rect, unsigned flags);

// Saves a canvas's origin and clip and puts them back at the end of the
// scope:
//
//   TCanvasState keep(*canvas);
//   canvas->SetOrigin(TPoint(x, y));
//   canvas->SetDeviceClip(part);
//   ... draw the part ...
class TCanvasState {
 public:
  explicit TCanvasState(TCanvas& canvas) : canvas_(canvas), saved_(canvas.SaveState()) {}
  ~TCanvasState() { canvas_.RestoreState(saved_); }
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

 private:
  TCanvas& canvas_;
  TCanvas::TState saved_;
};

}  // namespace zuvovez
