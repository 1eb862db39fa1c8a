// The value objects of drawing: pens, brushes and font attributes.
#include <gtest/gtest.h>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Brush.h"
#include "zuvovez/host/graphics/Font.h"
#include "zuvovez/host/graphics/Pen.h"

namespace zuvovez {
namespace {

// Exercises setters, Assign and change notification on pens, brushes and fonts without drawing
// anything. Counting handlers attached to OnChange show which calls really altered an object, and
// Assign is checked both for copying values and for refusing a wrong source.
TEST(PenBrushTest, SettersNotifyOnlyOnRealChanges) {
  TPen pen;
  int changes = 0;
  pen.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &pen);
    ++changes;
  };
  pen.SetColor(clBlack);  // the default
  pen.SetWidth(0);        // taken as 1, the default
  pen.SetWidth(3);
  pen.SetStyle(psDot);
  pen.SetMode(pmXor);
  pen.SetMode(pmXor);
  // Only the width of 3, psDot and the first pmXor count; the repeated pmXor changes nothing.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(pen.Width(), 3);

  TBrush brush;
  brush.SetStyle(bsClear);
  brush.SetColor(clWhite);  // the same colour still makes a clear brush solid
  EXPECT_EQ(brush.Style(), bsSolid);
}

TEST(PenBrushTest, AssignCopiesValuesAndRefusesOtherClasses) {
  TPen a, b;
  a.SetColor(clRed);
  a.SetWidth(4);
  a.SetStyle(psDashDot);
  a.SetMode(pmNotXor);
  b.Assign(&a);
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_EQ(b.Width(), 4);
  EXPECT_EQ(b.Style(), psDashDot);
  EXPECT_EQ(b.Mode(), pmNotXor);
  TBrush brush;
  try {
    brush.Assign(&a);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TPen to a TBrush");
  }
  EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

TEST(PenBrushTest, FontSizeAndHeightStayInStep) {
  TFont f;
  EXPECT_EQ(f.Size(), 8);
  EXPECT_EQ(f.Height(), -11);
  f.SetSize(10);
  // The expected values fit 96 dots an inch: 10 * 96 / 72 = 13.3 gives -13, and a height of -16
  // gives 16 * 72 / 96 = 12 points.
  EXPECT_EQ(f.Height(), -13);
  f.SetHeight(-16);
  EXPECT_EQ(f.Size(), 12);
  TFont g;
  EXPECT_FALSE(g.SameAs(f));
  int changes = 0;
  g.OnChange = [&](TObject*) { ++changes; };
  g.Assign(&f);
  g.Assign(&f);
  EXPECT_TRUE(g.SameAs(f));
  // The second Assign finds equal values and stays silent.
  EXPECT_EQ(changes, 1);
  g.SetName("");  // ignored
  EXPECT_EQ(g.Name(), "MS Sans Serif");
}

}  // namespace
}  // namespace zuvovez
