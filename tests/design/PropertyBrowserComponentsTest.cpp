// The property browser on the library's own components: a meter's rows in
// the order its table declares them and edits that its setters clamp, and
// an LED's palette through the palette's registered editor, with its
// expander (Low and High) and its dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/design/ZyPaletteDlg.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/design/PropertyBrowser.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/RadioButton.h"
#include "zuvovez/instruments/ZyMeter.h"
#include "zuvovez/leds/ZyLed.h"

namespace zuvovez {
namespace {

// The tests drive a property browser by row paths and check both the text it shows and the
// component behind it. The browser sits on the visible form, while the meter and the LED belong to
// a separate form in design mode that serves as its root. Each test selects one component, edits
// it through SetValueText or the dialog, and reads the result back. The modified counter, fed by
// OnModified, tells edits that changed something from those that did not.
class PropertyBrowserComponentsTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 480, clBtnFace);
    designed = std::make_unique<TForm>(nullptr);
    designed->SetName("Form1");
    designed->SetDesigning(true);
    meter = new TZyMeter(designed.get());
    meter->SetName("Meter1");
    meter->SetParent(designed.get());
    led = new TZyLed(designed.get());
    led->SetName("Led1");
    led->SetParent(designed.get());
    browser = new TPropertyBrowser(form.get());
    browser->SetBounds(0, 0, 280, 460);
    Place(browser, 4, 4);
    browser->SetRoot(designed.get());
    browser->OnModified = [this](TObject*) { ++modified; };
  }
  // The base class is torn down first, so the designed components are still alive while it runs;
  // they are freed only afterwards.
  void TearDown() override {
    THeadlessFormTest::TearDown();
    designed.reset();
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (int i = 0; i < browser->RowCount(); ++i) paths.push_back(browser->RowPath(i));
    return paths;
  }
  // The path must name a row that is present now, so a nested one such as Palette.Low can be read
  // only after its parent has been expanded.
  std::string Value(const char* path) { return browser->RowValue(browser->FindRow(path)); }

  std::unique_ptr<TForm> designed;
  TZyMeter* meter = nullptr;
  TZyLed* led = nullptr;
  TPropertyBrowser* browser = nullptr;
  int modified = 0;
};

TEST_F(PropertyBrowserComponentsTest, AMetersRowsComeInDeclaredOrderAndShowWhatItsSettersKept) {
  browser->SetSelection({meter});
  const std::vector<std::string> expected{
      "Name",          "Tag",           "Left",           "Top",         "Width",       "Height",
      "Cursor",        "Hint",          "MinValue",       "MaxValue",    "Position",    "TicksLow",
      "TicksMedium",   "TicksHigh",     "ColorLow",       "ColorMedium", "ColorHigh",   "EnlargeTicks",
      "TickHeightMin", "TickHeightMax", "TextSteps",      "NeedleColor", "NeedleWidth", "Align",
      "Anchors",       "Constraints",   "Color",          "DragCursor",  "DragKind",    "DragMode",
      "Font",          "ParentColor",   "ParentShowHint", "PopupMenu",   "ParentFont",  "ShowHint",
      "Visible"};
  EXPECT_EQ(Paths(), expected);
  EXPECT_EQ(Value("ColorHigh"), "clRed");
  EXPECT_EQ(Value("NeedleColor"), "clSilver");
  // The setters decide: a position past the range is clamped, a minimum
  // above the maximum is refused by the meter itself.
  EXPECT_TRUE(browser->SetValueText("Position", "150"));
  EXPECT_EQ(Value("Position"), "100");
  EXPECT_TRUE(browser->SetValueText("MinValue", "500"));
  EXPECT_EQ(Value("MinValue"), "0");
  // SetValueText returned true both times, but only Position changed. The refused minimum left 0
  // in place, so it is not counted as a modification.
  EXPECT_EQ(modified, 1);
  EXPECT_TRUE(browser->SetValueText("ColorLow", "#FF8000"));
  // The text is in red, green, blue order, while a TColor keeps red in its lowest byte: FF, 80, 00
  // becomes 0x0080FF.
  EXPECT_EQ(meter->GetScaleColor(1), 0x0080FF);
  EXPECT_FALSE(browser->SetValueText("TicksLow", "many"));
  // Text that cannot be read as a number makes the edit return false; the old tick count stays and
  // the counter does not move.
  EXPECT_EQ(meter->GetScaleTicks(1), 30);
  EXPECT_EQ(modified, 2);
  // The meter moved by the design surface shows after Refresh.
  meter->SetBounds(40, 50, 200, 120);
  // SetBounds was called on the meter directly, bypassing the browser, so the rows are read again
  // before they are checked.
  browser->Refresh();
  EXPECT_EQ(Value("Left"), "40");
  EXPECT_EQ(Value("Height"), "120");
}

