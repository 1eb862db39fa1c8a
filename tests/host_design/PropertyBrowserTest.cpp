// The property browser on a designed form of standard controls: the rows it
// builds from the property tables, values typed and refused, drop-downs,
// double clicks, sets, sub-objects, component references, events and their
// names in the form file, several components at once, registered editors
// with their "..." button, and the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FormTestSupport.h"
#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Menus.h"
#include "zuvovez/host/controls/Screen.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/design/ClassProperty.h"
#include "zuvovez/host/design/PropertyBrowser.h"
#include "zuvovez/host/design/PropertyBrowserEdit.h"
#include "zuvovez/host/design/PropertyBrowserList.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"
#include "zuvovez/host/graphics/Font.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/platform/TestInput.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/ColorDialogForm.h"
#include "zuvovez/host/stdctrls/ListBox.h"
#include "zuvovez/host/stdctrls/Panel.h"
#include "zuvovez/host/stdctrls/ScrollBar.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

class PropertyBrowserTest : public testing::THeadlessFormTest {
 protected:
  void SetUp() override {
    ClearPropertyEditors();
    ShowForm(100, 100, 300, 480, clBtnFace);
    designed = std::make_unique<TForm>(nullptr);
    designed->SetName("Form1");
    designed->SetDesigning(true);
    button = Make<TButton>("Button1");
    panel = Make<TPanel>("Panel1");
    menu1 = new TPopupMenu(designed.get());
    menu1->SetName("PopupMenu1");
    menu2 = new TPopupMenu(designed.get());
    menu2->SetName("PopupMenu2");
    browser = new TPropertyBrowser(form.get());
    browser->SetBounds(0, 0, 280, 460);
    Place(browser, 4, 4);
    browser->SetRoot(designed.get());
    browser->OnModified = [this](TObject*) { ++modified; };
    Select({button});
  }
  void TearDown() override {
    ClearPropertyEditors();
    THeadlessFormTest::TearDown();
    designed.reset();
  }
  template <typename T>
  T* Make(const char* name) {
    auto* c = new T(designed.get());
    c->SetName(name);
    c->SetParent(designed.get());
    return c;
  }
  void Select(const std::vector<TComponent*>& selection) {
    browser->SetSelection(selection);
    Run();
  }
  void Run() {
    Application()->ProcessMessages();
    form->PaintPending();
  }
  int Row(const char* path) {
    const int row = browser->FindRow(path);
    EXPECT_GE(row, 0) << path;
    return row;
  }
  // A point in the middle of a row's name or value, in the browser's coordinates.
  TPoint NameAt(const char* path) {
    const TRect r = browser->NameRect(Row(path));
    return {r.Right - 10, (r.Top + r.Bottom) / 2};
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (int i = 0; i < browser->RowCount(); ++i) paths.push_back(browser->RowPath(i));
    return paths;
  }
  void Press(TKey key, TShiftState shift = {}) {
    ws->PressKey(key, shift);
    Run();
  }
  void Type(const std::string& text) {
    ws->TypeText(text);
    Run();
  }

  std::unique_ptr<TForm> designed;
  TButton* button = nullptr;
  TPanel* panel = nullptr;
  TPopupMenu* menu1 = nullptr;
  TPopupMenu* menu2 = nullptr;
  TPropertyBrowser* browser = nullptr;
  int modified = 0;
};

TEST_F(PropertyBrowserTest, RowsFollowTheTableWithTheNameFirstAndEventsOnTheirOwnTab) {
  const TClassInfo* cls = ClassInfoOf(button);
  std::vector<std::string> properties{"Name"}, events;
  for (const TPropInfo& p : cls->Properties())
    (p.Kind == TPropKind::Event ? events : properties).push_back(p.Name);
  EXPECT_EQ(Paths(), properties);
  EXPECT_EQ(browser->RowValue(Row("Name")), "Button1");
  EXPECT_EQ(browser->RowValue(Row("Caption")), "Button1");
  EXPECT_EQ(browser->RowValue(Row("Font")), "(TFont)");
  EXPECT_EQ(browser->RowValue(Row("Anchors")), "[akLeft,akTop]");
  EXPECT_EQ(browser->RowValue(Row("Cursor")), "crDefault");
  browser->SetShowEvents(true);
  EXPECT_EQ(Paths(), events);
  // A click on the Properties tab goes back.
  const TRect tab = browser->TabRect(0);
  ClickAt(browser, {tab.Left + 10, tab.Top + 5});
  Run();
  EXPECT_FALSE(browser->ShowEvents());
  Select({});
  EXPECT_EQ(browser->RowCount(), 0);
}

