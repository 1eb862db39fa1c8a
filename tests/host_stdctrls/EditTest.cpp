// TEdit through injected keys and mouse: typing and deleting at the caret,
// selections by keyboard and mouse, the application clipboard between two
// fields, the undo of the last edit, MaxLength and ReadOnly, and what the
// field draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/graphics/Bitmap.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Clipboard.h"
#include "zuvovez/host/stdctrls/Edit.h"

namespace zuvovez {
namespace {

class EditTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ShowForm(100, 100, 300, 200, clBtnFace);
    edit = Place(new TEdit(form.get()), 10, 10);
    other = Place(new TEdit(form.get()), 10, 50);
    edit->OnChange = [this](TObject*) { ++changes; };
    Clipboard()->Clear();
    edit->SetFocus();
    Run();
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

  TEdit* edit = nullptr;
  TEdit* other = nullptr;
  int changes = 0;
};

TEST_F(EditTest, TypingAndDeletingAtTheCaret) {
  Type("hello");
  EXPECT_EQ(edit->Text(), "hello");
  EXPECT_EQ(edit->SelStart(), 5);
  EXPECT_EQ(changes, 5);
  Press(VK_LEFT);
  Press(VK_LEFT);
  Type("X");
  EXPECT_EQ(edit->Text(), "helXlo");
  ws->Char("\b");
  Run();
  Press(VK_DELETE);
  EXPECT_EQ(edit->Text(), "helo");
  // Backspace at the start and Delete at the end do nothing, and fire no OnChange.
  const int before = changes;
  Press(VK_HOME);
  ws->Char("\b");
  Run();
  Press(VK_END);
  Press(VK_DELETE);
  EXPECT_EQ(edit->Text(), "helo");
  EXPECT_EQ(changes, before);
  // Code points, not bytes: one step passes a whole character.
  edit->SetText("a\xC3\xA9z");  // "aéz"
  EXPECT_EQ(edit->TextLength(), 3);
  edit->SetSelStart(1);
  Press(VK_DELETE);
  EXPECT_EQ(edit->Text(), "az");
  // Enter and Escape insert nothing.
  Press(VK_RETURN);
  ws->Char("\r");
  Run();
  EXPECT_EQ(edit->Text(), "az");
}

TEST_F(EditTest, SelectionsByKeyboardAndMouse) {
  Type("abcdef");
  Press(VK_LEFT, {ssShift});
  Press(VK_LEFT, {ssShift});
  EXPECT_EQ(edit->SelText(), "ef");
  // Without Shift the selection collapses to its left end.
  Press(VK_LEFT);
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(edit->SelStart(), 4);
  Press(VK_HOME, {ssShift});
  EXPECT_EQ(edit->SelText(), "abcd");
  Type("Z");
  EXPECT_EQ(edit->Text(), "Zef");
  Press('A', {ssCtrl});
  EXPECT_EQ(edit->SelText(), "Zef");
  // A click places the caret at the nearest boundary; a drag selects.
  edit->SetText("mmmmmmmm");
  MouseDownAt(edit, {3, 10});
  MouseMoveAt(edit, {200, 10}, {ssLeft});
  MouseUpAt(edit, {200, 10});
  Run();
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), 8);
  ClickAt(edit, {3, 10});
  Run();
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(edit->SelStart(), 0);
  // Tab into a field selects it all.
  other->SetText("other");
  Press(VK_TAB);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(other->SelText(), "other");
}

TEST_F(EditTest, AClickPutsTheCaretAtTheNearestBoundary) {
  // Every x across a text of narrow, wide and two-byte characters, against
  // the boundaries measured here; a tie goes to the left one.
  struct TOpenEdit : TEdit {
    using TEdit::TEdit;
    using TEdit::TextArea;
  };
  auto* open = Place(new TOpenEdit(form.get()), 10, 90);
  const std::vector<std::string> chars = {"i", "W", "m", "\xC3\xA9", ".", "W", "l"};
  std::string text;
  for (const std::string& c : chars) text += c;
  open->SetText(text);
  TBitmap measure(1, 1);
  measure.Canvas()->SetFont(open->Font());
  std::vector<int> boundaries = {open->TextArea().Left};
  std::string prefix;
  for (const std::string& c : chars) {
    prefix += c;
    boundaries.push_back(open->TextArea().Left + measure.Canvas()->TextWidth(prefix));
  }
  ASSERT_LT(boundaries.back(), open->TextArea().Right);  // nothing scrolls
  for (int x = boundaries.front() - 3; x <= boundaries.back() + 3; ++x) {
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(boundaries.size()); ++i)
      if (std::abs(x - boundaries[i]) < std::abs(x - boundaries[nearest])) nearest = i;
    ClickAt(open, {x, 10});
    Run();
    EXPECT_EQ(open->SelStart(), nearest) << "x " << x;
  }
}

