// Checks for components that keep drawn faces or pictures between paints:
// after any change of a property that shows, a control must look exactly
// like a new control given the same properties. Header-only, beside
// FormTestSupport.h, for the test programs that link the components.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zuvovez/foundation/ZyFaceCache.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/TestInput.h"

namespace zuvovez::testing {

// The control's client area as on screen, pixel by pixel.
inline std::vector<TColor> ScreenPixels(TControl* control) {
  TBitmap b;
  ControlToBitmap(control, b);
  std::vector<TColor> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.GetPixelColor(x, y));
  return out;
}

template <typename T>
using TLookChange = std::pair<std::string, std::function<void(T&)>>;

// For each change: a control T at `bounds` on `form`, set up and painted so
// that whatever it keeps holds its old look, is changed and painted again.
// It must show the pixels of a new control that was set up and changed
// before its first paint, drawn after every face cache was cleared; and the
// change must show, so that a face kept from before would be caught.
template <typename T>
void ExpectRepaintsLikeANewControl(TForm& form, const TRect& bounds, const std::function<void(T&)>& setup,
                                   const std::vector<TLookChange<T>>& changes) {
  auto make = [&](const std::function<void(T&)>& change) {
    T* c = new T(&form);
    c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    setup(*c);
    if (change) change(*c);
    c->SetParent(&form);
    form.PaintPending();
    return c;
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    T* old = make(nullptr);
    const std::vector<TColor> before = ScreenPixels(old);
    change(*old);
    form.PaintPending();
    const std::vector<TColor> after = ScreenPixels(old);
    delete old;
    TZyFaceCache::ClearAll();
    T* fresh = make(change);
    const std::vector<TColor> expected = ScreenPixels(fresh);
    delete fresh;
    form.PaintPending();
    EXPECT_NE(before, after) << "the change does not show";
    ASSERT_EQ(after.size(), expected.size());
    int differing = 0;
    for (std::size_t i = 0; i < after.size(); ++i) differing += after[i] != expected[i];
    EXPECT_EQ(differing, 0) << "pixels that differ from a new control's";
  }
}

}  // namespace zuvovez::testing
