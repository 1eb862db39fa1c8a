// TPageControl and TTabSheet: the active page by click, arrows, Ctrl+Tab
// from inside a page and accelerators; hidden tabs; sheets that leave; and
// form files that bring the active page back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/PageControl.h"
#include "zuvovez/host/stdctrls/TabSheet.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

class PageControlTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 400, 300, clBtnFace);
    pages = new TPageControl(form.get());
    pages->SetName("Pages");
    pages->SetBounds(10, 10, 300, 200);
    for (const char* caption : {"&Standard", "&Additional", "&LEDs"}) {
      auto* sheet = new TTabSheet(form.get());
      sheet->SetName(std::string("Sheet") + caption[1]);
      sheet->SetCaption(caption);
      sheet->SetParent(pages);
    }
    inner = new TButton(form.get());
    inner->SetName("Inner");
    inner->SetParent(pages->Pages(0));
    pages->OnChange = [this](TObject*) { ++changes; };
    Place(pages, 10, 10);
  }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }

  TPageControl* pages = nullptr;
  TButton* inner = nullptr;
  int changes = 0;
};

TEST_F(PageControlTest, TabsSwitchByMouseKeysAndAccelerators) {
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  EXPECT_TRUE(pages->Pages(0)->Visible());
  EXPECT_FALSE(pages->Pages(1)->Visible());
  const TRect tab = pages->TabRect(2);
  ClickAt(pages, {tab.Left + 4, tab.Top + 4});
  Run();
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  EXPECT_TRUE(pages->Focused());
  Press(VK_RIGHT);  // wraps
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  Press(VK_LEFT);
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  // Ctrl+Tab from a control on a page.
  pages->SetActivePageIndex(0);
  inner->SetFocus();
  Press(VK_TAB, {ssCtrl});
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  // The focus left with the hidden page.
  EXPECT_FALSE(inner->Focused());
  Press('L', {ssAlt});
  EXPECT_EQ(pages->ActivePageIndex(), 2);
  EXPECT_EQ(changes, 5);
  // A hidden tab is passed over, and its tab takes no room.
  pages->Pages(0)->SetTabVisible(false);
  EXPECT_TRUE(IsRectEmpty(pages->TabRect(0)));
  pages->SetFocus();
  Press(VK_RIGHT);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
}

TEST_F(PageControlTest, SheetsThatLeaveOrAreFreedLeaveTheListConsistent) {
  pages->SetActivePageIndex(1);
  delete pages->Pages(1);
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage(), pages->Pages(1));
  EXPECT_TRUE(pages->ActivePage()->Visible());
  TTabSheet* moved = pages->Pages(0);
  moved->SetParent(form.get());
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(moved->PageIndex(), -1);
  // Setting a foreign sheet or an index out of range changes nothing.
  pages->SetActivePage(moved);
  pages->SetActivePageIndex(7);
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  delete pages;
  pages = nullptr;
  EXPECT_EQ(moved->PageControl(), nullptr);
}

TEST_F(PageControlTest, FormFilesBringTheActivePageBack) {
  pages->SetActivePageIndex(2);
  form->SetName("F");
  const std::string text = WriteComponentText(form.get());
  EXPECT_NE(text.find("ActivePage = SheetL"), std::string::npos) << text;
  auto back = std::make_unique<TForm>(nullptr);
  ReadRootComponentText(back.get(), text);
  auto* p = dynamic_cast<TPageControl*>(back->FindComponent("Pages"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->PageCount(), 3);
  EXPECT_EQ(p->ActivePageIndex(), 2);
  EXPECT_EQ(p->Pages(0)->Caption(), "&Standard");
  EXPECT_EQ(WriteComponentText(back.get()), text);
}

}  // namespace
}  // namespace zuvovez
