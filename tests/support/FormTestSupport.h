// A test fixture for controls on a shown headless form. Header-only, and
// apart from TestSupport.h, since only the test programs that link the
// control layer can use it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/graphics/Color.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez::testing {

// Every test gets a fresh application and headless window system; the form,
// and with it the controls it owns, goes before the application is reset
// again, so that no test sees another's windows, timers or clock.
class THeadlessFormTest : public ::testing::Test {
 protected:
  // Resets the application, installs the window system and shows a form
  // with these bounds and colour.
  void ShowForm(int left, int top, int width, int height, TColor color) {
    ResetApplication();
    ws = &UseHeadless();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(left, top, width, height);
    form->SetColor(color);
    form->Show();
  }
  // Puts control at (left, top) on the form and paints the form.
  template <typename T>
  T* Place(T* control, int left, int top) {
    control->SetLeft(left);
    control->SetTop(top);
    control->SetParent(form.get());
    form->PaintPending();
    return control;
  }
  void TearDown() override {
    form.reset();
    ResetApplication();
  }

  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TForm> form;
};

}  // namespace zuvovez::testing
