// The palette editor as a designer uses it: a small property browser finds
// the LED's Palette property, shows it expandable with a "..." button, and
// the button opens the dialog modally. The user's input is injected inside
// the dialog's modal loop; what the dialog shows is read from its window's
// pixels, and what reaches the LED from the LED's own pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "zuvovez/design/ZyPaletteDlg.h"
#include "zuvovez/design/ZyPaletteDlgProperty.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/controls/Timer.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/ColorDialog.h"
#include "zuvovez/host/stdctrls/ColorDialogForm.h"
#include "zuvovez/host/stdctrls/ColorDialogGrid.h"
#include "zuvovez/host/stdctrls/GroupBox.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/RadioButton.h"
#include "zuvovez/host/stdctrls/Shape.h"
#include "zuvovez/leds/ZyLed.h"

namespace zuvovez {
namespace {

using TStep = std::function<void(TZyPaletteDlg&)>;

// What a property browser does with one property: it asks the registry
// for the editor, shows a row with an expander when the editor has
// sub-properties and a "..." button when it has a dialog, and the button
// calls Edit.
struct TPropertyBrowserRow {
  std::unique_ptr<TPropertyEditor> Editor;
  bool Expander = false;
  bool DialogButton = false;
  std::vector<std::string> SubNames;

  TPropertyBrowserRow(TObject& instance, std::string_view property)
      : Editor(GetPropertyEditor(instance, property)) {
    const TPropertyAttributes a = Editor->GetAttributes();
    Expander = a.Contains(TPropertyAttribute::paSubProperties);
    DialogButton = a.Contains(TPropertyAttribute::paDialog);
    if (Expander)
      for (const auto& sub : Editor->GetProperties()) SubNames.push_back(sub->GetName());
  }
  void ClickDialogButton() {
    if (DialogButton) Editor->Edit();
  }
};

// The centre pixel of a control as its window shows it.
TColor OnScreen(TControl* control) {
  TBitmap shot;
  ControlToBitmap(control, shot);
  return shot.GetPixelColor(shot.Width() / 2, shot.Height() / 2);
}

int CountOnScreen(TControl* control, TColor color) {
  TBitmap shot;
  ControlToBitmap(control, shot);
  int n = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) n += shot.GetPixelColor(x, y) == color;
  return n;
}

TPoint Centre(TControl* control) {
  return {control->Width() / 2, control->Height() / 2};
}

class ZyPaletteDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    ZyPaletteDlg::Register();
    host = std::make_unique<TForm>(nullptr);
    host->SetBounds(10, 10, 120, 80);
    led = new TZyLed(host.get());  // owned through TComponent (the host form)
    led->SetParent(host.get());
    led->SetBounds(8, 8, 60, 24);
    host->Show();
    Application()->ProcessMessages();
    // Counts the palette's notifications and passes them on to the LED.
    TNotifyEvent inner = led->Palette()->OnChange;
    led->Palette()->OnChange = [this, inner](TObject* sender) {
      ++notifications;
      inner(sender);
    };
  }
  void TearDown() override {
    host.reset();
    ResetApplication();
  }

  // Queues the steps to run inside the modal loop of the dialog that the
  // next Edit opens, one after another: each runs behind the input the step
  // before injected, on the dialog with its damage painted.
  void OnDialog(std::vector<TStep> steps) {
    Queue(std::make_shared<std::vector<TStep>>(std::move(steps)), 0);
  }

  // Opens the editor on the LED's palette through the browser row.
  void EditLedPalette() {
    TPropertyBrowserRow row(*led, "Palette");
    ASSERT_TRUE(row.DialogButton);
    row.ClickDialogButton();
  }

  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TForm> host;
  TZyLed* led = nullptr;
  int notifications = 0;
  TComponentRef<TZyPaletteDlg> seen;  // the dialog the steps ran on
  int stepsRun = 0;

 private:
  void Queue(std::shared_ptr<std::vector<TStep>> steps, std::size_t i) {
    ws->PostTask([this, steps, i] { RunStep(steps, i); });
  }
  void RunStep(std::shared_ptr<std::vector<TStep>> steps, std::size_t i) {
    TZyPaletteDlg* dialog = nullptr;
    for (int c = 0; c < Application()->ComponentCount(); ++c)
      if (auto* d = dynamic_cast<TZyPaletteDlg*>(Application()->Components(c)); d && d->Modal()) dialog = d;
    ASSERT_NE(dialog, nullptr) << "step " << i << " found no palette dialog open";
    seen = dialog;
    // A colour dialog that the step before opened is still taking the input
    // its OnShow queued. A timer tick comes after its modal loop has ended
    // (a task queued again at once would keep that loop delivering).
    if (dialog->ColorDialog()->Form()) {
      auto* later = new TTimer(host.get());  // owned through TComponent (the host form)
      later->SetInterval(1);
      later->OnTimer = [this, later, steps, i](TObject*) {
        later->SetEnabled(false);
        RunStep(steps, i);
      };
      return;
    }
    dialog->PaintPending();
    (*steps)[i](*dialog);
    ++stepsRun;
    if (i + 1 < steps->size()) Queue(steps, i + 1);
  }
};

