// The LED row and the scanner on a headless form: LED geometry and frames
// read from the form's pixels, the three directions stepped on the virtual
// clock with the pixels checked on the window, drawing outside Paint,
// transparency, degenerate counts, design state and OnChange handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FaceTestSupport.h"
#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/leds/ZyScanner.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 10;
constexpr int kTop = 20;

class ScannerTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 300, 60, clWhite);
    scanner = Place(new TZyScanner(form.get()), kLeft, kTop);
  }

  // A client pixel of the row as the form's buffer holds it.
  TColor At(int x, int y) const { return form->Buffer()->GetPixelColor(kLeft + x, kTop + y); }
  // A client pixel as it is on the screen (the window's framebuffer).
  TColor OnScreen(int x, int y) const {
    return PixelToColor(ws->WindowPixel(form->WindowId(), kLeft + x, kTop + y));
  }
  // The lit state of every LED read from the screen: '#' lit, '.' unlit, '?'
  // anything else. With the default raised frame and gradient face the
  // pixel in the second row is the LED's colour itself.
  std::string Lit() const {
    std::string out;
    for (int i = 0; i < scanner->GetCount(); ++i) {
      const TRect r = scanner->LedRect(i);
      const TColor c = OnScreen((r.Left + r.Right) / 2, 1);
      out += c == clLime ? '#' : c == clGreen ? '.' : '?';
    }
    return out;
  }
  // One row of client pixels: '#' black, 'g' green, 'n' navy, '.' white.
  std::string Row(int y, int width) const {
    std::string out;
    for (int x = 0; x < width; ++x) {
      const TColor c = At(x, y);
      out += c == clBlack ? '#' : c == clGreen ? 'g' : c == clNavy ? 'n' : c == clWhite ? '.' : '?';
    }
    return out;
  }
  // The row as the geometry says: LED i spans [offset + i (w + spacing), + w).
  static std::string Expected(int width, int offset, int w, int spacing, int leds, char gap) {
    std::string out(static_cast<std::size_t>(width), gap);
    for (int i = 0; i < leds; ++i) {
      const int l = offset + i * (w + spacing);
      for (int x = l; x < l + w; ++x) out[static_cast<std::size_t>(x)] = x == l || x == l + w - 1 ? '#' : 'g';
    }
    return out;
  }
  void Step(int times = 1) {
    for (int i = 0; i < times; ++i) Application()->AdvanceClock(scanner->TimeInterval());
  }

  TZyScanner* scanner = nullptr;
};

