// TZyDigit on a headless form: the segment polygons read from the form's
// pixels at the default and at a larger size, the digit patterns, the
// setters' rules, ActiveOnly, a size too small for any thickness and a
// stored form whose two values depend on each other.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/displays/ZyDigit.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 10;

class DigitTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 200, 200, clWhite);
    digit = Place(new TZyDigit(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // One character per segment bit, read at a pixel inside each segment:
  // '#' High, '.' Low, '?' anything else.
  std::string Segments(const std::vector<TPoint>& probes) const {
    std::string out;
    for (const TPoint& p : probes) {
      const TColor c = At(p.X, p.Y);
      out += c == digit->Palette()->High() ? '#' : c == digit->Palette()->Low() ? '.' : '?';
    }
    return out;
  }
  // A pixel inside each segment of the default 50 x 60 digit, in bit order:
  // top, middle, bottom, upper left, upper right, lower left, lower right,
  // decimal point.
  const std::vector<TPoint> kProbes50x60 = {{21, 3},  {21, 30}, {21, 57}, {3, 16},
                                            {39, 16}, {3, 43},  {39, 43}, {45, 57}};

  TZyDigit* digit = nullptr;
};

TEST_F(DigitTest, EachBitLightsItsOwnSegment) {
  EXPECT_EQ(Segments(kProbes50x60), "#.#####.");  // 125, the zero
  for (int bit = 0; bit < 8; ++bit) {
    SCOPED_TRACE(bit);
    digit->SetValueBinary(static_cast<std::uint8_t>(1 << bit));
    std::string expected(8, '.');
    expected[static_cast<std::size_t>(bit)] = '#';
    EXPECT_EQ(Segments(kProbes50x60), expected);
  }
}

// The polygons' corners at the default size, with the black outline the
// default pen draws around every segment and the point.
TEST_F(DigitTest, SegmentOutlinesAtTheDefaultSize) {
  digit->SetColor(clNavy);
  form->PaintPending();
  // The top segment's flat top edge runs from x = 8 to 34 on y = 0, its
  // pointed ends at (5, 3) and (37, 3).
  EXPECT_EQ(At(8, 0), clBlack);
  EXPECT_EQ(At(34, 0), clBlack);
  EXPECT_EQ(At(7, 0), clNavy);
  EXPECT_EQ(At(5, 3), clBlack);
  EXPECT_EQ(At(4, 3), clNavy);
  EXPECT_EQ(At(37, 3), clBlack);
  EXPECT_EQ(At(38, 3), clNavy);
  EXPECT_EQ(At(21, 6), clBlack);
  EXPECT_EQ(At(21, 7), clNavy);
  // The upper-left segment: from (3, 5) down to (3, 28), 0 .. 6 across.
  EXPECT_EQ(At(3, 5), clBlack);
  EXPECT_EQ(At(3, 4), clNavy);
  EXPECT_EQ(At(3, 28), clBlack);
  EXPECT_EQ(At(3, 29), clNavy);
  EXPECT_EQ(At(0, 16), clBlack);
  EXPECT_EQ(At(6, 16), clBlack);
  EXPECT_EQ(At(7, 16), clNavy);
  // The lower right segment ends at y = 55; the right sixth holds the point,
  // the box x 42 .. 47, y 54 .. 59.
  EXPECT_EQ(At(39, 55), clBlack);
  EXPECT_EQ(At(39, 56), clNavy);
  EXPECT_EQ(At(42, 54), clBlack);
  EXPECT_EQ(At(47, 59), clBlack);
  EXPECT_EQ(At(48, 57), clNavy);
  EXPECT_EQ(At(41, 57), clNavy);
  EXPECT_EQ(At(45, 57), clGreen);
}

TEST_F(DigitTest, SegmentsScaleWithTheControl) {
  digit->SetBounds(kLeft, kTop, 120, 120);
  digit->SetValueBinary(1 | 64);  // top and lower right
  form->PaintPending();
  // W = 100, T = 8: the top segment spans y 0 .. 16, the lower right one x 84 .. 100.
  EXPECT_EQ(At(50, 8), clLime);
  EXPECT_EQ(At(50, 16), clBlack);
  EXPECT_EQ(At(92, 90), clLime);
  EXPECT_EQ(At(100, 90), clBlack);
  EXPECT_EQ(At(8, 90), clGreen);
  // The point: x 100 .. 116, y 104 .. 120.
  EXPECT_EQ(At(108, 112), clGreen);
}

TEST_F(DigitTest, ValueSetsItsPatternAndIgnoresOtherNumbers) {
  int changes = 0;
  digit->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, digit);
    ++changes;
  };
  const int patterns[] = {125, 80, 55, 87, 90, 79, 111, 81, 127, 95};
  for (int v = 9; v >= 0; --v) {
    digit->SetValue(v);
    EXPECT_EQ(digit->ValueBinary(), patterns[v]) << v;
  }
  EXPECT_EQ(changes, 10);
  digit->SetValue(8);
  EXPECT_EQ(changes, 11);
  digit->SetValueBinary(127);  // unchanged
  digit->SetValue(8);          // unchanged
  for (int v : {10, -1, -8, 1 << 30}) digit->SetValue(v);
  EXPECT_EQ(changes, 11);
  EXPECT_EQ(digit->Value(), 8);

  // A direct pattern leaves Value behind; Value can then set the same digit
  // again, which shows its pattern once more.
  digit->SetValueBinary(0x76);  // H
  EXPECT_EQ(changes, 12);
  EXPECT_EQ(digit->Value(), 8);
  digit->SetValue(8);
  EXPECT_EQ(digit->ValueBinary(), 0x76);
  digit->SetValue(3);
  EXPECT_EQ(digit->ValueBinary(), 87);
  EXPECT_EQ(changes, 13);
}

