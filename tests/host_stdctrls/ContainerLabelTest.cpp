// TLabel, TGroupBox, TPanel and TShape: accelerators that focus controls,
// a label's size following its text, the client areas aligned children
// get, and the shapes' outlines.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/CheckBox.h"
#include "zuvovez/host/stdctrls/GroupBox.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/Panel.h"
#include "zuvovez/host/stdctrls/Shape.h"

namespace zuvovez {
namespace {

class ContainerLabelTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override { ShowForm(100, 100, 400, 300, clBtnFace); }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }
};

TEST_F(ContainerLabelTest, AcceleratorsOfLabelsAndGroupBoxesFocusTheirControls) {
  auto* target = Place(new TCheckBox(form.get()), 100, 10);
  auto* label = Place(new TLabel(form.get()), 10, 10);
  label->SetCaption("&Name:");
  auto* group = Place(new TGroupBox(form.get()), 10, 60);
  group->SetCaption("&Group");
  auto* inner = new TButton(form.get());
  inner->SetBounds(10, 20, 75, 25);
  inner->SetParent(group);
  auto* start = Place(new TButton(form.get()), 250, 10);
  start->SetFocus();
  Press('N', {ssAlt});
  // Without FocusControl the label's mark does nothing.
  EXPECT_TRUE(start->Focused());
  label->SetFocusControl(target);
  Press('N', {ssAlt});
  EXPECT_TRUE(target->Focused());
  Press('G', {ssAlt});
  EXPECT_TRUE(inner->Focused());
  // ShowAccelChar off: the '&' is text, not a mark.
  label->SetShowAccelChar(false);
  Press('N', {ssAlt});
  EXPECT_TRUE(inner->Focused());
  // A freed FocusControl is forgotten.
  label->SetShowAccelChar(true);
  delete target;
  EXPECT_EQ(label->FocusControl(), nullptr);
  Press('N', {ssAlt});
  EXPECT_TRUE(inner->Focused());
}

TEST_F(ContainerLabelTest, LabelSizesToItsTextUnlessAutoSizeIsOff) {
  auto* label = Place(new TLabel(form.get()), 10, 10);
  label->SetCaption("Short");
  const int shortWidth = label->Width();
  label->SetCaption("A much longer caption");
  EXPECT_GT(label->Width(), shortWidth);
  EXPECT_GT(label->Height(), 8);
  // The accelerator's '&' takes no room.
  label->SetCaption("&Short");
  EXPECT_EQ(label->Width(), shortWidth);
  label->SetAutoSize(false);
  label->SetWidth(30);
  label->SetCaption("A much longer caption");
  EXPECT_EQ(label->Width(), 30);
  // Word wrap keeps the width and grows the height.
  label->SetAutoSize(true);
  label->SetWordWrap(true);
  label->SetWidth(40);
  label->SetCaption("one two three four");
  EXPECT_EQ(label->Width(), 40);
  EXPECT_GT(label->Height(), 2 * 8);
}

TEST_F(ContainerLabelTest, AlignedChildrenFillTheInsideOfFrames) {
  auto* panel = Place(new TPanel(form.get()), 10, 10);
  panel->SetBounds(10, 10, 200, 100);
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(3);
  auto* fill = new TPanel(form.get());
  fill->SetParent(panel);
  fill->SetAlign(alClient);
  EXPECT_EQ(fill->BoundsRect(), TRect(7, 7, 193, 93));
  // Out of range widths are clamped, and the frame never turns inside out.
  panel->SetBevelWidth(1000);
  EXPECT_EQ(panel->BevelWidth(), 100);
  EXPECT_GE(fill->Width(), 0);
  EXPECT_GE(fill->Height(), 0);

  auto* group = Place(new TGroupBox(form.get()), 220, 10);
  group->SetCaption("Group");
  auto* top = new TPanel(form.get());
  top->SetParent(group);
  top->SetAlign(alTop);
  // Below the caption, inside the etched line.
  EXPECT_GT(top->Top(), 8);
  EXPECT_GE(top->Left(), 2);
  EXPECT_LE(top->Left() + top->Width(), group->Width() - 2);
}

TEST_F(ContainerLabelTest, ShapesDrawTheirOutlineWithThePen) {
  struct Case {
    TShapeType type;
    TRect expect;  // ShapeRect of a 60 x 40 shape with a 3-pixel pen
  };
  const Case cases[] = {
      {stRectangle, TRect(1, 1, 59, 39)}, {stSquare, TRect(11, 1, 49, 39)},
      {stRoundRect, TRect(1, 1, 59, 39)}, {stRoundSquare, TRect(11, 1, 49, 39)},
      {stEllipse, TRect(1, 1, 59, 39)},   {stCircle, TRect(11, 1, 49, 39)},
  };
  auto* shape = Place(new TShape(form.get()), 10, 10);
  shape->SetBounds(10, 10, 60, 40);
  shape->Pen()->SetWidth(3);
  shape->Pen()->SetColor(clRed);
  shape->Brush()->SetColor(clYellow);
  for (const Case& c : cases) {
    shape->SetShape(c.type);
    EXPECT_EQ(shape->ShapeRect(), c.expect) << c.type;
    form->PaintPending();
    // The middle is filled with the brush; the middle of the top edge is pen.
    EXPECT_EQ(form->Buffer()->GetPixelColor(10 + 30, 10 + 20), clYellow) << c.type;
    EXPECT_EQ(form->Buffer()->GetPixelColor(10 + 30, 10 + 2), clRed) << c.type;
  }
}

}  // namespace
}  // namespace zuvovez