TEST_F(PropertyBrowserTest, TypedValuesGoThroughTheSettersAndBadTextKeepsTheOldValue) {
  struct Case {
    const char* Path;
    const char* Text;
    const char* Shown;  // the value afterwards; for a refusal, the old value
    const char* Error;  // part of the message, or nullptr when the text is taken
  };
  const Case cases[] = {
      {"Align", "alTop", "alTop", nullptr},
      {"Align", "alSideways", "alTop", "'alSideways' is not a value of TAlign (alNone, alTop"},
      {"Align", "alNone", "alNone", nullptr},
      {"Left", "40", "40", nullptr},
      {"Left", "0x10", "16", nullptr},
      {"Left", " 12 ", "12", nullptr},
      {"Left", "-2147483648", "-2147483648", nullptr},
      {"Left", " $20 ", "32", nullptr},
      {"Left", "4x0", "32", "'4x0' is not a valid integer value"},
      {"Left", "99999999999", "32", "Value must be between -2147483648 and 2147483647"},
      {"Left", "2147483648", "32", "Value must be between -2147483648 and 2147483647"},
      {"Left", "-2147483649", "32", "Value must be between -2147483648 and 2147483647"},
      {"Caption", "  Go  ", "  Go  ", nullptr},
      {"Visible", "false", "False", nullptr},
      {"Visible", "maybe", "False", "not a valid Boolean value"},
      {"Cursor", "crHandPoint", "crHandPoint", nullptr},
      {"Font.Color", "clRed", "clRed", nullptr},
      {"Font.Color", "$00FF0000", "clBlue", nullptr},
      {"Font.Color", "#00FF00", "clLime", nullptr},
      {"Font.Color", "#123456", "$00563412", nullptr},
      {"Font.Color", "clBtnFace", "clBtnFace", nullptr},
      {"Font.Color", "clYelow", "clBtnFace", "Unknown colour 'clYelow' (did you mean clYellow?)"},
      {"Font.Color", "clReddish", "clBtnFace", "Unknown colour 'clReddish'"},
      {"Font.Color", "#12345", "clBtnFace", "Unknown colour '#12345'"},
      {"Name", "OkButton", "OkButton", nullptr},
      {"Name", "1st", "OkButton", "1st"},
      {"Name", "Panel1", "OkButton", "Panel1"},
      {"Name", "pANEL1", "OkButton", "pANEL1"},
      {"Name", " ", "OkButton", "A component needs a name"},
      {"Name", "Ok Button", "OkButton", "Ok Button"},
      {"Anchors", "[akLeft,akSideways]", "[akLeft,akTop]", "akSideways"},
      {"Font", "Arial", "(TFont)", "cannot be typed over"},
      {"NoSuchThing", "1", nullptr, "There is no property NoSuchThing"},
  };
  browser->SetExpanded("Font", true);
  std::string reported;
  browser->OnError = [&](TObject*) { reported = browser->LastError(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " = " + c.Text);
    const int before = modified;
    reported.clear();
    EXPECT_EQ(browser->SetValueText(c.Path, c.Text), c.Error == nullptr);
    if (c.Error) {
      EXPECT_NE(browser->LastError().find(c.Error), std::string::npos) << browser->LastError();
      EXPECT_EQ(reported, browser->LastError());
      EXPECT_EQ(modified, before);
    } else {
      EXPECT_EQ(browser->LastError(), "");
      EXPECT_EQ(modified, before + 1);
    }
    if (c.Shown) {
      EXPECT_EQ(browser->RowValue(Row(c.Path)), c.Shown);
    }
  }
  // The rows show what the component holds.
  EXPECT_EQ(button->Left(), 32);
  EXPECT_EQ(button->Caption(), "  Go  ");
  EXPECT_FALSE(button->Visible());
  EXPECT_EQ(button->Font()->Color(), clBtnFace);
  EXPECT_EQ(button->Name(), "OkButton");
  // Setting what is already there changes nothing, so it is no modification.
  const int before = modified;
  EXPECT_TRUE(browser->SetValueText("Left", "32"));
  EXPECT_EQ(modified, before);
}