TEST_F(ScannerTest, DefaultsAndTimer) {
  EXPECT_EQ(scanner->Width(), 250);
  EXPECT_EQ(scanner->Height(), 9);
  EXPECT_EQ(scanner->Leds(), 7);
  EXPECT_EQ(scanner->GetCount(), 7);
  EXPECT_EQ(scanner->Spacing(), 2);
  EXPECT_EQ(scanner->LedStyle(), lsRaised);
  EXPECT_FALSE(scanner->PlainColors());
  EXPECT_TRUE(scanner->Transparent());
  EXPECT_FALSE(scanner->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(scanner->Palette()->Low(), clGreen);
  EXPECT_EQ(scanner->Palette()->High(), clLime);
  EXPECT_FALSE(scanner->Active());
  EXPECT_EQ(scanner->Direction(), sdBoth);
  EXPECT_EQ(scanner->Position(), -1);
  EXPECT_EQ(scanner->TimeInterval(), 100);
  EXPECT_FALSE(scanner->Timer()->Enabled());
  EXPECT_EQ(scanner->Timer()->Owner(), scanner);
  EXPECT_EQ(Lit(), ".......");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(scanner->GetItem(i)->Index(), i);
  EXPECT_EQ(scanner->GetItem(7), nullptr);
}

// The default 250-wide row: w = 34, offset 0, LED i at x = 36 i; a 100-wide
// one: w = 12, offset 2, LED i at x = 2 + 14 i. Flat frames and plain
// faces make the spans readable: black edges, green inside, white gaps.
TEST_F(ScannerTest, LedGeometryInPixels) {
  scanner->SetLedStyle(lsFlat);
  scanner->SetPlainColors(true);
  struct Case {
    int width, leds, spacing, offset, w;
  } cases[] = {{250, 7, 2, 0, 34}, {100, 7, 2, 2, 12}, {101, 4, 5, 1, 21}, {30, 1, 2, 0, 30}};
  for (const Case& c : cases) {
    scanner->SetWidth(c.width);
    scanner->SetLeds(c.leds);
    scanner->SetSpacing(c.spacing);
    form->PaintPending();
    EXPECT_EQ(Row(4, c.width), Expected(c.width, c.offset, c.w, c.spacing, c.leds, '.')) << c.width;
    const TRect r = scanner->LedRect(1 % c.leds);
    EXPECT_EQ(r.Top, 0);
    EXPECT_EQ(r.Bottom, 9);
    EXPECT_EQ(At(c.offset + 1, 0), clBlack);
    EXPECT_EQ(At(c.offset + 1, 8), clBlack);
    EXPECT_EQ(At(c.offset + 1, 4), clGreen);
  }
}

// The frame colours of LED 0 (34 x 9) for each style: the outer ring at
// x = 0 / 33 and y = 0 / 8, the inner ring at x = 1 / 32 and y = 1 / 7, the
// face at its top (y = 2) and bottom (y = 6) and, for lsNone, at y = 0 / 8.
TEST_F(ScannerTest, FramesAndFacesPerStyle) {
  const TColor hi = ColorToRGB(clBtnHighlight), sh = ColorToRGB(clBtnShadow);
  struct Case {
    TZyLedStyle style;
    bool plain, lit;
    TColor outerTop, outerBottom, innerTop, innerBottom, faceTop;
  } cases[] = {
      {lsRaised, false, true, clBlack, clBlack, clLime, clBlack, 0},
      {lsRaised, false, false, clBlack, clBlack, clGreen, clBlack, 0},
      {lsRaised, true, false, clBlack, clBlack, clLime, clGreen, clGreen},
      {lsRaised, true, true, clBlack, clBlack, hi, clLime, clLime},
      {lsLowered, true, true, sh, hi, clBlack, clBlack, clLime},
      {lsFlat, true, true, clBlack, clBlack, clLime, clLime, clLime},
      {lsNone, true, false, clGreen, clGreen, clGreen, clGreen, clGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.style << " plain " << c.plain << " lit " << c.lit);
    scanner->SetLedStyle(c.style);
    scanner->SetPlainColors(c.plain);
    scanner->SetPosition(c.lit ? 0 : -1);
    form->PaintPending();
    EXPECT_EQ(At(0, 4), c.outerTop);
    EXPECT_EQ(At(5, 0), c.outerTop);
    EXPECT_EQ(At(33, 4), c.outerBottom);
    EXPECT_EQ(At(5, 8), c.outerBottom);
    EXPECT_EQ(At(1, 4), c.innerTop);
    EXPECT_EQ(At(5, 1), c.innerTop);
    EXPECT_EQ(At(32, 4), c.innerBottom);
    EXPECT_EQ(At(5, 7), c.innerBottom);
    if (c.plain) {
      EXPECT_EQ(At(5, 4), c.faceTop);
    }
  }
  // Without PlainColors the face runs from the LED colour at the top edge
  // to black at the bottom.
  scanner->SetLedStyle(lsNone);
  scanner->SetPlainColors(false);
  scanner->SetPosition(0);
  form->PaintPending();
  EXPECT_EQ(At(5, 0), clLime);
  int previous = 256;
  for (int y = 0; y < 9; ++y) {
    const TColor c = At(5, y);
    EXPECT_EQ(GetRValue(c), 0);
    EXPECT_EQ(GetBValue(c), 0);
    EXPECT_LT(GetGValue(c), previous) << y;
    previous = GetGValue(c);
  }
  EXPECT_LT(previous, 64);
}

// Each direction from Position -1 on a row of four, one timer step at a
// time on the virtual clock, read from the screen.
TEST_F(ScannerTest, DirectionsStepByStepOnTheScreen) {
  struct Case {
    TZyScanDirection direction;
    std::vector<int> positions;
  } cases[] = {
      {sdBoth, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}},
      {sdLeftRight, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}},
      {sdRightLeft, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    scanner->SetActive(false);
    scanner->SetLeds(4);
    scanner->SetPosition(-1);
    scanner->SetDirection(c.direction);
    form->PaintPending();
    ASSERT_EQ(Lit(), "....");
    scanner->SetActive(true);
    for (std::size_t s = 0; s < c.positions.size(); ++s) {
      Step();
      EXPECT_EQ(scanner->Position(), c.positions[s]) << "step " << s + 1;
      std::string lit(4, '.');
      lit[static_cast<std::size_t>(c.positions[s])] = '#';
      EXPECT_EQ(Lit(), lit) << "step " << s + 1;
    }
  }
  // Deactivating stops the steps and leaves the LED lit.
  scanner->SetActive(false);
  Step(3);
  EXPECT_EQ(scanner->Position(), 2);
  EXPECT_EQ(Lit(), "..#.");
}

