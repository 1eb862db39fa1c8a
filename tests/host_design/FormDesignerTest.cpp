// The design surface driven as a user drives it: injected mouse and keys on
// a headless form, the form text read back to see what changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/FormTestSupport.h"
#include "zuvovez/decoration/ZyBlotter.h"
#include "zuvovez/decoration/ZyTrayIcon.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/FormDesigner.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/stdctrls/PageControl.h"
#include "zuvovez/host/stdctrls/Panel.h"
#include "zuvovez/host/stdctrls/TabSheet.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/inputs/ZyTrackBar.h"
#include "zuvovez/instruments/ZyMeter.h"
#include "zuvovez/leds/ZyScanner.h"

namespace zuvovez {
namespace {

// Holds a 400 by 300 headless form with a designer attached to it. The helpers inject mouse and
// key input in form coordinates and then process the messages, so a test can look at the designer
// and the form as soon as a helper returns. A test that has to look in the middle of a drag
// injects the steps itself and calls Run() before the release.
class FormDesignerTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 400, 300, clBtnFace);
    form->SetName("Form1");
    designer = std::make_unique<TFormDesigner>(nullptr);
    designer->SetRoot(form.get());
    // The handlers are set after SetRoot, so whatever attaching the form signals is not counted as
    // an edit.
    designer->OnModified = [this](TObject*) { ++modified; };
    designer->OnSelectionChanged = [this](TObject*) { ++selectionChanges; };
    Run();
  }
  void TearDown() override {
    // The designer goes before the base class takes down the form and the window system, so that
    // it can still let go of a living form.
    designer.reset();
    THeadlessFormTest::TearDown();
  }
  void Run() { Application()->ProcessMessages(); }

  void Click(TPoint p, TShiftState shift = {}) {
    ClickAt(form.get(), p, mbLeft, shift);
    Run();
  }
  // The pointer is brought to the start before the button goes down, and messages are processed
  // only after the release. A test therefore sees the finished drag and none of its stages.
  void Drag(TPoint from, TPoint to, TShiftState shift = {}) {
    MouseMoveAt(form.get(), from, shift);
    MouseDownAt(form.get(), from, mbLeft, shift);
    // Two steps, so that the drag passes a point between the two ends.
    MouseMoveAt(form.get(), TPoint((from.X + to.X) / 2, (from.Y + to.Y) / 2), shift);
    MouseMoveAt(form.get(), to, shift);
    MouseUpAt(form.get(), to, mbLeft, shift);
    Run();
  }
  void Key(std::uint16_t key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }
  // The result is read from the selection, because a component just placed becomes the selected
  // one. It is null only when nothing at all is selected; if nothing was placed, the result can be
  // an earlier selection, so callers check it, by a cast where they need a control.
  TComponent* PlaceByClick(const char* cls, TPoint p) {
    designer->SetPlacingClass(FindClass(cls));
    Click(p);
    return designer->Selection().empty() ? nullptr : designer->Selection().front();
  }
  // Gives null both for a name the form does not hold and for a component that is not a control,
  // such as a tray icon.
  TControl* Control(const char* name) { return dynamic_cast<TControl*>(form->FindComponent(name)); }
  // Keeps the designer's order, so comparing the result with a list also checks the order of the
  // selection.
  std::vector<std::string> SelectedNames() const {
    std::vector<std::string> names;
    for (TComponent* c : designer->Selection()) names.push_back(c->Name());
    return names;
  }

  std::unique_ptr<TFormDesigner> designer;
  int modified = 0;
  int selectionChanges = 0;
};

// --- Placing --------------------------------------------------------------------------

TEST_F(FormDesignerTest, ClickPlacesAtTheSnappedPointAndDragPlacesInTheRectangle) {
  int placingChanges = 0;
  designer->OnPlacingClassChanged = [&](TObject*) { ++placingChanges; };
  TComponent* meter = PlaceByClick("TZyMeter", {21, 19});
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->Name(), "ZyMeter1");
  EXPECT_TRUE(meter->IsDesigning());
  // An unowned meter supplies the default size, so the test does not repeat those numbers.
  const TZyMeter fresh(nullptr);
  auto* m = static_cast<TControl*>(meter);
  EXPECT_EQ(m->Parent(), form.get());
  // Each coordinate goes to the nearest multiple of 8: 21 becomes 24 and 19 becomes 16.
  EXPECT_EQ(m->BoundsRect(), Bounds(24, 16, fresh.Width(), fresh.Height()));
  EXPECT_EQ(designer->PlacingClass(), nullptr) << "placing one ends placing mode";
  // One change comes from entering placing mode and the other from leaving it after the click.
  EXPECT_EQ(placingChanges, 2);

  designer->SetPlacingClass(FindClass("TZyTrackBar"));
  Drag({203, 161}, {331, 187});
  TControl* bar = Control("ZyTrackBar1");
  ASSERT_NE(bar, nullptr);
  // Both corners of the drag are snapped: 203, 161 gives 200, 160 and 331, 187 gives 328, 184, so
  // the track bar is 128 by 24.
  EXPECT_EQ(bar->BoundsRect(), TRect(200, 160, 328, 184));
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyTrackBar1"});

  // Names count up per class and skip what is taken.
  designer->SetPlacingClass(FindClass("TZyMeter"));
  Click({300, 20});
  EXPECT_NE(Control("ZyMeter2"), nullptr);
  EXPECT_EQ(designer->UniqueName("TZyMeter"), "ZyMeter3");
  // The three placings count as one edit each. Asking for a unique name changes nothing, and
  // neither does setting the class to place.
  EXPECT_EQ(modified, 3);
}