TEST_F(PropertyBrowserTest, TypingAndEnterApplyEscapeRevertsAndARefusalShowsItsMessage) {
  ClickAt(browser, NameAt("Left"));
  Run();
  ASSERT_EQ(browser->SelectedRow(), Row("Left"));
  TPropertyBrowserEdit* edit = browser->InplaceEdit();
  ASSERT_TRUE(edit->Visible());
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), "0");
  Type("17");  // the value was selected: typing replaces it
  Press(VK_RETURN);
  EXPECT_EQ(button->Left(), 17);
  EXPECT_EQ(modified, 1);
  Type("abc");
  Press(VK_RETURN);
  EXPECT_EQ(button->Left(), 17);
  EXPECT_EQ(browser->LastError(), "'abc' is not a valid integer value");
  EXPECT_FALSE(IsRectEmpty(browser->MessageRect()));
  EXPECT_EQ(edit->Text(), "17");
  Type("99");
  Press(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), "17");
  EXPECT_EQ(browser->LastError(), "");
  EXPECT_TRUE(IsRectEmpty(browser->MessageRect()));
  EXPECT_EQ(button->Left(), 17);
  // Down moves to the next row and applies what was typed on the way.
  Type("23");
  Press(VK_DOWN);
  EXPECT_EQ(button->Left(), 23);
  EXPECT_EQ(browser->RowPath(browser->SelectedRow()), "Top");
  EXPECT_TRUE(edit->Focused());
  Press(VK_UP);
  EXPECT_EQ(browser->RowPath(browser->SelectedRow()), "Left");
  // Tab goes on to the next row too, and from the last row to the next control.
  Press(VK_TAB);
  EXPECT_EQ(browser->RowPath(browser->SelectedRow()), "Top");
  auto* next = new TButton(form.get());
  Place(next, 4, 466);
  browser->SetSelectedRow(browser->RowCount() - 1);
  Run();
  Press(VK_TAB);
  EXPECT_TRUE(next->Focused());
  // Typing on the grid itself goes to the selected row's field.
  browser->SetSelectedRow(Row("Left"));
  browser->SetFocus();
  Run();
  Type("5");
  EXPECT_TRUE(edit->Focused());
  Press(VK_RETURN);
  EXPECT_EQ(button->Left(), 5);
  EXPECT_EQ(modified, 3);
}

TEST_F(PropertyBrowserTest, AColourIsTypedOrPickedByNameInAnEditableList) {
  browser->SetExpanded("Font", true);
  ClickAt(browser, NameAt("Font.Color"));
  Run();
  TPropertyBrowserList* combo = browser->InplaceList();
  ASSERT_TRUE(combo->Visible());
  EXPECT_EQ(combo->Style(), csDropDown);
  EXPECT_TRUE(combo->Focused());
  EXPECT_EQ(combo->Text(), "clWindowText");
  // The list leaves room for the dialog button.
  EXPECT_LE(combo->Left() + combo->Width(), browser->ButtonRect(Row("Font.Color")).Left);
  Type("clnavy");
  Press(VK_RETURN);
  EXPECT_EQ(button->Font()->Color(), clNavy);
  EXPECT_EQ(combo->Text(), "clNavy");
  Type("#FF0000");
  Press(VK_RETURN);
  EXPECT_EQ(button->Font()->Color(), clRed);
  Type("clCrimson");
  Press(VK_RETURN);
  EXPECT_EQ(button->Font()->Color(), clRed);
  EXPECT_EQ(browser->LastError(), "Unknown colour 'clCrimson'");
  Press(VK_ESCAPE);
  EXPECT_EQ(combo->Text(), "clRed");
  // A name picked from the list applies at once.
  Press(VK_DOWN, {ssAlt});
  ASSERT_TRUE(combo->DroppedDown());
  const std::vector<std::string>& names = combo->Items();
  const int teal = static_cast<int>(std::find(names.begin(), names.end(), "clTeal") - names.begin());
  ASSERT_LT(teal, static_cast<int>(names.size()));
  for (int i = combo->DropList()->ItemIndex(); i > teal; --i) Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_EQ(button->Font()->Color(), clTeal);
  // Typed and left for another row, the colour is applied on the way.
  Type("clOlive");
  Press(VK_UP);
  EXPECT_EQ(button->Font()->Color(), clOlive);
  EXPECT_EQ(modified, 4);
}

