// The designer's parts on their own: the component palette, the command
// shortcuts, the document's files and title, the preview window and the
// question before changes are lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/designer/DesignShortcutHook.h"
#include "tools/designer/DesignerDocument.h"
#include "tools/designer/DesignerPalette.h"
#include "tools/designer/DesignerPreview.h"
#include "tools/designer/DesignerRegistration.h"
#include "tools/designer/DesignerToolbar.h"
#include "tools/designer/PaletteButton.h"
#include "tools/designer/SaveQuestion.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/ComponentPalette.h"
#include "zuvovez/host/design/FormDesigner.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/graphics/Resources.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/Input.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/TabSheet.h"
#include "zuvovez/instruments/ZyMeter.h"

namespace zuvovez {
namespace {

// Sets up the headless window system and a reset application for each test, so that input can be
// injected and windows read back without a screen. The reset in TearDown keeps one test's
// application state from reaching the next.
class DesignerPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadless();
    ResetApplication();
  }
  void TearDown() override { ResetApplication(); }
};

// --- The palette ---

TEST_F(DesignerPartsTest, PaletteHasAPagePerRegistryPageWithPointerThenClasses) {
  RegisterDesignerComponents();
  // A copy of the pages, not a view of the registry, so the last check can compare the size before
  // and after the second registration.
  const auto pages = ComponentPages();
  TForm form(nullptr);
  form.SetBounds(0, 0, 700, 120);
  // The form owns the palette and frees it, so there is no delete here. The other controls made
  // with new in these tests are held the same way.
  auto* palette = new TDesignerPalette(&form);
  palette->SetParent(&form);
  palette->SetBounds(0, 0, 700, 80);
  palette->SetPages(pages);
  // The loop uses the same index for the palette and for the registry pages, so the counts have to
  // agree before it starts.
  ASSERT_EQ(palette->PageCount(), static_cast<int>(pages.size()));
  bool sawStandard = false;
  for (int p = 0; p < palette->PageCount(); ++p) {
    EXPECT_EQ(palette->Pages(p)->Caption(), pages[p].Name);
    sawStandard |= pages[p].Name == kStandardPage;
    // The pointer comes first and is the chosen one at the start.
    ASSERT_NE(palette->Button(p, nullptr), nullptr);
    // A null class stands for the pointer button. It is asked for by page, because each page has a
    // pointer of its own.
    EXPECT_TRUE(palette->Button(p, nullptr)->Down());
    for (const std::string& name : pages[p].Classes) {
      TPaletteButton* button = palette->Button(p, FindClass(name));
      ASSERT_NE(button, nullptr) << name;
      EXPECT_EQ(button->Hint(), name);
      EXPECT_TRUE(button->ShowHint());
      EXPECT_EQ(button->Glyph().Width(), TPaletteButton::kImageSize);
    }
  }
  EXPECT_TRUE(sawStandard);
  // Registering again adds nothing.
  RegisterDesignerComponents();
  EXPECT_EQ(ComponentPages().size(), pages.size());
}

TEST_F(DesignerPartsTest, PaletteButtonShowsTheClassImageOrAPlainTile) {
  RegisterDesignerComponents();
  TPaletteButton meter(nullptr);
  meter.SetComponentClass(FindClass("TZyMeter"));
  const TResourceImage* image = FindResource("TZYMETER");
  ASSERT_NE(image, nullptr);
  // The cast is needed to reach the canvas through the const glyph. The test reads pixels and
  // draws nothing.
  TBitmap& glyph = const_cast<TBitmap&>(meter.Glyph());
  // Samples 16 points instead of all 576: 0 and 23 lie on the frame, the others inside. The image
  // is stored row by row, so the point x = 7, y = 5 is entry 5 * 24 + 7 = 127.
  for (int y : {0, 5, 12, 23})
    for (int x : {0, 7, 12, 23})
      EXPECT_EQ(glyph.Canvas()->Pixel(x, y), image->Pixels[y * 24 + x]) << x << "," << y;
  // A class without an image of its own gets a white tile in a grey frame
  // with some text on it.
  TPaletteButton menu(nullptr);
  // A precondition of the second half: if this class is ever given an image of its own, another
  // class without one has to be used here.
  ASSERT_EQ(FindResource("TPOPUPMENU"), nullptr);
  menu.SetComponentClass(FindClass("TPopupMenu"));
  TBitmap& tile = const_cast<TBitmap&>(menu.Glyph());
  EXPECT_EQ(tile.Canvas()->Pixel(1, 1), clGray);
  int ink = 0;
  // Looks at the inner 20 x 20 pixels, 2 to 21 both ways, which leaves out the frame. Whatever is
  // not white there counts as text, and more than 10 such pixels are wanted.
  for (int y = 2; y < 22; ++y)
    for (int x = 2; x < 22; ++x) ink += tile.Canvas()->Pixel(x, y) != clWhite;
  EXPECT_GT(ink, 10);
}

