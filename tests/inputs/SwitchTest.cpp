// TZySwitch and its thumb through their real paths: the forced size, setters,
// Paint into the form's buffer, injected mouse and keys on the headless
// backend, and form files.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"
#include "zuvovez/inputs/ZySwitch.h"

namespace zuvovez {
namespace {

constexpr int kX = 10, kY = 20;  // where the switch stands on the form

// The switch belongs to the form, and sw points at the one under test; some tests put a fresh
// switch there. Tests change it through setters or injected input, call Run so that the
// application handles the messages, and then compare state, pixels and the list of reported
// offsets.
class SwitchTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 250, clTeal);
    sw = new TZySwitch(form.get());
    // Installed before Place, so a report caused by placing the switch would also land in changes
    // and upset the exact lists the tests compare.
    sw->OnChange = [this](TObject*) { changes.push_back(sw->Offset()); };
    Place(sw, kX, kY);
  }
  TColor At(int x, int y) {
    // Pending paints must be done first, or the buffer would still show the picture from before
    // the last setter. The thumb paints into this same buffer, so a probe reads whichever of panel
    // and thumb is on top.
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kX + x, kY + y);
  }
  // The colour inside the thumb's slot.
  TColor Slot() {
    // Taken from the thumb's present bounds, so the probe follows it: at offset 0 it reads the
    // switch's (7, 7), at offset 1 (7, 17).
    const TRect t = sw->Thumb()->BoundsRect();
    return At(t.Left + 5, t.Top + 5);
  }
  // The key goes to whatever has the focus, so a test must focus the switch first.
  void Key(TKey k) {
    ws->KeyDown(k);
    ws->KeyUp(k);
    Run();
  }
  void Run() { Application()->ProcessMessages(); }

  TZySwitch* sw = nullptr;
  std::vector<int> changes;
};

TEST_F(SwitchTest, ForcedSizeThumbAndPicture) {
  // The size comes from the cells: 4 positions of 10 pixels plus 2 pixels of bevel at each end
  // give 44, and a thumb 22 wide plus the same margins gives 26.
  EXPECT_EQ(sw->BoundsRect(), Bounds(kX, kY, 26, 44));
  EXPECT_EQ(sw->Positions(), 4);
  EXPECT_EQ(sw->Offset(), 0);
  EXPECT_EQ(sw->Orientation(), voVertical);
  EXPECT_TRUE(sw->TabStop());
  EXPECT_EQ(sw->Color(), clBlack);
  EXPECT_EQ(sw->PaintRect(), TRect(2, 2, 24, 42));
  EXPECT_EQ(sw->CellSize(), 10);
  EXPECT_EQ(sw->Thumb()->Owner(), sw);
  EXPECT_EQ(sw->Thumb()->Parent(), sw);
  // Offset 0 is already set, so the first round reports nothing; that is why the list at the end
  // of this test holds just 3 and 1. The last round leaves the thumb in cell 1, at rows 12 to 21,
  // which the pixel probes below rely on.
  for (int offset : {0, 3, 1}) {
    sw->SetOffset(offset);
    EXPECT_EQ(sw->Thumb()->BoundsRect(), Bounds(2, 2 + 10 * offset, 22, 10)) << offset;
  }
  // The default bevel (raised outside, lowered inside), black inside it; the
  // knob: white top edge, black slot edge, the slot in the palette's Low.
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(25, 43), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(1, 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(5, 5), clBlack);
  EXPECT_EQ(At(5, 12), clWhite);
  EXPECT_EQ(At(5, 15), clBlack);
  EXPECT_EQ(Slot(), clGreen);

  sw->SetOrientation(voHorizontal);
  EXPECT_EQ(sw->BoundsRect(), Bounds(kX, kY, 44, 26));
  // Still offset 1, now counted along x: Left is 2 + 10 * 1 = 12, and the thumb's 22 by 10 becomes
  // 10 by 22.
  EXPECT_EQ(sw->Thumb()->BoundsRect(), Bounds(12, 2, 10, 22));
  sw->SetOrientation(voHorizontal);  // the same value: swapped and forced back
  EXPECT_EQ(sw->BoundsRect(), Bounds(kX, kY, 44, 26));
  sw->SetOrientation(voVertical);
  EXPECT_EQ(sw->BoundsRect(), Bounds(kX, kY, 26, 44));

  // A picture is stretched inside the bevel, behind the thumb.
  TBitmap glyph;
  // Drawn unstretched, two by two pixels would end at (3, 3). Red at (5, 40) therefore shows the
  // stretching, and the shadow colour at (1, 1) shows that the picture stops at the bevel.
  glyph.SetSize(2, 2);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(TRect(0, 0, 2, 2));
  sw->SetGlyph(&glyph);
  EXPECT_EQ(At(5, 40), clRed);
  EXPECT_EQ(At(2, 2), clRed);
  EXPECT_EQ(At(1, 1), ColorToRGB(clBtnShadow));
  // Turning the switch and giving it a picture add nothing here: only a new offset is reported.
  EXPECT_EQ(changes, (std::vector<int>{3, 1}));
}

