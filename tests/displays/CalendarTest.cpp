// TZyCalendar on a headless form: cell layout and frames, captions and their
// numbering, lit cells, owner drawing, mouse tracking that redraws two cells
// per move, the size snapping to whole cells, degenerate counts, and stored
// forms read back.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "tests/support/TestSupport.h"
#include "zuvovez/displays/ZyCalendar.h"
#include "zuvovez/foundation/ZyPaint.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

constexpr int kLeft = 20;
constexpr int kTop = 10;

class CalendarTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 240, 160, clGray);
    calendar = Place(new TZyCalendar(form.get()), kLeft, kTop);
  }
  TColor At(int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(kLeft + x, kTop + y);
  }
  // True when the inner rectangle r of a cell shows text as DrawText puts
  // it there in colour c on the calendar's Color (and nothing else).
  bool ShowsCaption(const TRect& r, const std::string& text, TColor c, unsigned format = 5) {
    form->PaintPending();
    TBitmap ref;
    ref.SetSize(r.Right - r.Left, r.Bottom - r.Top);
    TCanvas* canvas = ref.Canvas();
    canvas->Brush()->SetColor(calendar->Color());
    canvas->FillRect(TRect(0, 0, ref.Width(), ref.Height()));
    canvas->SetFont(calendar->Font());
    canvas->Font()->SetColor(c);
    TRect box(0, 0, ref.Width(), ref.Height());
    DrawText(canvas, text, box, format | DT_SINGLELINE | DT_EXPANDTABS);
    int ink = 0;
    for (int y = 0; y < ref.Height(); ++y)
      for (int x = 0; x < ref.Width(); ++x) {
        if (At(r.Left + x, r.Top + y) != canvas->Pixel(x, y)) return false;
        ink += canvas->Pixel(x, y) == c;
      }
    return ink > 0;
  }
  // Mouse input at the calendar's client point.
  void MoveTo(int x, int y) {
    ws->MouseMove({kLeft + x, kTop + y});
    Application()->ProcessMessages();
  }

  TZyCalendar* calendar = nullptr;
};

TEST_F(CalendarTest, Defaults) {
  EXPECT_EQ(calendar->Width(), 160);
  EXPECT_EQ(calendar->Height(), 100);
  EXPECT_EQ(calendar->Color(), clBlack);
  EXPECT_FALSE(calendar->ParentColor());
  EXPECT_TRUE(calendar->ControlStyle().Contains(csOpaque));
  EXPECT_FALSE(calendar->ControlStyle().Contains(csDoubleClicks));
  EXPECT_EQ(calendar->Font()->Name(), "Arial");
  EXPECT_EQ(calendar->Font()->Size(), 7);
  EXPECT_EQ(calendar->Rows(), 5);
  EXPECT_EQ(calendar->Columns(), 5);
  EXPECT_EQ(calendar->DrawStyle(), TZyDrawStyle::dsNormal);
  EXPECT_EQ(calendar->Alignment(), gaCenter);
  EXPECT_EQ(calendar->FirstIndex(), 1);
  EXPECT_FALSE(calendar->TrackMouse());
  EXPECT_EQ(calendar->Digits(), 1);
  EXPECT_EQ(calendar->Grid()->Style(), gsSingle);
  EXPECT_EQ(calendar->Grid()->Color(), clLime);
  EXPECT_EQ(calendar->Grid()->Highlight3D(), clBtnHighlight);
  EXPECT_EQ(calendar->Grid()->Shadow3D(), clBtnShadow);
  EXPECT_EQ(calendar->Grid()->Width(), 1);
  ASSERT_EQ(calendar->GetCount(), 25);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(calendar->GetItem(i)->Index(), i);
    EXPECT_EQ(calendar->GetItem(i)->Caption(), std::to_string(i + 1));
    EXPECT_FALSE(calendar->GetItem(i)->Active());
    EXPECT_TRUE(calendar->GetItem(i)->Visible());
  }
}