// The standard controls' images are made as the library's are: 24 x 24
// bitmaps named after the class, in the sixteen colours of a 4-bit image
// inside a gray frame, each unlike every other image on the palette.
TEST_F(DesignerPartsTest, EachStandardClassHasItsOwnFramedImage) {
  const std::set<TColor> kSixteen = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                     clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                     clBlue,  clFuchsia, clAqua,   clWhite};
  RegisterDesignerComponents();
  std::map<std::vector<TColor>, std::string> seen;
  // Set once the standard page turns up. Without this check the test would pass with no standard
  // image examined if the page were missing or renamed.
  bool sawStandard = false;
  for (const TComponentPage& page : ComponentPages()) {
    const bool standard = page.Name == kStandardPage;
    sawStandard |= standard;
    for (const std::string& cls : page.Classes) {
      std::string name = cls;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
      SCOPED_TRACE(name);
      const TResourceImage* image = FindResource(name);
      ASSERT_NE(image, nullptr) << "no palette image";
      ASSERT_EQ(image->Kind, TResourceKind::Bitmap);
      ASSERT_EQ(image->Width, 24);
      ASSERT_EQ(image->Height, 24);
      std::vector<TColor> pixels(image->Pixels, image->Pixels + 24 * 24);
      auto [it, fresh] = seen.emplace(pixels, name);
      EXPECT_TRUE(fresh) << "the same picture as " << it->second;
      // The comparison with the pictures seen so far comes before this line, so images of the
      // other pages take part in it whatever the page order. The colours and the frame are checked
      // for the standard page alone.
      if (!standard) continue;
      int foreign = 0, unframed = 0;
      for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
          const TColor c = pixels[y * 24 + x];
          foreign += !kSixteen.count(c);
          unframed += (x == 0 || y == 0 || x == 23 || y == 23) && c != clGray;
        }
      }
      EXPECT_EQ(foreign, 0) << "pixels outside the sixteen colours";
      EXPECT_EQ(unframed, 0) << "frame pixels that are not gray";
    }
  }
  EXPECT_TRUE(sawStandard);
}

TEST_F(DesignerPartsTest, ChoosingAButtonSinksItAndReportsTheClass) {
  RegisterDesignerComponents();
  TForm form(nullptr);
  form.SetBounds(0, 0, 700, 120);
  auto* palette = new TDesignerPalette(&form);
  palette->SetParent(&form);
  palette->SetBounds(0, 0, 700, 80);
  palette->SetPages(ComponentPages());
  std::vector<const TClassInfo*> reported;
  // Records each report in order. A null entry means that the choice went back to the pointer.
  palette->OnChoose = [&](const TClassInfo* c) { reported.push_back(c); };
  form.Show();
  Application()->ProcessMessages();

  TPaletteButton* meter = palette->FindButton("TZyMeter");
  ASSERT_NE(meter, nullptr);
  // The button may sit on a page that is not in front, where a click could not reach it. Its
  // parent is the tab sheet, so that sheet is brought forward first.
  palette->SetActivePage(dynamic_cast<TTabSheet*>(meter->Parent()));
  // Kept in order to ask for the pointer button of this same page, which has to come up when the
  // meter sinks and go down again later.
  const int page = palette->ActivePageIndex();
  Application()->ProcessMessages();
  ClickAt(meter, {10, 10});
  Application()->ProcessMessages();
  // Exactly one report: neither the change of page nor the pointer button coming up may add
  // another.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], FindClass("TZyMeter"));
  EXPECT_TRUE(meter->Down());
  EXPECT_FALSE(palette->Button(page, nullptr)->Down());
  EXPECT_EQ(palette->Chosen(), FindClass("TZyMeter"));
  // A second click goes back to the pointer.
  ClickAt(meter, {10, 10});
  Application()->ProcessMessages();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1], nullptr);
  EXPECT_FALSE(meter->Down());
  EXPECT_TRUE(palette->Button(page, nullptr)->Down());
  // What the designer placed is set back without a report.
  palette->SetChosen(FindClass("TZyMeter"));
  palette->SetChosen(nullptr);
  // Still the two reports from the clicks. SetChosen changes the buttons without calling OnChoose,
  // so code that reacts to OnChoose is not called back by its own update.
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_TRUE(palette->Button(0, nullptr)->Down());
}