TEST_F(SwitchTest, PositionsAndOffsetRules) {
  // Offsets are clamped to 0..Positions - 1, so 7 becomes 3. The second call clamps to the value
  // already set and must not report again, which leaves one 3 in changes.
  sw->SetOffset(7);
  sw->SetOffset(7);
  EXPECT_EQ(sw->Offset(), 3);
  sw->SetOffset(-1);
  EXPECT_EQ(sw->Offset(), 0);
  EXPECT_EQ(changes, (std::vector<int>{3, 0}));
  sw->SetPositions(6);
  EXPECT_EQ(sw->BoundsRect(), Bounds(kX, kY, 26, 64));
  sw->SetOffset(5);
  EXPECT_EQ(sw->Thumb()->Top(), 52);
  changes.clear();
  // Offset 5 has no cell among three, so it drops to 2: the thumb goes to 2 + 10 * 2 = 22 and the
  // height to 3 * 10 + 4 = 34. This correction is not reported through OnChange, unlike the
  // clamping in SetOffset.
  sw->SetPositions(3);  // the offset comes back onto the track, quietly
  EXPECT_EQ(sw->Offset(), 2);
  EXPECT_EQ(sw->Thumb()->Top(), 22);
  EXPECT_EQ(sw->Height(), 34);
  EXPECT_TRUE(changes.empty());
  // One cell, or as many as fit a window.
  for (int bad : {0, -3}) {
    sw->SetPositions(bad);
    EXPECT_EQ(sw->Positions(), 1);
    EXPECT_EQ(sw->Height(), 14);
  }
  sw->SetPositions(1000000);
  EXPECT_EQ(sw->Positions(), TZySwitch::kMaxPositions);
  EXPECT_EQ(sw->Height(), 10 * TZySwitch::kMaxPositions + 4);
  // The clamp has to come before the offset is multiplied by the cell size, since 10 * INT_MAX
  // does not fit an int. The thumb ends in the last cell.
  sw->SetOffset(INT_MAX);
  EXPECT_EQ(sw->Thumb()->Top(), 2 + 10 * (TZySwitch::kMaxPositions - 1));
  sw->SetOrientation(voHorizontal);
  EXPECT_EQ(sw->BoundsRect(), Bounds(kX, kY, 10 * TZySwitch::kMaxPositions + 4, 26));
}

TEST_F(SwitchTest, ClickingACellAndTakingTheFocus) {
  auto* other = Place(new TZySwitch(form.get()), 100, 20);
  // The focus starts on another switch, so that gaining it by a click can be seen.
  other->SetFocus();
  // Row 25 lies in cell (25 - 2) / 10 = 2, and the thumb jumps there in one step, not cell by
  // cell.
  ClickAt(sw, {12, 25});
  Run();
  EXPECT_EQ(sw->Offset(), 2);
  EXPECT_TRUE(sw->Focused());
  EXPECT_EQ(Slot(), clLime);     // focused: the High frame
  EXPECT_EQ(At(5, 5), clBlack);  // the old place shows the panel again
  ClickAt(sw, {12, 0});          // on the margin: no cell, but the focus
  ClickAt(sw, {12, 25}, mbRight);
  other->SetFocus();
  // Row 40 alone would mean cell 3, but column 1 is on the bevel, so the offset stays at 2 while
  // the focus is still taken. Both coordinates must be inside the margins to choose a cell.
  ClickAt(sw, {1, 40});
  Run();
  EXPECT_EQ(sw->Offset(), 2);
  EXPECT_TRUE(sw->Focused());
  EXPECT_EQ(changes, (std::vector<int>{2}));
  // Without TabStop a click still moves the thumb, here to cell 0, but leaves the focus where it
  // was.
  sw->SetTabStop(false);
  other->SetFocus();
  ClickAt(sw, {12, 5});
  Run();
  EXPECT_EQ(sw->Offset(), 0);
  EXPECT_FALSE(sw->Focused());
}

