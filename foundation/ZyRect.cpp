/*
 * Keeps a rectangle as origin and size, and converts it to and from edge form. The single-value
 * setters and SetBoundsRect all go through SetBounds, which notifies once per actual change.
 * Assign writes the fields directly and does not call OnChange.
 */
#include "zuvovez/foundation/ZyRect.h"

#include <cstdint>

#include "zuvovez/host/core/ClassBuilder.h"

namespace zuvovez {

namespace {
// 32-bit wrap-around arithmetic for coordinates at the ends of the int range.
int Wrap(std::int64_t v) {
  // Keeps the low 32 bits: Left 2147483647 plus Width 1 gives Right -2147483648, with no signed
  // overflow.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}
}  // namespace

namespace zyrect {
int RectWidth(const TRect& r) {
  // An inverted rectangle gives a negative size: Left 10 and Right 4 yield -6, from which
  // GetBoundsRect rebuilds Right 4.
  return Wrap(std::int64_t{r.Right} - r.Left);
}
int RectHeight(const TRect& r) {
  return Wrap(std::int64_t{r.Bottom} - r.Top);
}
}  // namespace zyrect

namespace {
// Published properties in declared order, with their defaults.
[[maybe_unused]] const bool kRegistered = [] {
  Publish<TZyRect>("TZyRect", "TPersistent")
      .Int("Left", &TZyRect::Left, &TZyRect::SetLeft, 0)
      .Int("Top", &TZyRect::Top, &TZyRect::SetTop, 0)
      .Int("Width", &TZyRect::Width, &TZyRect::SetWidth, 0)
      .Int("Height", &TZyRect::Height, &TZyRect::SetHeight, 0);
  return true;
}();
}  // namespace

TZyRect::TZyRect() = default;

void TZyRect::SetLeft(int value) {
  SetBounds(value, top_, width_, height_);
}
void TZyRect::SetTop(int value) {
  SetBounds(left_, value, width_, height_);
}
void TZyRect::SetWidth(int value) {
  SetBounds(left_, top_, value, height_);
}
void TZyRect::SetHeight(int value) {
  SetBounds(left_, top_, width_, value);
}

void TZyRect::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // Called after all four fields are stored, so a handler never sees a half-moved rectangle.
  Changed();
}

TRect TZyRect::GetBoundsRect() const {
  return TRect(left_, top_, Wrap(std::int64_t{left_} + width_), Wrap(std::int64_t{top_} + height_));
}

void TZyRect::SetBoundsRect(const TRect& r) {
  SetBounds(r.Left, r.Top, zyrect::RectWidth(r), zyrect::RectHeight(r));
}

void TZyRect::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TZyRect*>(source)) {
    left_ = other->left_;
    top_ = other->top_;
    width_ = other->width_;
    height_ = other->height_;
    return;
  }
  // A null source also ends here, because dynamic_cast of a null pointer yields null.
  TPersistent::Assign(source);
}

void TZyRect::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace zuvovez