TEST_F(FormDesignerTest, InputNeverReachesTheComponentsAndNothingAnimates) {
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetBounds(16, 16, 80, 24);
  auto* scanner = new TZyScanner(form.get());
  scanner->SetParent(form.get());
  scanner->SetBounds(16, 64, 120, 16);
  scanner->SetActive(true);
  scanner->SetName("Scanner");
  button->SetName("Button");
  // Attaching makes the components again from the text, in the designing state.
  designer->SetRoot(nullptr);
  designer->SetRoot(form.get());
  // The components are looked up again by name, since the pointers used before attaching no longer
  // stand for what is on the form.
  auto* b = dynamic_cast<TButton*>(form->FindComponent("Button"));
  auto* s = dynamic_cast<TZyScanner*>(form->FindComponent("Scanner"));
  ASSERT_TRUE(b && s);
  EXPECT_TRUE(s->IsDesigning());
  EXPECT_TRUE(s->Active()) << "the property is kept";
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  const int position = s->Position();
  // The point lies inside the button, whose bounds run from 16, 16 to 96, 40. Outside the designer
  // this click, the space and Enter could each press the button, and two seconds on the clock
  // would be time for an active scanner to move.
  Click({40, 28});
  ws->TypeText(" ");
  Key(VK_RETURN);
  Application()->AdvanceClock(2000);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(s->Position(), position);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Button"});
}

// --- Selecting ------------------------------------------------------------------------

TEST_F(FormDesignerTest, ClickShiftClickAndRubberBandSelect) {
  PlaceByClick("TZyMeter", {16, 16});      // 16,16 .. about 216,136
  PlaceByClick("TZyTrackBar", {16, 200});  // below it
  PlaceByClick("TZyTrayIcon", {320, 16});  // an icon
  Click({60, 60});
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyMeter1"});
  Click({60, 210}, TShiftState{ssShift});
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"ZyMeter1", "ZyTrackBar1"}));
  // Shift-click toggles: on a component that is already selected it takes away just that one and
  // leaves the rest.
  Click({60, 60}, TShiftState{ssShift});
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyTrackBar1"});
  // A click on the form's own area selects the form.
  Click({380, 280});
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Form1"});
  // The band touches the meter and the icon, not the track bar.
  Drag({390, 8}, {200, 100});
  // The band is dragged from right to left and still covers 200 to 390 across and 8 to 100 down.
  // The meter reaches to about 216, so overlapping is enough and it need not lie wholly inside;
  // the track bar starts at 200 down and is missed.
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"ZyMeter1", "ZyTrayIcon1"}));
  // With Shift the band adds.
  Drag({4, 196}, {40, 205}, TShiftState{ssShift});
  EXPECT_EQ(SelectedNames().size(), 3u);
  Key('A', TShiftState{ssCtrl});
  // Select all takes the components but not the form itself, or there would be four.
  EXPECT_EQ(SelectedNames().size(), 3u);
  Key(VK_TAB);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyMeter1"});
}

TEST_F(FormDesignerTest, InsideAContainerCtrlDragsTheBandAndEscapeClimbsOut) {
  TControl* panel = dynamic_cast<TControl*>(PlaceByClick("TPanel", {16, 16}));
  ASSERT_NE(panel, nullptr);
  panel->SetBounds(16, 16, 300, 200);
  PlaceByClick("TZyTrackBar", {40, 40});
  PlaceByClick("TZyTrackBar", {40, 120});
  // The point 40, 120 is inside the panel, whose bounds end at 316, 216, so the panel and not the
  // form becomes the parent.
  ASSERT_EQ(Control("ZyTrackBar2")->Parent(), panel);
  // A plain drag on the panel's own area moves the panel; with Ctrl it selects inside it.
  Drag({290, 200}, {30, 30}, TShiftState{ssCtrl});
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"ZyTrackBar1", "ZyTrackBar2"}));
  // The left edge is unchanged, so the drag with Ctrl did not move the panel as well.
  EXPECT_EQ(panel->Left(), 16);
  Key(VK_TAB);  // after the last one comes the first again
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Panel1"});
  designer->Select(Control("ZyTrackBar2"));
  Key(VK_ESCAPE);
  // Escape goes one parent up at a time, from the track bar to its panel and then to the form.
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Panel1"});
  Key(VK_ESCAPE);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Form1"});
  // Escape during a drag puts everything back.
  Click({290, 100});
  MouseMoveAt(form.get(), {290, 100});
  // The press and the moves are injected one by one, because the panel has to be seen displaced
  // while the button is still down.
  MouseDownAt(form.get(), {290, 100});
  MouseMoveAt(form.get(), {340, 150});
  Run();
  EXPECT_NE(panel->Left(), 16);
  Key(VK_ESCAPE);
  // The button is released only after Escape, and this late release must not carry out the move
  // that was cancelled.
  MouseUpAt(form.get(), {340, 150});
  Run();
  EXPECT_EQ(panel->BoundsRect(), Bounds(16, 16, 300, 200));
  // A drag whose release went elsewhere (the pointer left the window) is
  // undone by the next press, whose own click then selects as any click.
  MouseMoveAt(form.get(), {290, 100});
  MouseDownAt(form.get(), {290, 100});
  MouseMoveAt(form.get(), {340, 150});
  Run();
  // The point is outside the panel in its original place, so once the abandoned drag is undone the
  // click falls on the form.
  Click({360, 260});
  EXPECT_EQ(panel->BoundsRect(), Bounds(16, 16, 300, 200));
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"Form1"});
  // And it ends placing mode.
  designer->SetPlacingClass(FindClass("TZyMeter"));
  Key(VK_ESCAPE);
  EXPECT_EQ(designer->PlacingClass(), nullptr);
}