TEST_F(EditTest, ClipboardAndUndo) {
  Type("copy me");
  Press(VK_HOME, {ssShift});
  Press('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "copy me");
  other->SetFocus();
  Press('V', {ssCtrl});
  Press('V', {ssCtrl});
  EXPECT_EQ(other->Text(), "copy mecopy me");
  // Undo takes back the last paste only; a second Undo brings it back.
  Press('Z', {ssCtrl});
  EXPECT_EQ(other->Text(), "copy me");
  Press('Z', {ssCtrl});
  EXPECT_EQ(other->Text(), "copy mecopy me");
  // Cut empties the selection into the clipboard; Shift+Insert pastes.
  Press('A', {ssCtrl});
  Press('X', {ssCtrl});
  EXPECT_EQ(other->Text(), "");
  Press(VK_INSERT, {ssShift});
  EXPECT_EQ(other->Text(), "copy mecopy me");
  // Pasted line breaks are dropped; a program's SetText cannot be undone.
  Clipboard()->SetAsText("two\nlines");
  other->SetText("");
  EXPECT_FALSE(other->CanUndo());
  Press('V', {ssCtrl});
  EXPECT_EQ(other->Text(), "twolines");
}

TEST_F(EditTest, MaxLengthAndReadOnly) {
  edit->SetMaxLength(4);
  Type("abcdef");
  EXPECT_EQ(edit->Text(), "abcd");
  Clipboard()->SetAsText("XYZ");
  Press(VK_LEFT, {ssShift});
  Press('V', {ssCtrl});
  // One character replaced leaves room for one pasted.
  EXPECT_EQ(edit->Text(), "abcX");
  edit->SetReadOnly(true);
  Type("q");
  Press(VK_DELETE);
  Press('X', {ssCtrl});
  Press('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "abcX");
  // Reading and copying still work.
  Press('A', {ssCtrl});
  Press('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "abcX");
  edit->SetMaxLength(-3);
  EXPECT_EQ(edit->MaxLength(), 0);
}

TEST_F(EditTest, TextAnOnChangeHandlerSetsIsWhatTheFieldEditsOn) {
  // A handler that replaces the typed text (here: a field that takes at
  // most three characters and starts again) has the last word: the caret
  // and the selection stay inside its text, and the next key edits it.
  edit->OnChange = [this](TObject*) {
    ++changes;
    if (edit->Text().size() > 3) edit->SetText("\xC3\xA9");  // one code point, two bytes
  };
  Type("abcd");
  EXPECT_EQ(edit->Text(), "\xC3\xA9");
  EXPECT_LE(edit->SelStart() + edit->SelLength(), 1);
  Press(VK_END);
  Type("x");
  EXPECT_EQ(edit->Text(), "\xC3\xA9x");
  Press(VK_HOME, {ssShift});
  EXPECT_EQ(edit->SelText(), "\xC3\xA9x");
}

TEST_F(EditTest, DrawsTheSelectionAndTheCaretOnlyWhileFocused) {
  edit->SetText("mmmm");
  edit->SelectAll();
  auto at = [&](int x, int y) {
    form->PaintPending();
    return form->Buffer()->GetPixelColor(10 + x, 10 + y);
  };
  // Inside the selection, between glyph strokes or not, the highlight shows
  // somewhere on the text's middle row.
  auto highlighted = [&] {
    for (int x = 3; x < 20; ++x)
      if (at(x, 10) == ColorToRGB(clHighlight)) return true;
    return false;
  };
  EXPECT_TRUE(highlighted());
  other->SetFocus();
  Run();
  EXPECT_FALSE(highlighted());
  edit->SetHideSelection(false);
  EXPECT_TRUE(highlighted());
  // The caret: a line at the text's start after Home.
  edit->SetFocus();
  Press(VK_HOME);
  EXPECT_EQ(at(3, 10), ColorToRGB(clWindowText));
  other->SetFocus();
  Run();
  EXPECT_EQ(at(3, 10), ColorToRGB(clWindow));
}

}  // namespace
}  // namespace zuvovez