// 160 x 100 in 5 x 5: cells of 32 x 20 whose single frames share their inner
// lines: lines at x = 0, 32, ..., 128 and 159, y = 0, 20, ..., 80 and 99.
// Captions centred in the cell less its frame, dim in Low, lit in High.
TEST_F(CalendarTest, CellsFramesAndCaptions) {
  EXPECT_EQ(calendar->CellWidth(), 32);
  EXPECT_EQ(calendar->CellHeight(), 20);
  EXPECT_EQ(calendar->GetItemRect(0), TRect(0, 0, 32, 20));
  EXPECT_EQ(calendar->GetItemRect(24), TRect(128, 80, 160, 100));
  for (int x = 0; x < 160; ++x) EXPECT_EQ(At(x, 10) == clLime, x % 32 == 0 || x == 159) << x;
  for (int y = 0; y < 100; ++y) EXPECT_EQ(At(16, y) == clLime, y % 20 == 0 || y == 99) << y;
  EXPECT_TRUE(ShowsCaption(TRect(1, 1, 32, 20), "1", clGreen));
  EXPECT_TRUE(ShowsCaption(TRect(129, 81, 159, 99), "25", clGreen));
  calendar->GetItem(24)->SetActive(true);
  EXPECT_TRUE(ShowsCaption(TRect(129, 81, 159, 99), "25", clLime));
  calendar->GetItem(6)->SetCaption("Mo");
  calendar->Invalidate();
  EXPECT_TRUE(ShowsCaption(TRect(33, 21, 64, 40), "Mo", clGreen));
  // Placement in the cell.
  calendar->SetAlignment(gaBottomRight);
  EXPECT_TRUE(ShowsCaption(TRect(1, 1, 32, 20), "1", clGreen, 10));
  calendar->SetAlignment(gaUpperLeft);
  EXPECT_TRUE(ShowsCaption(TRect(1, 1, 32, 20), "1", clGreen, 0));

  // Wider frames overlap their neighbours by one pixel.
  calendar->Grid()->SetWidth(2);
  for (int x = 0; x < 70; ++x)
    EXPECT_EQ(At(x, 10) == clLime, x <= 1 || (x >= 31 && x <= 33) || (x >= 63 && x <= 65)) << x;
  // Raised and lowered frames edge each cell in the two 3-D colours.
  calendar->Grid()->SetWidth(1);
  calendar->Grid()->SetHighlight3D(clWhite);
  calendar->Grid()->SetShadow3D(clBlue);
  calendar->Grid()->SetStyle(gsRaised);
  EXPECT_EQ(At(0, 10), clWhite);
  EXPECT_EQ(At(31, 10), clBlue);
  EXPECT_EQ(At(32, 10), clWhite);
  calendar->Grid()->SetStyle(gsLowered);
  EXPECT_EQ(At(0, 10), clBlue);
  EXPECT_EQ(At(31, 10), clWhite);
}

TEST_F(CalendarTest, NumberingRebuildsTheCells) {
  calendar->GetItem(3)->SetActive(true);
  calendar->GetItem(3)->SetCaption("x");
  calendar->SetDigits(2);
  EXPECT_EQ(calendar->GetItem(0)->Caption(), "01");
  EXPECT_EQ(calendar->GetItem(24)->Caption(), "25");
  EXPECT_FALSE(calendar->GetItem(3)->Active());
  EXPECT_TRUE(ShowsCaption(TRect(1, 1, 32, 20), "01", clGreen));
  calendar->SetFirstIndex(0);
  EXPECT_EQ(calendar->GetItem(0)->Caption(), "00");
  calendar->SetFirstIndex(-3);
  EXPECT_EQ(calendar->GetItem(0)->Caption(), "-03");
  EXPECT_EQ(calendar->GetItem(3)->Caption(), "00");
  // Digits of 0 or less pad nothing; huge ones are capped.
  calendar->SetDigits(-4);
  EXPECT_EQ(calendar->GetItem(0)->Caption(), "-3");
  calendar->SetDigits(INT_MAX);
  EXPECT_EQ(calendar->GetItem(0)->Caption().size(), 65u);
  calendar->SetFirstIndex(INT_MAX);
  calendar->SetDigits(1);
  EXPECT_EQ(calendar->GetItem(24)->Caption(), "2147483671");  // in 64 bits

  calendar->SetRows(2);
  calendar->SetColumns(7);
  EXPECT_EQ(calendar->GetCount(), 14);
  // Counts below 1 and grids beyond the limit are ignored.
  for (int n : {0, -1, INT_MIN, INT_MAX}) {
    calendar->SetRows(n);
    calendar->SetColumns(n);
  }
  EXPECT_EQ(calendar->Rows(), 2);
  EXPECT_EQ(calendar->Columns(), 7);
  EXPECT_EQ(calendar->GetCount(), 14);
}

TEST_F(CalendarTest, SnapsToWholeCells) {
  calendar->SetBounds(kLeft, kTop, 163, 104);
  form->PaintPending();
  EXPECT_EQ(calendar->Width(), 160);
  EXPECT_EQ(calendar->Height(), 100);
  EXPECT_EQ(At(159, 10), clLime);
  // A width the constraints hold above whole cells cannot snap: the cells
  // are drawn at once and the columns beyond them show Color.
  calendar->Constraints()->SetMinWidth(163);
  calendar->SetBounds(kLeft, kTop, 163, 100);
  calendar->SetColor(clNavy);
  EXPECT_EQ(calendar->Width(), 163);
  EXPECT_EQ(At(10, 0), clLime);
  EXPECT_EQ(At(10, 10), clNavy);
  EXPECT_EQ(At(161, 10), clNavy);
  calendar->Constraints()->SetMinWidth(0);
  // Too small for one pixel per cell: it snaps to nothing and tracking
  // finds no cell.
  calendar->SetTrackMouse(true);
  calendar->SetBounds(kLeft, kTop, 4, 3);
  form->PaintPending();
  EXPECT_EQ(calendar->Width(), 0);
  EXPECT_EQ(calendar->GetItemIndex(0, 0), -1);
  MoveTo(0, 0);
}