// --- Moving and resizing --------------------------------------------------------------

TEST_F(FormDesignerTest, MouseMovesTheSelectionOnTheGrid) {
  PlaceByClick("TZyMeter", {16, 16});
  PlaceByClick("TZyTrackBar", {16, 200});
  TControl* meter = Control("ZyMeter1");
  TControl* bar = Control("ZyTrackBar1");
  const TRect m0 = meter->BoundsRect();
  // Placing the track bar left it as the only selected component; this click adds the meter to it.
  Click({60, 60}, TShiftState{ssShift});  // both selected
  Drag({60, 60}, {60 + 29, 60 + 3});      // 29 snaps to 32, 3 to 0
  // The dragged meter's left edge would go to 16 + 29 = 45, and the nearest grid line is 48, which
  // makes the shift 32. That same shift is applied to the track bar.
  EXPECT_EQ(meter->Left(), m0.Left + 32);
  EXPECT_EQ(meter->Top(), m0.Top);
  EXPECT_EQ(bar->Left(), 16 + 32) << "the others move with the one dragged";
  // A press that stays within the drag threshold moves nothing.
  Drag({100, 60}, {101, 61});
  EXPECT_EQ(meter->Left(), m0.Left + 32);
  designer->SetGridSize(1);
  Drag({100, 60}, {105, 67});
  // With a grid of 1 the distances are taken as they are: 5 more pixels across on top of the 32,
  // and 7 down.
  EXPECT_EQ(meter->Left(), m0.Left + 37);
  EXPECT_EQ(meter->Top(), m0.Top + 7);
}

TEST_F(FormDesignerTest, ArrowKeysMoveAndResize) {
  struct TCase {
    std::uint16_t key;
    TShiftState shift;
    TRect expected;  // from 13, 21, 100 x 30
  };
  // A plain arrow goes to the next grid line in its direction and does not add a fixed 8: from 13
  // it reaches 16 to the right and 8 to the left. With Shift the far edge does the same, so the
  // right edge goes from 113 to 120 and the width becomes 107, while the bottom goes from 51 to 56
  // and the height becomes 35. Ctrl works by single pixels.
  const TCase cases[] = {
      {VK_RIGHT, {}, Bounds(16, 21, 100, 30)},
      {VK_LEFT, {}, Bounds(8, 21, 100, 30)},
      {VK_DOWN, {}, Bounds(13, 24, 100, 30)},
      {VK_UP, {}, Bounds(13, 16, 100, 30)},
      {VK_RIGHT, {ssCtrl}, Bounds(14, 21, 100, 30)},
      {VK_UP, {ssCtrl}, Bounds(13, 20, 100, 30)},
      {VK_RIGHT, {ssShift}, Bounds(13, 21, 107, 30)},
      {VK_DOWN, {ssShift}, Bounds(13, 21, 100, 35)},
      {VK_LEFT, {ssShift, ssCtrl}, Bounds(13, 21, 99, 30)},
  };
  TControl* meter = dynamic_cast<TControl*>(PlaceByClick("TZyMeter", {16, 16}));
  ASSERT_NE(meter, nullptr);
  for (const TCase& c : cases) {
    // The bounds are set back to off-grid values before each key, so no case depends on the one
    // before it. The meter stays selected from its placing.
    meter->SetBoundsRect(Bounds(13, 21, 100, 30));
    Key(c.key, c.shift);
    EXPECT_EQ(meter->BoundsRect(), c.expected) << "key " << c.key;
  }
}