// --- Commands ---

TEST_F(DesignerPartsTest, ShortcutsMapToCommands) {
  const TShiftState ctrl{ssCtrl};
  // Known is the expected return value. Command is compared only where Known is true, so the New
  // in the refused rows is a filler. Those rows show that the shift state has to match exactly:
  // Ctrl+S saves, while Ctrl+Alt+S is no command.
  const struct {
    TKey Key;
    TShiftState Shift;
    bool Known;
    TDesignerCommand Command;
  } cases[] = {
      {'N', ctrl, true, TDesignerCommand::New},
      {'O', ctrl, true, TDesignerCommand::Open},
      {'S', ctrl, true, TDesignerCommand::Save},
      {'S', TShiftState{ssCtrl, ssShift}, true, TDesignerCommand::SaveAs},
      {'X', ctrl, true, TDesignerCommand::Cut},
      {'C', ctrl, true, TDesignerCommand::Copy},
      {'V', ctrl, true, TDesignerCommand::Paste},
      {'Z', ctrl, true, TDesignerCommand::Undo},
      {'Y', ctrl, true, TDesignerCommand::Redo},
      {VK_DELETE, {}, true, TDesignerCommand::Delete},
      {VK_F9, {}, true, TDesignerCommand::Preview},
      // A letter without Ctrl is typing, not a command.
      {'S', {}, false, TDesignerCommand::New},
      {'S', TShiftState{ssCtrl, ssAlt}, false, TDesignerCommand::New},
      {'Z', TShiftState{ssCtrl, ssShift}, false, TDesignerCommand::New},
      {VK_DELETE, TShiftState{ssShift}, false, TDesignerCommand::New},
      {'Q', ctrl, false, TDesignerCommand::New},
  };
  for (const auto& c : cases) {
    TDesignerCommand command = TDesignerCommand::New;
    EXPECT_EQ(DesignerCommandOfKey(c.Key, c.Shift, command), c.Known) << c.Key;
    if (c.Known) {
      EXPECT_EQ(command, c.Command) << c.Key;
    }
  }
}

TEST_F(DesignerPartsTest, ToolbarButtonsFireTheirCommands) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 700, 60);
  auto* toolbar = new TDesignerToolbar(&form);
  toolbar->SetParent(&form);
  toolbar->SetAlign(alTop);
  std::vector<TDesignerCommand> fired;
  // Collects the commands in the order they fire, for one comparison with the whole list at the
  // end.
  toolbar->OnCommand = [&](TDesignerCommand c) { fired.push_back(c); };
  form.Show();
  Application()->ProcessMessages();
  for (TDesignerCommand c : {TDesignerCommand::Save, TDesignerCommand::Preview, TDesignerCommand::Undo}) {
    TButton* button = toolbar->CommandButton(c);
    EXPECT_EQ(button->Caption(), DesignerCommandCaption(c));
    ClickAt(button, {5, 5});
    Application()->ProcessMessages();
  }
  // A click on a disabled button has to fire nothing. Redo would otherwise be a fourth entry in
  // the list compared below.
  toolbar->SetCommandEnabled(TDesignerCommand::Redo, false);
  ClickAt(toolbar->CommandButton(TDesignerCommand::Redo), {5, 5});
  Application()->ProcessMessages();
  EXPECT_EQ(fired, (std::vector<TDesignerCommand>{TDesignerCommand::Save, TDesignerCommand::Preview,
                                                  TDesignerCommand::Undo}));
  // The buttons lie in one row, none over another.
  for (int i = 1; i < kDesignerCommandCount; ++i)
    EXPECT_LT(toolbar->CommandButton(static_cast<TDesignerCommand>(i - 1))->BoundsRect().Right,
              toolbar->CommandButton(static_cast<TDesignerCommand>(i))->Left());
}

