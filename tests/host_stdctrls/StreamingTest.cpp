// The standard controls in form files: every published value set away from
// its default is written and read back, a control at its defaults writes
// only its bounds, and invalid values in a file are ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/stdctrls/Button.h"
#include "zuvovez/host/stdctrls/CheckBox.h"
#include "zuvovez/host/stdctrls/GroupBox.h"
#include "zuvovez/host/stdctrls/Label.h"
#include "zuvovez/host/stdctrls/Panel.h"
#include "zuvovez/host/stdctrls/RadioButton.h"
#include "zuvovez/host/stdctrls/Shape.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

// A form with one of each, set away from the defaults.
std::unique_ptr<TForm> MakeForm() {
  // The form is passed as owner to each control below, so the raw pointers need no delete and
  // returning the form hands over the whole tree.
  auto form = std::make_unique<TForm>(nullptr);
  form->SetName("F");
  auto* check = new TCheckBox(form.get());
  check->SetName("Check");
  check->SetParent(form.get());
  check->SetAllowGrayed(true);
  check->SetState(cbGrayed);
  check->SetAlignment(taLeftJustify);
  auto* label = new TLabel(form.get());
  label->SetName("Lbl");
  label->SetParent(form.get());
  label->SetCaption("&Level");
  // The check box already has its name here. The form file refers to it by that name, as
  // "FocusControl = Check".
  label->SetFocusControl(check);
  label->SetAlignment(taCenter);
  label->SetLayout(tlBottom);
  label->SetTransparent(true);
  auto* button = new TButton(form.get());
  button->SetName("Btn");
  button->SetParent(form.get());
  button->SetDefault(true);
  button->SetCancel(true);
  // The text holds this value as a number, "ModalResult = 1", not as the name mrOk.
  button->SetModalResult(mrOk);
  auto* group = new TGroupBox(form.get());
  group->SetName("Group");
  group->SetParent(form.get());
  auto* radio = new TRadioButton(form.get());
  radio->SetName("Radio");
  // Owner and parent differ here: the form owns the radio button, while the group box is its
  // parent. The shape in the panel below is built the same way.
  radio->SetParent(group);
  radio->SetChecked(true);
  auto* panel = new TPanel(form.get());
  panel->SetName("Pnl");
  panel->SetParent(form.get());
  panel->SetBevelInner(bvLowered);
  panel->SetBevelOuter(bvSpace);
  panel->SetBevelWidth(3);
  panel->SetBorderWidth(2);
  panel->SetAlignment(taLeftJustify);
  auto* shape = new TShape(form.get());
  shape->SetName("Shp");
  shape->SetParent(panel);
  shape->SetShape(stRoundSquare);
  shape->Brush()->SetColor(clLime);
  shape->Pen()->SetWidth(2);
  return form;
}

TEST(StdCtrlsStreamingTest, ValuesRoundTrip) {
  auto form = MakeForm();
  const std::string text = WriteComponentText(form.get());
  // A hit shows that some control wrote the value, not which one: both the check box and the panel
  // are set to taLeftJustify. The comparison of the two whole texts below covers the rest.
  for (const char* expected :
       {"State = cbGrayed", "AllowGrayed = True", "Alignment = taLeftJustify", "FocusControl = Check",
        "Layout = tlBottom", "Transparent = True", "Default = True", "Cancel = True", "ModalResult = 1",
        "Checked = True", "BevelInner = bvLowered", "BevelOuter = bvSpace", "BevelWidth = 3",
        "BorderWidth = 2", "Shape = stRoundSquare", "Brush.Color = clLime", "Pen.Width = 2"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  auto back = std::make_unique<TForm>(nullptr);
  ReadRootComponentText(back.get(), text);
  // A value lost in reading would be missing from or different in the second text, so one
  // comparison checks the names, the nesting and the values together.
  EXPECT_EQ(WriteComponentText(back.get()), text);
  auto* label = dynamic_cast<TLabel*>(back->FindComponent("Lbl"));
  ASSERT_NE(label, nullptr);
  // The reference has to lead to the check box of the new form, not to the one in the form that
  // was written.
  EXPECT_EQ(label->FocusControl(), back->FindComponent("Check"));
}

TEST(StdCtrlsStreamingTest, DefaultsWriteNothingButBoundsAndBadValuesAreIgnored) {
  TButton button(nullptr);
  const std::string text = WriteComponentText(&button);
  EXPECT_EQ(text.find("Default"), std::string::npos) << text;
  EXPECT_EQ(text.find("TabStop"), std::string::npos) << text;
  std::unique_ptr<TComponent> panel(
      ReadComponentText("object P: TPanel\n  BevelWidth = -5\n  BorderWidth = 5000\nend\n", nullptr));
  auto* p = dynamic_cast<TPanel*>(panel.get());
  ASSERT_NE(p, nullptr);
  // Neither value makes the read fail: -5 ends as a width of 1, and 5000 is cut to 100.
  EXPECT_EQ(p->BevelWidth(), 1);
  EXPECT_EQ(p->BorderWidth(), 100);
}

}  // namespace
}  // namespace zuvovez