TEST_F(FormDesignerTest, CoordinatesAtTheEndsOfTheRangeStayThere) {
  // A form file may put components anywhere an int reaches; keys and
  // pastes on them saturate instead of wrapping round.
  designer->LoadFormText(
      "object Form1: TForm\n"
      "  object B2147483647: TButton\n    Left = 2147483645\n    Top = -2147483648\n  end\n"
      "  object T: TZyTrayIcon\n    Left = 2147483645\n    Top = -2147483648\n  end\n"
      "end\n",
      "far.zfm");
  auto* button = Control("B2147483647");
  TComponent* tray = form->FindComponent("T");
  ASSERT_TRUE(button && tray);
  designer->SelectAll();
  Key(VK_RIGHT);
  Key(VK_UP);
  // The next grid line after 2147483645 would be 2147483648, one more than an int can hold, so the
  // edge stops at the maximum. The top is already at the minimum and stays there.
  EXPECT_EQ(button->Left(), INT32_MAX);
  EXPECT_EQ(button->Top(), INT32_MIN);
  EXPECT_EQ(tray->DesignInfo(), TPoint(INT32_MAX, INT32_MIN));
  designer->Select(button);
  Key(VK_RIGHT, TShiftState{ssShift});
  // The right edge lies beyond the int range here, and a sum that wrapped round would give a
  // negative width.
  EXPECT_GT(button->Width(), 0);
  designer->CopySelection();
  designer->PasteFromClipboard();
  // The number at the end of the name is already the largest int and cannot be counted up, so the
  // new name is the old one with a 1 appended.
  auto* copy = Control("B21474836471");
  ASSERT_NE(copy, nullptr) << designer->LastError();
  // The offset given to a pasted copy is held at the limit as well.
  EXPECT_EQ(copy->Left(), INT32_MAX);
}

TEST_F(FormDesignerTest, GrabHandlesResizeOnTheGrid) {
  TControl* bar = dynamic_cast<TControl*>(PlaceByClick("TZyTrackBar", {40, 40}));
  ASSERT_NE(bar, nullptr);
  struct TCase {
    int handle;
    TRect expected;  // from 40, 40 .. 200, 80, dragged by (+21, +13)
  };
  // The handles are numbered clockwise from the top left corner, and a handle moves only the edges
  // it lies on. The moved edges snap to the grid: left 40 + 21 = 61 goes to 64, top 40 + 13 = 53
  // to 56, right 221 to 224 and bottom 93 to 96.
  const TCase cases[] = {
      {0, TRect(64, 56, 200, 80)}, {1, TRect(40, 56, 200, 80)}, {2, TRect(40, 56, 224, 80)},
      {3, TRect(40, 40, 224, 80)}, {4, TRect(40, 40, 224, 96)}, {5, TRect(40, 40, 200, 96)},
      {6, TRect(64, 40, 200, 96)}, {7, TRect(64, 40, 200, 80)},
  };
  // The pointer over a handle shows which way it resizes.
  const TRect right = TFormDesigner::HandleRect(designer->FormRectOf(bar), 3);
  MouseMoveAt(form.get(), {right.Left + 2, right.Top + 2});
  Run();
  EXPECT_EQ(ws->LastCursorShape().SystemId, crSizeWE);
  for (const TCase& c : cases) {
    bar->SetBoundsRect(TRect(40, 40, 200, 80));
    // The handle is worked out anew for each case from bounds that were just reset. Two pixels in
    // from its corner is a point on the handle, and only the distance dragged matters for the
    // result.
    const TRect h = TFormDesigner::HandleRect(designer->FormRectOf(bar), c.handle);
    const TPoint at(h.Left + 2, h.Top + 2);
    Drag(at, TPoint(at.X + 21, at.Y + 13));
    EXPECT_EQ(bar->BoundsRect(), c.expected) << "handle " << c.handle;
    EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyTrackBar1"});
  }
  // A handle dragged past the opposite edge leaves one pixel.
  bar->SetBoundsRect(TRect(40, 40, 200, 80));
  const TRect h = TFormDesigner::HandleRect(designer->FormRectOf(bar), 3);
  Drag(TPoint(h.Left + 2, h.Top + 2), TPoint(10, h.Top + 2));
  EXPECT_EQ(bar->BoundsRect(), TRect(40, 40, 41, 80));
}

// --- Containers -----------------------------------------------------------------------