TEST_F(DesignerPartsTest, ShortcutHookTakesTheApplicationsKeysAndLeavesTheRestToTheDesigner) {
  RegisterDesignerComponents();
  TForm form(nullptr);
  form.SetBounds(100, 100, 200, 150);
  TFormDesigner designer(nullptr);
  // The designer puts its own hook on the form here. This has to come before hook.Install, which
  // keeps the hook it finds as Inner and passes on to it what it does not take.
  designer.SetRoot(&form);
  auto* meter = new TZyMeter(&form);
  meter->SetName("Meter");
  meter->SetParent(&form);
  meter->SetBounds(8, 8, 100, 60);
  // The Delete key pressed later acts on the selection, so the meter has to be selected first.
  designer.Select(meter);
  TDesignShortcutHook hook;
  std::vector<TKey> taken;
  // Returning true takes the key, and returning false leaves it to the designer. Ctrl+S alone is
  // taken, so Delete goes through.
  hook.OnShortcut = [&](TKey key, TShiftState shift) {
    if (key != 'S' || !shift.Contains(ssCtrl)) return false;
    taken.push_back(key);
    return true;
  };
  hook.Install(&form);
  EXPECT_EQ(form.Designer(), &hook);
  form.Show();
  Application()->ProcessMessages();

  // The keys that follow are meant for this form, so its window is given the focus before any is
  // pressed.
  Headless().FocusWindow(form.WindowId());
  Headless().PressKey('S', TShiftState{ssCtrl});
  Application()->ProcessMessages();
  EXPECT_EQ(taken, std::vector<TKey>{'S'});
  // Keys the application leaves reach the designer: Delete deletes.
  Headless().PressKey(VK_DELETE);
  Application()->ProcessMessages();
  // Looked up by name through the form, because the meter pointer is no longer valid once the
  // designer has deleted the control.
  EXPECT_EQ(form.FindComponent("Meter"), nullptr);
  // The designer still paints its marks through the hook: the grid dots.
  form.Repaint();
  EXPECT_EQ(form.Buffer()->Canvas()->Pixel(designer.GridSize(), designer.GridSize()), clBlack);

  // Read before Uninstall, to compare afterwards with what the form has got back.
  TFormDesignHook* inner = hook.Inner();
  ASSERT_NE(inner, nullptr);
  // The hooks come off in the reverse of the order they went on: first this one, which gives the
  // form the designer's hook again, then the designer's own through SetRoot(nullptr).
  hook.Uninstall();
  EXPECT_EQ(form.Designer(), inner);
  designer.SetRoot(nullptr);
  EXPECT_EQ(form.Designer(), nullptr);
}

// --- The document ---

class DesignerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name make the folder name, so tests running at the same time in
    // separate processes do not share files.
    dir_ = std::filesystem::temp_directory_path() /
           ("zy-designer-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that ended before TearDown may have left a folder of the same name, since process ids
    // come round again. Its files would upset the checks for files that must not exist.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(DesignerFilesTest, TitleShowsTheFileNameAndTheModifiedMark) {
  TDesignerDocument doc;
  EXPECT_EQ(doc.Title(), "untitled.zfm - Zuvovez designer");
  doc.SetModified(true);
  // The mark follows the file name directly and stands before the program's name. It depends on
  // the modified flag, not on whether the document has a path yet.
  EXPECT_EQ(doc.Title(), "untitled.zfm* - Zuvovez designer");
  doc.SetPath((dir_ / "panel.zfm").string());
  EXPECT_EQ(doc.Title(), "panel.zfm* - Zuvovez designer");
  doc.SetModified(false);
  EXPECT_EQ(doc.Title(), "panel.zfm - Zuvovez designer");
  doc.Reset();
  EXPECT_EQ(doc.Path(), "");
  EXPECT_EQ(doc.DisplayName(), "untitled.zfm");
  // The extension is added only where the file name has none: panel.txt stays as it is, and the
  // dot in the folder a.b does not count as one.
  for (auto [in, out] : {std::pair{"a/panel", "a/panel.zfm"},
                         {"a/panel.zfm", "a/panel.zfm"},
                         {"a/panel.txt", "a/panel.txt"},
                         {"a.b/panel", "a.b/panel.zfm"}})
    EXPECT_EQ(TDesignerDocument::WithExtension(in), out);
}

