// A whole designer session driven by input as a user gives it, on the
// headless backend: palette clicks and clicks on the form place a meter
// and a track bar, the browser's fields take typed values (and refuse bad
// ones), the mouse and the keys move, resize, copy and paste, the toolbar
// and the shortcuts undo and redo, and the form is saved, opened again and
// shown by the gallery.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/designer/DesignerDocument.h"
#include "tools/designer/DesignerPalette.h"
#include "tools/designer/DesignerStatusLine.h"
#include "tools/designer/DesignerToolbar.h"
#include "tools/designer/DesignerWindow.h"
#include "tools/designer/PaletteButton.h"
#include "zuvovez/design/ZyPaletteDlg.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/FormDesigner.h"
#include "zuvovez/host/design/PropertyBrowser.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/Input.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/stdctrls/ComboBox.h"
#include "zuvovez/host/stdctrls/ListBox.h"
#include "zuvovez/host/stdctrls/RadioButton.h"
#include "zuvovez/host/stdctrls/TabSheet.h"
#include "zuvovez/inputs/ZyTrackBar.h"
#include "zuvovez/instruments/ZyMeter.h"
#include "zuvovez/leds/ZyLed.h"

extern char** environ;

namespace zuvovez {
namespace {

TPoint Centre(const TRect& r) {
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

class DesignerSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadless();
    ResetApplication();
    dir_ = std::filesystem::temp_directory_path() /
           ("zy-session-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    window_ = std::make_unique<TDesignerWindow>(nullptr);
    window_->OnChooseFile = [this](bool save, const std::string&) {
      chosen_.push_back(save);
      return nextFile_;
    };
    window_->OnAskSave = [this](const std::string& name) {
      asked_.push_back(name);
      return answer_;
    };
    window_->Show();
    Pump();
  }
  void TearDown() override {
    window_.reset();
    ResetApplication();
    std::filesystem::remove_all(dir_);
  }

  void Pump() {
    Application()->ProcessMessages();
    window_->CheckMessages();
  }
  TForm* Form() const { return window_->DesignForm(); }
  TFormDesigner* Designer() const { return window_->Designer(); }
  TPropertyBrowser* Browser() const { return window_->Browser(); }

  // A click on the palette button of a class, on its page.
  void ChooseClass(const std::string& className) {
    TDesignerPalette* palette = window_->Palette();
    TPaletteButton* button = palette->FindButton(className);
    ASSERT_NE(button, nullptr) << className;
    auto* sheet = dynamic_cast<TTabSheet*>(button->Parent());
    ASSERT_NE(sheet, nullptr);
    ClickAt(palette, Centre(palette->TabRect(sheet->PageIndex())));
    Pump();
    ASSERT_EQ(palette->ActivePage(), sheet);
    ClickAt(button, {TPaletteButton::kButtonSize / 2, TPaletteButton::kButtonSize / 2});
    Pump();
  }
  // A press at one point of the designed form, a move and a release at another.
  void DragOnForm(TPoint from, TPoint to, TShiftState shift = {}) {
    MouseDownAt(Form(), from, mbLeft, shift);
    Pump();
    MouseMoveAt(Form(), {(from.X + to.X) / 2, (from.Y + to.Y) / 2}, TShiftState{ssLeft} + shift);
    Pump();
    MouseMoveAt(Form(), to, TShiftState{ssLeft} + shift);
    Pump();
    MouseUpAt(Form(), to, mbLeft, shift);
    Pump();
  }
  // Types text into the browser's value of path and presses Enter.
  void TypeValue(const std::string& path, const std::string& text) {
    TPropertyBrowser* browser = Browser();
    const int row = browser->FindRow(path);
    ASSERT_GE(row, 0) << path;
    browser->SetTopRow(row);
    Pump();
    ClickAt(browser, Centre(browser->ValueRect(row)));
    Pump();
    Headless().FocusWindow(window_->WindowId());
    Headless().PressKey('A', TShiftState{ssCtrl});
    Headless().TypeText(text);
    Headless().PressKey(VK_RETURN);
    Pump();
  }
  std::string Value(const std::string& path) const {
    const int row = Browser()->FindRow(path);
    return row < 0 ? "<no row " + path + ">" : Browser()->RowValue(row);
  }
  void KeyOnForm(TKey key, TShiftState shift = {}) {
    Headless().FocusWindow(Form()->WindowId());
    Headless().PressKey(key, shift);
    Pump();
  }
  void KeyOnMain(TKey key, TShiftState shift = {}) {
    Headless().FocusWindow(window_->WindowId());
    Headless().PressKey(key, shift);
    Pump();
  }
  void ClickCommand(TDesignerCommand command) {
    ClickAt(window_->Toolbar()->CommandButton(command), {6, 6});
    Pump();
  }

  std::filesystem::path dir_;
  std::unique_ptr<TDesignerWindow> window_;
  std::string nextFile_;
  std::vector<bool> chosen_;
  std::vector<std::string> asked_;
  TSaveQuestion::TAnswer answer_ = TSaveQuestion::TAnswer::Cancel;
};

// Runs the gallery on a form file, as a user would load a saved panel.
int RunGallery(const std::string& form, const std::string& pngDir) {
  std::vector<std::string> args{ZY_GALLERY_PATH, "--form", form, "--png", pngDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DesignerSessionTest, PlaceEditMoveCopyUndoSaveReopenAndShowInTheGallery) {
  // --- Place a meter with a click and a track bar with a drag ---
  ChooseClass("TZyMeter");
  EXPECT_EQ(Designer()->PlacingClass(), FindClass("TZyMeter"));
  ClickAt(Form(), {16, 16});
  Pump();
  auto* meter = dynamic_cast<TZyMeter*>(Form()->FindComponent("ZyMeter1"));
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->Left(), 16);
  EXPECT_EQ(meter->Top(), 16);
  EXPECT_EQ(Designer()->PlacingClass(), nullptr);
  EXPECT_EQ(window_->Palette()->Chosen(), nullptr) << "the palette went back to the pointer";
  EXPECT_EQ(window_->StatusLine()->SelectionText(), "ZyMeter1: TZyMeter");
  EXPECT_EQ(window_->Caption(), "untitled.zfm* - Zuvovez designer");

  ChooseClass("TZyTrackBar");
  DragOnForm({16, 160}, {216, 192});
  auto* bar = dynamic_cast<TZyTrackBar*>(Form()->FindComponent("ZyTrackBar1"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->BoundsRect(), TRect(16, 160, 216, 192));

  // --- Typed values in the browser ---
  ClickAt(Form(), {meter->Left() + 20, meter->Top() + 20});
  Pump();
  ASSERT_EQ(Designer()->Selection(), std::vector<TComponent*>{meter});
  TypeValue("Position", "40");
  EXPECT_EQ(meter->Position(), 40);
  TypeValue("NeedleWidth", "3");
  EXPECT_EQ(meter->NeedleWidth(), 3);
  TypeValue("Name", "Level");
  EXPECT_EQ(meter->Name(), "Level");
  EXPECT_EQ(window_->StatusLine()->SelectionText(), "Level: TZyMeter");
  TypeValue("Color", "clNavy");
  EXPECT_EQ(meter->Color(), clNavy);
  EXPECT_TRUE(Designer()->CanUndo());

  // --- Move with the mouse and the keys, resize with a handle ---
  const TRect before = meter->BoundsRect();
  DragOnForm({before.Left + 30, before.Top + 30}, {before.Left + 46, before.Top + 38});
  EXPECT_EQ(meter->Left(), before.Left + 16);
  EXPECT_EQ(meter->Top(), before.Top + 8);
  KeyOnForm(VK_RIGHT);
  EXPECT_EQ(meter->Left(), before.Left + 16 + Designer()->GridSize());
  EXPECT_EQ(Value("Left"), std::to_string(meter->Left())) << "the browser follows the surface";
  const TRect moved = meter->BoundsRect();
  const TPoint handle = Centre(TFormDesigner::HandleRect(Designer()->FormRectOf(meter), 4));
  DragOnForm(handle, {handle.X + 16, handle.Y + 16});
  // The dragged corner lands on the grid.
  EXPECT_EQ(meter->Left(), moved.Left);
  EXPECT_EQ(meter->Top(), moved.Top);
  EXPECT_EQ(meter->BoundsRect().Right, Designer()->Snap(moved.Right + 16));
  EXPECT_EQ(meter->BoundsRect().Bottom, Designer()->Snap(moved.Bottom + 16));

  // --- Copy and paste with the keys, undo and redo with button and key ---
  KeyOnForm('C', TShiftState{ssCtrl});
  EXPECT_NE(Clipboard()->AsText().find("object Level: TZyMeter"), std::string::npos);
  KeyOnForm('V', TShiftState{ssCtrl});
  TComponent* pasted = Form()->FindComponent("Level1");
  ASSERT_NE(pasted, nullptr) << Designer()->FormText();
  EXPECT_EQ(dynamic_cast<TZyMeter*>(pasted)->Position(), 40);
  const std::string withCopy = Designer()->FormText();
  ClickCommand(TDesignerCommand::Undo);
  EXPECT_EQ(Form()->FindComponent("Level1"), nullptr);
  KeyOnMain('Y', TShiftState{ssCtrl});
  EXPECT_NE(Form()->FindComponent("Level1"), nullptr);
  EXPECT_EQ(Designer()->FormText(), withCopy);

  // --- Save with Ctrl+S: the name asked for gets its extension ---
  nextFile_ = (dir_ / "panel").string();
  KeyOnMain('S', TShiftState{ssCtrl});
  const std::string path = (dir_ / "panel.zfm").string();
  ASSERT_TRUE(std::filesystem::exists(path)) << window_->StatusLine()->Message();
  EXPECT_EQ(chosen_, std::vector<bool>{true});
  EXPECT_EQ(TDesignerDocument::ReadText(path), Designer()->FormText());
  EXPECT_EQ(window_->Caption(), "panel.zfm - Zuvovez designer");
  EXPECT_EQ(window_->StatusLine()->FileName(), path);
  // The mark follows the text: a delete sets it, its undo clears it.
  KeyOnForm(VK_DELETE);
  EXPECT_EQ(window_->Caption(), "panel.zfm* - Zuvovez designer");
  ClickCommand(TDesignerCommand::Undo);
  EXPECT_EQ(window_->Caption(), "panel.zfm - Zuvovez designer") << "undone back to the saved text";
  // Ctrl+S on the designed form saves too, to the same file without asking.
  KeyOnForm(VK_DELETE);
  KeyOnForm('S', TShiftState{ssCtrl});
  EXPECT_EQ(chosen_.size(), 1u);
  EXPECT_EQ(TDesignerDocument::ReadText(path), Designer()->FormText());
  EXPECT_EQ(window_->Caption(), "panel.zfm - Zuvovez designer");
  ClickCommand(TDesignerCommand::Undo);
  ClickCommand(TDesignerCommand::Save);
  const std::string saved = TDesignerDocument::ReadText(path);
  EXPECT_EQ(saved, Designer()->FormText());
  EXPECT_NE(saved.find("object Level1: TZyMeter"), std::string::npos);

  // --- New (nothing to ask), then open the file again ---
  ClickCommand(TDesignerCommand::New);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Form()->FindComponent("Level"), nullptr);
  EXPECT_EQ(window_->Caption(), "untitled.zfm - Zuvovez designer");
  nextFile_ = path;
  KeyOnMain('O', TShiftState{ssCtrl});
  EXPECT_EQ(Designer()->FormText(), saved);
  EXPECT_EQ(window_->Caption(), "panel.zfm - Zuvovez designer");

  // --- The gallery shows the saved form ---
  const std::string png = (dir_ / "gallery").string();
  EXPECT_EQ(RunGallery(path, png), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "gallery" / "Level.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "gallery" / "ZyTrackBar1.png"));
}

// The toolbar's grid list sets the snap grid of the design surface: a
// label placed with a click lands on the chosen grid, and on the very
// pixel with a grid of 1.
TEST_F(DesignerSessionTest, TheGridListChoosesTheSnapGrid) {
  TDesignerToolbar* toolbar = window_->Toolbar();
  TComboBox* grid = toolbar->GridList();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Text(), std::to_string(Designer()->GridSize()));
  const auto chooseGrid = [&](const std::string& size) {
    ClickAt(grid, {grid->Width() - 5, grid->Height() / 2});
    Pump();
    ASSERT_TRUE(grid->DroppedDown());
    TListBox* list = grid->DropList();
    const auto& items = grid->Items();
    const int index = static_cast<int>(std::find(items.begin(), items.end(), size) - items.begin());
    ASSERT_LT(index, grid->Count()) << size;
    const TRect item = list->ItemRect(index);
    ClickAt(grid, {list->FormOrigin().X - grid->FormOrigin().X + item.Left + 5,
                   list->FormOrigin().Y - grid->FormOrigin().Y + item.Top + 3});
    Pump();
    EXPECT_FALSE(grid->DroppedDown());
  };
  const auto placeLabelAt = [&](TPoint p) -> TPoint {
    ChooseClass("TLabel");
    ClickAt(Form(), p);
    Pump();
    auto* label =
        dynamic_cast<TControl*>(Designer()->Selection().empty() ? nullptr : Designer()->Selection()[0]);
    return label ? TPoint{label->Left(), label->Top()} : TPoint{-1, -1};
  };
  struct TCase {
    std::string Size;
    int Pixels;
    TPoint Placed;  // where a click at (37, 45) puts a label
  };
  for (const TCase& c : {TCase{"16", 16, {32, 48}}, TCase{"4", 4, {36, 44}}, TCase{"1", 1, {37, 45}},
                         TCase{"8", 8, {40, 48}}}) {
    SCOPED_TRACE(c.Size);
    chooseGrid(c.Size);
    EXPECT_EQ(Designer()->GridSize(), c.Pixels);
    EXPECT_EQ(toolbar->GridSize(), c.Pixels);
    EXPECT_EQ(placeLabelAt({37, 45}), c.Placed);
  }
  // A size set elsewhere shows in the list, without a report back.
  int reports = 0;
  toolbar->OnGridSize = [&](int) { ++reports; };
  toolbar->SetGridSize(16);
  EXPECT_EQ(grid->Text(), "16");
  toolbar->SetGridSize(5);
  EXPECT_EQ(grid->ItemIndex(), -1);
  EXPECT_EQ(toolbar->GridSize(), 0);
  EXPECT_EQ(reports, 0);
}

TEST_F(DesignerSessionTest, BadInputInTheBrowserIsRefusedWithAMessage) {
  ChooseClass("TZyMeter");
  ClickAt(Form(), {16, 16});
  Pump();
  auto* meter = dynamic_cast<TZyMeter*>(Form()->FindComponent("ZyMeter1"));
  ASSERT_NE(meter, nullptr);
  const std::string textBefore = Designer()->FormText();
  const struct {
    bool Events;
    const char* Path;
    const char* Text;
  } cases[] = {
      {false, "Position", "forty"},
      {false, "Color", "clMauve"},
      {true, "OnClick", "1 not a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    Browser()->SetShowEvents(c.Events);
    Pump();
    const std::string old = Value(c.Path);
    window_->ShowMessage("", false);
    TypeValue(c.Path, c.Text);
    EXPECT_EQ(Value(c.Path), old);
    EXPECT_TRUE(window_->StatusLine()->MessageIsError());
    EXPECT_FALSE(window_->StatusLine()->Message().empty());
    EXPECT_EQ(window_->StatusLine()->Message(), Browser()->LastError());
  }
  EXPECT_EQ(Designer()->FormText(), textBefore);
  EXPECT_EQ(meter->Position(), 0);

  // The design surface's own errors reach the status line too: a paste of
  // text that is no form file.
  Clipboard()->SetAsText("object Broken: TZyMeter\n  Position = \n");
  window_->ShowMessage("", false);
  KeyOnForm('V', TShiftState{ssCtrl});
  EXPECT_TRUE(window_->StatusLine()->MessageIsError());
  EXPECT_NE(window_->StatusLine()->Message().find("clipboard:"), std::string::npos)
      << window_->StatusLine()->Message();
  EXPECT_EQ(Designer()->FormText(), textBefore);
}

TEST_F(DesignerSessionTest, ThePreviewRunsAndFollowsEditsWhileTheFormStaysStill) {
  ChooseClass("TZyScanner");
  DragOnForm({8, 8}, {168, 32});
  TComponent* scanner = Form()->FindComponent("ZyScanner1");
  ASSERT_NE(scanner, nullptr);
  Browser()->SetSelection({scanner});
  TypeValue("Active", "True");
  ClickCommand(TDesignerCommand::Preview);
  TForm* preview = window_->Preview().Form();
  ASSERT_NE(preview, nullptr) << window_->StatusLine()->Message();
  EXPECT_FALSE(preview->IsDesigning());
  TComponent* running = preview->FindComponent("ZyScanner1");
  ASSERT_NE(running, nullptr);

  TBitmap formBefore, previewBefore, formAfter, previewAfter;
  Headless().WindowToBitmap(Form()->WindowId(), formBefore);
  Headless().WindowToBitmap(preview->WindowId(), previewBefore);
  Application()->AdvanceClock(450);
  Headless().WindowToBitmap(Form()->WindowId(), formAfter);
  Headless().WindowToBitmap(preview->WindowId(), previewAfter);
  auto same = [](TBitmap& a, TBitmap& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Canvas()->Pixel(x, y) != b.Canvas()->Pixel(x, y)) return false;
    return true;
  };
  EXPECT_TRUE(same(formBefore, formAfter)) << "the design surface moved";
  EXPECT_FALSE(same(previewBefore, previewAfter)) << "the preview stood still";

  // An edit on the surface and one in the browser reach the preview at once.
  const TPoint place = {preview->Left(), preview->Top()};
  KeyOnForm(VK_DOWN);
  TControl* shown = dynamic_cast<TControl*>(window_->Preview().Form()->FindComponent("ZyScanner1"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Top(), 8 + Designer()->GridSize());
  TypeValue("Width", "200");
  shown = dynamic_cast<TControl*>(window_->Preview().Form()->FindComponent("ZyScanner1"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Width(), 200);
  EXPECT_EQ(window_->Preview().Form()->Left(), place.X);
  EXPECT_EQ(window_->Preview().Form()->Top(), place.Y);
}

TEST_F(DesignerSessionTest, ThePaletteIsSetThroughItsDialog) {
  ChooseClass("TZyLed");
  ClickAt(Form(), {16, 16});
  Pump();
  auto* led = dynamic_cast<TZyLed*>(Form()->FindComponent("ZyLed1"));
  ASSERT_NE(led, nullptr);
  const int row = Browser()->FindRow("Palette");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(Browser()->RowExpandable(row));
  ASSERT_TRUE(Browser()->RowHasDialogButton(row));
  Browser()->SetTopRow(row);
  Browser()->SetSelectedRow(row);
  Pump();
  // The "..." button opens the dialog modally; the task, queued behind the
  // click, runs inside the dialog's loop: a preset, Apply, OK.
  const TZyPalettePreset& preset = TZyPaletteDlg::kPresets[2];
  bool sawDialog = false;
  ClickAt(Browser(), Centre(Browser()->ButtonRect(row)));
  Headless().PostTask([&] {
    auto* dialog = dynamic_cast<TZyPaletteDlg*>(TForm::ActiveForm());
    if (!dialog) return;
    sawDialog = true;
    ClickAt(dialog->PresetButton(preset.Tag), {6, 6});
    ClickAt(dialog->ApplyButton(), {6, 6});
    ClickAt(dialog->OkButton(), {6, 6});
  });
  Pump();
  ASSERT_TRUE(sawDialog);
  EXPECT_EQ(led->Palette()->Low(), preset.Low);
  EXPECT_EQ(led->Palette()->High(), preset.High);
  EXPECT_NE(Designer()->FormText().find("Palette.Low"), std::string::npos);
  EXPECT_EQ(window_->Caption(), "untitled.zfm* - Zuvovez designer");
  // The dialog's change is one undo step.
  ClickCommand(TDesignerCommand::Undo);
  led = dynamic_cast<TZyLed*>(Form()->FindComponent("ZyLed1"));
  ASSERT_NE(led, nullptr);
  EXPECT_EQ(Designer()->FormText().find("Palette.Low"), std::string::npos);
}

TEST_F(DesignerSessionTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
  ChooseClass("TZyLed");
  ClickAt(Form(), {16, 16});
  Pump();
  ASSERT_NE(Form()->FindComponent("ZyLed1"), nullptr);

  answer_ = TSaveQuestion::TAnswer::Cancel;
  ClickCommand(TDesignerCommand::New);
  EXPECT_EQ(asked_, std::vector<std::string>{"untitled.zfm"});
  EXPECT_NE(Form()->FindComponent("ZyLed1"), nullptr) << "Cancel kept the design";
  Headless().RequestClose(window_->WindowId());
  Pump();
  EXPECT_TRUE(window_->Visible()) << "Cancel kept the window open";

  // Save asks for a file; cancelling that dialog cancels the whole New.
  answer_ = TSaveQuestion::TAnswer::Save;
  nextFile_ = "";
  ClickCommand(TDesignerCommand::New);
  EXPECT_NE(Form()->FindComponent("ZyLed1"), nullptr);
  nextFile_ = (dir_ / "led.zfm").string();
  ClickCommand(TDesignerCommand::New);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "led.zfm"));
  EXPECT_EQ(Form()->FindComponent("ZyLed1"), nullptr);

  // A file that does not read leaves the design and the name as they were.
  ChooseClass("TZyLed");
  ClickAt(Form(), {16, 16});
  Pump();
  answer_ = TSaveQuestion::TAnswer::Discard;
  const std::string bad = (dir_ / "bad.zfm").string();
  TDesignerDocument::WriteText(bad, "object Form1: TForm\n  Widht = 3\nend\n");
  nextFile_ = bad;
  ClickCommand(TDesignerCommand::Open);
  EXPECT_NE(Form()->FindComponent("ZyLed1"), nullptr);
  EXPECT_TRUE(window_->StatusLine()->MessageIsError());
  EXPECT_NE(window_->StatusLine()->Message().find("bad.zfm:2:"), std::string::npos)
      << window_->StatusLine()->Message();
  EXPECT_EQ(window_->Caption(), "untitled.zfm* - Zuvovez designer");
  // Closing the designed form's window closes the designer, after asking.
  asked_.clear();
  Headless().RequestClose(Form()->WindowId());
  Pump();
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_FALSE(window_->Visible()) << "Discard let the designer close";
}

// A value typed into the browser but not yet entered is part of the
// design for every command and for closing: Ctrl+S writes it, and closing
// asks about it.
TEST_F(DesignerSessionTest, AValueTypedButNotEnteredIsSavedAndAskedAbout) {
  ChooseClass("TZyLed");
  ClickAt(Form(), {16, 16});
  Pump();
  ASSERT_NE(Form()->FindComponent("ZyLed1"), nullptr);
  auto typeWithoutEnter = [&](const std::string& path, const std::string& text) {
    const int row = Browser()->FindRow(path);
    ASSERT_GE(row, 0) << path;
    Browser()->SetTopRow(row);
    Pump();
    ClickAt(Browser(), Centre(Browser()->ValueRect(row)));
    Pump();
    Headless().FocusWindow(window_->WindowId());
    Headless().PressKey('A', TShiftState{ssCtrl});
    Headless().TypeText(text);
    Pump();
  };
  const std::string file = (dir_ / "typed.zfm").string();
  nextFile_ = file;
  typeWithoutEnter("Left", "40");
  KeyOnMain('S', TShiftState{ssCtrl});
  ASSERT_TRUE(std::filesystem::exists(file)) << window_->StatusLine()->Message();
  EXPECT_NE(TDesignerDocument::ReadText(file).find("Left = 40"), std::string::npos);
  EXPECT_EQ(window_->Caption(), "typed.zfm - Zuvovez designer");

  typeWithoutEnter("Left", "50");
  answer_ = TSaveQuestion::TAnswer::Cancel;
  Headless().RequestClose(window_->WindowId());
  Pump();
  EXPECT_EQ(asked_, std::vector<std::string>{"typed.zfm"});
  EXPECT_TRUE(window_->Visible());
}

TEST_F(DesignerSessionTest, SaveAsAndOpenGoThroughTheFileDialogs) {
  window_->OnChooseFile = nullptr;
  ChooseClass("TZyLed");
  ClickAt(Form(), {16, 16});
  Pump();
  // The dialog is modal: the name is typed into it from a task queued
  // behind the click, which runs inside the dialog's loop.
  const std::string path = (dir_ / "typed").string();
  auto typeIntoDialog = [](const std::string& text) {
    Headless().PostTask([text] {
      Headless().PressKey('A', TShiftState{ssCtrl});
      Headless().TypeText(text);
      Headless().PressKey(VK_RETURN);
    });
  };
  ClickAt(window_->Toolbar()->CommandButton(TDesignerCommand::SaveAs), {6, 6});
  typeIntoDialog(path);
  Pump();
  ASSERT_TRUE(std::filesystem::exists(path + ".zfm")) << window_->StatusLine()->Message();
  EXPECT_EQ(TDesignerDocument::ReadText(path + ".zfm"), Designer()->FormText());
  EXPECT_EQ(window_->Caption(), "typed.zfm - Zuvovez designer");

  ClickCommand(TDesignerCommand::New);
  ASSERT_EQ(Form()->FindComponent("ZyLed1"), nullptr);
  ClickAt(window_->Toolbar()->CommandButton(TDesignerCommand::Open), {6, 6});
  typeIntoDialog(path + ".zfm");
  Pump();
  EXPECT_NE(Form()->FindComponent("ZyLed1"), nullptr) << window_->StatusLine()->Message();
  EXPECT_EQ(window_->Caption(), "typed.zfm - Zuvovez designer");
}

}  // namespace
}  // namespace zuvovez