TEST_F(ZyPaletteDlgTest, TheBrowserShowsThePaletteExpandableWithADialogButton) {
  TPropertyBrowserRow row(*led, "Palette");
  ASSERT_NE(dynamic_cast<TZyPaletteProperty*>(row.Editor.get()), nullptr);
  EXPECT_EQ(row.Editor->GetAttributes(),
            (TPropertyAttributes{TPropertyAttribute::paSubProperties, TPropertyAttribute::paDialog}));
  EXPECT_TRUE(row.Expander);
  EXPECT_EQ(row.SubNames, (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(row.Editor->GetValue(), "(TZyPalette)");
  // Other object properties keep the plain class editor: no dialog.
  TPropertyBrowserRow font(*led, "Font");
  EXPECT_EQ(dynamic_cast<TZyPaletteProperty*>(font.Editor.get()), nullptr);
  EXPECT_FALSE(font.DialogButton);
}

TEST_F(ZyPaletteDlgTest, EveryPalettePropertyOfEveryClassGetsTheEditor) {
  int covered = 0;
  for (const TClassInfo* cls : RegisteredClasses()) {
    if (!cls->IsComponentClass() || !cls->CanCreate()) continue;
    for (const TPropInfo& p : cls->Properties()) {
      const TClassInfo* type = p.Kind == TPropKind::Class ? FindClass(p.ObjectClassName) : nullptr;
      if (!type || !type->InheritsFrom(FindClass("TZyPalette"))) continue;
      SCOPED_TRACE(cls->Name() + "." + p.Name);
      std::unique_ptr<TComponent> instance(cls->Create(nullptr));
      auto editor = GetPropertyEditor(*instance, p);
      EXPECT_NE(dynamic_cast<TZyPaletteProperty*>(editor.get()), nullptr);
      EXPECT_NE(dynamic_cast<TZyPalette*>(editor->GetObjectValue()), nullptr);
      ++covered;
    }
  }
  // The LED alone has one; most of the library's components carry a palette.
  EXPECT_GE(covered, 10);
}

TEST_F(ZyPaletteDlgTest, OpensOnTheLedsColoursAndOkAfterApplyMakesTheLedGreen) {
  ASSERT_GT(CountOnScreen(led, clMaroon), 0);
  const int formsBefore = Application()->ComponentCount();
  OnDialog({
      [&](TZyPaletteDlg& d) {
        EXPECT_EQ(d.Owner(), Application());
        EXPECT_TRUE(d.Modal());
        // A fixed frame without title-bar buttons, centred on the 1920 x 1080 screen.
        const THeadlessWindowSystem::WindowInfo* w = ws->Window(d.WindowId());
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->Params.Resizable);
        EXPECT_FALSE(w->Params.SystemMenu);
        EXPECT_EQ(w->Params.Bounds, Bounds(772, 440, 376, 199));
        EXPECT_EQ(OnScreen(d.LowSwatch()), clMaroon);
        EXPECT_EQ(OnScreen(d.HighSwatch()), clRed);
        // Green is the selected preset, whatever the palette holds.
        EXPECT_TRUE(d.PresetButton(1)->Checked());
        EXPECT_EQ(d.SelectedPreset(), 1);
        ClickAt(d.ApplyButton(), Centre(d.ApplyButton()));
      },
      [&](TZyPaletteDlg& d) {
        EXPECT_EQ(OnScreen(d.LowSwatch()), clGreen);
        EXPECT_EQ(OnScreen(d.HighSwatch()), clLime);
        // Only the swatches preview it: the LED has not heard of it yet.
        EXPECT_EQ(notifications, 0);
        EXPECT_EQ(led->Palette()->Low(), clMaroon);
        ClickAt(d.OkButton(), Centre(d.OkButton()));
      },
  });
  EditLedPalette();
  EXPECT_EQ(stepsRun, 2);
  EXPECT_EQ(led->Palette()->Low(), clGreen);
  EXPECT_EQ(led->Palette()->High(), clLime);
  EXPECT_EQ(notifications, 2);
  EXPECT_EQ(CountOnScreen(led, clMaroon), 0);
  EXPECT_GT(CountOnScreen(led, clGreen), 0);
  EXPECT_FALSE(seen) << "the dialog outlived Edit";
  EXPECT_EQ(Application()->ComponentCount(), formsBefore);
}

TEST_F(ZyPaletteDlgTest, EachPresetAppliesItsRowAndCancelPutsNothingOnThePalette) {
  std::vector<TStep> steps;
  // Choosing a radio button alone changes no swatch.
  steps.push_back([&](TZyPaletteDlg& d) { ClickAt(d.PresetButton(5), Centre(d.PresetButton(5))); });
  steps.push_back([&](TZyPaletteDlg& d) {
    EXPECT_EQ(d.SelectedPreset(), 5);
    EXPECT_EQ(OnScreen(d.LowSwatch()), clMaroon);
  });
  for (const TZyPalettePreset& preset : TZyPaletteDlg::kPresets) {
    steps.push_back([&preset](TZyPaletteDlg& d) {
      ClickAt(d.PresetButton(preset.Tag), Centre(d.PresetButton(preset.Tag)));
      ClickAt(d.ApplyButton(), Centre(d.ApplyButton()));
    });
    steps.push_back([&preset](TZyPaletteDlg& d) {
      SCOPED_TRACE(preset.Caption);
      EXPECT_EQ(d.PresetButton(preset.Tag)->Caption(), preset.Caption);
      EXPECT_TRUE(d.PresetButton(preset.Tag)->Checked());
      EXPECT_EQ(OnScreen(d.PresetSwatch(preset.Tag, false)), preset.Low);
      EXPECT_EQ(OnScreen(d.PresetSwatch(preset.Tag, true)), preset.High);
      EXPECT_EQ(OnScreen(d.LowSwatch()), preset.Low);
      EXPECT_EQ(OnScreen(d.HighSwatch()), preset.High);
    });
  }
  // Purple last, then Cancel.
  steps.push_back([&](TZyPaletteDlg& d) {
    ClickAt(d.PresetButton(5), Centre(d.PresetButton(5)));
    ClickAt(d.ApplyButton(), Centre(d.ApplyButton()));
  });
  steps.push_back([&](TZyPaletteDlg& d) {
    EXPECT_EQ(OnScreen(d.LowSwatch()), clPurple);
    ClickAt(d.CancelButton(), Centre(d.CancelButton()));
  });
  OnDialog(std::move(steps));
  EditLedPalette();
  EXPECT_EQ(stepsRun, 16);
  EXPECT_EQ(led->Palette()->Low(), clMaroon);
  EXPECT_EQ(led->Palette()->High(), clRed);
  EXPECT_EQ(notifications, 0);  // putting back the same colours is no change
  EXPECT_FALSE(seen);
}

TEST_F(ZyPaletteDlgTest, OkNotifiesOnlyForTheColourThatChanged) {
  led->Palette()->SetLow(clGreen);
  notifications = 0;
  OnDialog({[&](TZyPaletteDlg& d) {
    ClickAt(d.ApplyButton(), Centre(d.ApplyButton()));
    ClickAt(d.OkButton(), Centre(d.OkButton()));
  }});
  EditLedPalette();
  EXPECT_EQ(led->Palette()->High(), clLime);
  EXPECT_EQ(notifications, 1);
}

// The "..." buttons open the colour dialog on the swatch's colour; a
// cancelled dialog leaves the swatch, a confirmed one gives it the choice,
// and only OK hands it to the palette.
TEST_F(ZyPaletteDlgTest, TheDotButtonsPickTheSwatchesColoursThroughTheColourDialog) {
  const TColor picked = TColorDialogForm::BasicPalette()[0];
  ASSERT_NE(picked, clMaroon);
  ASSERT_NE(picked, clRed);
  TColor openedOn = clNone;
  // The colour dialog's OnShow: note what it opened on, then the user's input.
  auto answer = [&](TZyPaletteDlg& d, bool confirm) {
    TColorDialog* cd = d.ColorDialog();
    cd->OnShow = [&openedOn, cd, confirm, picked](TObject*) {
      auto* form = dynamic_cast<TColorDialogForm*>(cd->Form());
      ASSERT_NE(form, nullptr);
      openedOn = form->Choice();
      const int cell = 0;
      ASSERT_EQ(form->BasicColors()->Cell(cell), picked);
      TRect r = form->BasicColors()->CellRect(cell);
      ClickAt(form->BasicColors(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
      TButton* close = confirm ? form->OkButton() : form->CancelButton();
      ClickAt(close, Centre(close));
    };
  };
  OnDialog({
      [&](TZyPaletteDlg& d) {
        answer(d, false);
        ClickAt(d.LowButton(), Centre(d.LowButton()));
      },
      [&](TZyPaletteDlg& d) {
        EXPECT_EQ(openedOn, clMaroon);
        EXPECT_EQ(OnScreen(d.LowSwatch()), clMaroon);
        answer(d, true);
        ClickAt(d.HighButton(), Centre(d.HighButton()));
      },
      [&](TZyPaletteDlg& d) {
        EXPECT_EQ(openedOn, clRed);
        EXPECT_EQ(OnScreen(d.HighSwatch()), picked);
        EXPECT_EQ(OnScreen(d.LowSwatch()), clMaroon);
        EXPECT_EQ(notifications, 0);
        ClickAt(d.OkButton(), Centre(d.OkButton()));
      },
  });
  EditLedPalette();
  EXPECT_EQ(stepsRun, 3);
  EXPECT_EQ(led->Palette()->Low(), clMaroon);
  EXPECT_EQ(led->Palette()->High(), picked);
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(seen);
}

// However the dialog ends, Edit leaves nothing behind: OK and Cancel above,
// Escape, the window closed, and a window system that cannot open the window.
TEST_F(ZyPaletteDlgTest, EditFreesTheDialogHoweverItEnds) {
  const int formsBefore = Application()->ComponentCount();
  OnDialog({[&](TZyPaletteDlg& d) {
    ClickAt(d.ApplyButton(), Centre(d.ApplyButton()));
    ws->PressKey(VK_ESCAPE);
  }});
  EditLedPalette();
  EXPECT_EQ(led->Palette()->Low(), clMaroon);
  EXPECT_FALSE(seen);

  OnDialog({[&](TZyPaletteDlg& d) {
    ClickAt(d.ApplyButton(), Centre(d.ApplyButton()));
    ws->RequestClose(d.WindowId());
  }});
  EditLedPalette();
  EXPECT_EQ(led->Palette()->Low(), clMaroon);
  EXPECT_FALSE(seen);
  EXPECT_EQ(stepsRun, 2);
  EXPECT_EQ(Application()->ComponentCount(), formsBefore);

  // The next window the dialog asks for is refused.
  struct TRefusing : THeadlessWindowSystem {
    TWindowId CreateWindow(const TWindowParams&, TWindowClient*) override {
      throw std::runtime_error("no more windows");
    }
  };
  host.reset();
  SetWindowSystem(std::make_unique<TRefusing>());
  TZyLed lone(nullptr);
  TPropertyBrowserRow row(lone, "Palette");
  EXPECT_THROW(row.ClickDialogButton(), std::runtime_error);
  EXPECT_EQ(Application()->ComponentCount(), formsBefore);
}

// The LED is freed while its palette's dialog is up (its form closed, say):
// the dialog forgets the palette and closes as cancelled, and the OK the
// user clicks next reaches no freed palette.
TEST_F(ZyPaletteDlgTest, FreeingThePalettesComponentClosesTheDialogAsCancelled) {
  const int formsBefore = Application()->ComponentCount();
  OnDialog({[&](TZyPaletteDlg& d) {
    ClickAt(d.ApplyButton(), Centre(d.ApplyButton()));
    EXPECT_EQ(d.PaletteOwner(), led);
    delete led;
    led = nullptr;
    EXPECT_EQ(d.Palette(), nullptr);
    EXPECT_EQ(d.PaletteOwner(), nullptr);
    EXPECT_EQ(d.ModalResult(), mrCancel);
    ClickAt(d.OkButton(), Centre(d.OkButton()));
  }});
  EditLedPalette();
  EXPECT_EQ(stepsRun, 1);
  EXPECT_FALSE(seen);
  EXPECT_EQ(Application()->ComponentCount(), formsBefore);
}

// Where each control sits on the dialog's client area, what it says, and
// what holds it; the preset rows and current colours are inside the group box.
TEST_F(ZyPaletteDlgTest, TheDialogsLayout) {
  TZyPaletteDlg d(nullptr);
  EXPECT_EQ(d.Caption(), "ZyPalette Editor");
  EXPECT_EQ(d.BorderStyle(), TFormBorderStyle::bsSingle);
  EXPECT_EQ(d.BorderIcons(), TBorderIcons{});
  EXPECT_EQ(d.Position(), poScreenCenter);
  EXPECT_EQ(d.ClientWidth(), 376);
  EXPECT_EQ(d.ClientHeight(), 199);
  EXPECT_EQ(d.Color(), clBtnFace);
  EXPECT_EQ(d.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(d.Font()->Height(), -11);
  EXPECT_EQ(d.SelectedPreset(), 1);

  struct TPlace {
    TControl* Control;
    const char* Caption;
    TRect Bounds;  // in its parent's client area
    TWinControl* Parent;
  };
  TGroupBox* g = d.GroupBox();
  std::vector<TPlace> places = {
      {g, "Default Palettes", {4, 4, 369, 161}, &d},
      {d.LowSwatch(), nullptr, {60, 122, 97, 143}, g},
      {d.LowButton(), "...", {104, 120, 125, 145}, g},
      {d.HighSwatch(), nullptr, {188, 122, 225, 143}, g},
      {d.HighButton(), "...", {232, 120, 253, 145}, g},
      {d.ApplyButton(), "Apply", {276, 120, 357, 145}, g},
      {d.OkButton(), "OK", {216, 168, 291, 193}, &d},
      {d.CancelButton(), "Cancel", {296, 168, 371, 193}, &d},
  };
  const int rowTops[3] = {32, 60, 88};
  for (int tag = 1; tag <= 6; ++tag) {
    const int column = tag <= 3 ? 0 : 1;
    const int top = rowTops[(tag - 1) % 3];
    const int swatchLeft = column == 0 ? 88 : 268;
    places.push_back(
        {d.PresetButton(tag), nullptr, {12 + 180 * column, top, 77 + 180 * column, top + 17}, g});
    places.push_back(
        {d.PresetSwatch(tag, false), nullptr, {swatchLeft, top - 4, swatchLeft + 37, top + 17}, g});
    places.push_back(
        {d.PresetSwatch(tag, true), nullptr, {swatchLeft + 44, top - 4, swatchLeft + 81, top + 17}, g});
    EXPECT_EQ(d.PresetButton(tag)->Tag(), tag);
  }
  for (const TPlace& p : places) {
    ASSERT_NE(p.Control, nullptr);
    SCOPED_TRACE(p.Control->Name());
    EXPECT_EQ(p.Control->BoundsRect(), p.Bounds);
    EXPECT_EQ(p.Control->Parent(), p.Parent);
    if (p.Caption) {
      EXPECT_EQ(p.Control->Caption(), p.Caption);
    }
  }
  // The labels take the size of their text; only where they start is fixed.
  for (auto [label, caption, at] : {std::tuple{d.LowLabel(), "Low", TPoint(12, 126)},
                                    std::tuple{d.HighLabel(), "High", TPoint(140, 126)}}) {
    ASSERT_NE(label, nullptr) << caption;
    EXPECT_EQ(TPoint(label->Left(), label->Top()), at) << caption;
    EXPECT_EQ(label->Caption(), caption);
    EXPECT_EQ(label->Parent(), g);
  }
}

}  // namespace
}  // namespace zuvovez