TEST_F(PropertyBrowserComponentsTest, ALedsPaletteExpandsIntoLowAndHigh) {
  browser->SetSelection({led});
  const int row = browser->FindRow("Palette");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(browser->RowExpandable(row));
  EXPECT_EQ(browser->RowValue(row), "(TZyPalette)");
  browser->SetExpanded("Palette", true);
  // The nested rows are inserted directly below their parent, so their indexes follow from the row
  // found before expanding.
  EXPECT_EQ(browser->RowPath(row + 1), "Palette.Low");
  EXPECT_EQ(browser->RowPath(row + 2), "Palette.High");
  EXPECT_EQ(Value("Palette.Low"), "clMaroon");
  EXPECT_EQ(Value("Palette.High"), "clRed");
  EXPECT_TRUE(browser->SetValueText("Palette.Low", "clNavy"));
  EXPECT_EQ(led->Palette()->Low(), clNavy);
  EXPECT_FALSE(browser->SetValueText("Palette.High", "clBlu"));
  EXPECT_EQ(browser->LastError(), "Unknown colour 'clBlu' (did you mean clBlue?)");
  EXPECT_EQ(led->Palette()->High(), clRed);
  // Only the clNavy edit counts; the misspelt colour was rejected before reaching the palette.
  EXPECT_EQ(modified, 1);
}

TEST_F(PropertyBrowserComponentsTest, TheLedsPaletteEditorShowsItsExpanderAndItsDialogButton) {
  // Registration changes state shared beyond this test, so ClearPropertyEditors at the end takes
  // it back.
  ZyPaletteDlg::Register();
  browser->SetSelection({led});
  const int row = browser->FindRow("Palette");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(browser->RowExpandable(row));
  EXPECT_TRUE(browser->RowHasDialogButton(row));
  EXPECT_TRUE(browser->RowReadOnly(row));
  browser->SetExpanded("Palette", true);
  EXPECT_EQ(Value("Palette.Low"), "clMaroon");
  EXPECT_EQ(Value("Palette.High"), "clRed");
  // The dialog's buttons are pressed from inside its modal loop: a preset
  // and Cancel change nothing, Apply and OK give the green preset.
  using TButtons = std::function<std::vector<TControl*>(TZyPaletteDlg&)>;
  // The function is captured by reference because it posts itself again, so it must outlive every
  // waiting task. The button list is copied, as the caller's argument is gone by the time the task
  // runs.
  std::function<void(TButtons, int)> press = [&](TButtons buttons, int tries) {
    ws->PostTask([&press, buttons, tries] {
      auto* dialog = dynamic_cast<TZyPaletteDlg*>(Screen()->ActiveForm());
      // The task may come round before the dialog is up; it waits a while.
      if (!dialog && tries < 100) return press(buttons, tries + 1);
      ASSERT_NE(dialog, nullptr);
      // The buttons are clicked at their centres in list order, so the one that closes the dialog
      // has to come last.
      for (TControl* b : buttons(*dialog)) ClickAt(b, {b->Width() / 2, b->Height() / 2});
    });
  };
  // The clicks must be queued before EditDialog, which does not return until the dialog has
  // closed.
  press(
      [](TZyPaletteDlg& d) -> std::vector<TControl*> {
        return {d.PresetButton(5), d.ApplyButton(), d.CancelButton()};
      },
      0);
  browser->EditDialog("Palette");
  EXPECT_EQ(led->Palette()->Low(), clMaroon);
  EXPECT_EQ(modified, 0);
  // This run presses no preset; Apply and OK alone are expected to bring clGreen and clLime,
  // counted as one modification for both colours.
  press([](TZyPaletteDlg& d) -> std::vector<TControl*> { return {d.ApplyButton(), d.OkButton()}; }, 0);
  browser->EditDialog("Palette");
  EXPECT_EQ(led->Palette()->Low(), clGreen);
  EXPECT_EQ(led->Palette()->High(), clLime);
  EXPECT_EQ(Value("Palette.Low"), "clGreen");
  EXPECT_EQ(Value("Palette.High"), "clLime");
  EXPECT_EQ(modified, 1);
  ClearPropertyEditors();
}

}  // namespace
}  // namespace zuvovez
