// TScrollBar: its parts under the mouse, the steps of arrows, track and
// keys, the thumb drag, the range rules with a page, and form files.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/ScrollBar.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

class ScrollBarTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 200, clBtnFace);
    bar = new TScrollBar(form.get());
    bar->SetBounds(10, 10, 200, 16);
    bar->OnChange = [this](TObject*) { ++changes; };
    Place(bar, 10, 10);
  }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key) {
    ws->PressKey(key);
    Run();
  }
  void Click(TPoint p) {
    ClickAt(bar, p);
    Run();
  }

  TScrollBar* bar = nullptr;
  int changes = 0;
};

TEST_F(ScrollBarTest, ArrowsTrackAndKeysStep) {
  bar->SetSmallChange(2);
  bar->SetLargeChange(10);
  Click({5, 8});  // the left arrow, at Min already
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(changes, 0);
  Click({195, 8});
  EXPECT_EQ(bar->Position(), 2);
  Click({150, 8});  // the track right of the thumb
  EXPECT_EQ(bar->Position(), 12);
  EXPECT_TRUE(bar->Focused());
  struct Case {
    TKey key;
    int expect;
  };
  const Case cases[] = {{VK_RIGHT, 14}, {VK_UP, 12},    {VK_NEXT, 22}, {VK_PRIOR, 12},
                        {VK_END, 100},  {VK_DOWN, 100}, {VK_HOME, 0}};
  for (const Case& c : cases) {
    Press(c.key);
    EXPECT_EQ(bar->Position(), c.expect) << c.key;
  }
  MouseWheelAt(bar, {100, 8}, -120);
  Run();
  EXPECT_EQ(bar->Position(), 2);
}

TEST_F(ScrollBarTest, ThumbDragsAcrossTheWholeRange) {
  bar->SetPageSize(20);
  const TScrollBar::TLayout l = bar->Layout();
  // The thumb's length shows the page: 20 of 101 values of a 168-pixel track.
  EXPECT_EQ(l.Thumb.Width(), 168 * 20 / 101);
  const int grab = l.Thumb.Left + 3;
  MouseDownAt(bar, {grab, 8});
  MouseMoveAt(bar, {grab + 1000, 8}, {ssLeft});
  Run();
  // With a page, the last position shows the page's end at Max.
  EXPECT_EQ(bar->Position(), 81);
  MouseMoveAt(bar, {grab - 1000, 8}, {ssLeft});
  MouseUpAt(bar, {grab - 1000, 8});
  Run();
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(bar->PartAt({l.Thumb.Left + 1, 8}), TScrollBar::spThumb);
}

TEST_F(ScrollBarTest, RangesClampAndNeverOverflow) {
  bar->SetParams(50, 10, 5);  // Max below Min
  EXPECT_EQ(bar->Min(), 10);
  EXPECT_EQ(bar->Max(), 10);
  EXPECT_EQ(bar->Position(), 10);
  bar->SetParams(0, INT_MIN, INT_MAX);
  bar->SetPageSize(INT_MAX);
  EXPECT_EQ(bar->PageSize(), INT_MAX);
  bar->SetPosition(INT_MAX);
  EXPECT_EQ(bar->Position(), bar->MaxPosition());
  bar->SetPageSize(-4);
  EXPECT_EQ(bar->PageSize(), 0);
  bar->SetPosition(INT_MAX);
  Press(VK_RIGHT);
  bar->SetFocus();
  Press(VK_RIGHT);
  EXPECT_EQ(bar->Position(), INT_MAX);
  form->PaintPending();
  // Turning the bar swaps its sides.
  bar->SetKind(sbVertical);
  EXPECT_EQ(bar->Width(), 16);
  EXPECT_EQ(bar->Height(), 200);
}

TEST_F(ScrollBarTest, StoredValuesLoadAgain) {
  TScrollBar source(nullptr);
  source.SetName("S");
  source.SetKind(sbVertical);
  source.SetParams(-7, -10, -5);
  source.SetPageSize(2);
  const std::string text = WriteComponentText(&source);
  std::unique_ptr<TComponent> back(ReadComponentText(text, nullptr));
  auto* b = dynamic_cast<TScrollBar*>(back.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Min(), -10);
  EXPECT_EQ(b->Max(), -5);
  EXPECT_EQ(b->Position(), -7);
  EXPECT_EQ(b->PageSize(), 2);
  EXPECT_EQ(b->Kind(), sbVertical);
  EXPECT_EQ(WriteComponentText(b), text);
}

}  // namespace
}  // namespace zuvovez
