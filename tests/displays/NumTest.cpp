// The LCD number on a headless form: the row of glyphs it paints (layout,
// sign position, padding, alignment, styles), its setter rules and OnChange,
// AutoSize, the palette, and stored forms read back.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/displays/LcdTestSupport.h"
#include "tests/support/FaceTestSupport.h"
#include "zuvovez/displays/ZyLcd.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

using testing::TGlyphReader;

constexpr int kLeft = 10;  // where the number lies on the form
constexpr int kTop = 20;
constexpr int B = kZyNumBlankGlyph;
constexpr int S = kZyNumSignGlyph;
constexpr int M = kZyNumMinusGlyph;

class NumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadless();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 80);
    form->SetColor(clWhite);
    num = new TZyNum(form.get());
    num->SetParent(form.get());
    num->SetLeft(kLeft);
    num->SetTop(kTop);
    form->Show();
    form->PaintPending();
  }
  // The glyphs painted at the number's x (client coordinates of the
  // number), count positions of the strip's width plus Spacing.
  std::vector<int> Row(int x, int count, const TGlyphReader& reader = TGlyphReader("NUM13x24")) {
    form->PaintPending();
    const int y = (num->Height() - reader.Height()) / 2;
    return reader.Row(form->Buffer(), kLeft + x, kTop + y, reader.Width() + num->Spacing(), count);
  }
  TColor At(int x, int y) { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }

  std::unique_ptr<TForm> form;
  TZyNum* num = nullptr;
};