// A step redraws the two LEDs that changed directly on the canvas, without
// a Paint, and the pixels reach the window at once.
TEST_F(ScannerTest, StepDrawsTwoLedsOutsidePaint) {
  scanner->SetPosition(2);
  scanner->SetActive(true);
  form->PaintPending();
  std::vector<TColor> before;
  for (int x = 0; x < 250; ++x) before.push_back(OnScreen(x, 4));
  form->ResetPaintStats();
  ws->ResetCounters();

  Step();

  EXPECT_EQ(scanner->Position(), 3);
  EXPECT_EQ(form->PaintStats().ControlPaints, 0u);
  EXPECT_GT(form->PaintStats().OutsidePaintPixels, 0u);
  EXPECT_EQ(Lit(), "...#...");
  // Only LEDs 2 and 3 (x = 72 .. 141) changed on the screen.
  const TRect changed(72, 0, 142, 9);
  for (int x = 0; x < 250; ++x) {
    if (x >= changed.Left && x < changed.Right) continue;
    EXPECT_EQ(OnScreen(x, 4), before[static_cast<std::size_t>(x)]) << x;
  }
  EXPECT_NE(OnScreen(100, 1), before[100]);
  // What was presented lies within those two LEDs.
  ASSERT_FALSE(ws->LastDamage().empty());
  for (const TRect& r : ws->LastDamage()) {
    EXPECT_GE(r.Left, kLeft + changed.Left);
    EXPECT_LE(r.Right, kLeft + changed.Right);
    EXPECT_GE(r.Top, kTop);
    EXPECT_LE(r.Bottom, kTop + 9);
  }
}

TEST_F(ScannerTest, PositionIsClampedAndNotifiesOnEveryNewValue) {
  std::vector<int> seen;
  scanner->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, scanner);
    seen.push_back(scanner->Position());
  };
  scanner->SetPosition(99);
  EXPECT_EQ(scanner->Position(), 6);
  form->PaintPending();
  EXPECT_EQ(Lit(), "......#");
  // 99 differs from the clamped 6, so it fires again though LED 6 stays lit.
  scanner->SetPosition(99);
  scanner->SetPosition(6);  // equal: nothing
  scanner->SetPosition(-7);
  EXPECT_EQ(scanner->Position(), -1);
  EXPECT_EQ(Lit(), ".......");
  EXPECT_EQ(seen, (std::vector<int>{6, 6, -1}));
}

