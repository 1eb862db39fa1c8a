// TZyRect: a persistent rectangle given by position and size, with a change
// notification, for use as a published sub-object of a component.
#pragma once

#include "zuvovez/host/core/Persistent.h"
#include "zuvovez/host/core/Types.h"

namespace zuvovez {

// Exclusive measures of a plain rectangle: the number of pixel columns and
// rows it covers (Right - Left, Bottom - Top). They live in their own
// namespace because the inclusive routines of the same names in
// foundation/ZyCalc.h (Right - Left + 1) sit in zuvovez itself; call these
// as zyrect::RectWidth(r).
namespace zyrect {
int RectWidth(const TRect& r);
int RectHeight(const TRect& r);
}  // namespace zyrect

class TZyRect : public TPersistent {
 public:
  TZyRect();

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Each setter changes one value through SetBounds, so it notifies only when
  // that value differs. Negative sizes are stored as well.
  void SetLeft(int value);
  void SetTop(int value);
  void SetWidth(int value);
  void SetHeight(int value);
  // Stores all four values and calls Changed once, unless all four are equal
  // to the stored ones.
  void SetBounds(int left, int top, int width, int height);

  // (Left, Top, Left + Width, Top + Height).
  TRect GetBoundsRect() const;
  void SetBoundsRect(const TRect& r);

  // Copies the four values of another TZyRect without notifying; any other
  // source is refused by TPersistent::Assign.
  void Assign(const TPersistent* source) override;

  // Set by the owner; not streamed.
  TNotifyEvent OnChange;

 protected:
  // Calls OnChange(this) if it is set.
  virtual void Changed();

 private:
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace zuvovez