TEST_F(FormDesignerTest, ContainersTakeWhatIsPlacedOrDroppedOnThem) {
  TControl* panel = dynamic_cast<TControl*>(PlaceByClick("TPanel", {200, 16}));
  TControl* blotter = dynamic_cast<TControl*>(PlaceByClick("TZyBlotter", {16, 160}));
  ASSERT_TRUE(panel && blotter);
  panel->SetBounds(200, 16, 180, 120);
  blotter->SetBounds(16, 160, 180, 120);
  // Placed inside the panel, positioned in its client area.
  auto* meter = dynamic_cast<TControl*>(PlaceByClick("TZyMeter", {226, 41}));
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->Parent(), panel);
  // Relative to the panel the click is at 26, 25, which snaps to 24, 24.
  EXPECT_EQ(meter->Left(), 24);
  EXPECT_EQ(meter->Top(), 24);
  meter->SetBounds(24, 24, 64, 48);
  // Dragged onto the blotter: it becomes the blotter's child where it was dropped.
  MouseMoveAt(form.get(), {250, 60});
  // The button stays down until the frame round the drop target has been checked.
  MouseDownAt(form.get(), {250, 60});
  MouseMoveAt(form.get(), {66, 204});
  Run();
  // Window pixels show only what has been painted, so pending painting has to be done before they
  // are read.
  form->PaintPending();
  EXPECT_EQ(PixelToColor(ws->WindowPixel(form->WindowId(), 16, 200)), ColorToRGB(clHighlight))
      << "the blotter is framed while the drop would go into it";
  MouseUpAt(form.get(), {66, 204});
  Run();
  form->PaintPending();
  EXPECT_NE(PixelToColor(ws->WindowPixel(form->WindowId(), 16, 200)), ColorToRGB(clHighlight));
  EXPECT_EQ(meter->Parent(), blotter);
  // The meter was at 224, 40 on the form and was grabbed at 250, 60, which is 26, 20 inside it.
  // Dropping at 66, 204 therefore puts its corner at 40, 184, and the change of parent must not
  // shift it on the form.
  EXPECT_EQ(designer->FormRectOf(meter).TopLeft(), TPoint(40, 184));
  // And off it again, onto the form.
  Drag({66, 204}, {66 + 300, 204 + 40});
  EXPECT_EQ(meter->Parent(), form.get());
  // A container dropped into itself stays where it is.
  Click({300, 100});
  // The drop point is still within the panel's own area, so the panel has to be left out when the
  // drop target is looked for.
  Drag({300, 100}, {310, 110});
  EXPECT_EQ(panel->Parent(), form.get());
  // The form file nests the children as the reader expects them.
  const std::string text = designer->FormText();
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  // Reading the text and writing it again must give the same text, so a child with a wrong parent
  // or a wrong place in the order would show up here.
  EXPECT_EQ(WriteComponentText(back.get()), text);
}

TEST_F(FormDesignerTest, ATabTurnsThePageOfAPageControl) {
  auto* pages = dynamic_cast<TPageControl*>(PlaceByClick("TPageControl", {16, 16}));
  ASSERT_NE(pages, nullptr);
  pages->SetBounds(16, 16, 300, 200);
  auto* first = dynamic_cast<TTabSheet*>(PlaceByClick("TTabSheet", {100, 100}));
  // The click point is now covered by the first sheet, and still the new sheet must go to the page
  // control and not into its sibling.
  auto* second = dynamic_cast<TTabSheet*>(PlaceByClick("TTabSheet", {100, 100}));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->PageControl(), pages);
  pages->SetActivePage(first);
  // The page was turned by code, which the designer does not see by itself. This call records it
  // as a step of its own, and the undo count at the end of the test depends on it.
  designer->Modified();
  // The tab's rectangle is relative to the page control, so the control's position, 16, 16, is
  // added to get a point on the form.
  const TRect tab = pages->TabRect(1);
  Click({16 + tab.Left + 4, 16 + tab.Top + 4});
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"PageControl1"});
  // What is placed on the page shown lands on that sheet.
  auto* meter = dynamic_cast<TControl*>(PlaceByClick("TZyMeter", {100, 100}));
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->Parent(), second);
  // So does what is placed on the tab row, pasted with the page control
  // selected, or dropped on the tab row: never the page control itself.
  auto* onTabs = dynamic_cast<TControl*>(PlaceByClick("TButton", {16 + tab.Right + 20, 16 + tab.Top + 4}));
  ASSERT_NE(onTabs, nullptr);
  EXPECT_EQ(onTabs->Parent(), second);
  EXPECT_EQ(onTabs->Top(), 0) << "on the page, not above it";
  designer->Select(pages);
  ASSERT_TRUE(designer->PasteText("object OnPage: TButton\n  Left = 8\n  Top = 8\nend\n"))
      << designer->LastError();
  EXPECT_EQ(Control("OnPage")->Parent(), second);
  // The point is past the page control's corner at 316, 216, so this meter starts on the form
  // itself.
  PlaceByClick("TZyMeter", {340, 240});
  const TRect placed = designer->FormRectOf(Control("ZyMeter2"));
  Drag({placed.Left + 4, placed.Top + 4}, {16 + tab.Right + 40, 16 + tab.Top + 4});
  EXPECT_EQ(Control("ZyMeter2")->Parent(), second);
  EXPECT_EQ(Control("ZyMeter2")->Top(), 0);
  // The six steps taken back are the drop on the tab row, the second meter, the paste, the button,
  // the first meter and the turn of the page. That leaves the state recorded with the first page
  // showing. The page control is then found by name, because undo may have replaced the object.
  for (int i = 0; i < 6; ++i) designer->Undo();
  EXPECT_EQ(dynamic_cast<TPageControl*>(form->FindComponent("PageControl1"))->ActivePageIndex(), 0);
}

// --- Clipboard ------------------------------------------------------------------------