TEST_F(CalendarTest, OwnerDrawing) {
  std::vector<int> drawn;
  calendar->OnDraw = [&](TObject* sender, TCanvas* canvas, TRect r, int index) {
    EXPECT_EQ(sender, calendar);
    EXPECT_EQ(r, calendar->GetItemRect(index));
    drawn.push_back(index);
    if (index == 7) {
      canvas->Brush()->SetColor(clRed);
      canvas->FillRect(r);
    }
  };
  calendar->SetDrawStyle(TZyDrawStyle::dsOwnerDraw);
  EXPECT_EQ(drawn.size(), 25u);
  EXPECT_EQ(At(64 + 5, 20 + 5), clRed);
  EXPECT_EQ(At(0, 10), clBlack);  // no frames
  drawn.clear();
  calendar->GetItem(3)->SetActive(true);
  EXPECT_EQ(drawn, std::vector<int>({3}));
  // Without a handler only Color shows.
  calendar->OnDraw = nullptr;
  calendar->Invalidate();
  form->PaintPending();
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), Bounds(kLeft, kTop, 160, 100), clBlack), 16000);
}

// With TrackMouse the cell under the mouse lights up; moving on redraws the
// two cells only, and leaving gives the cell its own state back.
TEST_F(CalendarTest, TrackMouseRedrawsTwoCells) {
  calendar->SetTrackMouse(true);
  calendar->GetItem(4)->SetActive(true);  // lit by the application
  MoveTo(100, 5);                         // cell 3
  EXPECT_TRUE(calendar->GetItem(3)->Active());
  // Everything on screen is marked; the next move may write only cells 3
  // and 4 (with the shared frame lines at their right and bottom).
  form->PaintPending();
  TCanvas* buffer = form->Buffer()->Canvas();
  buffer->Brush()->SetColor(clFuchsia);
  buffer->FillRect(Bounds(kLeft, kTop, 160, 100));
  MoveTo(140, 5);  // cell 4
  EXPECT_FALSE(calendar->GetItem(3)->Active());
  EXPECT_TRUE(calendar->GetItem(4)->Active());
  int outside = 0, inside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) {
      const bool written = buffer->Pixel(kLeft + x, kTop + y) != clFuchsia;
      const bool allowed = x >= 96 && y <= 20;
      outside += written && !allowed;
      inside += written && allowed;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 0);
  // What went to the screen: the two cells, give or take the one-pixel
  // margin the canvas reports around lines.
  ASSERT_FALSE(ws->LastDamage().empty());
  for (const TRect& r : ws->LastDamage()) {
    EXPECT_GE(r.Left, kLeft + 95);
    EXPECT_GE(r.Top, kTop - 1);
    EXPECT_LE(r.Right, kLeft + 161);
    EXPECT_LE(r.Bottom, kTop + 22);
  }
  // Leaving: cell 4 stays lit, as the application set it.
  MoveTo(100, 5);
  EXPECT_TRUE(calendar->GetItem(4)->Active());
  ws->MouseMove({230, 150});
  Application()->ProcessMessages();
  EXPECT_FALSE(calendar->GetItem(3)->Active());
  // A point outside the cells still maps into the grid.
  EXPECT_EQ(calendar->GetItemIndex(-50, 500), 20);
  EXPECT_EQ(calendar->GetItemIndex(1000, -1), 4);
  // A rebuild drops the tracking; the new cells start dim.
  MoveTo(5, 5);
  EXPECT_TRUE(calendar->GetItem(0)->Active());
  calendar->SetRows(4);
  EXPECT_FALSE(calendar->GetItem(0)->Active());
  ws->MouseMove({230, 150});
  Application()->ProcessMessages();
  EXPECT_FALSE(calendar->GetItem(0)->Active());
}

