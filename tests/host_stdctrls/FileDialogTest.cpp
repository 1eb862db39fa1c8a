// TOpenDialog and TSaveDialog driven headlessly in a temporary folder:
// what the list shows under each filter, opening folders and choosing
// files by mouse and keys, typed names and patterns, the messages for what
// cannot be done, and the save dialog's question before it replaces a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/ComboBox.h"
#include "zuvovez/host/stdctrls/Edit.h"
#include "zuvovez/host/stdctrls/FileDialogs.h"
#include "zuvovez/host/stdctrls/ListBox.h"

namespace fs = std::filesystem;

namespace zuvovez {
namespace {

class FileDialogTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(0, 0, 640, 480, clBtnFace);
    root = fs::temp_directory_path() /
           ("zuvovez-filedialog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "Sub");
    fs::create_directories(root / "other");
    for (const char* name : {"b.zfm", "a.zfm", "notes.txt", ".hidden.zfm", "Sub/c.zfm", "Sub/README"})
      std::ofstream(root / name) << "x";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root / "other", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
    THeadlessFormTest::TearDown();
  }
  void Run() { Application()->ProcessMessages(); }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }
  void Type(const std::string& text) {
    ws->TypeText(text);
    Run();
  }
  // Runs the dialog with the steps as the user's input once it is shown.
  bool Execute(TOpenDialog& dialog, const std::function<void(TOpenDialog&)>& steps) {
    dialog.OnShow = [&](TObject*) { steps(dialog); };
    return dialog.Execute();
  }
  static int Row(TOpenDialog& d, const std::string& item) {
    const auto& items = d.FileList()->Items();
    return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
  }
  void DoubleClickRow(TOpenDialog& d, const std::string& item) {
    TListBox* list = d.FileList();
    const int row = Row(d, item);
    ASSERT_LT(row, list->Count()) << item;
    list->SetTopIndex(row);
    const TRect r = list->ItemRect(row);
    DoubleClickAt(list, {r.Left + 5, r.Top + 4});
    Run();
  }

  fs::path root;
};

