// TZyShadowButton on a shown headless form: the face and shadow rectangles
// up and pressed, the caption, Transparent, and the press/release state
// machine through injected mouse input.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/inputs/ZyShadowButton.h"

namespace zuvovez {
namespace {

constexpr int kX = 20, kY = 10;  // where the button stands on the form

class ShadowButtonTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 200, 100, clTeal);
    button = new TZyShadowButton(form.get());
    button->OnClick = [this](TObject*) { ++clicks; };
    // Outline and fill told apart.
    button->Pen()->SetColor(clRed);
    button->Brush()->SetColor(clYellow);
    Place(button, kX, kY);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kX + x, kY + y);
  }
  // The first pixel that differs from a face f (pen outline of width pw,
  // brush inside) over a shadow s on the background, as text; "" when all match.
  std::string Mismatch(const TRect& f, const TRect& s, int pw = 1, TColor background = clTeal) {
    for (int y = 0; y < button->Height(); ++y) {
      for (int x = 0; x < button->Width(); ++x) {
        TColor want = background;
        if (PtInRect(s, {x, y})) want = ColorToRGB(button->ShadowColor());
        if (PtInRect(f, {x, y})) {
          const bool inner = x >= f.Left + pw && x < f.Right - pw && y >= f.Top + pw && y < f.Bottom - pw;
          want = inner ? clYellow : clRed;
        }
        if (At(x, y) != want) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
    return "";
  }
  // The bounding box of the white caption pixels.
  TRect CaptionBox() {
    TRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < button->Height(); ++y) {
      for (int x = 0; x < button->Width(); ++x) {
        if (At(x, y) != clWhite) continue;
        box = TRect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                    std::max(box.Bottom, y + 1));
      }
    }
    return box;
  }
  void Run() { Application()->ProcessMessages(); }

  TZyShadowButton* button = nullptr;
  int clicks = 0;
};

TEST_F(ShadowButtonTest, DefaultsAndTheFaceOverItsShadowUpAndDown) {
  EXPECT_EQ(button->Width(), 110);
  EXPECT_EQ(button->Height(), 30);
  EXPECT_EQ(button->Depth(), 4);
  EXPECT_EQ(button->ShadowColor(), clBtnShadow);
  EXPECT_FALSE(button->Transparent());
  EXPECT_TRUE(button->ParentColor());
  EXPECT_FALSE(button->ParentFont());
  EXPECT_EQ(button->Font()->Color(), clWhite);
  EXPECT_EQ(TZyShadowButton(nullptr).Brush()->Color(), clBlack);
  EXPECT_EQ(button->Pen()->Width(), 1);
  EXPECT_TRUE(button->ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(button->ControlStyle().Contains(csReplicatable));

  EXPECT_EQ(Mismatch(TRect(1, 1, 105, 25), TRect(5, 5, 109, 29)), "");
  MouseDownAt(button, {50, 10});
  Run();
  EXPECT_TRUE(button->Down());
  EXPECT_EQ(Mismatch(TRect(3, 3, 107, 27), TRect(4, 4, 108, 28)), "");
  MouseUpAt(button, {50, 10});
  Run();
  EXPECT_EQ(Mismatch(TRect(1, 1, 105, 25), TRect(5, 5, 109, 29)), "");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ShadowButtonTest, DepthAndPenWidthShapeTheRectangles) {
  button->SetDepth(2);  // 2 and less are ignored
  EXPECT_EQ(button->Depth(), 4);
  button->SetDepth(-5);
  EXPECT_EQ(button->Depth(), 4);
  button->SetDepth(3);
  EXPECT_EQ(Mismatch(TRect(1, 1, 106, 26), TRect(4, 4, 109, 29)), "");
  // A pen 3 wide insets the face by 3 to (3, 3)-(104, 24); its outline
  // straddles that rectangle's edge as a wide pen does, one pixel outside.
  button->Pen()->SetWidth(3);
  EXPECT_EQ(Mismatch(TRect(2, 2, 105, 25), TRect(6, 6, 107, 27), 3), "");
  button->SetShadowColor(clNavy);
  EXPECT_EQ(At(106, 25), clNavy);
}

TEST_F(ShadowButtonTest, ADepthThatLeavesNoFaceDrawsNothingAndTakesNoPress) {
  for (int depth : {105, 200, INT_MAX}) {
    SCOPED_TRACE(depth);
    button->SetDepth(depth);
    EXPECT_EQ(Mismatch(TRect(), TRect()), "");
    MouseDownAt(button, {0, 0});
    MouseUpAt(button, {0, 0});
    Run();
    EXPECT_FALSE(button->Down());
  }
  // So does a pen as wide as the button, and a button of no size.
  button->SetDepth(4);
  button->Pen()->SetWidth(1 << 30);
  EXPECT_EQ(Mismatch(TRect(), TRect()), "");
  button->Pen()->SetWidth(1);
  button->SetBounds(kX, kY, 0, 0);
  form->PaintPending();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ShadowButtonTest, PressAndReleaseSequences) {
  struct TStep {
    char Kind;  // d down, m move, u up
    int X, Y;
    bool DownAfter;
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
    int Clicks;
  };
  const TCase cases[] = {
      {"a click on the face", {{'d', 50, 10, true}, {'u', 50, 10, false}}, 1},
      // (107, 10) lies on the shadow strip, outside the face.
      {"a press on the shadow strip", {{'d', 107, 10, false}, {'u', 107, 10, false}}, 0},
      {"released off the face", {{'d', 50, 10, true}, {'m', 50, 27, false}, {'u', 50, 27, false}}, 0},
      {"off and back on",
       {{'d', 50, 10, true}, {'m', 150, 10, false}, {'m', 104, 24, true}, {'u', 104, 24, false}},
       1},
      // The face moved by 2 while down, but the press counts on its up place.
      {"on the pressed face's new strip",
       {{'d', 50, 10, true}, {'m', 106, 26, false}, {'u', 106, 26, false}},
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    clicks = 0;
    for (const TStep& s : c.Steps) {
      if (s.Kind == 'd') MouseDownAt(button, {s.X, s.Y});
      if (s.Kind == 'm') MouseMoveAt(button, {s.X, s.Y});
      if (s.Kind == 'u') MouseUpAt(button, {s.X, s.Y});
      Run();
      EXPECT_EQ(button->Down(), s.DownAfter) << s.Kind << " " << s.X << "," << s.Y;
    }
    EXPECT_FALSE(button->Tracking());
    EXPECT_EQ(clicks, c.Clicks);
  }
  // A double click presses on its second press too: two clicks.
  clicks = 0;
  DoubleClickAt(button, {50, 10});
  Run();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ShadowButtonTest, APressEndsWithoutAClickWhenTheButtonIsHiddenOrDisabled) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    MouseDownAt(button, {50, 10});
    Run();
    ASSERT_TRUE(button->Down());
    if (way == 0)
      button->SetEnabled(false);
    else
      button->Hide();
    EXPECT_FALSE(button->Down());
    EXPECT_FALSE(button->Tracking());
    MouseUpAt(form.get(), {kX + 50, kY + 10});
    Run();
    button->SetEnabled(true);
    button->Show();
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Mismatch(TRect(1, 1, 105, 25), TRect(5, 5, 109, 29)), "");
}