TEST_F(DesignerFilesTest, WrittenTextReadsBackAndAFailedWriteLeavesTheFileAlone) {
  const std::string path = (dir_ / "panel.zfm").string();
  // The two escaped bytes are one letter in UTF-8, so the comparison below also shows that bytes
  // outside ASCII come back unchanged. The escape ends before the s, which is not a hex digit.
  const std::string text = "object Panel: TForm\n  Caption = 'K\xC3\xA4se'\nend\n";
  TDesignerDocument::WriteText(path, text);
  EXPECT_EQ(TDesignerDocument::ReadText(path), text);
  // This text is shorter than the first one, so anything left over from the longer file would show
  // when it is read back.
  TDesignerDocument::WriteText(path, "object Panel: TForm\nend\n");
  EXPECT_EQ(TDesignerDocument::ReadText(path), "object Panel: TForm\nend\n");
  // After a successful write no file with the .saving suffix may remain beside the target. The
  // same is checked at the end for a write that failed.
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));

  // A missing parent folder is an error. WriteText does not create it, as the next line confirms.
  EXPECT_THROW(TDesignerDocument::WriteText((dir_ / "missing" / "panel.zfm").string(), text), EFileError);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
  EXPECT_THROW(TDesignerDocument::ReadText((dir_ / "none.zfm").string()), EFileError);
  EXPECT_THROW(TDesignerDocument::ReadText(dir_.string()), EFileError);
  // A path that is a folder cannot be replaced by a file either.
  std::filesystem::create_directories(dir_ / "folder.zfm");
  EXPECT_THROW(TDesignerDocument::WriteText((dir_ / "folder.zfm").string(), text), EFileError);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.zfm"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "folder.zfm.saving"));
}

// --- The preview ---

const char* const kScannerForm =
    "object Panel: TForm\n"
    "  Left = 100\n  Top = 80\n  Width = 200\n  Height = 60\n  Caption = 'Panel'\n"
    "  object Scanner: TZyScanner\n    Left = 8\n    Top = 8\n    Width = 160\n    Height = 20\n"
    "    Active = True\n    OnChange = ScannerChange\n  end\n"
    "end\n";

TEST_F(DesignerPartsTest, PreviewRunsTheFormAndKeepsItsPlaceWhenReadAgain) {
  TDesignerPreview preview;
  // The origin takes precedence over the position in the form's text: the text says Left = 100,
  // and the form is expected at 500.
  preview.SetOrigin(500, 300);
  // The text assigns ScannerChange to OnChange, a handler that this test defines nowhere. The form
  // has to open in spite of that.
  ASSERT_TRUE(preview.Show(kScannerForm)) << preview.LastError();
  TForm* form = preview.Form();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->IsDesigning());
  EXPECT_EQ(form->Caption(), "Preview - Panel");
  EXPECT_EQ(form->Left(), 500);
  EXPECT_TRUE(preview.Showing());
  Application()->ProcessMessages();
  TBitmap before;
  Headless().WindowToBitmap(form->WindowId(), before);
  // Moves the application's clock forward instead of waiting, so the scanner's animation advances
  // by the same amount on each run.
  Application()->AdvanceClock(350);
  TBitmap after;
  Headless().WindowToBitmap(form->WindowId(), after);
  bool changed = false;
  // Compares one row of pixels through the middle of the scanner: y = 8 + 20 / 2 = 18, and x from
  // its left edge 8 up to, but not including, 8 + 160 = 168. The first difference ends the search.
  for (int x = 8; x < 168 && !changed; ++x)
    changed = before.Canvas()->Pixel(x, 18) != after.Canvas()->Pixel(x, 18);
  EXPECT_TRUE(changed) << "the scanner did not move in the preview";

  // The user moves the window; the next reading opens where it was left.
  Headless().UserMove(form->WindowId(), {620, 340});
  Application()->ProcessMessages();
  std::string wider = kScannerForm;
  // The number 11 is the length of the text searched for. It occurs in the form's own lines alone,
  // as the scanner's width is 160, so the scanner stays as it was.
  wider.replace(wider.find("Width = 200"), 11, "Width = 260");
  ASSERT_TRUE(preview.Update(wider)) << preview.LastError();
  EXPECT_NE(preview.Form(), nullptr);
  // The form is fetched from the preview again, because Update may have replaced the one that the
  // earlier pointer named.
  EXPECT_EQ(preview.Form()->Left(), 620);
  EXPECT_EQ(preview.Form()->Top(), 340);
  EXPECT_EQ(preview.Form()->Width(), 260);
}