TEST_F(NumTest, ConstructionDefaults) {
  EXPECT_EQ(num->Width(), 100);
  EXPECT_EQ(num->Height(), 26);
  EXPECT_EQ(num->Color(), clBlack);
  EXPECT_FALSE(num->ParentColor());
  EXPECT_TRUE(num->ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(num->ControlStyle().Contains(csReplicatable));
  EXPECT_EQ(num->Digits(), 4);
  EXPECT_EQ(num->Value(), 0);
  EXPECT_EQ(num->Spacing(), 2);
  EXPECT_FALSE(num->LeadingZero());
  EXPECT_FALSE(num->ZeroBlank());
  EXPECT_FALSE(num->AutoSize());
  EXPECT_EQ(num->Style(), ns13x24);
  EXPECT_EQ(num->Alignment(), naCenter);
  EXPECT_EQ(num->Min(), 0);
  EXPECT_EQ(num->Max(), 9999);
  EXPECT_EQ(num->Palette()->Low(), clGreen);
  EXPECT_EQ(num->Palette()->High(), clLime);
  EXPECT_EQ(num->GlyphWidth(), 13);
  EXPECT_EQ(num->GlyphHeight(), 24);
}

// W = 4 x 13 + 3 x 2 = 58 in a 100-wide control: centred at X = 21, Y = 1.
TEST_F(NumTest, DefaultRowIsCentredAtTwentyOne) {
  num->SetValue(42);
  EXPECT_EQ(Row(21, 4), (std::vector<int>{B, B, 4, 2}));
  // Black background (the control's Color) up to the row and after it.
  for (int x : {0, 20, 79, 99}) EXPECT_EQ(At(x, 12), clBlack) << x;
  EXPECT_EQ(At(50, 0), clBlack);
}

struct RowCase {
  const char* name;
  std::function<void(TZyNum&)> set;
  int x;
  std::vector<int> glyphs;
};

TEST_F(NumTest, RowsOfGlyphs) {
  const std::vector<RowCase> cases = {
      {"LeadingZero",
       [](TZyNum& n) {
         n.SetLeadingZero(true);
         n.SetValue(42);
       },
       21,
       {0, 0, 4, 2}},
      {"ZeroBlank", [](TZyNum& n) { n.SetZeroBlank(true); }, 21, {B, B, B, B}},
      {"ZeroBlank with LeadingZero",
       [](TZyNum& n) {
         n.SetZeroBlank(true);
         n.SetLeadingZero(true);
       },
       21,
       {0, 0, 0, 0}},
      {"Zero", [](TZyNum& n) { n.SetValue(0); }, 21, {B, B, B, 0}},
      // A negative Min adds a sign position: W = 5 x 13 + 4 x 2 = 73, X = 13.
      {"negative with sign",
       [](TZyNum& n) {
         n.SetMin(-100);
         n.SetValue(-7);
       },
       13,
       {M, B, B, B, 7}},
      {"positive with sign",
       [](TZyNum& n) {
         n.SetMin(-100);
         n.SetValue(7);
       },
       13,
       {S, B, B, B, 7}},
      {"left",
       [](TZyNum& n) {
         n.SetAlignment(naLeftJustify);
         n.SetValue(1234);
       },
       0,
       {1, 2, 3, 4}},
      {"right",
       [](TZyNum& n) {
         n.SetAlignment(naRightJustify);
         n.SetValue(5678);
       },
       42,
       {5, 6, 7, 8}},
      {"odd room truncates",
       [](TZyNum& n) {
         n.SetWidth(101);
         n.SetValue(9);
       },
       21,
       {B, B, B, 9}},
      // More digits than positions: all are drawn, continuing to the right;
      // the layout still counts four.
      {"longer than Digits",
       [](TZyNum& n) {
         n.SetMax(99999);
         n.SetValue(12345);
       },
       21,
       {1, 2, 3, 4, 5}},
      {"Digits 1",
       [](TZyNum& n) {
         n.SetDigits(1);
         n.SetValue(3);
       },
       43,
       {3}},
      {"Spacing 0",
       [](TZyNum& n) {
         n.SetSpacing(0);
         n.SetValue(10);
       },
       24,
       {B, B, 1, 0}},
      // The most negative integer still has a magnitude to show.
      {"INT_MIN",
       [](TZyNum& n) {
         n.SetMin(INT_MIN);
         n.SetAlignment(naLeftJustify);
         n.SetValue(INT_MIN);
       },
       0,
       {M, 2, 1, 4, 7, 4}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.set(*num);
    EXPECT_EQ(Row(c.x, static_cast<int>(c.glyphs.size())), c.glyphs);
  }
}

TEST_F(NumTest, StylesUseTheirStripsGlyphSizeAndCentring) {
  struct Case {
    TZyNumStyle style;
    const char* strip;
    int gw, gh;
  };
  for (const Case& c :
       {Case{ns13x24, "NUM13x24", 13, 24}, Case{ns11x20, "NUM11x20", 11, 20}, Case{ns7x13, "NUM7x13", 7, 13},
        Case{ns12x17, "NUM12x17", 12, 17}, Case{ns5x7, "NUM5x7", 4, 7}}) {
    SCOPED_TRACE(c.strip);
    num->SetStyle(c.style);
    num->SetValue(9087);
    EXPECT_EQ(num->GlyphWidth(), c.gw);
    EXPECT_EQ(num->GlyphHeight(), c.gh);
    const int w = 4 * c.gw + 3 * 2;
    EXPECT_EQ(Row((100 - w) / 2, 4, TGlyphReader(c.strip)), (std::vector<int>{9, 0, 8, 7}));
  }
}

// Wider than the control: X is negative and the leftmost positions are cut.
TEST_F(NumTest, RowWiderThanControlIsCutOnTheLeft) {
  num->SetDigits(8);
  num->SetMax(99999999);
  num->SetValue(12345678);  // W = 8 x 13 + 7 x 2 = 118
  num->SetAlignment(naRightJustify);
  EXPECT_EQ(Row(-18 + 2 * 15, 6), (std::vector<int>{3, 4, 5, 6, 7, 8}));
  num->SetAlignment(naCenter);  // X = -9; the last position is cut on the right
  EXPECT_EQ(Row(-9 + 15, 6), (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST_F(NumTest, SetterRules) {
  int changes = 0;
  num->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, num);
    ++changes;
  };
  // Digits: 1 to 15, others ignored.
  for (int bad : {0, -1, 16, INT_MIN}) {
    num->SetDigits(bad);
    EXPECT_EQ(num->Digits(), 4) << bad;
  }
  num->SetDigits(15);
  EXPECT_EQ(num->Digits(), 15);
  num->SetDigits(1);
  EXPECT_EQ(num->Digits(), 1);

  // Value is clamped into Min..Max before the comparison.
  num->SetValue(123);
  EXPECT_EQ(changes, 1);
  num->SetValue(123);
  EXPECT_EQ(changes, 1);
  num->SetValue(20000);
  EXPECT_EQ(num->Value(), 9999);
  EXPECT_EQ(changes, 2);
  num->SetValue(INT_MAX);  // clamps to the same 9999: no change
  EXPECT_EQ(changes, 2);
  num->SetValue(-5);
  EXPECT_EQ(num->Value(), 0);
  EXPECT_EQ(changes, 3);

  // Min only below Max, Max only above Min; neither re-clamps Value.
  num->SetValue(500);
  changes = 0;
  num->SetMin(9999);
  EXPECT_EQ(num->Min(), 0);
  num->SetMax(0);
  EXPECT_EQ(num->Max(), 9999);
  num->SetMax(100);
  EXPECT_EQ(num->Max(), 100);
  EXPECT_EQ(num->Value(), 500);  // left alone until Value is set again
  num->SetMin(600);              // not below Max 100
  EXPECT_EQ(num->Min(), 0);
  num->SetValue(500);
  EXPECT_EQ(num->Value(), 100);
  EXPECT_EQ(changes, 1);
}

// Values outside an enumeration name no strip and no placement; they are
// ignored and the display stays as it was.
TEST_F(NumTest, StyleAndAlignmentOutsideTheirEnumerationsAreIgnored) {
  num->SetStyle(ns7x13);
  num->SetAlignment(naLeftJustify);
  num->SetValue(36);
  for (int bad : {5, 7}) num->SetStyle(static_cast<TZyNumStyle>(bad));
  num->SetAlignment(static_cast<TZyNumAlignment>(3));
  EXPECT_EQ(num->Style(), ns7x13);
  EXPECT_EQ(num->Alignment(), naLeftJustify);
  EXPECT_EQ(num->GlyphWidth(), 7);
  EXPECT_EQ(Row(0, 4, TGlyphReader("NUM7x13")), (std::vector<int>{B, B, 3, 6}));
}

TEST_F(NumTest, SignPositionFollowsTheLastAcceptedMin) {
  num->SetDigits(2);
  num->SetMin(-5);
  EXPECT_EQ(Row(28, 3), (std::vector<int>{S, B, 0}));  // W = 43, X = 28
  num->SetMax(-10);                                    // refused: not above Min
  num->SetMin(3);                                      // accepted: the sign position goes
  EXPECT_EQ(Row(36, 2), (std::vector<int>{B, 0}));     // W = 28, X = 36
  num->SetMin(100000);                                 // refused: the sign flag stays as it was
  EXPECT_EQ(Row(36, 2), (std::vector<int>{B, 0}));
}

TEST_F(NumTest, AutoSizeFitsThePositionsWhilePaintingUnlessAligned) {
  num->SetAutoSize(true);
  form->PaintPending();
  EXPECT_EQ(num->Width(), 58);
  EXPECT_EQ(num->Height(), 24);
  EXPECT_EQ(Row(0, 4), (std::vector<int>{B, B, B, 0}));
  num->SetMin(-1);
  form->PaintPending();
  EXPECT_EQ(num->Width(), 73);
  num->SetStyle(ns5x7);
  form->PaintPending();
  EXPECT_EQ(num->Width(), 5 * 4 + 4 * 2);
  EXPECT_EQ(num->Height(), 7);
  // A total below nothing (a large negative Spacing) sizes to nothing.
  num->SetSpacing(-100);
  form->PaintPending();
  EXPECT_EQ(num->Width(), 0);

  // While aligned the control keeps the size alignment gives it.
  num->SetSpacing(2);
  num->SetAlign(alTop);
  const int w = num->Width();
  const int h = num->Height();
  num->Repaint();
  form->PaintPending();
  EXPECT_EQ(num->Width(), w);
  EXPECT_EQ(num->Height(), h);
  EXPECT_NE(w, 28);
}

TEST_F(NumTest, PaletteAndColourRecolourFromTheResource) {
  num->SetColor(clNavy);
  num->Palette()->SetLow(clMaroon);
  num->Palette()->SetHigh(clYellow);
  num->SetValue(8);
  EXPECT_EQ(Row(21, 4, TGlyphReader("NUM13x24", clMaroon, clYellow, clNavy)), (std::vector<int>{B, B, B, 8}));
  EXPECT_EQ(At(0, 0), clNavy);

  // The key colours are gone after one recolouring, so each change starts
  // again from the resource.
  num->Palette()->SetLow(clRed);
  EXPECT_EQ(Row(21, 4, TGlyphReader("NUM13x24", clRed, clYellow, clNavy)), (std::vector<int>{B, B, B, 8}));
  // A High equal to the low key ends as Low, as the recolouring rule says.
  num->Palette()->SetHigh(clGreen);
  EXPECT_EQ(Row(21, 4, TGlyphReader("NUM13x24", clRed, clRed, clNavy)), (std::vector<int>{B, B, B, 8}));

  // Assigning another palette copies its colours into the owned one.
  TZyPalette other;
  other.SetLow(clPurple);
  other.SetHigh(clAqua);
  TZyPalette* own = num->Palette();
  num->SetPalette(&other);
  EXPECT_EQ(num->Palette(), own);
  EXPECT_EQ(Row(21, 4, TGlyphReader("NUM13x24", clPurple, clAqua, clNavy)), (std::vector<int>{B, B, B, 8}));
}

TEST_F(NumTest, OnChangeHandlerMayChangeOrDeleteTheNumber) {
  num->OnChange = [this](TObject*) {
    if (num->Value() < 100) num->SetValue(num->Value() * 10);
  };
  num->SetValue(5);
  EXPECT_EQ(num->Value(), 500);
  EXPECT_EQ(Row(21, 4), (std::vector<int>{B, 5, 0, 0}));

  num->OnChange = [this](TObject*) {
    delete num;
    num = nullptr;
  };
  num->SetValue(7);
  EXPECT_EQ(num, nullptr);
  EXPECT_EQ(form->ComponentCount(), 0);
  form->PaintPending();
}

// An unchanged number is copied as it was drawn; every property that shows
// draws it afresh.
TEST_F(NumTest, KeptPictureFollowsEveryPropertyThatShows) {
  using T = testing::TLookChange<TZyNum>;
  const TRect place = Bounds(0, 50, 100, 26);
  testing::ExpectRepaintsLikeANewControl<TZyNum>(
      *form, place, [](TZyNum& n) { n.SetValue(1234); },
      {
          T{"Value", [](TZyNum& n) { n.SetValue(5678); }},
          T{"Digits", [](TZyNum& n) { n.SetDigits(5); }},
          T{"Spacing", [](TZyNum& n) { n.SetSpacing(4); }},
          T{"Style", [](TZyNum& n) { n.SetStyle(ns7x13); }},
          T{"Alignment", [](TZyNum& n) { n.SetAlignment(naLeftJustify); }},
          T{"Min below 0", [](TZyNum& n) { n.SetMin(-10); }},
          T{"Palette.High", [](TZyNum& n) { n.Palette()->SetHigh(clRed); }},
          T{"Palette.Low", [](TZyNum& n) { n.Palette()->SetLow(clNavy); }},
          T{"Color", [](TZyNum& n) { n.SetColor(clMaroon); }},
          T{"Width", [](TZyNum& n) { n.SetWidth(90); }},
          T{"Height", [](TZyNum& n) { n.SetHeight(24); }},
      });
  testing::ExpectRepaintsLikeANewControl<TZyNum>(
      *form, place, [](TZyNum&) {},
      {
          T{"LeadingZero", [](TZyNum& n) { n.SetLeadingZero(true); }},
          T{"ZeroBlank", [](TZyNum& n) { n.SetZeroBlank(true); }},
      });
}

}  // namespace
}  // namespace zuvovez
