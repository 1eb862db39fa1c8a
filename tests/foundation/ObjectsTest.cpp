// The owned value objects: bevel, palette, glyph strip, persistent rectangle
// and the integer list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyBitmapList.h"
#include "zuvovez/foundation/ZyIntList.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyRect.h"
#include "zuvovez/foundation/ZyTypes.h"
#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {
namespace {

// Counts notifications and checks that the sender is the object itself.
struct Counter {
  int count = 0;
  // Has to be set to the observed object before the first notification, as the handler compares
  // the sender with it.
  TObject* expected = nullptr;
  // The returned handler keeps a pointer to this Counter, so the Counter must stay alive and in
  // place for as long as the object can still notify.
  TNotifyEvent Handler() {
    return [this](TObject* sender) {
      EXPECT_EQ(sender, expected);
      ++count;
    };
  }
};

// Passes only if Assign throws EConvertError with exactly this message. FAIL returns from the
// function when nothing was thrown, which is why the helper must return void; an exception of
// another type escapes to the test framework. Taking a TPersistent pointer lets callers pass an
// unrelated class or null.
template <typename T>
void ExpectAssignRefused(T& target, const TPersistent* source, const std::string& message) {
  try {
    target.Assign(source);
    FAIL() << "Assign accepted " << message;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

TEST(ZyBevel, DefaultsAndOneNotificationPerEffectiveChange) {
  TZyBevel bevel;
  EXPECT_EQ(bevel.InnerShadow(), clBtnShadow);
  EXPECT_EQ(bevel.InnerHighlight(), clBtnHighlight);
  EXPECT_EQ(bevel.InnerWidth(), 1);
  EXPECT_EQ(bevel.InnerStyle(), bsLowered);
  EXPECT_EQ(bevel.OuterShadow(), clBtnShadow);
  EXPECT_EQ(bevel.OuterHighlight(), clBtnHighlight);
  EXPECT_EQ(bevel.OuterWidth(), 1);
  EXPECT_EQ(bevel.OuterStyle(), bsRaised);
  EXPECT_EQ(bevel.BorderColor(), clBtnFace);
  EXPECT_EQ(bevel.BorderWidth(), 0);

  // Attached only after the defaults were read, so the count starts with the setters below.
  Counter n{0, &bevel};
  bevel.OnChange = n.Handler();
  // Each setter once with its current value (nothing) and once with a new one.
  bevel.SetInnerShadow(clBtnShadow), bevel.SetInnerShadow(clRed);
  bevel.SetInnerHighlight(clBtnHighlight), bevel.SetInnerHighlight(clRed);
  bevel.SetInnerWidth(1), bevel.SetInnerWidth(-3);  // not clamped
  bevel.SetInnerStyle(bsLowered), bevel.SetInnerStyle(bsNone);
  bevel.SetOuterShadow(clBtnShadow), bevel.SetOuterShadow(clBlue);
  bevel.SetOuterHighlight(clBtnHighlight), bevel.SetOuterHighlight(clBlue);
  bevel.SetOuterWidth(1), bevel.SetOuterWidth(4);
  bevel.SetOuterStyle(bsRaised), bevel.SetOuterStyle(bsLowered);
  bevel.SetBorderColor(clBtnFace), bevel.SetBorderColor(clLime);
  bevel.SetBorderWidth(0), bevel.SetBorderWidth(2);
  // Twenty setter calls, of which the ten that changed a value notified.
  EXPECT_EQ(n.count, 10);
  EXPECT_EQ(bevel.InnerWidth(), -3);
}

// Every value set on the source differs from the default, so a property that Assign forgot to copy
// would show up in the target.
TEST(ZyBevel, AssignCopiesAllValuesWithOneNotification) {
  TZyBevel source;
  source.SetInnerShadow(clRed);
  source.SetInnerHighlight(clLime);
  source.SetInnerWidth(3);
  source.SetInnerStyle(bsRaised);
  source.SetOuterShadow(clBlue);
  source.SetOuterHighlight(clYellow);
  source.SetOuterWidth(2);
  source.SetOuterStyle(bsNone);
  source.SetBorderColor(clAqua);
  source.SetBorderWidth(5);
  TZyBevel target;
  Counter n{0, &target};
  target.OnChange = n.Handler();
  target.Assign(&source);
  // Ten values changed but the handler ran once, so Assign must not notify for each property.
  EXPECT_EQ(n.count, 1);
  EXPECT_EQ(target.InnerShadow(), clRed);
  EXPECT_EQ(target.InnerHighlight(), clLime);
  EXPECT_EQ(target.InnerWidth(), 3);
  EXPECT_EQ(target.InnerStyle(), bsRaised);
  EXPECT_EQ(target.OuterShadow(), clBlue);
  EXPECT_EQ(target.OuterHighlight(), clYellow);
  EXPECT_EQ(target.OuterWidth(), 2);
  EXPECT_EQ(target.OuterStyle(), bsNone);
  EXPECT_EQ(target.BorderColor(), clAqua);
  EXPECT_EQ(target.BorderWidth(), 5);
  // The source keeps its own notification and is not taken over.
  EXPECT_FALSE(source.OnChange);
  // Equal values still notify once.
  target.Assign(&source);
  EXPECT_EQ(n.count, 2);
}

TEST(ZyBevel, AssignFromOtherClassesIsRefused) {
  TZyBevel bevel;
  TZyPalette palette;
  // The message names the source class first and the target second; a null source appears as nil.
  ExpectAssignRefused(bevel, &palette, "Cannot assign a TZyPalette to a TZyBevel");
  ExpectAssignRefused(bevel, nullptr, "Cannot assign a nil to a TZyBevel");
  EXPECT_EQ(bevel.InnerStyle(), bsLowered);
}

TEST(ZyPalette, NotificationsAssignAndColorIndex) {
  TZyPalette palette;
  EXPECT_EQ(palette.Low(), clGreen);
  EXPECT_EQ(palette.High(), clLime);
  Counter n{0, &palette};
  palette.OnChange = n.Handler();
  palette.SetLow(clGreen);
  palette.SetHigh(clLime);
  EXPECT_EQ(n.count, 0);
  palette.SetLow(clMaroon);
  palette.SetHigh(clRed);
  EXPECT_EQ(n.count, 2);

  // Indexes are not range checked: zero and below give Low, and the positive ones tried here give
  // High.
  EXPECT_EQ(palette.GetColors(-5), clMaroon);
  EXPECT_EQ(palette.GetColors(0), clMaroon);
  EXPECT_EQ(palette.GetColors(1), clRed);
  EXPECT_EQ(palette.GetColors(7), clRed);

  TZyPalette same;
  same.SetLow(clMaroon);
  same.SetHigh(clRed);
  palette.Assign(&same);
  EXPECT_EQ(n.count, 3);  // one notification although nothing differed
  TZyPalette other;
  palette.Assign(&other);
  EXPECT_EQ(n.count, 4);
  EXPECT_EQ(palette.Low(), clGreen);
  EXPECT_EQ(palette.High(), clLime);

  TZyBevel bevel;
  ExpectAssignRefused(palette, &bevel, "Cannot assign a TZyBevel to a TZyPalette");
  // A refused Assign does not notify.
  EXPECT_EQ(n.count, 4);
}

TEST(ZyBitmapList, GlyphGeometry) {
  TZyBitmapList strip;
  EXPECT_EQ(strip.NumGlyphs(), 1);
  strip.SetSize(30, 10);
  EXPECT_EQ(strip.Width(), 30);
  EXPECT_EQ(strip.Height(), 10);
  strip.SetNumGlyphs(3);
  // Three glyphs share 30 pixels, so each is 10 wide and glyph 2 starts at x = 20.
  EXPECT_EQ(strip.GetImageRect(2), TRect(20, 0, 30, 10));
  EXPECT_EQ(strip.GetImageRect(0), TRect(0, 0, 10, 10));
  // Counts below 1 are ignored and the 3 set before stays.
  strip.SetNumGlyphs(0);
  strip.SetNumGlyphs(-4);
  EXPECT_EQ(strip.NumGlyphs(), 3);
  // Truncated glyph width; indexes are not checked.
  strip.SetNumGlyphs(4);
  // 30 / 4 truncates to 7, which leaves the last two columns of the strip outside all four glyphs.
  EXPECT_EQ(strip.GetGlyphWidth(), 7);
  EXPECT_EQ(strip.GetImageRect(5), TRect(35, 0, 42, 10));
  EXPECT_EQ(strip.GetImageRect(-1), TRect(-7, 0, 0, 10));
}

TEST(ZyRect, BoundsNotificationsAndAssign) {
  TZyRect r;
  EXPECT_EQ(r.GetBoundsRect(), TRect(0, 0, 0, 0));
  Counter n{0, &r};
  r.OnChange = n.Handler();
  r.SetBounds(10, 20, 30, 40);
  EXPECT_EQ(n.count, 1);
  EXPECT_EQ(r.GetBoundsRect(), TRect(10, 20, 40, 60));
  // The same rectangle given in three ways, as bounds, as edges and value by value; none of them
  // counts as a change.
  r.SetBounds(10, 20, 30, 40);
  r.SetBoundsRect(TRect(10, 20, 40, 60));
  r.SetLeft(10), r.SetTop(20), r.SetWidth(30), r.SetHeight(40);
  EXPECT_EQ(n.count, 1);
  r.SetWidth(31);
  EXPECT_EQ(n.count, 2);
  r.SetHeight(-5);  // negative sizes are stored
  EXPECT_EQ(r.Height(), -5);
  EXPECT_EQ(n.count, 3);

  TZyRect other;
  Counter m{0, &other};
  other.OnChange = m.Handler();
  other.Assign(&r);
  // Unlike the bevel and the palette, this class does not notify on Assign.
  EXPECT_EQ(m.count, 0);
  // The edges follow from the stored sizes: 10 + 31 = 41 and 20 - 5 = 15, so a negative height
  // puts the bottom above the top.
  EXPECT_EQ(other.GetBoundsRect(), TRect(10, 20, 41, 15));
  TZyPalette palette;
  ExpectAssignRefused(other, &palette, "Cannot assign a TZyPalette to a TZyRect");
}

TEST(ZyRect, ExclusiveMeasuresDifferFromInclusiveOnes) {
  EXPECT_EQ(zyrect::RectWidth(TRect(10, 10, 10, 10)), 0);
  EXPECT_EQ(zyrect::RectHeight(TRect(10, 10, 10, 10)), 0);
  EXPECT_EQ(zyrect::RectWidth(TRect(-3, 0, 7, 0)), 10);
  // The plain difference 2 - 9, neither clamped to 0 nor made positive.
  EXPECT_EQ(zyrect::RectHeight(TRect(0, 9, 0, 2)), -7);
}

std::vector<int> Items(const TZyIntList& list) {
  std::vector<int> v;
  for (int i = 0; i < list.Count(); ++i) v.push_back(list.GetItem(i));
  return v;
}

// Checks both the message and the type: list errors must be an Exception but not an EZyException.
// Handlers are tried in order, so the EZyException one has to stand first, or the general one
// could take it.
void ExpectListError(const std::function<void()>& f, const std::string& message) {
  try {
    f();
    FAIL() << "no error, expected " << message;
  } catch (const EZyException&) {
    FAIL() << "raised as EZyException";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

// Capacity grows by 4 up to 12, then by 16 up to 76, then by a quarter, truncated: 76 + 19 = 95
// and 95 + 23 = 118. The 118 items fill the last block exactly, so one more Add forces the next
// step.
TEST(ZyIntList, GrowthSequence) {
  TZyIntList list;
  std::vector<int> capacities{list.Capacity()};
  for (int i = 0; i < 118; ++i) {
    EXPECT_EQ(list.Add(i * 3), i);
    if (list.Capacity() != capacities.back()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{0, 4, 8, 12, 28, 44, 60, 76, 95, 118}));
  for (int i = 0; i < 118; ++i) ASSERT_EQ(list.GetItem(i), i * 3);
  list.Add(0);
  EXPECT_EQ(list.Capacity(), 118 + 29);

  TZyIntList five;
  for (int i = 0; i < 5; ++i) five.Add(i);
  EXPECT_EQ(five.Capacity(), 8);
}

TEST(ZyIntList, DeleteCountAndCapacity) {
  TZyIntList list;
  for (int v : {7, 8, 9}) list.Add(v);
  list.Delete(0);
  EXPECT_EQ(Items(list), (std::vector<int>{8, 9}));
  // Two items are left, so 2 is the first invalid index.
  ExpectListError([&] { list.Delete(2); }, "TZyIntList index out of bounds");
  ExpectListError([&] { list.Delete(-1); }, "TZyIntList index out of bounds");
  ExpectListError([&] { list.GetItem(2); }, "TZyIntList index out of bounds");
  EXPECT_EQ(Items(list), (std::vector<int>{8, 9}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear gives up the storage too, not just the items.
  EXPECT_EQ(list.Capacity(), 0);

  list.SetCount(3);
  EXPECT_EQ(Items(list), (std::vector<int>{0, 0, 0}));
  // SetCount reserves exactly what it needs, where Add would have gone to 4.
  EXPECT_EQ(list.Capacity(), 3);
  // Capacity may not fall below the count, which is 3 here.
  ExpectListError([&] { list.SetCapacity(2); }, "TZyIntList Capacity overrun");
  ExpectListError([&] { list.SetCapacity(TZyIntList::kMaxListSize + 1); }, "TZyIntList Capacity overrun");
  ExpectListError([&] { list.SetCount(-1); }, "TZyIntList Count overrun");
  ExpectListError([&] { list.SetCount(TZyIntList::kMaxListSize + 1); }, "TZyIntList Count overrun");
  // The refused calls changed neither the capacity nor the items.
  EXPECT_EQ(list.Capacity(), 3);
  EXPECT_EQ(Items(list), (std::vector<int>{0, 0, 0}));

  // Shrinking the count and growing it again zeroes the re-exposed places.
  list.Add(5);
  // Hides the 5 at index 3. Being nonzero, it would reappear below if growing the count did not
  // clear the place.
  list.SetCount(1);
  list.SetCount(4);
  EXPECT_EQ(Items(list), (std::vector<int>{0, 0, 0, 0}));
  list.SetCapacity(10);
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(list.Count(), 4);
  // Reallocation down to the count and up again keeps the items.
  list.Add(6);
  list.Add(7);
  list.SetCapacity(6);
  // A capacity equal to the count is the smallest one allowed.
  EXPECT_EQ(list.Capacity(), 6);
  EXPECT_EQ(Items(list), (std::vector<int>{0, 0, 0, 0, 6, 7}));
  list.SetCapacity(40);
  EXPECT_EQ(Items(list), (std::vector<int>{0, 0, 0, 0, 6, 7}));
  // Add returns the index of the new item, and with spare room the capacity stays at 40.
  EXPECT_EQ(list.Add(8), 6);
  EXPECT_EQ(list.Capacity(), 40);
}

}  // namespace
}  // namespace zuvovez