TEST_F(DesignerPartsTest, PreviewOfBadTextKeepsTheOldOneAndAClosedPreviewStaysClosed) {
  TDesignerPreview preview;
  ASSERT_TRUE(preview.Show(kScannerForm));
  TForm* form = preview.Form();
  // The misspelt property is intended. It stands on the second line of the text, which is why the
  // error has to contain "preview:2:".
  EXPECT_FALSE(preview.Update("object Panel: TForm\n  Widht = 3\nend\n"));
  EXPECT_NE(preview.LastError().find("preview:2:"), std::string::npos) << preview.LastError();
  EXPECT_EQ(preview.Form(), form);
  // This text is well formed, but its root is an LED and not a form, so it has to be refused with
  // the class named in the error. The old form stays in this case too.
  EXPECT_FALSE(preview.Update("object Led: TZyLed\nend\n"));
  EXPECT_NE(preview.LastError().find("TZyLed"), std::string::npos) << preview.LastError();
  EXPECT_EQ(preview.Form(), form);

  Headless().RequestClose(form->WindowId());
  Application()->ProcessMessages();
  EXPECT_FALSE(preview.Showing());
  // Update reports success although nothing is shown: a preview the user has closed is no error.
  // Closing the window keeps the form object, and Close is what lets go of it.
  EXPECT_TRUE(preview.Update(kScannerForm));
  EXPECT_EQ(preview.Form(), form) << "a closed preview was opened again by an edit";
  preview.Close();
  EXPECT_EQ(preview.Form(), nullptr);
}

// --- The question before changes are lost ---

TEST_F(DesignerPartsTest, SaveQuestionReturnsTheButtonPressed) {
  // Each row pairs a way to end the dialog with the answer expected from it. Closing the window
  // and Escape count as Cancel, so neither can discard changes, and Return counts as Save.
  const struct {
    int Button;  // 0 save, 1 discard, 2 cancel, 3 close the window, 4 Escape, 5 Return
    TSaveQuestion::TAnswer Answer;
  } cases[] = {{0, TSaveQuestion::TAnswer::Save},   {1, TSaveQuestion::TAnswer::Discard},
               {2, TSaveQuestion::TAnswer::Cancel}, {3, TSaveQuestion::TAnswer::Cancel},
               {4, TSaveQuestion::TAnswer::Cancel}, {5, TSaveQuestion::TAnswer::Save}};
  for (const auto& c : cases) {
    TSaveQuestion question(nullptr);
    // Queued before Ask, because Ask does not return until the question is answered: the task has
    // to run inside its modal loop. The references it captures stay valid, since question and c
    // outlive that call.
    Headless().PostTask([&] {
      switch (c.Button) {
        case 0:
          ClickAt(question.SaveButton(), {5, 5});
          break;
        case 1:
          ClickAt(question.DiscardButton(), {5, 5});
          break;
        case 2:
          ClickAt(question.CancelButton(), {5, 5});
          break;
        case 3:
          Headless().RequestClose(question.WindowId());
          break;
        case 4:
          Headless().PressKey(VK_ESCAPE);
          break;
        case 5:
          Headless().PressKey(VK_RETURN);
          break;
      }
    });
    EXPECT_EQ(question.Ask("panel.zfm"), c.Answer) << c.Button;
    // Read after Ask has returned, which works because the dialog belongs to this loop pass and is
    // not freed when it closes.
    EXPECT_EQ(question.Question()->Caption(), "Save the changes to panel.zfm?");
  }
}

}  // namespace
}  // namespace zuvovez