TEST_F(ShadowButtonTest, APressRepaintsOnlyTheButton) {
  form->PaintPending();
  ws->ResetCounters();
  MouseDownAt(button, {50, 10});
  Run();
  form->PaintPending();
  EXPECT_GE(ws->PresentCalls(), 1u);
  EXPECT_LE(ws->PresentedPixels(), static_cast<std::uint64_t>(110 * 30) * ws->PresentCalls());
  for (const TRect& r : ws->LastDamage()) {
    EXPECT_GE(r.Left, kX);
    EXPECT_GE(r.Top, kY);
    EXPECT_LE(r.Right, kX + 110);
    EXPECT_LE(r.Bottom, kY + 30);
  }
}

TEST_F(ShadowButtonTest, TheCaptionIsCentredAndMovesOnePixelWhenPressed) {
  EXPECT_EQ(CaptionBox().Left, INT_MAX);  // no caption, no text
  button->Brush()->SetColor(clBlack);
  button->SetCaption("Play");
  const TRect up = CaptionBox();
  ASSERT_LT(up.Left, up.Right);
  // Centred on (0, 0)-(105, 25), the face's lower right corner.
  EXPECT_LE(std::abs((up.Left + up.Right) - 105), 3);
  EXPECT_LE(std::abs((up.Top + up.Bottom) - 25), 4);
  MouseDownAt(button, {50, 10});
  Run();
  const TRect down = CaptionBox();
  EXPECT_EQ(down.Left, up.Left + 1);
  EXPECT_EQ(down.Top, up.Top + 1);
  // Wider than the face: still centred on the same point, overflowing.
  MouseUpAt(button, {50, 10});
  Run();
  button->SetCaption(std::string(40, 'W'));
  const TRect wide = CaptionBox();
  EXPECT_EQ(wide.Left, 0);
  EXPECT_EQ(wide.Right, 110);
}

TEST_F(ShadowButtonTest, TransparentLeavesThePixelsOfColourToTheParent) {
  button->SetParentColor(false);
  button->SetColor(clWhite);
  button->Font()->SetColor(clBlack);
  EXPECT_EQ(At(108, 1), clWhite);  // opaque: the corner in Color
  button->SetTransparent(true);
  EXPECT_FALSE(button->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(At(108, 1), clTeal);  // the corner outside face and shadow shows the form
  EXPECT_EQ(At(1, 28), clTeal);
  EXPECT_EQ(At(50, 10), clYellow);
  button->Brush()->SetColor(clWhite);  // a face in Color shows the form too
  EXPECT_EQ(At(50, 10), clTeal);
  EXPECT_EQ(At(1, 1), clRed);
  button->SetTransparent(false);
  EXPECT_TRUE(button->ControlStyle().Contains(csOpaque));
  EXPECT_EQ(At(50, 10), clWhite);
}

TEST_F(ShadowButtonTest, AClickHandlerMayFreeTheButton) {
  button->OnClick = [this](TObject*) { delete button; };
  MouseDownAt(button, {50, 10});
  Run();
  MouseUpAt(button, {50, 10});
  Run();
  EXPECT_EQ(form->ControlCount(), 0);
}

}  // namespace
}  // namespace zuvovez