// A shorter caption redraws only its own text box; a hidden cell keeps its
// frame and shows no caption.
TEST_F(CalendarTest, CaptionsAndHiddenCells) {
  auto green = [&] {
    form->PaintPending();
    return testing::CountColor(*form->Buffer()->Canvas(), Bounds(kLeft + 1, kTop + 1, 31, 19), clGreen);
  };
  calendar->GetItem(0)->SetCaption("WWWWW");
  const int wide = green();
  calendar->GetItem(0)->SetCaption("1");
  const int over = green();
  calendar->Invalidate();
  const int fresh = green();
  EXPECT_GT(wide, fresh);
  EXPECT_GT(over, fresh);  // the ends of the old text stay until a full paint
  EXPECT_TRUE(ShowsCaption(TRect(1, 1, 32, 20), "1", clGreen));
  calendar->GetItem(0)->SetVisible(false);
  EXPECT_EQ(testing::CountColor(*form->Buffer()->Canvas(), Bounds(kLeft + 1, kTop + 1, 31, 19), clBlack),
            31 * 19);
  EXPECT_EQ(At(0, 10), clLime);
  EXPECT_EQ(At(32, 10), clLime);
  calendar->GetItem(0)->SetVisible(true);
  EXPECT_TRUE(ShowsCaption(TRect(1, 1, 32, 20), "1", clGreen));
}

// --- Stored forms ------------------------------------------------------------------------

TEST(CalendarTable, PublishedInDeclaredOrder) {
  const TClassInfo& info = GetClass("TZyCalendar");
  std::vector<std::string> names;
  for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
  const std::vector<std::string> expected = {
      "Palette",    "Rows",      "Columns",    "Grid",       "DrawStyle",   "Alignment",   "FirstIndex",
      "TrackMouse", "Digits",    "OnDraw",     "Anchors",    "Constraints", "Color",       "Enabled",
      "Font",       "DragMode",  "DragKind",   "DragCursor", "ParentColor", "ParentFont",  "ParentShowHint",
      "ShowHint",   "Visible",   "OnClick",    "OnDblClick", "OnMouseMove", "OnMouseDown", "OnMouseUp",
      "OnDragOver", "OnEndDock", "OnDragDrop", "OnEndDrag",  "OnStartDock", "OnStartDrag"};
  const auto first = std::find(names.begin(), names.end(), "Palette");
  EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
  EXPECT_EQ(std::find(names.begin(), names.end(), "Align"), names.end());
  const TClassInfo& grid = GetClass("TZyCalendarGrid");
  std::vector<std::string> gridNames;
  for (const TPropInfo& p : grid.Properties()) gridNames.push_back(p.Name);
  EXPECT_EQ(gridNames, std::vector<std::string>({"Style", "Color", "Highlight3D", "Shadow3D", "Width"}));
}

TEST_F(CalendarTest, StoredValuesRoundTrip) {
  calendar->SetName("Calendar1");
  calendar->SetRows(6);
  calendar->SetColumns(7);
  calendar->Grid()->SetStyle(gsLowered);
  calendar->Grid()->SetWidth(3);
  calendar->Grid()->SetColor(clTeal);
  calendar->SetDrawStyle(TZyDrawStyle::dsOwnerDraw);
  calendar->SetAlignment(gaBottomLeft);
  calendar->SetFirstIndex(-5);
  calendar->SetTrackMouse(true);
  calendar->SetDigits(0);
  calendar->Palette()->SetHigh(clYellow);
  const std::string text = WriteComponentText(form.get());
  std::unique_ptr<TForm> copy(static_cast<TForm*>(ReadComponentText(text, nullptr)));
  auto* back = dynamic_cast<TZyCalendar*>(copy->FindComponent("Calendar1"));
  ASSERT_NE(back, nullptr) << text;
  EXPECT_EQ(back->Rows(), 6);
  EXPECT_EQ(back->Columns(), 7);
  EXPECT_EQ(back->GetCount(), 42);
  EXPECT_EQ(back->Grid()->Style(), gsLowered);
  EXPECT_EQ(back->Grid()->Width(), 3);
  EXPECT_EQ(back->Grid()->Color(), clTeal);
  EXPECT_EQ(back->DrawStyle(), TZyDrawStyle::dsOwnerDraw);
  EXPECT_EQ(back->Alignment(), gaBottomLeft);
  EXPECT_EQ(back->FirstIndex(), -5);
  EXPECT_TRUE(back->TrackMouse());
  EXPECT_EQ(back->Digits(), 0);
  EXPECT_EQ(back->GetItem(0)->Caption(), "-5");
  EXPECT_EQ(back->Palette()->High(), clYellow);
  EXPECT_EQ(WriteComponentText(copy.get()), text);
  // Assigning a grid copies its values.
  TZyCalendarGrid other;
  other.SetStyle(gsRaised);
  other.SetWidth(2);
  int changes = 0;
  back->Grid()->OnChange = [&](TObject*) { ++changes; };
  back->SetGrid(&other);
  EXPECT_EQ(back->Grid()->Style(), gsRaised);
  EXPECT_EQ(back->Grid()->Width(), 2);
  EXPECT_EQ(back->Grid()->Color(), clLime);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace zuvovez