TEST_F(FormDesignerTest, CopyAndPasteGoThroughFormText) {
  auto* meter = dynamic_cast<TZyMeter*>(PlaceByClick("TZyMeter", {16, 16}));
  ASSERT_NE(meter, nullptr);
  auto* menu = dynamic_cast<TPopupMenu*>(PlaceByClick("TPopupMenu", {320, 200}));
  ASSERT_NE(menu, nullptr);
  designer->Select(meter);
  meter->SetPosition(42);
  meter->SetPopupMenu(menu);
  // The two properties were set by code, so the designer has to be told of the edit.
  designer->Modified();
  designer->CopySelection();
  EXPECT_TRUE(designer->CanPaste());
  const std::string copied = WindowSystem().ClipboardText();
  // Searching backwards from position 0 can only match at the very start, so this tests what the
  // text begins with.
  EXPECT_EQ(copied.rfind("object ZyMeter1: TZyMeter\n", 0), 0u) << copied;
  EXPECT_NE(copied.find("  Position = 42\n"), std::string::npos);
  // The block is the form file's block, moved to the first column.
  std::string inForm;
  const std::string text = designer->FormText();
  const std::size_t at = text.find("  object ZyMeter1");
  for (std::size_t i = at; i < text.size();) {
    const std::size_t end = text.find('\n', i);
    // Drops the two leading spaces of the line and keeps its newline: for "  end" the length is 4,
    // which gives "end" and the line break. The loop stops at an "end" indented by exactly two
    // spaces, so the end of a nested object would not finish it early.
    inForm += text.substr(i + 2, end - i - 1);
    if (text.compare(i, 5, "  end") == 0) break;
    i = end + 1;
  }
  EXPECT_EQ(copied, inForm);

  // Pasted back: a new name, and moved so that it does not hide the original.
  Key('V', TShiftState{ssCtrl});
  auto* copy = dynamic_cast<TZyMeter*>(form->FindComponent("ZyMeter2"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Position(), 42);
  EXPECT_EQ(copy->PopupMenu(), menu) << "a reference to a component of the form is kept";
  EXPECT_EQ(copy->Left(), meter->Left() + 8);
  EXPECT_TRUE(copy->IsDesigning());
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyMeter2"});
  // A third paste moves on once more.
  designer->PasteFromClipboard();
  // Pasting the same text again moves on by one more grid step: the original is at 16, the first
  // copy at 24 and this one at 32.
  EXPECT_EQ(dynamic_cast<TControl*>(form->FindComponent("ZyMeter3"))->Left(), meter->Left() + 16);

  // Text edited outside: its values and names are taken.
  Clipboard()->SetAsText("object Level: TZyMeter\n  Left = 200\n  Top = 150\n  Position = 7\nend\n");
  designer->PasteFromClipboard();
  auto* level = dynamic_cast<TZyMeter*>(form->FindComponent("Level"));
  ASSERT_NE(level, nullptr);
  // The first paste of a new text is not shifted, as there is nothing at that place for it to
  // hide.
  EXPECT_EQ(level->Left(), 200);
  EXPECT_EQ(level->Position(), 7);
  // Any name the form does not hold is taken as it stands.
  for (const char* name : {"Pasted", "pasted", "Form"}) {
    EXPECT_TRUE(designer->PasteText(std::string("object ") + name + ": TZyMeter\nend\n"))
        << designer->LastError();
    EXPECT_NE(form->FindComponent(name), nullptr) << name;
  }
}

TEST_F(FormDesignerTest, CutDeletesAndMalformedTextChangesNothing) {
  PlaceByClick("TZyMeter", {16, 16});
  Key(VK_DELETE, TShiftState{ssShift});  // cut
  EXPECT_EQ(form->FindComponent("ZyMeter1"), nullptr);
  EXPECT_TRUE(designer->Selection().empty());
  designer->PasteFromClipboard();
  EXPECT_NE(form->FindComponent("ZyMeter1"), nullptr) << "a cut one comes back under its own name";

  struct TCase {
    const char* text;
    const char* error;
  };
  const TCase cases[] = {
      {"object A: TZyMeter\n  Left = 1\n  Positon = 3\nend\n", "clipboard:3:3: unknown property 'Positon'"},
      {"object A: TNoSuchClass\nend\n", "clipboard:1:11: Class TNoSuchClass not found"},
      {"\n  Caption = 'x'\n", "clipboard:2:3: 'object' expected"},
      {"object A: TZyMeter\n  Left = 1\n", "clipboard:3:1: unexpected end of file"},
  };
  Clipboard()->SetAsText("  Caption = 'x'");
  EXPECT_FALSE(designer->CanPaste());
  const std::string before = designer->FormText();
  for (const TCase& c : cases) {
    EXPECT_FALSE(designer->PasteText(c.text));
    EXPECT_EQ(designer->LastError().rfind(c.error, 0), 0u) << designer->LastError();
    // In the first case the class is known and one property is good before the error comes, so
    // equal text also shows that no half-read component stays on the form.
    EXPECT_EQ(designer->FormText(), before);
  }
}

// --- Undo -----------------------------------------------------------------------------

TEST_F(FormDesignerTest, UndoAndRedoWalkTheSnapshots) {
  PlaceByClick("TZyMeter", {16, 16});
  const std::string placed = designer->FormText();
  Key(VK_RIGHT);
  const std::string moved = designer->FormText();
  Key(VK_DELETE);
  EXPECT_EQ(form->FindComponent("ZyMeter1"), nullptr);
  Key('Z', TShiftState{ssCtrl});
  EXPECT_EQ(designer->FormText(), moved);
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyMeter1"}) << "the deleted one is selected again";
  designer->Undo();
  EXPECT_EQ(designer->FormText(), placed);
  designer->Undo();
  EXPECT_EQ(form->FindComponent("ZyMeter1"), nullptr);
  // There were three edits, the placing, the move and the deletion, and three steps back lead to
  // the empty form the designer started with.
  EXPECT_FALSE(designer->CanUndo());
  Key('Y', TShiftState{ssCtrl});
  EXPECT_EQ(designer->FormText(), placed);
  // Ctrl+Shift+Z is a second key for redo and continues where Ctrl+Y stopped.
  Key('Z', TShiftState{ssCtrl, ssShift});
  EXPECT_EQ(designer->FormText(), moved);
  // A new edit forgets what could be redone.
  Key(VK_DOWN);
  EXPECT_FALSE(designer->CanRedo());
  // The history is bounded.
  for (int i = 0; i < TFormDesigner::kUndoDepth + 20; ++i) Key(VK_RIGHT, TShiftState{ssCtrl});
  // The loop above makes 20 edits more than the history holds, each a move by one pixel and so a
  // different form text. The oldest snapshots must be dropped, and exactly kUndoDepth steps can
  // still be taken back.
  int steps = 0;
  while (designer->CanUndo()) {
    designer->Undo();
    ++steps;
  }
  EXPECT_EQ(steps, TFormDesigner::kUndoDepth);
}

// --- Files ----------------------------------------------------------------------------

TEST_F(FormDesignerTest, LoadingIsAllOrNothing) {
  PlaceByClick("TZyMeter", {16, 16});
  const std::string before = designer->FormText();
  try {
    designer->LoadFormText("object F: TForm\n  object M: TZyMeter\n    Width = 'wide'\n  end\nend\n",
                           "panel.zfm");
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    // The error points at the value and not at the property name: on the third line four spaces,
    // "Width", a space, the equals sign and another space come before column 13.
    EXPECT_EQ(std::string(e.what()).rfind("panel.zfm:3:13:", 0), 0u) << e.what();
  }
  EXPECT_THROW(designer->LoadFormText("object P: TPanel\nend\n", "p.zfm"), EReadError);
  EXPECT_EQ(designer->FormText(), before);
  // A failed load keeps the undo history along with the form, while the successful load below
  // starts a new one.
  EXPECT_TRUE(designer->CanUndo());

  designer->LoadFormText("object Panel: TForm\n  Caption = 'Front'\n  object Needle: TZyMeter\n  end\nend\n",
                         "f.zfm");
  EXPECT_EQ(designer->Root(), form.get()) << "the same window shows the new design";
  EXPECT_EQ(form->Caption(), "Front");
  EXPECT_NE(form->FindComponent("Needle"), nullptr);
  EXPECT_EQ(form->FindComponent("ZyMeter1"), nullptr);
  EXPECT_FALSE(designer->CanUndo());
  // The form object is kept here as well, so the pointer held by the fixture stays valid.
  designer->NewForm();
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->Caption(), "Form1");
}

