// Forms: the window created when shown, caption and bounds kept in step with
// it in both directions, closing with OnCloseQuery/OnClose and the close
// actions, ShowModal on the event loop, Release, exposure, and the popup
// menu of a right click.
#include <gtest/gtest.h>

#include <memory>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/GraphicControl.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
  }
  void TearDown() override { ResetApplication(); }
  void Run() { Application()->ProcessMessages(); }
  THeadlessWindowSystem* ws = nullptr;
};

TEST_F(FormTest, WindowFollowsTheFormAndTheFormFollowsTheWindow) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption("Meters");
  form->SetBounds(50, 60, 200, 100);
  EXPECT_EQ(form->WindowId(), 0u);  // no window before it is shown
  form->Show();
  const TWindowId id = form->WindowId();
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(ws->Window(id)->Visible);
  EXPECT_EQ(ws->Window(id)->Params.Caption, "Meters");
  EXPECT_EQ(ws->Window(id)->Params.Bounds, TRect(50, 60, 250, 160));
  form->SetCaption("Gauges");
  form->SetBounds(70, 60, 220, 100);
  EXPECT_EQ(ws->Window(id)->Params.Caption, "Gauges");
  EXPECT_EQ(ws->Window(id)->Params.Bounds, TRect(70, 60, 290, 160));

  // The user resizes the window: the buffer follows and aligned controls too.
  TGraphicControl* bar = new TGraphicControl(form.get());
  bar->SetParent(form.get());
  bar->SetBounds(0, 0, 10, 10);
  bar->SetAlign(alBottom);
  ws->UserResize(id, 300, 120);
  Run();
  EXPECT_EQ(form->Width(), 300);
  EXPECT_EQ(form->Buffer()->Width(), 300);
  EXPECT_EQ(bar->BoundsRect(), TRect(0, 110, 300, 120));
  ws->UserMove(id, {5, 6});
  Run();
  EXPECT_EQ(form->ClientOrigin(), TPoint(5, 6));
  EXPECT_EQ(bar->ClientToScreen({0, 0}), TPoint(5, 116));

  // An exposed window is presented again from the buffer without painting.
  form->ResetPaintStats();
  ws->ResetCounters();
  ws->Expose(id);
  Run();
  EXPECT_EQ(form->PaintStats().ControlPaints, 0u);
  EXPECT_EQ(ws->PresentedPixels(), 300u * 120u);

  form->Hide();
  EXPECT_FALSE(ws->Window(id)->Visible);
}

TEST_F(FormTest, CloseAsksAndActs) {
  TForm* form = new TForm(nullptr);
  TComponentRef<TForm> ref(form);
  form->Show();
  bool allow = false;
  TCloseAction chosen = caHide;
  form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  form->OnClose = [&](TObject*, TCloseAction& action) { action = chosen; };
  ws->RequestClose(form->WindowId());
  Run();
  EXPECT_TRUE(form->Visible());
  allow = true;
  chosen = caNone;
  form->Close();
  EXPECT_TRUE(form->Visible());
  chosen = caHide;
  form->Close();
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(ref);
  // caFree from the window's close request: gone once the event is handled.
  form->Show();
  chosen = caFree;
  ws->RequestClose(form->WindowId());
  Run();
  EXPECT_FALSE(ref);
}

TEST_F(FormTest, ShowModalRunsTheLoopUntilAResultIsSet) {
  TForm* dialog = new TForm(nullptr);
  TComponentRef<TForm> ref(dialog);
  TGraphicControl* ok = new TGraphicControl(dialog);
  ok->SetParent(dialog);
  ok->SetBounds(10, 10, 20, 20);
  ok->OnClick = [&](TObject*) { dialog->SetModalResult(mrOk); };
  dialog->SetBounds(100, 100, 100, 80);
  dialog->OnActivate = [&](TObject*) {
    // Input that the user gives while the dialog is up.
    ws->Click({115, 115});
  };
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
  // Closing a modal form cancels it.
  dialog->OnActivate = [&](TObject*) { ws->RequestClose(dialog->WindowId()); };
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  delete dialog;
}

TEST_F(FormTest, ReleaseFromAHandlerDestroysTheFormAfterTheEvent) {
  TForm* form = new TForm(nullptr);
  TComponentRef<TForm> ref(form);
  form->SetBounds(0, 0, 100, 100);
  form->Show();
  TGraphicControl* c = new TGraphicControl(form);
  c->SetParent(form);
  c->SetBounds(0, 0, 50, 50);
  bool afterRelease = false;
  c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { form->Release(); };
  c->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { afterRelease = true; };
  ws->MouseDown({10, 10});
  ws->MouseUp({10, 10});
  Run();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(afterRelease);
}

TEST_F(FormTest, RightClickShowsThePopupMenuOfTheControlOrItsParent) {
  TForm* form = new TForm(nullptr);
  form->SetBounds(0, 0, 100, 100);
  form->Show();
  TGraphicControl* c = new TGraphicControl(form);
  c->SetParent(form);
  c->SetBounds(0, 0, 50, 50);
  TPopupMenu* menu = new TPopupMenu(form);
  form->SetPopupMenu(menu);
  ws->Click({20, 20}, mbRight);
  Run();
  ASSERT_EQ(ws->PopupCount(), 1);
  EXPECT_EQ(menu->PopupComponent(), form);  // the control has none: its parent's shows
  EXPECT_EQ(ws->OpenPopup()->Pos, TPoint(20, 20));
  ws->DismissPopup();

  TPopupMenu* own = new TPopupMenu(form);
  c->SetPopupMenu(own);
  bool handled = true;
  c->OnContextPopup = [&](TObject*, TPoint p, bool& h) {
    EXPECT_EQ(p, TPoint(30, 20));
    h = handled;
  };
  ws->Click({30, 20}, mbRight);
  Run();
  EXPECT_EQ(ws->PopupCount(), 1);  // OnContextPopup took it
  handled = false;
  ws->Click({30, 20}, mbRight);
  Run();
  EXPECT_EQ(ws->PopupCount(), 2);
  EXPECT_EQ(own->PopupComponent(), c);
  delete own;  // the control's reference is cleared
  EXPECT_EQ(c->PopupMenu(), nullptr);
  delete form;
}

}  // namespace
}  // namespace zuvovez
