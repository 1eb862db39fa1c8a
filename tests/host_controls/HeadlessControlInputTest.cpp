/*
 * Gives input to one control on a shown form through the headless window system and checks what
 * arrives, what is drawn and which menu opens. The fixture puts a 50 x 20 control at (40, 30) on a
 * form at (200, 100) and runs the message loop, so the form is up before a test starts. Tests that
 * give input run the loop again before they look at a handler's results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"

namespace zuvovez {
namespace {

class Swatch : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  // The yellow pixel marks the control's origin: a read that is one pixel off finds blue or the
  // form's white instead.
  void Paint() override {
    Canvas()->Brush()->SetColor(clBlue);
    Canvas()->FillRect(ClientRect());
    Canvas()->SetPixel(0, 0, clYellow);
  }
};

class HeadlessControlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    form = Application()->CreateForm<TForm>();
    form->SetBounds(200, 100, 300, 200);
    form->SetColor(clWhite);
    swatch = new Swatch(form);
    swatch->SetBounds(40, 30, 50, 20);
    swatch->SetParent(form);
    form->Show();
    Application()->ProcessMessages();
  }
  void TearDown() override { ResetApplication(); }
  THeadlessWindowSystem* ws = nullptr;
  TForm* form = nullptr;
  Swatch* swatch = nullptr;
};

TEST_F(HeadlessControlInput, InputAtControlCoordinatesReachesTheControl) {
  std::vector<TPoint> downs;
  std::vector<bool> doubles;
  swatch->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int x, int y) {
    downs.push_back({x, y});
    doubles.push_back(shift.Contains(ssDouble));
  };
  ClickAt(swatch, {7, 5});
  DoubleClickAt(swatch, {1, 2});
  Application()->ProcessMessages();
  // Guards the indexing below. Only the first and last presses are compared, as a double click
  // brings more than one.
  ASSERT_GE(downs.size(), 2u);
  EXPECT_EQ(downs[0], Point(7, 5));
  EXPECT_EQ(downs.back(), Point(1, 2));
  // Form, control and point add up: 200 + 40 + 1 and 100 + 30 + 2 give (241, 132).
  EXPECT_EQ(ws->CursorPos(), swatch->ClientToScreen({1, 2}));
}

TEST_F(HeadlessControlInput, ControlPixelsAreReadFromTheScreen) {
  TBitmap pixels;
  ControlToBitmap(swatch, pixels);
  ASSERT_EQ(pixels.Width(), 50);
  ASSERT_EQ(pixels.Height(), 20);
  EXPECT_EQ(pixels.GetPixelColor(0, 0), clYellow);
  EXPECT_EQ(pixels.GetPixelColor(49, 19), clBlue);
  TBitmap whole;
  ws->WindowToBitmap(form->WindowId(), whole);
  // The control's (0, 0) lies at (40, 30) in the window; one pixel to the left is still the form.
  EXPECT_EQ(whole.GetPixelColor(40, 30), clYellow);
  EXPECT_EQ(whole.GetPixelColor(39, 30), clWhite);
  // Saved as PNG and read back, the screen shows the same.
  const std::string path = ::testing::TempDir() + "headless-form.png";
  ws->SaveWindowPng(form->WindowId(), path);
  TBitmap reread;
  reread.LoadFromFile(path);
  EXPECT_EQ(reread.GetPixelColor(40, 30), clYellow);
  // The control's last pixel: 40 + 49 and 30 + 19.
  EXPECT_EQ(reread.GetPixelColor(89, 49), clBlue);
  SaveControlPng(swatch, path);
  reread.LoadFromFile(path);
  EXPECT_EQ(reread.Width(), 50);
  // With no parent form there is no window to read pixels from.
  Swatch loose(nullptr);
  EXPECT_THROW(ControlToBitmap(&loose, pixels), EInvalidOperation);
}

TEST_F(HeadlessControlInput, ARightClickOpensTheControlsPopupMenu) {
  auto* menu = new TPopupMenu(form);
  auto* item = new TMenuItem(form);
  item->SetCaption("Reset");
  int clicks = 0;
  item->OnClick = [&](TObject*) { ++clicks; };
  menu->Items()->Add(item);
  swatch->SetPopupMenu(menu);
  ClickAt(swatch, {10, 10}, mbRight);
  Application()->ProcessMessages();
  ASSERT_NE(ws->OpenPopup(), nullptr);
  EXPECT_EQ(ws->OpenPopup()->Pos, swatch->ClientToScreen({10, 10}));
  EXPECT_EQ(menu->PopupComponent(), swatch);
  // The choice only queues the click; OnClick runs in the next pass of the loop.
  EXPECT_TRUE(ws->ChoosePopupItem(std::string("Reset")));
  Application()->ProcessMessages();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zuvovez
