// The frame and placement of forms: what BorderStyle and BorderIcons ask of
// the window system (when the window is created and when they change while
// it exists), fixed frames refusing the user's resizing, where Position puts
// a form each time it is shown, and the three properties in form files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

using S = TFormBorderStyle;

class FormFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    ws->SetScreenSize(1000, 800);
  }
  void TearDown() override { ResetApplication(); }
  void Run() { Application()->ProcessMessages(); }
  const TWindowParams& Params(const TForm& f) { return ws->Window(f.WindowId())->Params; }
  THeadlessWindowSystem* ws = nullptr;
};

TEST_F(FormFrameTest, BorderStyleAndIconsReachTheWindow) {
  struct Case {
    S Style;
    TBorderIcons Icons;
    bool Resizable, Bordered, SystemMenu, Minimize, Maximize;
    TWindowKind Kind;
  };
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  const Case cases[] = {
      {S::bsSizeable, all, true, true, true, true, true, TWindowKind::Normal},
      {S::bsSingle, all, false, true, true, true, true, TWindowKind::Normal},
      {S::bsSingle, {biSystemMenu, biMaximize}, false, true, true, false, true, TWindowKind::Normal},
      // Minimise and maximise go with the window menu.
      {S::bsSizeable, {biMinimize, biMaximize}, true, true, false, false, false, TWindowKind::Normal},
      // Dialogs and tool windows have a close button at most.
      {S::bsDialog, all, false, true, true, false, false, TWindowKind::Dialog},
      {S::bsToolWindow, all, false, true, true, false, false, TWindowKind::Tool},
      {S::bsSizeToolWin, all, true, true, true, false, false, TWindowKind::Tool},
      {S::bsNone, all, false, false, false, false, false, TWindowKind::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    // Set before the window exists, and changed while it does.
    for (bool before : {true, false}) {
      TForm form(nullptr);
      form.SetBounds(10, 10, 200, 100);
      if (before) {
        form.SetBorderStyle(c.Style);
        form.SetBorderIcons(c.Icons);
      }
      form.Show();
      if (!before) {
        form.SetBorderStyle(c.Style);
        form.SetBorderIcons(c.Icons);
      }
      const TWindowParams& p = Params(form);
      EXPECT_EQ(p.Resizable, c.Resizable);
      EXPECT_EQ(p.Bordered, c.Bordered);
      EXPECT_EQ(p.SystemMenu, c.SystemMenu);
      EXPECT_EQ(p.MinimizeBox, c.Minimize);
      EXPECT_EQ(p.MaximizeBox, c.Maximize);
      EXPECT_EQ(p.Kind, c.Kind);
      // The user's resizing gets through only a sizeable frame.
      ws->UserResize(form.WindowId(), 300, 150);
      Run();
      EXPECT_EQ(form.Width(), c.Resizable ? 300 : 200);
      // Code still sizes any form.
      form.SetBounds(10, 10, 250, 120);
      EXPECT_EQ(p.Bounds, TRect(10, 10, 260, 130));
    }
  }
}

TEST_F(FormFrameTest, OutOfRangeValuesAreIgnored) {
  TForm form(nullptr);
  form.SetBorderStyle(S::bsDialog);
  form.SetBorderStyle(static_cast<S>(6));
  form.SetBorderStyle(static_cast<S>(-1));
  EXPECT_EQ(form.BorderStyle(), S::bsDialog);
  form.SetPosition(poScreenCenter);
  form.SetPosition(static_cast<TPosition>(4));
  EXPECT_EQ(form.Position(), poScreenCenter);
  // Bits past the three icons are dropped.
  form.SetBorderIcons(TBorderIcons::FromMask(0xF1));
  EXPECT_EQ(form.BorderIcons(), TBorderIcons{biSystemMenu});
}

TEST_F(FormFrameTest, PositionPlacesTheFormEachTimeItIsShown) {
  // The main form at (100, 50), 400 x 300; an owner form at (700, 600),
  // 300 x 200, in the screen's bottom right corner (screen 1000 x 800).
  struct Case {
    TPosition Position;
    bool MainShown, OwnerIsForm, OwnerShown;
    int Width, Height;
    TPoint Expected;
  };
  const Case cases[] = {
      {poDesigned, true, true, true, 200, 100, {7, 9}},
      {poScreenCenter, true, true, true, 200, 100, {400, 350}},
      {poMainFormCenter, true, false, false, 200, 100, {200, 150}},
      // Without a shown main form: the screen.
      {poMainFormCenter, false, false, false, 200, 100, {400, 350}},
      // Centred on the owner would overhang the screen by 50 x 50.
      {poOwnerFormCenter, true, true, true, 400, 300, {600, 500}},
      // An owner that is no form, or a hidden one: the main form.
      {poOwnerFormCenter, true, false, false, 200, 100, {200, 150}},
      {poOwnerFormCenter, true, true, false, 200, 100, {200, 150}},
      // Larger than the screen: the top left corner stays visible.
      {poScreenCenter, true, true, true, 1200, 900, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Position) + " " + std::to_string(c.Width));
    ResetApplication();
    ws = &UseHeadless();
    ws->SetScreenSize(1000, 800);
    {
      TForm main(nullptr);
      main.SetBounds(100, 50, 400, 300);
      Application()->SetMainForm(&main);
      if (c.MainShown) main.Show();
      TForm ownerForm(nullptr);
      ownerForm.SetBounds(700, 600, 300, 200);
      if (c.OwnerShown) ownerForm.Show();
      TComponent plainOwner(nullptr);
      TForm* form = new TForm(c.OwnerIsForm ? &ownerForm : &plainOwner);
      form->SetBounds(7, 9, c.Width, c.Height);
      form->SetPosition(c.Position);
      form->Show();
      EXPECT_EQ(form->BoundsRect().TopLeft(), c.Expected);
      EXPECT_EQ(Params(*form).Bounds.TopLeft(), c.Expected);
      // Moved and shown again: placed again (a designed form stays moved).
      form->Hide();
      form->SetBounds(3, 4, c.Width, c.Height);
      form->Show();
      EXPECT_EQ(form->BoundsRect().TopLeft(), c.Position == poDesigned ? TPoint(3, 4) : c.Expected);
      delete form;
    }
  }
}

TEST_F(FormFrameTest, FrameAndPlacementAreStoredByName) {
  std::unique_ptr<TComponent> read(ReadComponentText(R"(object Dlg: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Position = poScreenCenter
  ClientHeight = 180
  ClientWidth = 280
end
)",
                                                     nullptr));
  auto* form = dynamic_cast<TForm*>(read.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->BorderStyle(), S::bsDialog);
  EXPECT_EQ(form->BorderIcons(), TBorderIcons{biSystemMenu});
  EXPECT_EQ(form->Position(), poScreenCenter);
  EXPECT_EQ(form->ClientWidth(), 280);
  EXPECT_EQ(form->ClientHeight(), 180);
  const std::string text = WriteComponentText(form);
  EXPECT_NE(text.find("BorderStyle = bsDialog"), std::string::npos) << text;
  EXPECT_NE(text.find("BorderIcons = [biSystemMenu]"), std::string::npos) << text;
  EXPECT_NE(text.find("Position = poScreenCenter"), std::string::npos) << text;
  // A form at its defaults stores none of them.
  TForm plain(nullptr);
  const std::string plainText = WriteComponentText(&plain);
  EXPECT_EQ(plainText.find("Border"), std::string::npos) << plainText;
  EXPECT_EQ(plainText.find("Position"), std::string::npos) << plainText;
}

}  // namespace
}  // namespace zuvovez
