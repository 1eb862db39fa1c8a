// TButton through injected mouse and keys on the headless backend: clicks
// by mouse (only a release inside counts), Space, Enter and accelerators;
// the Default and Cancel buttons take Enter and Escape from other controls;
// ModalResult ends a modal form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/CheckBox.h"

namespace zuvovez {
namespace {

class ButtonTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 200, clBtnFace);
    ok = MakeButton("OK", 10, "&OK");
    cancel = MakeButton("Cancel", 100, "Cancel");
    apply = MakeButton("Apply", 190, "&Apply");
    ok->SetDefault(true);
    cancel->SetCancel(true);
    box = new TCheckBox(form.get());
    box->SetCaption("Option");
    Place(box, 10, 60);
    Run();
  }
  TButton* MakeButton(const std::string& name, int left, const std::string& caption) {
    auto* b = new TButton(form.get());
    b->SetName(name);
    b->SetCaption(caption);
    b->OnClick = [this, name](TObject*) { clicks.push_back(name); };
    return Place(b, left, 10);
  }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }

  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  TButton* apply = nullptr;
  TCheckBox* box = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(ButtonTest, MouseClicksOnlyWhenReleasedInside) {
  ClickAt(apply, {10, 10});
  Run();
  EXPECT_EQ(clicks, std::vector<std::string>{"Apply"});
  EXPECT_TRUE(apply->Focused());
  // Pressed, dragged out: drawn up again, and the release clicks nothing.
  MouseDownAt(apply, {10, 10});
  Run();
  EXPECT_TRUE(apply->Down());
  MouseMoveAt(apply, {200, 10}, {ssLeft});
  Run();
  EXPECT_FALSE(apply->Down());
  MouseUpAt(apply, {200, 10});
  Run();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, KeysRouteToFocusedDefaultAndCancelButtons) {
  struct Case {
    TWinControl* focus;
    TKey key;
    const char* clicked;  // nullptr: nothing clicks
  };
  const Case cases[] = {
      {box, VK_RETURN, "OK"},        // Enter goes to the Default button
      {box, VK_ESCAPE, "Cancel"},    // Escape to the Cancel button
      {apply, VK_RETURN, "Apply"},   // a focused button takes Enter itself
      {apply, VK_SPACE, "Apply"},    // and Space
      {apply, VK_ESCAPE, "Cancel"},  // but not Escape
      {box, VK_SPACE, nullptr},      // Space toggles the check box instead
  };
  for (const Case& c : cases) {
    clicks.clear();
    c.focus->SetFocus();
    Press(c.key);
    if (c.clicked)
      EXPECT_EQ(clicks, std::vector<std::string>{c.clicked}) << c.focus->Name() << " key " << c.key;
    else
      EXPECT_TRUE(clicks.empty()) << c.focus->Name() << " key " << c.key;
  }
  // Without a Default button Enter does nothing.
  ok->SetDefault(false);
  box->SetFocus();
  clicks.clear();
  Press(VK_RETURN);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, AcceleratorsClickAndTheCharacterIsDropped) {
  std::string typed;
  box->OnKeyPress = [&](TObject*, char32_t& ch) { typed += static_cast<char>(ch); };
  box->SetFocus();
  ws->KeyDown('A', {ssAlt});
  ws->Char("a");
  ws->KeyUp('A', {ssAlt});
  Run();
  EXPECT_EQ(clicks, std::vector<std::string>{"Apply"});
  EXPECT_TRUE(apply->Focused());
  EXPECT_EQ(typed, "");
  // A key no caption marks, and a disabled button's accelerator, do nothing.
  clicks.clear();
  apply->SetEnabled(false);
  Press('A', {ssAlt});
  Press('X', {ssAlt});
  EXPECT_TRUE(clicks.empty());
  // "&&" is a literal ampersand, not a mark.
  cancel->SetCaption("R&&D");
  Press('D', {ssAlt});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, ModalResultEndsAModalForm) {
  TForm* dialog = new TForm(nullptr);
  dialog->SetBounds(50, 50, 200, 100);
  auto* yes = new TButton(dialog);
  yes->SetParent(dialog);
  yes->SetBounds(10, 10, 75, 25);
  yes->SetModalResult(mrYes);
  auto* no = new TButton(dialog);
  no->SetParent(dialog);
  no->SetBounds(100, 10, 75, 25);
  no->SetModalResult(mrNo);
  no->SetCancel(true);
  int step = 0;
  dialog->OnActivate = [&](TObject*) {
    if (step++ == 0)
      ws->Click({50 + 20, 50 + 20});
    else
      ws->PressKey(VK_ESCAPE);
  };
  EXPECT_EQ(dialog->ShowModal(), mrYes);
  EXPECT_EQ(dialog->ShowModal(), mrNo);
  delete dialog;
}

TEST_F(ButtonTest, DefaultFrameFollowsTheFocusedButton) {
  // The Default button's outer pixel is the window frame colour while it is
  // active and the face colour while another button has the focus.
  auto outer = [&](TButton* b) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(b->Left(), b->Top() + 10);
  };
  box->SetFocus();
  EXPECT_EQ(outer(ok), ColorToRGB(clWindowFrame));
  apply->SetFocus();
  EXPECT_NE(outer(ok), ColorToRGB(clWindowFrame));
  EXPECT_EQ(outer(apply), ColorToRGB(clWindowFrame));
}

}  // namespace
}  // namespace zuvovez