TEST_F(DigitTest, ActiveOnlyPaintsUnlitSegmentsInTheBackground) {
  digit->SetValueBinary(128);
  digit->SetActiveOnly(true);
  digit->SetColor(clNavy);
  form->PaintPending();
  EXPECT_EQ(At(21, 3), clNavy);   // top, unlit: the background colour
  EXPECT_EQ(At(21, 0), clBlack);  // ... inside its outline
  EXPECT_EQ(At(45, 57), clLime);  // the point
  digit->Palette()->SetHigh(clYellow);
  EXPECT_EQ(At(45, 57), clYellow);
}

// Below 14 x 12 the half thickness is 0: every segment collapses to its
// outline, and nothing is drawn outside the control.
TEST_F(DigitTest, TinyDigitCollapsesToOutlines) {
  digit->SetColor(clNavy);
  for (TPoint size : {TPoint{13, 60}, TPoint{50, 11}, TPoint{1, 1}, TPoint{0, 0}}) {
    SCOPED_TRACE(size.X * 1000 + size.Y);
    digit->SetBounds(kLeft, kTop, size.X, size.Y);
    form->PaintPending();
    int lit = 0;
    for (int y = 0; y < size.Y; ++y)
      for (int x = 0; x < size.X; ++x) lit += At(x, y) == clLime;
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(At(-1, 0), clWhite);
    EXPECT_EQ(At(size.X, 0), clWhite);
  }
}

// A form sets Value before ValueBinary. Value 8 with its segments then set
// to the zero's pattern must load the zero's segments and not the eight's;
// a form that gives Value alone shows that digit.
TEST_F(DigitTest, StoredPatternSurvivesValueSetBeforeIt) {
  digit->SetName("Digit1");
  form->SetName("Form1");
  struct Case {
    int value;
    int binary;
  };
  for (Case c : {Case{8, 125}, Case{8, 1}, Case{3, 87}, Case{0, 0x76}, Case{0, 125}}) {
    SCOPED_TRACE(c.value * 1000 + c.binary);
    digit->SetValue(c.value);
    digit->SetValueBinary(static_cast<std::uint8_t>(c.binary));
    std::unique_ptr<TComponent> copy(ReadComponentText(WriteComponentText(form.get()), nullptr));
    auto* loaded = dynamic_cast<TZyDigit*>(copy->FindComponent("Digit1"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Value(), c.value);
    EXPECT_EQ(loaded->ValueBinary(), c.binary);
  }
  std::unique_ptr<TComponent> handWritten(ReadComponentText(
      "object Form1: TForm\n  object Digit1: TZyDigit\n    Value = 4\n  end\nend\n", nullptr));
  auto* four = dynamic_cast<TZyDigit*>(handWritten->FindComponent("Digit1"));
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->ValueBinary(), 90);
}

}  // namespace
}  // namespace zuvovez