// --- Components that are not controls -------------------------------------------------

TEST_F(FormDesignerTest, AnIconKeepsItsPlaceThroughTheFormFile) {
  TComponent* tray = PlaceByClick("TZyTrayIcon", {101, 59});
  ASSERT_NE(tray, nullptr);
  // A component that is not a control has no bounds, so the designer keeps the place of its icon
  // in DesignInfo, snapped like a control's: 101 goes to 104 and 59 to 56.
  EXPECT_EQ(tray->DesignInfo(), TPoint(104, 56));
  EXPECT_EQ(designer->ComponentAt({110, 60}), tray);
  Drag({110, 60}, {110 + 16, 60 + 8});
  EXPECT_EQ(tray->DesignInfo(), TPoint(120, 64));
  const std::string text = designer->FormText();
  EXPECT_NE(text.find("  object ZyTrayIcon1: TZyTrayIcon\n    Left = 120\n    Top = 64\n  end\n"),
            std::string::npos)
      << text;
  // Read at run time: no error, and written back the same.
  std::unique_ptr<TComponent> runtime(ReadComponentText(text, nullptr));
  TComponent* back = runtime->FindComponent("ZyTrayIcon1");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->DesignInfo(), TPoint(120, 64));
  EXPECT_EQ(WriteComponentText(runtime.get()), text);
  // Only components without a parent have such Left and Top; others still refuse unknown names.
  EXPECT_THROW(
      ReadComponentText("object F: TForm\n  object T: TZyTrayIcon\n    Width = 3\n  end\nend\n", nullptr),
      EReadError);
  // Left is accepted on such a component but still has to be a number.
  EXPECT_THROW(
      ReadComponentText("object F: TForm\n  object T: TZyTrayIcon\n    Left = 'x'\n  end\nend\n", nullptr),
      EReadError);
  designer->LoadFormText(text, "tray.zfm");
  EXPECT_EQ(form->FindComponent("ZyTrayIcon1")->DesignInfo(), TPoint(120, 64));
}