// Changing Leds ends with no LED lit and Position -1 (one OnChange); a
// running scanner starts again from there. An unchanged count changes
// nothing.
TEST_F(ScannerTest, NewLedCountPutsThePositionOut) {
  int changes = 0;
  scanner->OnChange = [&](TObject*) { ++changes; };
  scanner->SetDirection(sdLeftRight);
  scanner->SetPosition(5);
  scanner->SetActive(true);
  changes = 0;
  scanner->SetLeds(7);
  EXPECT_EQ(scanner->Position(), 5);
  EXPECT_EQ(changes, 0);

  scanner->SetLeds(3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(scanner->Position(), -1);
  EXPECT_EQ(scanner->GetCount(), 3);
  form->PaintPending();
  EXPECT_EQ(Lit(), "...");
  Step();
  EXPECT_EQ(Lit(), "#..");
}

TEST_F(ScannerTest, BothWaysOnOneLedOnlyTurns) {
  scanner->SetLeds(1);
  scanner->SetWidth(20);
  scanner->SetActive(true);
  Step();
  EXPECT_EQ(scanner->Position(), 0);
  int changes = 0;
  scanner->OnChange = [&](TObject*) { ++changes; };
  for (int s = 0; s < 4; ++s) {
    const bool bouncing = scanner->Bouncing();
    Step();
    EXPECT_EQ(scanner->Position(), 0);
    EXPECT_NE(scanner->Bouncing(), bouncing);
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Lit(), "#");
}

// With no LEDs there is nothing to draw or light: the row stays empty, the
// position stays -1 and steps in every direction do nothing harmful.
TEST_F(ScannerTest, EmptyRowForZeroOrNegativeCounts) {
  scanner->SetPlainColors(true);
  for (int leds : {0, -5, -2147483647 - 1}) {
    scanner->SetLeds(leds);
    EXPECT_EQ(scanner->GetCount(), 0);
    EXPECT_EQ(scanner->Position(), -1);
    scanner->SetPosition(3);
    EXPECT_EQ(scanner->Position(), -1);
    scanner->SetActive(true);
    for (TZyScanDirection d : {sdBoth, sdLeftRight, sdRightLeft}) {
      scanner->SetDirection(d);
      Step(2);
      EXPECT_EQ(scanner->Position(), -1);
    }
    scanner->SetActive(false);
    form->Invalidate();
    form->PaintPending();
    EXPECT_EQ(Row(4, 250), std::string(250, '.'));
  }
  // More LEDs than a row can hold are refused; the row keeps its count.
  scanner->SetLeds(4);
  scanner->SetLeds(TCustomZyScanLeds::kMaxLeds + 1);
  scanner->SetLeds(2147483647);
  EXPECT_EQ(scanner->Leds(), 4);
  EXPECT_EQ(scanner->GetCount(), 4);
  // A row too narrow for its LEDs draws none of them.
  scanner->SetLeds(TCustomZyScanLeds::kMaxLeds);
  EXPECT_EQ(scanner->GetCount(), TCustomZyScanLeds::kMaxLeds);
  scanner->SetPosition(9);
  form->Invalidate();
  form->PaintPending();
  EXPECT_EQ(Row(4, 250), std::string(250, '.'));
  scanner->SetLeds(7);
  scanner->SetWidth(10);
  scanner->SetPosition(2);
  form->Invalidate();
  form->PaintPending();
  EXPECT_EQ(Row(4, 10), std::string(10, '.'));
}

TEST_F(ScannerTest, TransparentShowsTheParentOpaqueFillsWithColor) {
  scanner->SetPlainColors(true);
  scanner->SetLedStyle(lsFlat);
  scanner->SetColor(clNavy);
  form->PaintPending();
  EXPECT_EQ(At(35, 4), clWhite);

  scanner->SetTransparent(false);
  EXPECT_TRUE(scanner->ControlStyle().Contains(csOpaque));
  // Repainted at once, gaps in Color.
  EXPECT_EQ(At(34, 4), clNavy);
  EXPECT_EQ(At(35, 4), clNavy);
  EXPECT_EQ(Row(4, 250), Expected(250, 0, 34, 2, 7, 'n'));

  // Back to transparent: the parent's area under the row is invalidated with
  // erasing, so the navy gaps turn white again at the next paint.
  scanner->SetTransparent(true);
  EXPECT_FALSE(scanner->ControlStyle().Contains(csOpaque));
  std::vector<TRect> damage = form->PendingDamage();
  ASSERT_FALSE(damage.empty());
  TRect all = damage[0];
  for (const TRect& r : damage) UnionRect(all, all, r);
  EXPECT_LE(all.Left, kLeft);
  EXPECT_LE(all.Top, kTop);
  EXPECT_GE(all.Right, kLeft + 250);
  EXPECT_GE(all.Bottom, kTop + 9);
  form->PaintPending();
  EXPECT_EQ(Row(4, 250), Expected(250, 0, 34, 2, 7, '.'));

  // A wider spacing leaves old LED pixels in the new gaps; the erase clears
  // them.
  scanner->SetSpacing(10);
  form->PaintPending();
  EXPECT_EQ(Row(4, 250), Expected(250, 0, 27, 10, 7, '.'));
}

TEST_F(ScannerTest, PaletteRebuildsTheLedsAndKeepsTheLitOne) {
  scanner->SetPosition(2);
  scanner->Palette()->SetHigh(clRed);
  scanner->Palette()->SetLow(clNavy);
  form->PaintPending();
  EXPECT_EQ(scanner->GetItem(2)->OnColor(), clRed);
  EXPECT_EQ(scanner->GetItem(0)->OffColor(), clNavy);
  EXPECT_TRUE(scanner->GetItem(2)->Active());
  EXPECT_EQ(OnScreen(36 * 2 + 10, 1), clRed);
  EXPECT_EQ(OnScreen(10, 1), clNavy);
  // The next step switches the remembered LED off.
  scanner->SetDirection(sdLeftRight);
  scanner->SetActive(true);
  Step();
  EXPECT_EQ(OnScreen(36 * 2 + 10, 1), clNavy);
  EXPECT_EQ(OnScreen(36 * 3 + 10, 1), clRed);

  TZyPalette other;
  other.SetLow(clGreen);
  other.SetHigh(clLime);
  scanner->SetPalette(&other);
  EXPECT_NE(scanner->Palette(), &other);
  form->PaintPending();
  EXPECT_EQ(Lit(), "...#...");
}

TEST_F(ScannerTest, PositionWithoutParentShowsAtFirstPaint) {
  auto* loose = new TZyScanner(form.get());
  loose->SetPosition(4);
  loose->SetPosition(3);
  EXPECT_EQ(loose->Position(), 3);
  loose->SetBounds(kLeft, kTop, 250, 9);
  scanner->SetParent(nullptr);
  loose->SetParent(form.get());
  scanner = loose;
  form->PaintPending();
  EXPECT_EQ(Lit(), "...#...");
}

// A designed scanner never steps, whether activated before or after it is
// marked as designed; at run time the timer follows Active.
TEST_F(ScannerTest, TimerNeverRunsWhileDesigning) {
  form->SetDesigning(true);
  auto* designed = new TZyScanner(form.get());
  EXPECT_TRUE(designed->IsDesigning());
  designed->SetActive(true);
  EXPECT_TRUE(designed->Active());
  EXPECT_FALSE(designed->Timer()->Enabled());
  Application()->AdvanceClock(1000);
  EXPECT_EQ(designed->Position(), -1);

  // scanner was created before; it is now designed too.
  scanner->SetActive(true);
  Application()->AdvanceClock(1000);
  EXPECT_EQ(scanner->Position(), -1);

  form->SetDesigning(false);
  scanner->SetActive(false);
  scanner->SetActive(true);
  EXPECT_TRUE(scanner->Timer()->Enabled());
  Step();
  EXPECT_EQ(scanner->Position(), 0);
  scanner->SetTimeInterval(250);
  EXPECT_EQ(scanner->Timer()->Interval(), 250);
  Application()->AdvanceClock(249);
  EXPECT_EQ(scanner->Position(), 0);
  Application()->AdvanceClock(1);
  EXPECT_EQ(scanner->Position(), 1);
}

// A handler that frees the scanner, from a timer step and from SetLeds.
TEST_F(ScannerTest, HandlerMayDeleteTheScanner) {
  TComponentRef<TZyScanner> ref(scanner);
  scanner->OnChange = [&](TObject* sender) { delete static_cast<TZyScanner*>(sender); };
  scanner->SetActive(true);
  Application()->AdvanceClock(300);
  EXPECT_FALSE(ref);

  auto* other = new TZyScanner(form.get());
  other->SetParent(form.get());
  other->SetPosition(2);
  TComponentRef<TZyScanner> otherRef(other);
  other->OnChange = [&](TObject* sender) { delete static_cast<TZyScanner*>(sender); };
  other->SetLeds(3);
  EXPECT_FALSE(otherRef);
  form->PaintPending();

  // A handler that changes the scanner: the last change wins.
  auto* third = new TZyScanner(form.get());
  third->SetParent(form.get());
  third->OnChange = [&](TObject* sender) {
    auto* s = static_cast<TZyScanner*>(sender);
    if (s->Position() == 1) s->SetLeds(5);
  };
  third->SetDirection(sdLeftRight);
  third->SetActive(true);
  Application()->AdvanceClock(200);
  EXPECT_EQ(third->Leds(), 5);
  EXPECT_EQ(third->Position(), -1);
}

// The LEDs share their drawn faces with other rows; the palette reaches
// them.
TEST_F(ScannerTest, SharedFacesFollowThePalette) {
  using T = testing::TLookChange<TZyScanner>;
  testing::ExpectRepaintsLikeANewControl<TZyScanner>(
      *form, Bounds(kLeft, 35, 250, 9), [](TZyScanner& s) { s.SetPosition(3); },
      {
          T{"Position", [](TZyScanner& s) { s.SetPosition(5); }},
          T{"Palette.High", [](TZyScanner& s) { s.Palette()->SetHigh(clRed); }},
          T{"Palette.Low", [](TZyScanner& s) { s.Palette()->SetLow(clNavy); }},
          T{"Leds", [](TZyScanner& s) { s.SetLeds(9); }},
      });
}

}  // namespace
}  // namespace zuvovez