TEST_F(SwitchTest, DragSnapsFromCellToCellAndForwards) {
  std::vector<std::string> events;
  // The handlers sit on the switch while the thumb is what gets pressed. The recorded numbers show
  // that the thumb passes its mouse events on in the switch's coordinates: its own (4, 4) plus its
  // place at (2, 2) arrives as (6, 6).
  sw->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  };
  sw->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  sw->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  int clicks = 0;
  sw->OnClick = [&](TObject*) { ++clicks; };
  MouseDownAt(sw->Thumb(), {4, 4});  // the switch's (6, 6)
  Run();
  EXPECT_TRUE(sw->Thumb()->Dragging());
  ASSERT_TRUE(ws->CursorClip().has_value());
  // The pointer is confined to the whole switch, in screen coordinates: the form's 100 plus the
  // switch's place.
  EXPECT_EQ(*ws->CursorClip(), Bounds(100 + kX, 100 + kY, 26, 44));
  EXPECT_TRUE(sw->Focused());
  struct Step {
    int y, offset;
  };
  // The pointer's own cell decides, not the distance dragged: row 11 is still cell 0 and row 12 is
  // cell 1. Row 43 is on the lower bevel, where (43 - 2) / 10 = 4 is clamped to 3, and row 0 gives
  // 0. The first step changes nothing, so six moves make five reports.
  for (Step s : {Step{11, 0}, Step{12, 1}, Step{25, 2}, Step{43, 3}, Step{0, 0}, Step{21, 1}}) {
    MouseMoveAt(sw, {6, s.y});
    Run();
    EXPECT_EQ(sw->Offset(), s.offset) << s.y;
    EXPECT_EQ(sw->Thumb()->Top(), 2 + 10 * s.offset) << s.y;
  }
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 0, 1}));
  MouseUpAt(sw, {6, 21});
  Run();
  EXPECT_FALSE(sw->Thumb()->Dragging());
  EXPECT_FALSE(ws->CursorClip().has_value());
  // One press, six moves and one release, each forwarded once, including the move that left the
  // offset alone.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events.front(), "down 6,6");
  EXPECT_EQ(events[1], "move 6,11");
  EXPECT_EQ(events.back(), "up 6,21");
  EXPECT_EQ(clicks, 0);
  // A right press on the thumb is passed on but drags nothing.
  MouseDownAt(sw->Thumb(), {4, 4}, mbRight);
  Run();
  EXPECT_FALSE(sw->Thumb()->Dragging());
  EXPECT_FALSE(ws->CursorClip().has_value());
  MouseUpAt(sw->Thumb(), {4, 4}, mbRight);
  Run();
  EXPECT_EQ(events.size(), 10u);
}

TEST_F(SwitchTest, EveryWayADragEndsReleasesThePointer) {
  struct Way {
    const char* name;
    std::function<void()> end;
  };
  // The lambdas reach sw through the fixture, so each acts on the switch made in its own round.
  const Way ways[] = {
      {"release",
       [&] {
         MouseUpAt(sw, {5, 5});
       }},
      {"capture taken away", [&] { form->Hide(); }},
      {"hidden", [&] { sw->SetVisible(false); }},
      {"disabled", [&] { sw->SetEnabled(false); }},
      {"freed", [&] { delete sw; }},
  };
  for (const Way& w : ways) {
    // The round that hides the form leaves it hidden, and the next press needs it visible.
    if (!form->Visible()) form->Show();
    sw = new TZySwitch(form.get());
    Place(sw, kX, kY);
    // Taken while the switch is alive, because sw dangles after the round that deletes it; the
    // reference then tests false and the checks on the thumb are left out.
    TComponentRef<TZySwitch> ref(sw);
    MouseDownAt(sw->Thumb(), {3, 3});
    Run();
    ASSERT_TRUE(ws->CursorClip().has_value()) << w.name;
    w.end();
    Run();
    EXPECT_FALSE(ws->CursorClip().has_value()) << w.name;
    if (ref) {
      EXPECT_FALSE(ref->Thumb()->Dragging()) << w.name;
      delete ref.Get();
    }
    // Several of the ways end the drag with the button still down. Releasing it over the form
    // keeps that state out of the next round.
    MouseUpAt(form.get(), {1, 1});
    Run();
  }
}

