// Temporary stand-ins for the canvas members the text tests need, used only
// while the canvas implementation is not in the tree yet.
#if !__has_include("host/graphics/Canvas.cpp")
#include "host/graphics/Canvas.h"

namespace zuvovez {

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>()) {}
TCanvas::~TCanvas() = default;
void TCanvas::Bind(const TSurface& surface, TPoint origin, const TRect& deviceClip) {
  surface_ = surface;
  origin_ = origin;
  IntersectRect(clip_, deviceClip, TRect(0, 0, surface.Width, surface.Height));
}
void TCanvas::Bind(const TSurface& surface) {
  Bind(surface, {}, TRect(0, 0, surface.Width, surface.Height));
}
void TCanvas::Unbind() {
  surface_ = {};
}
void TCanvas::SetDeviceClip(const TRect& deviceClip) {
  IntersectRect(clip_, deviceClip, TRect(0, 0, surface_.Width, surface_.Height));
}
bool TCanvas::Monochrome() const {
  return false;
}
void TCanvas::SetFont(const TFont* value) {
  font_->Assign(value);
}

}  // namespace zuvovez
#endif

// The built-in images come from the resource compiler; a weak empty list
// keeps the text tests linking while that is not built yet.
#include "host/graphics/Resources.h"
namespace zuvovez {
__attribute__((weak)) std::span<const TResourceImage> BuiltinResources() {
  return {};
}
}  // namespace zuvovez