TEST_F(FormDesignerTest, EitherMayGoFirst) {
  PlaceByClick("TZyMeter", {16, 16});
  // The form is destroyed while the designer is attached to it. The designer must then drop its
  // root, its selection and its history, or it would go on using a deleted object.
  form.reset();
  EXPECT_EQ(designer->Root(), nullptr);
  EXPECT_TRUE(designer->Selection().empty());
  EXPECT_FALSE(designer->CanUndo());
  // Without a root, selecting all has nothing to work on, and a paste reports its failure through
  // LastError.
  designer->SelectAll();
  designer->PasteFromClipboard();
  EXPECT_FALSE(designer->LastError().empty());
  // Without a root the designer makes one of its own.
  designer->NewForm();
  ASSERT_NE(designer->Root(), nullptr);
  EXPECT_TRUE(designer->Root()->IsDesigning());
  EXPECT_NE(designer->Root()->Designer(), nullptr);
  // A form given up by a designer that goes takes its input again.
  form = std::make_unique<TForm>(nullptr);
  designer->SetRoot(form.get());
  // Here the designer goes first and must clear the form's pointer to it, since the form lives on.
  // TearDown then finds the designer pointer already empty.
  designer.reset();
  EXPECT_EQ(form->Designer(), nullptr);
}

// --- Painting -------------------------------------------------------------------------

TEST_F(FormDesignerTest, MarksAreDrawnOverTheControls) {
  auto* meter = dynamic_cast<TControl*>(PlaceByClick("TZyMeter", {16, 16}));
  ASSERT_NE(meter, nullptr);
  PlaceByClick("TZyTrayIcon", {320, 16});
  // Placing the icon moved the selection to it, so the meter is selected again to get its handles.
  designer->Select(meter);
  form->PaintPending();
  const TWindowId w = form->WindowId();
  const TRect r = designer->FormRectOf(meter);
  // A black handle on the meter's corner, grid dots on the form only.
  EXPECT_EQ(ws->WindowPixel(w, r.Left, r.Top), ws->WindowPixel(w, r.Left + 1, r.Top + 1));
  const TPixel black = ws->WindowPixel(w, r.Left, r.Top);
  EXPECT_EQ(ColorToRGB(PixelToColor(black)), clBlack);
  // Both 8 and 280 are multiples of the grid size, so a dot falls on this pixel; the neighbour at
  // 9 is off the grid.
  EXPECT_EQ(ColorToRGB(PixelToColor(ws->WindowPixel(w, 8, 280))), clBlack) << "a grid dot";
  EXPECT_NE(ColorToRGB(PixelToColor(ws->WindowPixel(w, 9, 280))), clBlack);
  // The pictures are for looking at and are written only when the variable names a directory. No
  // expectation depends on this block, so the test checks the same without it.
  if (const char* dir = std::getenv("ZY_DESIGNER_PNG")) {
    ws->SaveWindowPng(w, std::string(dir) + "/designer-single.png");
    // The second argument adds the icon to the selection, so the picture shows both marked.
    designer->Select(form->FindComponent("ZyTrayIcon1"), true);
    form->PaintPending();
    ws->SaveWindowPng(w, std::string(dir) + "/designer.png");
    // A panel with a track bar in it, and a rubber band being dragged.
    PlaceByClick("TPanel", {16, 160});
    Control("Panel1")->SetBounds(16, 160, 200, 100);
    PlaceByClick("TZyTrackBar", {40, 200});
    PlaceByClick("TTimer", {320, 56});
    PlaceByClick("TPopupMenu", {360, 56});
    MouseMoveAt(form.get(), {390, 290});
    MouseDownAt(form.get(), {390, 290});
    MouseMoveAt(form.get(), {150, 120});
    Run();
    form->PaintPending();
    ws->SaveWindowPng(w, std::string(dir) + "/designer-band.png");
    // The release comes only after the picture is saved, because the band is drawn just while the
    // button is down. It also leaves no drag open for the teardown.
    MouseUpAt(form.get(), {150, 120});
    Run();
  }
}

TEST_F(FormDesignerTest, AHiddenControlKeepsAnOutlineAndCanBeSelected) {
  auto* meter = dynamic_cast<TControl*>(PlaceByClick("TZyMeter", {16, 16}));
  ASSERT_NE(meter, nullptr);
  meter->SetVisible(false);
  designer->Modified();
  // Without a selection no handle covers the corner, so the pixel read there belongs to the
  // outline.
  designer->ClearSelection();
  form->PaintPending();
  const TRect r = designer->FormRectOf(meter);
  EXPECT_EQ(PixelToColor(ws->WindowPixel(form->WindowId(), r.Left, r.Top)), clGray);
  // The meter's corner is at 16, so the pixel is at 57, which is off the grid; at an offset of 40
  // it would be at 56, where a grid dot could be mistaken for something else.
  EXPECT_EQ(PixelToColor(ws->WindowPixel(form->WindowId(), r.Left + 41, r.Top + 41)), ColorToRGB(clBtnFace))
      << "the inside shows the form";
  Click({r.Left + 40, r.Top + 40});
  EXPECT_EQ(SelectedNames(), std::vector<std::string>{"ZyMeter1"});
  Key(VK_RIGHT);
  // The key moves the hidden meter from 16 to the next grid line at 24, so it can be edited as
  // well as selected.
  EXPECT_EQ(meter->Left(), r.Left + 8);
}

}  // namespace
}  // namespace zuvovez