TEST_F(PropertyBrowserTest, EnumerationsAndBooleansArePickedFromTheListOrCycledByADoubleClick) {
  ClickAt(browser, NameAt("Align"));
  Run();
  TPropertyBrowserList* combo = browser->InplaceList();
  ASSERT_TRUE(combo->Visible());
  EXPECT_FALSE(browser->InplaceEdit()->Visible());
  EXPECT_EQ(combo->Items(), (std::vector<std::string>{"alNone", "alTop", "alBottom", "alLeft", "alRight",
                                                      "alClient", "alCustom"}));
  EXPECT_EQ(combo->Text(), "alNone");
  ClickAt(combo, {combo->Width() - 5, combo->Height() / 2});
  Run();
  ASSERT_TRUE(combo->DroppedDown());
  TListBox* list = combo->DropList();
  const TRect item = list->ItemRect(5);
  const TPoint at = {list->FormOrigin().X - combo->FormOrigin().X + item.Left + 5,
                     list->FormOrigin().Y - combo->FormOrigin().Y + item.Top + 5};
  ClickAt(combo, at);
  Run();
  EXPECT_EQ(button->Align(), alClient);
  EXPECT_EQ(modified, 1);
  // A double click on the name takes the next value, and wraps around.
  DoubleClickAt(browser, NameAt("Align"));
  Run();
  EXPECT_EQ(button->Align(), alCustom);
  DoubleClickAt(browser, NameAt("Align"));
  Run();
  EXPECT_EQ(button->Align(), alNone);
  DoubleClickAt(browser, NameAt("Enabled"));
  Run();
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(browser->RowValue(Row("Enabled")), "False");
  // Alt+Down drops the list from the keyboard; Up and Down in the closed list move between rows.
  ASSERT_TRUE(combo->Focused());
  Press(VK_DOWN);
  EXPECT_EQ(browser->RowPath(browser->SelectedRow()), "Font");
  Press(VK_UP);
  ASSERT_TRUE(combo->Focused());
  Press(VK_DOWN, {ssAlt});
  EXPECT_TRUE(combo->DroppedDown());
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_TRUE(button->Enabled());
  // On the value of a row not yet selected, the first press lays the list
  // over it and the second lands on that list: it still cycles the value,
  // and leaves the list closed, so the next click elsewhere is not eaten.
  const TRect value = browser->ValueRect(Row("Default"));
  DoubleClickAt(browser, {value.Left + 20, (value.Top + value.Bottom) / 2});
  Run();
  EXPECT_TRUE(button->Default());
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(modified, 6);
}

TEST_F(PropertyBrowserTest, SetsExpandIntoOneTrueOrFalseRowPerElement) {
  const int anchors = Row("Anchors");
  EXPECT_TRUE(browser->RowExpandable(anchors));
  EXPECT_TRUE(browser->RowReadOnly(anchors));
  const TRect box = browser->ExpanderRect(anchors);
  ClickAt(browser, {box.Left + 4, box.Top + 4});
  Run();
  ASSERT_TRUE(browser->RowExpanded(anchors));
  const std::vector<std::string> elements{"akLeft", "akTop", "akRight", "akBottom"};
  const std::vector<std::string> values{"True", "True", "False", "False"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(browser->RowPath(anchors + 1 + i), "Anchors." + elements[i]);
    EXPECT_EQ(browser->RowValue(anchors + 1 + i), values[i]);
    EXPECT_EQ(browser->RowDepth(anchors + 1 + i), 1);
  }
  EXPECT_TRUE(browser->SetValueText("Anchors.akRight", "True"));
  DoubleClickAt(browser, NameAt("Anchors.akLeft"));
  Run();
  EXPECT_EQ(button->Anchors(), (TAnchors{akTop, akRight}));
  EXPECT_EQ(browser->RowValue(anchors), "[akTop,akRight]");
  EXPECT_FALSE(browser->SetValueText("Anchors.akTop", "yes"));
  // The set as a whole takes typed text too.
  EXPECT_TRUE(browser->SetValueText("Anchors", "[akLeft, akBottom]"));
  EXPECT_EQ(button->Anchors(), (TAnchors{akLeft, akBottom}));
  EXPECT_FALSE(browser->SetValueText("Anchors", "[akLeft, akMiddle]"));
  EXPECT_NE(browser->LastError().find("'akMiddle' is not an element of TAnchors"), std::string::npos);
  EXPECT_EQ(modified, 3);
  browser->SetExpanded("Anchors", false);
  EXPECT_EQ(browser->FindRow("Anchors.akLeft"), -1);
}