TEST_F(FileDialogTest, TheListShowsFoldersThenTheFilesOfTheFilter) {
  TOpenDialog dialog(nullptr);
  dialog.SetFilter("Form files (*.zfm)|*.zfm|Text and forms|*.TXT; *.zfm|All files (*)|*");
  dialog.SetInitialDir(root.string());
  using Items = std::vector<std::string>;
  const bool ok = Execute(dialog, [&](TOpenDialog& d) {
    EXPECT_EQ(d.Form()->Caption(), "Open");
    EXPECT_EQ(d.FolderEdit()->Text(), root.string());
    EXPECT_EQ(d.FileList()->Items(), (Items{"..", "other/", "Sub/", "a.zfm", "b.zfm"}));
    EXPECT_EQ(d.FilterCombo()->Count(), 3);
    // Patterns ignore case and a list of them is separated by semicolons.
    d.FilterCombo()->SetFocus();
    Press(VK_DOWN);
    EXPECT_EQ(d.FileList()->Items(), (Items{"..", "other/", "Sub/", "a.zfm", "b.zfm", "notes.txt"}));
    // A pattern typed as the name replaces the filter's.
    d.FileNameEdit()->SetFocus();
    Type("*.t?t");
    Press(VK_RETURN);
    EXPECT_EQ(d.FileList()->Items(), (Items{"..", "other/", "Sub/", "notes.txt"}));
    EXPECT_TRUE(d.Form()->Visible());
    Press(VK_ESCAPE);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(dialog.Form(), nullptr);
  EXPECT_EQ(dialog.FilterIndex(), 1);
  // Hidden names show when asked for.
  dialog.SetOptions(TOpenOptions{ofForceShowHidden});
  dialog.SetFilterIndex(99);
  Execute(dialog, [&](TOpenDialog& d) {
    EXPECT_EQ(d.FilterCombo()->ItemIndex(), 0);
    EXPECT_EQ(d.FileList()->Items(), (Items{"..", "other/", "Sub/", ".hidden.zfm", "a.zfm", "b.zfm"}));
    Press(VK_ESCAPE);
  });
}

TEST_F(FileDialogTest, FoldersOpenAndFilesAreChosenByMouseAndKeys) {
  TOpenDialog dialog(nullptr);
  dialog.SetFilter("Form files (*.zfm)|*.zfm");
  dialog.SetFileName((root / "a.zfm").string());
  dialog.SetFilterIndex(1);
  // FileName gives the starting folder and name; a double click opens a
  // folder and another chooses a file in it.
  EXPECT_TRUE(Execute(dialog, [&](TOpenDialog& d) {
    EXPECT_EQ(d.Folder(), root.string());
    EXPECT_EQ(d.FileNameEdit()->Text(), "a.zfm");
    DoubleClickRow(d, "Sub/");
    EXPECT_EQ(d.Folder(), (root / "Sub").string());
    DoubleClickRow(d, "c.zfm");
  }));
  EXPECT_EQ(dialog.FileName(), (root / "Sub" / "c.zfm").string());
  // The keys: Backspace in the list goes up, Enter on a folder opens it, a
  // click on a file names it and Enter takes it.
  EXPECT_TRUE(Execute(dialog, [&](TOpenDialog& d) {
    d.FileList()->SetFocus();
    Press(VK_BACK);
    EXPECT_EQ(d.Folder(), root.string());
    Press(VK_HOME);
    Press(VK_DOWN);
    Press(VK_DOWN);  // "Sub/"
    Press(VK_RETURN);
    EXPECT_EQ(d.Folder(), (root / "Sub").string());
    Press(VK_END);
    EXPECT_EQ(d.FileNameEdit()->Text(), "c.zfm");
    Press(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), (root / "Sub" / "c.zfm").string());
  // Typed names are relative to the shown folder: a folder opens (and the
  // field empties), "..", and a name with DefaultExt added.
  dialog.SetDefaultExt(".zfm");
  EXPECT_TRUE(Execute(dialog, [&](TOpenDialog& d) {
    d.FileNameEdit()->SelectAll();
    Type("../other");
    Press(VK_RETURN);
    EXPECT_EQ(d.Folder(), (root / "other").string());
    EXPECT_EQ(d.FileNameEdit()->Text(), "");
    Type("../b");
    Press(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), (root / "b.zfm").string());
  // A file of the very name typed is taken as it stands.
  EXPECT_TRUE(Execute(dialog, [&](TOpenDialog& d) {
    d.FileNameEdit()->SelectAll();
    Type("Sub/README");
    Press(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), (root / "Sub" / "README").string());
  // A path typed on the folder line goes there.
  EXPECT_TRUE(Execute(dialog, [&](TOpenDialog& d) {
    d.FolderEdit()->SetFocus();
    d.FolderEdit()->SelectAll();
    Type((root / "Sub").string());
    Press(VK_RETURN);
    EXPECT_EQ(d.Folder(), (root / "Sub").string());
    d.FileNameEdit()->SetFocus();
    Type("new");
    Press(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), (root / "Sub" / "new.zfm").string());
}

TEST_F(FileDialogTest, WhatCannotBeDoneIsSaidInTheDialog) {
  TOpenDialog dialog(nullptr);
  dialog.SetOptions(TOpenOptions{ofFileMustExist});
  dialog.SetInitialDir(root.string());
  dialog.SetFileName("kept");
  struct Case {
    const char* typed;
    const char* message;  // a part of it
  };
  const Case cases[] = {
      {"", "Choose a file"},
      {"missing.zfm", "\u201Cmissing.zfm\u201D was not found"},
      {"nowhere/a.zfm", "There is no folder"},
  };
  EXPECT_FALSE(Execute(dialog, [&](TOpenDialog& d) {
    for (const Case& c : cases) {
      d.FileNameEdit()->SetFocus();
      d.FileNameEdit()->SelectAll();
      d.FileNameEdit()->ClearSelection();
      Type(c.typed);
      Press(VK_RETURN);
      EXPECT_NE(d.Message().find(c.message), std::string::npos) << c.typed << ": " << d.Message();
      EXPECT_TRUE(d.Form()->Visible()) << c.typed;
    }
    // A folder line that names no folder keeps the folder shown.
    d.FolderEdit()->SetFocus();
    Type("/no/such/folder");
    Press(VK_RETURN);
    EXPECT_EQ(d.Folder(), root.string());
    EXPECT_NE(d.Message().find("There is no folder"), std::string::npos) << d.Message();
    // A folder that went away after it was listed is said so too.
    fs::remove_all(root / "other");
    d.FileList()->SetFocus();
    Press(VK_HOME);
    Press(VK_DOWN);  // "other/"
    Press(VK_RETURN);
    EXPECT_EQ(d.Folder(), root.string());
    EXPECT_NE(d.Message().find("There is no folder"), std::string::npos) << d.Message();
    // The next good step clears the message.
    Press(VK_DOWN);  // "Sub/"
    Press(VK_RETURN);
    EXPECT_EQ(d.Folder(), (root / "Sub").string());
    EXPECT_EQ(d.Message(), "");
    Press(VK_ESCAPE);
  }));
  EXPECT_EQ(dialog.FileName(), "kept");
  // A start folder that does not exist opens the current folder instead,
  // and says why.
  dialog.SetInitialDir((root / "gone").string());
  EXPECT_FALSE(Execute(dialog, [&](TOpenDialog& d) {
    EXPECT_EQ(d.Folder(), fs::current_path().string());
    EXPECT_NE(d.Message().find("There is no folder"), std::string::npos) << d.Message();
    ws->RequestClose(d.Form()->WindowId());
    Run();
  }));
}

TEST_F(FileDialogTest, AFolderThatCannotBeReadIsReported) {
  fs::permissions(root / "other", fs::perms::none);
  std::error_code ec;
  if (fs::directory_iterator(root / "other", ec), !ec)
    GTEST_SKIP() << "permissions do not apply to this user";
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(root.string());
  EXPECT_FALSE(Execute(dialog, [&](TOpenDialog& d) {
    DoubleClickRow(d, "other/");
    EXPECT_EQ(d.Folder(), root.string());
    EXPECT_EQ(d.FileList()->Count(), 6);  // as it was listed
    EXPECT_NE(d.Message().find("cannot be read"), std::string::npos) << d.Message();
    Press(VK_ESCAPE);
  }));
  // Started in it, the dialog shows it empty, and ".." leads out.
  dialog.SetInitialDir((root / "other").string());
  EXPECT_FALSE(Execute(dialog, [&](TOpenDialog& d) {
    EXPECT_EQ(d.Folder(), (root / "other").string());
    EXPECT_EQ(d.FileList()->Items(), std::vector<std::string>{".."});
    EXPECT_NE(d.Message().find("cannot be read"), std::string::npos) << d.Message();
    DoubleClickRow(d, "..");
    EXPECT_EQ(d.Folder(), root.string());
    EXPECT_EQ(d.Message(), "");
    Press(VK_ESCAPE);
  }));
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirst) {
  TSaveDialog dialog(nullptr);
  EXPECT_TRUE(dialog.Options().Contains(ofOverwritePrompt));
  dialog.SetInitialDir(root.string());
  dialog.SetDefaultExt("zfm");
  EXPECT_TRUE(Execute(dialog, [&](TOpenDialog& d) {
    EXPECT_EQ(d.Form()->Caption(), "Save As");
    Type("a");
    Press(VK_RETURN);
    EXPECT_NE(d.Message().find("already exists"), std::string::npos) << d.Message();
    EXPECT_TRUE(d.Form()->Visible());
    // Another name in between asks again.
    d.FileNameEdit()->SelectAll();
    Type("b");
    Press(VK_RETURN);
    EXPECT_TRUE(d.Form()->Visible());
    Press(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), (root / "b.zfm").string());
  // A new name is taken at once.
  EXPECT_TRUE(Execute(dialog, [&](TOpenDialog& d) {
    d.FileNameEdit()->SelectAll();
    Type("fresh");
    Press(VK_RETURN);
  }));
  EXPECT_EQ(dialog.FileName(), (root / "fresh.zfm").string());
}

TEST_F(FileDialogTest, ADialogOrItsFormFreedWhileOpenEndsTheLoop) {
  // From OnShow: the dialog itself, its form deleted, its form released.
  enum class Free { Dialog, Form, ReleaseForm };
  for (const Free what : {Free::Dialog, Free::Form, Free::ReleaseForm}) {
    SCOPED_TRACE(static_cast<int>(what));
    auto* owned = new TSaveDialog(nullptr);
    TComponentRef<TOpenDialog> ref(owned);
    owned->SetInitialDir(root.string());
    owned->SetFileName("kept.zfm");
    owned->OnShow = [owned, what](TObject*) {
      if (what == Free::Dialog) {
        delete owned;
      } else if (what == Free::Form) {
        delete owned->Form();
      } else {
        owned->Form()->Release();
      }
    };
    EXPECT_FALSE(owned->Execute());
    Run();
    EXPECT_EQ(ws->Windows().size(), 1u);  // only the test's own form is left
    if (ref) {
      EXPECT_EQ(owned->FileName(), "kept.zfm");
      EXPECT_EQ(owned->Form(), nullptr);
      EXPECT_EQ(owned->FileList(), nullptr);
      delete owned;
    }
  }
}

TEST_F(FileDialogTest, TheDialogOpensOverTheActiveFormAndOnTheScreen) {
  // Over the middle of the active form; kept on the screen where that
  // would overhang it (a form in the bottom right corner, one partly above
  // and left of the screen).
  ws->SetScreenSize(1000, 800);
  struct Case {
    TRect Active;
    TPoint Expected;
  };
  const Case cases[] = {
      {TRect(100, 100, 740, 580), {200, 175}},
      {TRect(800, 650, 1000, 800), {560, 470}},
      {TRect(-400, -300, 100, 100), {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Active.Left);
    form->SetBounds(c.Active.Left, c.Active.Top, c.Active.Width(), c.Active.Height());
    form->SetFocus();
    ASSERT_EQ(TForm::ActiveForm(), form.get());
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(root.string());
    Execute(dialog, [&](TOpenDialog& d) {
      EXPECT_EQ(d.Form()->BoundsRect().TopLeft(), c.Expected);
      Press(VK_ESCAPE);
    });
  }
}

}  // namespace
}  // namespace zuvovez