TEST_F(SwitchTest, KeysFollowTheOrientation) {
  sw->SetFocus();
  // Asking for the arrow keys keeps the form from using them to move the focus between controls.
  EXPECT_EQ(sw->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
  int keyDowns = 0;
  sw->OnKeyDown = [&](TObject*, TKey&, TShiftState) { ++keyDowns; };
  struct Case {
    TZyOrientation orientation;
    int start;
    TKey key;
    int expected;
  };
  // Only the arrows along the track move the thumb, one cell at a time and no further than the
  // ends. Those across it leave the offset alone, as with Left and Right on a vertical switch.
  const Case cases[] = {
      {voVertical, 0, VK_UP, 0},     {voVertical, 0, VK_DOWN, 1},    {voVertical, 3, VK_DOWN, 3},
      {voVertical, 2, VK_UP, 1},     {voVertical, 2, VK_LEFT, 2},    {voVertical, 2, VK_RIGHT, 2},
      {voHorizontal, 2, VK_LEFT, 1}, {voHorizontal, 2, VK_RIGHT, 3}, {voHorizontal, 0, VK_LEFT, 0},
      {voHorizontal, 2, VK_UP, 2},   {voHorizontal, 2, VK_DOWN, 2},
  };
  for (const Case& c : cases) {
    sw->SetOrientation(c.orientation);
    sw->SetOffset(c.start);
    // Setting up the start offset may itself report, so the list is emptied just before the key.
    changes.clear();
    Key(c.key);
    EXPECT_EQ(sw->Offset(), c.expected) << c.orientation << " " << c.key << " from " << c.start;
    EXPECT_EQ(changes.size(), c.expected != c.start ? 1u : 0u);
  }
  EXPECT_EQ(keyDowns, 0);  // the arrow keys never reach OnKeyDown
  Key('A');
  EXPECT_EQ(keyDowns, 1);
}

TEST_F(SwitchTest, ThumbFrameFollowsEnabledFocusAndPalette) {
  auto* other = Place(new TZySwitch(form.get()), 100, 20);
  other->SetFocus();
  EXPECT_EQ(Slot(), clGreen);
  sw->SetFocus();
  EXPECT_EQ(Slot(), clLime);
  sw->Palette()->SetHigh(clRed);
  EXPECT_EQ(Slot(), clRed);
  sw->Palette()->SetLow(clNavy);
  other->SetFocus();
  EXPECT_EQ(Slot(), clNavy);
  sw->SetEnabled(false);
  EXPECT_EQ(Slot(), clSilver);
  sw->SetEnabled(true);
  EXPECT_EQ(Slot(), clNavy);
  sw->SetFocus();
  EXPECT_EQ(Slot(), clRed);
  // A change of focus paints the thumb alone, not the panel.
  form->PaintPending();
  // Reset only after everything pending is painted, so the figures cover the change of focus
  // alone: two thumbs of 22 by 10, 440 pixels.
  form->ResetPaintStats();
  other->SetFocus();
  form->PaintPending();
  EXPECT_EQ(form->PaintStats().ControlPaints, 2u);  // the two thumbs
  EXPECT_EQ(form->PaintStats().DrawnPixels, 2u * 22 * 10);
}

TEST_F(SwitchTest, HandlersMayFreeTheSwitch) {
  struct Way {
    const char* name;
    std::function<void()> act;
  };
  const Way ways[] = {
      {"offset", [&] { sw->SetOffset(2); }},
      {"click",
       [&] {
         ClickAt(sw, {12, 25});
       }},
      {"drag",
       [&] {
         MouseDownAt(sw->Thumb(), {3, 3});
         // The press stays in cell 0 and reports nothing; the move to row 30 reaches cell (30 - 2)
         // / 10 = 2 and frees the switch in mid drag, with the pointer still confined.
         MouseMoveAt(sw, {6, 30});
       }},
      {"key",
       [&] {
         sw->SetFocus();
         Key(VK_DOWN);
       }},
  };
  for (const Way& w : ways) {
    sw = new TZySwitch(form.get());
    Place(sw, kX, kY);
    // The switch is destroyed while its own setter, mouse or key code is still running, so that
    // code may not touch a member after calling OnChange. The sender is deleted, not sw, since the
    // handler captures nothing.
    sw->OnChange = [](TObject* sender) { delete static_cast<TZySwitch*>(sender); };
    TComponentRef<TZySwitch> ref(sw);
    w.act();
    Run();
    EXPECT_FALSE(ref) << w.name;
    EXPECT_FALSE(ws->CursorClip().has_value()) << w.name;
    MouseUpAt(form.get(), {1, 1});
    Run();
  }
}

TEST_F(SwitchTest, ThumbIsNotAChildOfTheFormFile) {
  std::vector<TComponent*> children;
  // The switch makes its own thumb, so a thumb listed here would be written to the file and come
  // back as a second one.
  form->GetChildren([&](TComponent* c) { children.push_back(c); }, form.get());
  EXPECT_EQ(children, (std::vector<TComponent*>{sw}));
}

TEST(SwitchStreamTest, StoredValuesLoadAsStored) {
  TZySwitch plain(nullptr);
  plain.SetName("Switch1");
  const std::string defaults = WriteComponentText(&plain);
  // Values equal to the defaults are left out of the text. The last entry looks for a nested
  // object directly after the header line, which is how a stored thumb would appear.
  for (const char* name : {"Positions", "Offset", "Orientation", "Glyph", "Palette", "Bevel", "TabStop",
                           "Color", "object Switch1: TZySwitch\n  object"})
    EXPECT_EQ(defaults.find(name), std::string::npos) << name << " in\n" << defaults;

  TZySwitch sw(nullptr);
  sw.SetName("Switch1");
  // Positions must be raised first: with the default four, SetOffset(5) would be clamped to 3.
  // Loading faces the same dependency when it restores offset 5.
  sw.SetPositions(6);
  sw.SetOffset(5);
  sw.SetOrientation(voHorizontal);
  sw.Palette()->SetHigh(clRed);
  sw.Bevel()->SetOuterStyle(bsLowered);
  sw.SetTabStop(false);
  TBitmap glyph;
  glyph.SetSize(3, 2);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(TRect(0, 0, 3, 2));
  // One odd pixel in a bitmap that is not square makes swapped sides or a wrong row order show up
  // after loading.
  glyph.Canvas()->SetPixel(1, 1, clBlue);
  sw.SetGlyph(&glyph);
  const std::string text = WriteComponentText(&sw);
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* copy = dynamic_cast<TZySwitch*>(back.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Positions(), 6);
  EXPECT_EQ(copy->Offset(), 5);
  EXPECT_EQ(copy->Orientation(), voHorizontal);
  // Width and height are stored already swapped, so applying the orientation during loading must
  // not swap them a second time.
  EXPECT_EQ(copy->Width(), sw.Width());
  EXPECT_EQ(copy->Height(), sw.Height());
  EXPECT_EQ(copy->Palette()->High(), clRed);
  EXPECT_EQ(copy->Bevel()->OuterStyle(), bsLowered);
  EXPECT_FALSE(copy->TabStop());
  EXPECT_EQ(copy->Thumb()->Orientation(), voHorizontal);
  ASSERT_EQ(copy->Glyph()->Width(), 3);
  EXPECT_EQ(copy->Glyph()->GetPixelColor(1, 1), clBlue);
  EXPECT_EQ(copy->Glyph()->GetPixelColor(2, 0), clRed);
  // Comparing the whole text also covers stored properties that have no check of their own above.
  EXPECT_EQ(WriteComponentText(copy), text);
}

}  // namespace
}  // namespace zuvovez