TEST_F(PropertyBrowserTest, SubObjectsExpandIntoTheirPropertiesAndCollapseWithWhatIsInside) {
  browser->SetExpanded("Font", true);
  EXPECT_TRUE(browser->RowExpanded(Row("Font")));
  for (const char* path : {"Font.Color", "Font.Height", "Font.Name", "Font.Style", "Font.Size"})
    EXPECT_GE(browser->FindRow(path), 0) << path;
  EXPECT_TRUE(browser->SetValueText("Font.Name", "Arial"));
  EXPECT_EQ(button->Font()->Name(), "Arial");
  browser->SetExpanded("Font.Style", true);
  EXPECT_TRUE(browser->SetValueText("Font.Style.fsBold", "True"));
  EXPECT_TRUE(button->Font()->Style().Contains(fsBold));
  EXPECT_FALSE(browser->SetValueText("Font.Height", "tall"));
  // Collapsing the font forgets the style's expansion and moves a selection inside up.
  browser->SetSelectedRow(Row("Font.Style.fsBold"));
  browser->SetExpanded("Font", false);
  EXPECT_EQ(browser->FindRow("Font.Name"), -1);
  EXPECT_EQ(browser->RowPath(browser->SelectedRow()), "Font");
  browser->SetExpanded("Font", true);
  EXPECT_FALSE(browser->RowExpanded(Row("Font.Style")));
  // Outside changes show after Refresh.
  button->Font()->SetName("Courier New");
  browser->Refresh();
  EXPECT_EQ(browser->RowValue(Row("Font.Name")), "Courier New");
}

TEST_F(PropertyBrowserTest, AComponentReferenceOffersTheRootsComponentsOfItsClass) {
  const int row = Row("PopupMenu");
  EXPECT_TRUE(browser->RowHasValueList(row));
  EXPECT_EQ(browser->RowValues(row), (std::vector<std::string>{"(none)", "PopupMenu1", "PopupMenu2"}));
  EXPECT_EQ(browser->RowValue(row), "");
  EXPECT_TRUE(browser->SetValueText("PopupMenu", "popupmenu2"));
  EXPECT_EQ(button->PopupMenu(), menu2);
  EXPECT_EQ(browser->RowValue(row), "PopupMenu2");
  EXPECT_FALSE(browser->SetValueText("PopupMenu", "Panel1"));
  EXPECT_EQ(browser->LastError(), "'Panel1' is a TPanel, not a TPopupMenu");
  EXPECT_FALSE(browser->SetValueText("PopupMenu", "PopupMenu9"));
  EXPECT_EQ(browser->LastError(), "Component 'PopupMenu9' not found");
  EXPECT_EQ(button->PopupMenu(), menu2);
  // Picked from the drop-down, "(none)" clears.
  browser->SetSelectedRow(row);
  Run();
  TPropertyBrowserList* combo = browser->InplaceList();
  ASSERT_TRUE(combo->Visible());
  EXPECT_EQ(combo->Text(), "PopupMenu2");
  combo->SetFocus();
  Press(VK_DOWN, {ssAlt});
  Press(VK_HOME);
  Press(VK_RETURN);
  EXPECT_EQ(button->PopupMenu(), nullptr);
  EXPECT_EQ(modified, 2);
}

