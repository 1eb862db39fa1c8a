// The colour dialog, driven headless with injected input from its OnShow:
// picking basic and custom colours by mouse and keyboard, confirming and
// the three ways of cancelling, hexadecimal, RGB and HSV entry and how they
// agree, text that is not a value, custom colours across Execute calls,
// system colours, the dialog's frame and place on the screen, its picture,
// and a dialog freed while it is open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/stdctrls/ColorDialog.h"
#include "zuvovez/host/stdctrls/ColorDialogForm.h"
#include "zuvovez/host/stdctrls/ColorDialogGrid.h"
#include "zuvovez/host/stdctrls/Edit.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/Shape.h"

namespace zuvovez {
namespace {

using F = TColorDialogForm;

class ColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    ws = &UseHeadless();
    ws->SetScreenSize(1000, 800);
    dialog = std::make_unique<TColorDialog>(nullptr);
    dialog->OnClose = [this](TObject*) {
      // The form is still there to be read.
      EXPECT_NE(dialog->Form(), nullptr);
      ++closes;
    };
  }
  void TearDown() override {
    dialog.reset();
    ResetApplication();
  }
  void Run() { Application()->ProcessMessages(); }
  F* Form() const { return dynamic_cast<F*>(dialog->Form()); }
  // Runs the dialog with input queued by script once it is shown.
  bool Execute(const std::function<void(F&)>& script) {
    dialog->OnShow = [this, script](TObject*) { script(*Form()); };
    return dialog->Execute();
  }
  // The centre of a cell of a grid, in the grid's client coordinates.
  static TPoint CellCentre(TColorDialogGrid* grid, int index) {
    const TRect r = grid->CellRect(index);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Alt with a field's accelerator focuses it and selects its text; the
  // typed text replaces it.
  void TypeInto(TKey accel, const std::string& text) {
    ws->PressKey(accel, {ssAlt});
    ws->TypeText(text);
  }
  // Queues a check that runs between the queued input events.
  void Then(std::function<void()> check) { ws->PostTask(std::move(check)); }

  THeadlessWindowSystem* ws = nullptr;
  std::unique_ptr<TColorDialog> dialog;
  int closes = 0;
};

const TColor kBasicRed = RGB(255, 0, 0);

TEST_F(ColorDialogTest, PickingABasicColourByMouseOrKeyboardAndConfirming) {
  // Black (cell 40 of the basic colours) is shown first; the keyboard
  // starts on it.
  struct Case {
    const char* Name;
    std::function<void(THeadlessWindowSystem&, F&)> Script;
    TColor Expected;
  };
  const Case cases[] = {
      {"click a cell, click OK",
       [](THeadlessWindowSystem&, F& f) {
         ClickAt(f.BasicColors(), CellCentre(f.BasicColors(), 8));
         ClickAt(f.OkButton(), {10, 10});
       },
       kBasicRed},
      {"arrows, Enter",
       [](THeadlessWindowSystem& t, F&) {
         t.PressKey(VK_UP);     // cell 32, #400000
         t.PressKey(VK_RIGHT);  // cell 33, #804000
         t.PressKey(VK_RETURN);
       },
       RGB(0x80, 0x40, 0)},
      {"arrows stop at the edge, Home, End",
       [](THeadlessWindowSystem& t, F&) {
         t.PressKey(VK_DOWN);  // the bottom row: stays on black
         t.PressKey(VK_LEFT);  // the first column: stays
         t.PressKey(VK_END);   // white
         t.PressKey(VK_RETURN);
       },
       clWhite},
      {"Tab to the custom colours, Space picks, Enter",
       [](THeadlessWindowSystem& t, F&) {
         t.PressKey(VK_TAB);
         t.PressKey(VK_SPACE);
         t.PressKey(VK_RETURN);
       },
       clWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    dialog->SetColor(clBlack);
    closes = 0;
    EXPECT_TRUE(Execute([&](F& f) { c.Script(*ws, f); }));
    EXPECT_EQ(dialog->Color(), c.Expected);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialog->Form(), nullptr);
  }
}

TEST_F(ColorDialogTest, CancelEscapeAndClosingKeepTheColour) {
  const std::function<void(THeadlessWindowSystem&, F&)> endings[] = {
      [](THeadlessWindowSystem&, F& f) {
        ClickAt(f.CancelButton(), {10, 10});
      },
      [](THeadlessWindowSystem& t, F&) { t.PressKey(VK_ESCAPE); },
      [](THeadlessWindowSystem& t, F& f) { t.RequestClose(f.WindowId()); },
  };
  dialog->SetColor(clTeal);
  for (const auto& end : endings) {
    closes = 0;
    EXPECT_FALSE(Execute([&](F& f) {
      // A colour picked and typed, then given up.
      ClickAt(f.BasicColors(), CellCentre(f.BasicColors(), 8));
      TypeInto('X', "#123456");
      Then([&f] { EXPECT_EQ(f.Choice(), RGB(0x12, 0x34, 0x56)); });
      end(*ws, f);
    }));
    EXPECT_EQ(dialog->Color(), clTeal);
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(ColorDialogTest, HexEntryThenEnterConfirms) {
  dialog->SetColor(clBlack);
  EXPECT_TRUE(Execute([&](F& f) {
    TypeInto('X', "ff8000");
    Then([&f] {
      // The other fields follow as the text becomes a colour.
      EXPECT_EQ(f.Field(F::fdRed)->Text(), "255");
      EXPECT_EQ(f.Field(F::fdGreen)->Text(), "128");
      EXPECT_EQ(f.Field(F::fdBlue)->Text(), "0");
      EXPECT_EQ(f.Field(F::fdHue)->Text(), "30");
      EXPECT_EQ(f.Preview()->Brush()->Color(), RGB(255, 128, 0));
      EXPECT_EQ(f.Message()->Caption(), "");
    });
    ws->PressKey(VK_RETURN);
  }));
  EXPECT_EQ(dialog->Color(), RGB(255, 128, 0));
}

// The form on its own, shown without a modal loop, with typed input.
class ColorDialogFormTest : public ColorDialogTest {
 protected:
  void SetUp() override {
    ColorDialogTest::SetUp();
    form = std::make_unique<F>(nullptr);
    form->Show();
    Run();
  }
  void TearDown() override {
    form.reset();
    ColorDialogTest::TearDown();
  }
  // Types into the field with that accelerator, or into the focused one
  // with accel 0.
  void Type(TKey accel, const std::string& text) {
    if (accel) ws->PressKey(accel, {ssAlt});
    ws->TypeText(text);
    Run();
  }
  std::string Text(F::TField field) const { return form->Field(field)->Text(); }
  std::unique_ptr<F> form;
};

TEST_F(ColorDialogFormTest, RgbAndHsvEntryAgree) {
  struct Case {
    TKey Keys[3];  // the accelerators of the three fields typed in
    const char* Values[3];
    F::TField Shown[3];  // the three fields that follow
    const char* Expected[3];
    const char* Hex;
    TColor Rgb;
  };
  const F::TField hsv[3] = {F::fdHue, F::fdSat, F::fdVal};
  const F::TField rgb[3] = {F::fdRed, F::fdGreen, F::fdBlue};
  const Case cases[] = {
      {{'R', 'G', 'U'},
       {"255", "0", "0"},
       {hsv[0], hsv[1], hsv[2]},
       {"0", "100", "100"},
       "#FF0000",
       RGB(255, 0, 0)},
      {{'R', 'G', 'U'},
       {"0", "128", "255"},
       {hsv[0], hsv[1], hsv[2]},
       {"210", "100", "100"},
       "#0080FF",
       RGB(0, 128, 255)},
      {{'R', 'G', 'U'},
       {"64", "64", "64"},
       {hsv[0], hsv[1], hsv[2]},
       {"0", "0", "25"},
       "#404040",
       RGB(64, 64, 64)},
      {{'R', 'G', 'U'},
       {"128", "0", "255"},
       {hsv[0], hsv[1], hsv[2]},
       {"270", "100", "100"},
       "#8000FF",
       RGB(128, 0, 255)},
      {{'H', 'S', 'V'},
       {"120", "100", "100"},
       {rgb[0], rgb[1], rgb[2]},
       {"0", "255", "0"},
       "#00FF00",
       RGB(0, 255, 0)},
      {{'H', 'S', 'V'},
       {"30", "50", "80"},
       {rgb[0], rgb[1], rgb[2]},
       {"204", "153", "102"},
       "#CC9966",
       RGB(204, 153, 102)},
      {{'H', 'S', 'V'},
       {"300", "100", "50"},
       {rgb[0], rgb[1], rgb[2]},
       {"128", "0", "128"},
       "#800080",
       RGB(128, 0, 128)},
      {{'H', 'S', 'V'},
       {"359", "100", "100"},
       {rgb[0], rgb[1], rgb[2]},
       {"255", "0", "4"},
       "#FF0004",
       RGB(255, 0, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hex);
    for (int i = 0; i < 3; ++i) Type(c.Keys[i], c.Values[i]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(c.Shown[i]), c.Expected[i]);
    EXPECT_EQ(Text(F::fdHex), c.Hex);
    EXPECT_EQ(form->Choice(), c.Rgb);
  }
  // A grey keeps the hue that was typed, and gets it back with saturation.
  Type('H', "200");
  Type('S', "0");
  EXPECT_EQ(Text(F::fdHue), "200");
  EXPECT_EQ(Text(F::fdHex), "#FFFFFF");
  Type('V', "100");
  Type('S', "100");
  EXPECT_EQ(Text(F::fdHex), "#00AAFF");
}

TEST_F(ColorDialogFormTest, RetypingTheShownHsvKeepsTheColour) {
  // Whole percents cannot name every colour (#C0C0C0 is value 75, which
  // is #BFBFBF again): typing back the hue, saturation or value a colour
  // shows must give that colour, not its rounded neighbour. Each basic
  // colour and each grey, in each of the three fields.
  std::vector<TColor> colours(F::BasicPalette().begin(), F::BasicPalette().end());
  for (int k = 0; k < 256; ++k) colours.push_back(RGB(k, k, k));
  const std::pair<TKey, F::TField> fields[] = {{'H', F::fdHue}, {'S', F::fdSat}, {'V', F::fdVal}};
  for (const TColor c : colours) {
    for (const auto& [key, field] : fields) {
      form->SetChoice(c);
      const std::string shown = Text(field);
      Type(key, shown);
      ASSERT_EQ(form->Choice(), c) << std::hex << c << " retyped " << shown << " in field " << field;
    }
  }
  // A grey takes any hue and stays the same grey.
  form->SetChoice(RGB(192, 192, 192));
  Type('H', "200");
  EXPECT_EQ(form->Choice(), RGB(192, 192, 192));
}

TEST_F(ColorDialogFormTest, TextThatIsNoValueChangesNothingAndIsReplacedOnLeaving) {
  struct Case {
    TKey Key;
    F::TField Field;
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {
      {'R', F::fdRed, "256", "Red must be 0 to 255."},    {'G', F::fdGreen, "1a", "Green must be 0 to 255."},
      {'U', F::fdBlue, "-1", "Blue must be 0 to 255."},   {'U', F::fdBlue, " ", "Blue must be 0 to 255."},
      {'H', F::fdHue, "360", "Hue must be 0 to 359."},    {'S', F::fdSat, "101", "Sat must be 0 to 100."},
      {'V', F::fdVal, "1.5", "Val must be 0 to 100."},    {'X', F::fdHex, "#12345", "Hex must be #RRGGBB."},
      {'X', F::fdHex, "#12345G", "Hex must be #RRGGBB."},
  };
  const TColor start = RGB(10, 20, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    form->SetChoice(start);
    const std::string before = Text(c.Field);
    // Pasted over the whole field, so that the text arrives in one change.
    Clipboard()->SetAsText(c.Text);
    ws->PressKey(c.Key, {ssAlt});
    ws->PressKey('V', {ssCtrl});
    Run();
    EXPECT_EQ(Text(c.Field), c.Text);
    EXPECT_EQ(form->Message()->Caption(), c.Message);
    EXPECT_EQ(form->Choice(), start);
    EXPECT_EQ(Text(F::fdHex), c.Field == F::fdHex ? c.Text : "#0A141E");
    // Leaving the field puts the colour's value back; the message stays.
    ws->PressKey(VK_TAB);
    Run();
    EXPECT_EQ(Text(c.Field), before);
    EXPECT_EQ(form->Message()->Caption(), c.Message);
    // A valid value clears it.
    Type('R', "11");
    EXPECT_EQ(form->Message()->Caption(), "");
  }
  // Typed a character at a time, the colour follows while the text is a
  // value and stays at the last one when it stops being one.
  ws->PressKey(VK_TAB);
  Type('R', "25");
  Type(0, "6");
  EXPECT_EQ(GetRValue(form->Choice()), 25);
  EXPECT_EQ(form->Message()->Caption(), "Red must be 0 to 255.");
}

TEST_F(ColorDialogTest, CustomColoursAreKeptBetweenExecuteCalls) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dialog->CustomColor(i), clWhite);
  dialog->SetCustomColor(15, clBtnFace);  // stored as its RGB value
  EXPECT_EQ(dialog->CustomColor(15), ColorToRGB(clBtnFace));
  for (int bad : {-1, 16}) {
    EXPECT_THROW(dialog->SetCustomColor(bad, clRed), EListError);
    EXPECT_THROW(dialog->CustomColor(bad), EListError);
  }
  dialog->SetColor(clNavy);
  // Red and blue added to the first two cells, then cancelled: the
  // additions stay, the colour does not change.
  EXPECT_FALSE(Execute([&](F& f) {
    ClickAt(f.BasicColors(), CellCentre(f.BasicColors(), 8));
    ws->PressKey('A', {ssAlt});
    TypeInto('X', "#0000FF");
    ClickAt(f.AddButton(), {10, 10});
    ws->PressKey(VK_ESCAPE);
  }));
  EXPECT_EQ(dialog->Color(), clNavy);
  EXPECT_EQ(dialog->CustomColor(0), kBasicRed);
  EXPECT_EQ(dialog->CustomColor(1), clBlue);
  EXPECT_EQ(dialog->CustomColor(2), clWhite);
  // The next time they are there to be picked.
  EXPECT_TRUE(Execute([&](F& f) {
    EXPECT_EQ(f.CustomColors()->Cell(1), clBlue);
    EXPECT_EQ(f.CustomColors()->Cell(15), ColorToRGB(clBtnFace));
    ClickAt(f.CustomColors(), CellCentre(f.CustomColors(), 1));
    ClickAt(f.OkButton(), {10, 10});
  }));
  EXPECT_EQ(dialog->Color(), clBlue);
}

TEST_F(ColorDialogTest, SystemColoursAreShownAsRgbAndKeptWhenUnchanged) {
  dialog->SetColor(clBtnFace);
  EXPECT_TRUE(Execute([&](F& f) {
    EXPECT_EQ(f.Field(F::fdHex)->Text(), "#C0C0C0");
    EXPECT_EQ(f.BasicColors()->Picked(), 45);  // the silver swatch
    ws->PressKey(VK_RETURN);
  }));
  EXPECT_EQ(dialog->Color(), clBtnFace);
  EXPECT_TRUE(Execute([&](F&) {
    ws->PressKey(VK_LEFT);
    ws->PressKey(VK_RETURN);
  }));
  EXPECT_EQ(dialog->Color(), RGB(0x40, 0x80, 0x80));
}

TEST_F(ColorDialogTest, TheDialogIsAFixedDialogCentredOnTheScreen) {
  EXPECT_TRUE(Execute([&](F& f) {
    const auto* w = ws->Window(f.WindowId());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Visible);
    EXPECT_FALSE(w->Params.Resizable);
    EXPECT_EQ(w->Params.Kind, TWindowKind::Dialog);
    EXPECT_TRUE(w->Params.SystemMenu);
    EXPECT_FALSE(w->Params.MinimizeBox);
    EXPECT_FALSE(w->Params.MaximizeBox);
    EXPECT_EQ(w->Params.Caption, "Color");
    const TRect b = w->Params.Bounds;
    EXPECT_EQ(b.Left, (1000 - b.Width()) / 2);
    EXPECT_EQ(b.Top, (800 - b.Height()) / 2);
    EXPECT_EQ(f.ActiveControl(), f.BasicColors());
    ws->PressKey(VK_RETURN);
  }));
  // A second Execute inside the first is refused.
  EXPECT_TRUE(Execute([&](F&) {
    EXPECT_FALSE(dialog->Execute());
    ws->PressKey(VK_RETURN);
  }));
  EXPECT_TRUE(ws->Windows().empty());
}

TEST_F(ColorDialogTest, GridShowsItsColoursThePickAndTheFocus) {
  dialog->SetColor(kBasicRed);  // cell 8: row 1, column 0
  EXPECT_FALSE(Execute([&](F& f) {
    f.PaintPending();
    TColorDialogGrid* grid = f.BasicColors();
    TBitmap shot;
    ControlToBitmap(grid, shot);
    for (int i : {0, 8, 45, 47}) {
      const TPoint c = CellCentre(grid, i);
      EXPECT_EQ(shot.GetPixelColor(c.X, c.Y), TColorDialogForm::BasicPalette()[static_cast<std::size_t>(i)])
          << i;
    }
    const TRect picked = grid->CellRect(8);
    const TRect other = grid->CellRect(9);
    // The pick's black frame two pixels wide inside the focus rectangle.
    EXPECT_EQ(shot.GetPixelColor(picked.Left + 1, picked.Top + 5), clBlack);
    EXPECT_EQ(shot.GetPixelColor(picked.Left + 2, picked.Top + 5), clBlack);
    EXPECT_EQ(shot.GetPixelColor(other.Left + 1, other.Top + 5), ColorToRGB(clBtnFace));
    // The focus rectangle's dots invert the face around the keyboard's cell.
    int dots = 0;
    for (int x = picked.Left; x < picked.Right; ++x)
      dots += shot.GetPixelColor(x, picked.Top) != ColorToRGB(clBtnFace);
    EXPECT_GT(dots, picked.Width() / 3);
    ws->PressKey(VK_ESCAPE);
  }));
}

TEST_F(ColorDialogTest, ADialogOrItsFormFreedWhileOpenEndsTheLoop) {
  // From OnShow, the dialog itself; from OnShow or on OK, its form.
  struct Case {
    const char* Name;
    bool FreeDialog;
    bool OnOk;
  };
  for (const Case& c :
       {Case{"dialog", true, false}, Case{"form", false, false}, Case{"form on OK", false, true}}) {
    SCOPED_TRACE(c.Name);
    auto* owned = new TColorDialog(nullptr);
    TComponentRef<TColorDialog> ref(owned);
    owned->SetColor(clRed);
    owned->OnShow = [owned, c, this](TObject*) {
      if (c.FreeDialog) {
        delete owned;
      } else if (!c.OnOk) {
        delete owned->Form();
      } else {
        auto* f = dynamic_cast<F*>(owned->Form());
        f->OkButton()->OnClick = [f](TObject*) { f->Release(); };
        ClickAt(f->BasicColors(), CellCentre(f->BasicColors(), 0));
        ws->PressKey(VK_RETURN);
      }
    };
    EXPECT_FALSE(owned->Execute());
    EXPECT_TRUE(ws->Windows().empty());
    if (ref) {
      EXPECT_EQ(owned->Color(), clRed);
      EXPECT_EQ(owned->Form(), nullptr);
      delete owned;
    }
  }
}

}  // namespace
}  // namespace zuvovez
