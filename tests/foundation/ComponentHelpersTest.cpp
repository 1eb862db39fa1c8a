// The helpers components are written with: the deferred stored range and
// owned parts created with their declared defaults.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyOwnedPart.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyStoredRange.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Component.h"

namespace zuvovez {
namespace {

using R = TZyStoredRange;

// One row of the table: the fields before loading, what was recorded meanwhile, and the fields
// expected after Apply. The optionals keep "not stored" apart from a stored 0.
struct RangeCase {
  const char* name;
  R::TRules rules;
  // Current fields when Loaded runs.
  int min, max, position;
  // What the form carried; nullopt for a value it did not store.
  std::optional<int> storedMin, storedMax, storedPosition;
  int wantMin, wantMax, wantPosition;
};

TEST(StoredRangeTest, AppliesTheRecordByTheOwnersRules) {
  const R::TRules together{R::Together, R::Clamped};
  const R::TRules asStored{R::Together, R::AsStored};
  // Here Min is tried first against the current Max, then Max against the Min just taken. With
  // 1..10 and a stored 5 and 3, Min 5 is accepted, Max 3 is refused, and the position 1 is pulled
  // up to 5 although none was stored. Under Together the crossed pair 50 and 20 is dropped whole.
  const R::TRules inTurn{R::EachInTurn, R::OnlyInside};
  const std::vector<RangeCase> cases = {
      {"a range above the current one", together, 0, 300, 0, 200, 300, 250, 200, 300, 250},
      {"an empty stored range keeps the bounds", together, 0, 100, 5, 50, 20, std::nullopt, 0, 100, 5},
      {"one bound against the other's current value", together, 0, 100, 5, std::nullopt, 40, std::nullopt, 0,
       40, 5},
      {"a stored position is clamped", together, 0, 100, 0, std::nullopt, std::nullopt, 500, 0, 100, 100},
      {"a position not stored is left alone", together, 0, 100, 500, 10, 20, std::nullopt, 10, 20, 500},
      {"as stored: outside the range too", asStored, 0, 100, 0, std::nullopt, std::nullopt, -7, 0, 100, -7},
      {"in turn: a range below the current one", inTurn, 1, 10, 1, -20, -10, -15, -20, -10, -15},
      {"in turn: Min taken alone when Max is refused", inTurn, 1, 10, 1, 5, 3, std::nullopt, 5, 10, 5},
      {"in turn: a position outside is dropped, then clamped", inTurn, 1, 10, 1, 4, 8, 9000, 4, 8, 4},
      {"nothing stored", together, 3, 9, 4, std::nullopt, std::nullopt, std::nullopt, 3, 9, 4},
  };
  TComponent owner(nullptr);
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    R range;
    // The record calls accept values only while the owner is loading, so the state has to be set
    // before them.
    owner.SetLoadingState(true);
    if (c.storedMin) {
      EXPECT_TRUE(range.RecordMin(owner, *c.storedMin));
    }
    if (c.storedMax) {
      EXPECT_TRUE(range.RecordMax(owner, *c.storedMax));
    }
    if (c.storedPosition) {
      EXPECT_TRUE(range.RecordPosition(owner, *c.storedPosition));
    }
    owner.SetLoadingState(false);
    // Apply changes its arguments in place, so it works on copies and the table row stays as
    // written.
    int min = c.min, max = c.max, position = c.position;
    range.Apply(min, max, position, c.rules);
    EXPECT_EQ(min, c.wantMin);
    EXPECT_EQ(max, c.wantMax);
    EXPECT_EQ(position, c.wantPosition);
    // Apply uses up the record even when it refused the stored values.
    EXPECT_FALSE(range.Pending());
  }
}

TEST(StoredRangeTest, RecordsOnlyWhileTheOwnerLoads) {
  TComponent owner(nullptr);
  R range;
  EXPECT_FALSE(range.RecordMin(owner, 5));
  EXPECT_FALSE(range.RecordPosition(owner, 5));
  EXPECT_FALSE(range.Pending());
  owner.SetLoadingState(true);
  EXPECT_TRUE(range.RecordPosition(owner, 7));
  int position = 0;
  // Applying hands over the recorded 7 and empties the record, so the second call below returns
  // false and leaves its argument for the caller to handle.
  EXPECT_TRUE(range.ApplyPosition(position));
  EXPECT_EQ(position, 7);
  EXPECT_FALSE(range.ApplyPosition(position));
}

// A class of its own, so that the defaults published below attach to this name and leave those of
// TZyBevel alone.
class TTestOwnedBevel : public TZyBevel {};

TEST(OwnedPartTest, StartsWithItsClassDeclaredDefaultsAndNotifiesOnlyLaterChanges) {
  // Publishing has to come before ZyMakePart, which gives the part its declared defaults as it is
  // created.
  Publish<TTestOwnedBevel>("TTestOwnedBevel", "TZyBevel")
      .Republish({{"OuterStyle", bsNone}, {"BorderWidth", 3}, {"BorderColor", clRed}});
  int calls = 0;
  auto bevel = ZyMakePart<TTestOwnedBevel>([&](TObject*) { ++calls; });
  EXPECT_EQ(bevel->OuterStyle(), bsNone);
  EXPECT_EQ(bevel->BorderWidth(), 3);
  EXPECT_EQ(bevel->BorderColor(), clRed);
  // Defaults not republished are the plain bevel's.
  EXPECT_EQ(bevel->InnerStyle(), bsLowered);
  // Three values differ from a plain bevel's, yet setting them up did not reach the handler.
  EXPECT_EQ(calls, 0);
  bevel->SetBorderWidth(4);
  EXPECT_EQ(calls, 1);
  // Removes the registration by name so that it does not carry over into other tests.
  UnregisterClass("TTestOwnedBevel");

  // A part class that is not registered itself takes its base's defaults.
  auto palette = ZyMakePart<TZyPalette>([](TObject*) {});
  EXPECT_EQ(palette->Low(), clGreen);
  EXPECT_EQ(palette->High(), clLime);
}

}  // namespace
}  // namespace zuvovez