TEST_F(PropertyBrowserTest, EventsTakeHandlerNamesThatSurviveWritingAndReadingTheForm) {
  browser->SetShowEvents(true);
  EXPECT_TRUE(browser->SetValueText("OnClick", "OkClick"));
  EXPECT_EQ(button->EventHandlerName("OnClick"), "OkClick");
  for (const char* bad : {"1stClick", "Ok Click", "Ok.Click", "Ok-Click"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(browser->SetValueText("OnClick", bad));
    EXPECT_NE(browser->LastError().find("is not a valid handler name"), std::string::npos);
    EXPECT_EQ(browser->RowValue(Row("OnClick")), "OkClick");
  }
  // A double click on an event without a handler names one after the component.
  DoubleClickAt(browser, NameAt("OnEnter"));
  Run();
  EXPECT_EQ(button->EventHandlerName("OnEnter"), "Button1Enter");
  EXPECT_EQ(modified, 2);

  const std::string text = WriteComponentText(designed.get());
  EXPECT_NE(text.find("OnClick = OkClick"), std::string::npos) << text;
  TForm reread(nullptr);
  reread.SetDesigning(true);
  ReadRootComponentText(&reread, text);
  auto* copy = dynamic_cast<TButton*>(reread.FindComponent("Button1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->EventHandlerName("OnClick"), "OkClick");
  EXPECT_EQ(copy->EventHandlerName("OnEnter"), "Button1Enter");
  EXPECT_EQ(WriteComponentText(&reread), text);

  // An empty name takes the handler away, and the form file forgets it.
  EXPECT_TRUE(browser->SetValueText("OnClick", ""));
  EXPECT_EQ(WriteComponentText(designed.get()).find("OnClick"), std::string::npos);
}

TEST_F(PropertyBrowserTest, SeveralComponentsShowWhatTheyShareAndAChangeSetsAll) {
  button->SetLeft(10);
  panel->SetLeft(20);
  Select({button, panel});
  EXPECT_EQ(browser->FindRow("Name"), -1);
  EXPECT_EQ(browser->FindRow("Cancel"), -1);      // the button's own
  EXPECT_EQ(browser->FindRow("BevelOuter"), -1);  // the panel's own
  EXPECT_GE(browser->FindRow("Caption"), 0);
  EXPECT_EQ(browser->RowValue(Row("Left")), "");  // they disagree
  EXPECT_EQ(browser->RowValue(Row("Top")), "0");
  EXPECT_TRUE(browser->SetValueText("Left", "7"));
  EXPECT_EQ(button->Left(), 7);
  EXPECT_EQ(panel->Left(), 7);
  EXPECT_EQ(browser->RowValue(Row("Left")), "7");
  browser->SetExpanded("Font", true);
  EXPECT_TRUE(browser->SetValueText("Font.Size", "12"));
  EXPECT_EQ(button->Font()->Size(), 12);
  EXPECT_EQ(panel->Font()->Size(), 12);
  browser->SetShowEvents(true);
  EXPECT_TRUE(browser->SetValueText("OnClick", "AnyClick"));
  EXPECT_EQ(panel->EventHandlerName("OnClick"), "AnyClick");
  EXPECT_EQ(button->EventHandlerName("OnClick"), "AnyClick");
  EXPECT_EQ(modified, 3);
  // A selected component that is destroyed leaves the selection.
  delete panel;
  panel = nullptr;
  Run();
  EXPECT_EQ(browser->Selection(), std::vector<TComponent*>{button});
  EXPECT_EQ(browser->RowValue(Row("OnClick")), "AnyClick");
  delete button;
  button = nullptr;
  Run();
  EXPECT_EQ(browser->RowCount(), 0);
}

// A component whose setter refuses some values by throwing.
class TFussyPart : public TComponent {
 public:
  using TComponent::TComponent;
  int Size() const { return size_; }
  void SetSize(int v) {
    if (v % 2) throw EInvalidOperation("Size must be even");
    size_ = v;
  }

 private:
  int size_ = 2;
};

TEST_F(PropertyBrowserTest, ASetterThatThrowsIsReportedAndTheOldValueStays) {
  static const bool published = [] {
    Publish<TFussyPart>("TFussyPart", "TComponent").Int("Size", &TFussyPart::Size, &TFussyPart::SetSize, 2);
    return true;
  }();
  (void)published;
  auto* part = new TFussyPart(designed.get());  // owned through TComponent (the designed form)
  part->SetName("Fussy1");
  Select({part});
  EXPECT_FALSE(browser->SetValueText("Size", "3"));
  EXPECT_EQ(browser->LastError(), "Size must be even");
  EXPECT_EQ(part->Size(), 2);
  EXPECT_EQ(modified, 0);
  // Typed into the field: Enter shows the message and the field the value kept.
  ClickAt(browser, NameAt("Size"));
  Run();
  Type("5");
  Press(VK_RETURN);
  EXPECT_EQ(browser->LastError(), "Size must be even");
  EXPECT_EQ(browser->InplaceEdit()->Text(), "2");
  Type("4");
  Press(VK_RETURN);
  EXPECT_EQ(part->Size(), 4);
  EXPECT_EQ(browser->LastError(), "");
  EXPECT_EQ(modified, 1);
}

// The selected component goes while its row is being edited: typed into,
// dropped down, or in the colour dialog. What the user does next reaches
// neither the freed component nor another one.
TEST_F(PropertyBrowserTest, AComponentFreedWhileItsRowIsEditedLeavesTheBrowserEmptyAndSound) {
  // The field typed into but not applied.
  ClickAt(browser, NameAt("Left"));
  Run();
  Type("42");
  delete button;
  button = nullptr;
  Run();
  EXPECT_EQ(browser->RowCount(), 0);
  EXPECT_FALSE(browser->InplaceEdit()->Visible());
  Press(VK_RETURN);
  EXPECT_EQ(modified, 0);

  // A drop-down dropped; the selection falls back on the other component.
  button = Make<TButton>("Button1");
  Select({button, panel});
  ClickAt(browser, NameAt("Align"));
  Run();
  ASSERT_TRUE(browser->InplaceList()->Visible());
  browser->InplaceList()->SetDroppedDown(true);
  Run();
  delete button;
  button = nullptr;
  Run();
  EXPECT_EQ(browser->Selection(), std::vector<TComponent*>{panel});
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(panel->Align(), alNone);

  // The colour dialog up on the component's font colour.
  button = Make<TButton>("Button1");
  Select({button});
  browser->SetExpanded("Font", true);
  ws->PostTask([this] {
    auto* dialog = dynamic_cast<TColorDialogForm*>(Screen()->ActiveForm());
    ASSERT_NE(dialog, nullptr);
    delete button;
    button = nullptr;
    dialog->SetChoice(clTeal);
    ClickAt(dialog->OkButton(), {10, 10});
  });
  browser->EditDialog("Font.Color");
  EXPECT_EQ(browser->RowCount(), 0);
  EXPECT_EQ(panel->Font()->Color(), clWindowText);
}

TEST_F(PropertyBrowserTest, TheColourButtonOpensTheColourDialogOnTheValueAndTakesAConfirmedChoice) {
  browser->SetExpanded("Font", true);
  EXPECT_TRUE(browser->RowHasDialogButton(Row("Font.Color")));
  EXPECT_TRUE(browser->SetValueText("Font.Color", "clMaroon"));
  // The dialog answers from inside its modal loop: first cancelled, then confirmed.
  struct Answer {
    bool Confirm;
    TColor Pick;
  };
  std::vector<TColor> opened;
  std::function<void(Answer, int)> answer = [&](Answer a, int tries) {
    ws->PostTask([&opened, &answer, a, tries] {
      auto* dialog = dynamic_cast<TColorDialogForm*>(Screen()->ActiveForm());
      // The task may come round before the dialog is up; it waits a while.
      if (!dialog && tries < 100) return answer(a, tries + 1);
      ASSERT_NE(dialog, nullptr);
      opened.push_back(dialog->Choice());
      dialog->SetChoice(a.Pick);
      ClickAt(a.Confirm ? dialog->OkButton() : dialog->CancelButton(), {10, 10});
    });
  };
  answer({false, 0x336699}, 0);
  browser->EditDialog("Font.Color");
  EXPECT_EQ(button->Font()->Color(), clMaroon);
  EXPECT_EQ(modified, 1);
  answer({true, 0x336699}, 0);
  browser->EditDialog("Font.Color");
  EXPECT_EQ(opened, (std::vector<TColor>{clMaroon, clMaroon}));
  EXPECT_EQ(button->Font()->Color(), 0x336699);
  EXPECT_EQ(browser->RowValue(Row("Font.Color")), "$00336699");
  EXPECT_EQ(modified, 2);
  // Several components: the others take the first one's choice.
  Select({button, panel});
  browser->SetExpanded("Font", true);
  answer({true, clTeal}, 0);
  browser->EditDialog("Font.Color");
  EXPECT_EQ(button->Font()->Color(), clTeal);
  EXPECT_EQ(panel->Font()->Color(), clTeal);
  EXPECT_EQ(modified, 3);
}

// A font editor with a dialog that makes the font bold (or, when told so,
// changes nothing, as a cancelled dialog does).
class TBoldFontEditor : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() const override {
    return {TPropertyAttribute::paSubProperties, TPropertyAttribute::paDialog,
            TPropertyAttribute::paReadOnly};
  }
  void Edit() override {
    ++edits;
    if (!cancel) static_cast<TFont*>(GetObjectValue())->SetStyle({fsBold});
  }
  static inline int edits = 0;
  static inline bool cancel = false;
};

TEST_F(PropertyBrowserTest, ARegisteredEditorsDialogButtonCallsEditAndItsExpanderShowsTheSubProperties) {
  RegisterPropertyEditor("TFont", "", "", PropertyEditorClass<TBoldFontEditor>());
  TBoldFontEditor::edits = 0;
  TBoldFontEditor::cancel = true;
  browser->Refresh();
  const int row = Row("Font");
  EXPECT_TRUE(browser->RowExpandable(row));
  EXPECT_TRUE(browser->RowHasDialogButton(row));
  EXPECT_FALSE(browser->RowHasDialogButton(Row("Caption")));
  // The button shows on the selected row; a cancelled dialog is no modification.
  ClickAt(browser, NameAt("Font"));
  Run();
  const TRect button3 = browser->ButtonRect(row);
  ASSERT_FALSE(IsRectEmpty(button3));
  ClickAt(browser, {button3.Left + 3, button3.Top + 3});
  Run();
  EXPECT_EQ(TBoldFontEditor::edits, 1);
  EXPECT_EQ(modified, 0);
  TBoldFontEditor::cancel = false;
  Press(VK_RETURN);  // Enter on a row with a dialog opens it
  EXPECT_EQ(TBoldFontEditor::edits, 2);
  EXPECT_EQ(modified, 1);
  browser->SetExpanded("Font", true);
  browser->SetExpanded("Font.Style", true);
  EXPECT_EQ(browser->RowValue(Row("Font.Style.fsBold")), "True");
  EXPECT_EQ(browser->RowValue(Row("Font.Style")), "[fsBold]");
  button->Font()->SetStyle({});
  browser->EditDialog("Font");
  EXPECT_EQ(browser->RowValue(Row("Font.Style.fsBold")), "True");
  EXPECT_EQ(modified, 2);
}

TEST_F(PropertyBrowserTest, RowsThatDoNotFitScrollAndTheSelectionStaysInView) {
  browser->SetBounds(4, 4, 280, 160);
  Run();
  EXPECT_TRUE(browser->ScrollBar()->Visible());
  EXPECT_LT(browser->VisibleRows(), browser->RowCount());
  ClickAt(browser, NameAt("Name"));
  Run();
  for (int i = 0; i < browser->VisibleRows() + 2; ++i) Press(VK_DOWN);
  const int selected = browser->SelectedRow();
  EXPECT_GT(browser->TopRow(), 0);
  EXPECT_LT(selected, browser->TopRow() + browser->VisibleRows());
  EXPECT_GE(selected, browser->TopRow());
  // The line between the columns drags.
  const int split = browser->Splitter();
  MouseDownAt(browser, {split, 60});
  MouseMoveAt(browser, {split + 30, 60}, {ssLeft});
  MouseUpAt(browser, {split + 30, 60});
  Run();
  EXPECT_EQ(browser->Splitter(), split + 30);
  EXPECT_EQ(browser->ValueRect(selected).Left, split + 31);
  MouseWheelAt(browser, {50, 60}, 120);
  Run();
  EXPECT_EQ(browser->TopRow(), std::max(0, selected - browser->VisibleRows() + 1 - 3));
  // The value editor sits on its row, or hides while the row is out of view.
  browser->SetTopRow(0);
  Run();
  EXPECT_FALSE(browser->InplaceEdit()->Visible() || browser->InplaceList()->Visible());
  browser->SetTopRow(selected);
  Run();
  const TRect value = browser->ValueRect(selected);
  TControl* editor = browser->InplaceEdit()->Visible() ? static_cast<TControl*>(browser->InplaceEdit())
                                                       : browser->InplaceList();
  EXPECT_TRUE(editor->Visible());
  EXPECT_EQ(editor->Top(), value.Top);
  EXPECT_EQ(editor->Left(), value.Left);
}

}  // namespace
}  // namespace zuvovez
