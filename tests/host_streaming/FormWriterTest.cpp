/*
 * Checks the text produced from live components: which properties are left out, in what order and
 * format the rest appear, and which values are refused. Early tests compare whole texts with
 * literals, while the round trip tests read the text back, write it again and compare both the
 * texts and the values. What is omitted depends on the defaults, stored rules and republished
 * properties declared when the test classes are registered, so a change there changes the literals
 * here. Components are built by hand, and a nested one needs both an owner and a parent to be
 * written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "StreamTestClasses.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

using namespace streamtest;

// Unlike the reader's fixture, this one leaves the shared log alone, since no test here looks at
// it.
class FormWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterStreamTestClasses(); }
  void TearDown() override { EXPECT_EQ(LiveCount(), 0) << "components leaked"; }
};

TEST_F(FormWriterTest, ANewComponentWritesOnlyWhatDiffersFromTheDeclaredDefaults) {
  TTestPanel form(nullptr);
  form.SetName("Form1");
  // Left has no default and is always written; Secret is republished with
  // default 7, so 0 is written.
  EXPECT_EQ(WriteComponentText(&form), "object Form1: TTestPanel\n  Left = 0\nend\n");
  form.SetSecret(0);
  EXPECT_EQ(WriteComponentText(&form), "object Form1: TTestPanel\n  Left = 0\n  Secret = 0\nend\n");
  form.SetSecret(7);
  // The constructor argument makes the form the owner, which frees the child, while
  // SetParentComponent places it inside the form. GetChildren passes on only children that are
  // owned by the root, so both are needed for the nested block.
  TTestItem* child = new TTestItem(&form);
  child->SetParentComponent(&form);
  EXPECT_EQ(WriteComponentText(&form),
            "object Form1: TTestPanel\n  Left = 0\n  object TTestItem\n    Left = 0\n  end\nend\n");
}

TEST_F(FormWriterTest, PropertiesAreWrittenInDeclaredOrderWithTheirFormats) {
  TTestItem form(nullptr);
  form.SetName("Form1");
  auto* other = new TTestItem(&form);
  other->SetName("Other");
  other->SetParentComponent(&form);
  // Set in an order unlike the table's.
  form.SetEventHandlerName("OnMove", "FormMoved");
  form.SetLeft(-3);
  form.SetPartner(other);
  form.SetData({0x00, 0xAB, 0x7F});
  form.SetLines({"a'b", ""});
  // A tab cannot stand inside the quotes, so the string is closed, #9 is written, and the string
  // is opened again.
  form.SetCaption("Tab\there");
  form.Palette()->SetLow(kRed);
  form.Palette()->Pen()->SetWidth(2);
  form.SetRatio(0.1);
  // This also produces the ParentColor = False line, although the test never sets that property.
  form.SetColor(0x123456);
  // Given as right then top, but written in the order of the enumeration, top first.
  form.SetSides(TSides{sdRight, sdTop});
  form.SetShape(shTriangle);
  form.SetActive(true);
  form.SetCount(7);
  form.SetLevel(2, 21);
  form.SetBig(INT64_MAX);
  // The function itself has no textual form; the line in the text comes from the handler name set
  // earlier.
  form.OnMove = [](TObject*, int) {};
  EXPECT_EQ(WriteComponentText(&form),
            "object Form1: TTestItem\n"
            "  Count = 7\n"
            "  Active = True\n"
            "  Shape = shTriangle\n"
            "  Sides = [sdTop, sdRight]\n"
            "  Color = $00123456\n"
            "  ParentColor = False\n"
            "  Ratio = 0.1\n"
            "  Caption = 'Tab'#9'here'\n"
            "  Lines = (\n"
            "    'a''b'\n"
            "    '')\n"
            "  Palette.Low = clRed\n"
            "  Palette.Pen.Width = 2\n"
            "  Partner = Other\n"
            "  Data = {\n"
            "    00AB7F}\n"
            "  LevelB = 21\n"
            "  Left = -3\n"
            "  Big = 9223372036854775807\n"
            "  OnMove = FormMoved\n"
            "  object Other: TTestItem\n"
            "    Left = 0\n"
            "  end\n"
            "end\n");
}

TEST_F(FormWriterTest, TheStoredRuleLeavesColourOutWhileParentColorIsOn) {
  TTestItem form(nullptr);
  form.SetColor(kRed);  // also turns ParentColor off
  std::string text = WriteComponentText(&form);
  EXPECT_NE(text.find("Color = clRed\n  ParentColor = False"), std::string::npos) << text;
  // The colour field still holds red after this, so only the stored rule can keep it out of the
  // text.
  form.SetParentColor(true);
  text = WriteComponentText(&form);
  // ParentColor contains the searched word as well, so this also shows that the flag, back at its
  // default of True, is not written.
  EXPECT_EQ(text.find("Color"), std::string::npos) << text;
}

TEST_F(FormWriterTest, AnEventAssignedWithoutAHandlerNameIsNotWritten) {
  TTestItem form(nullptr);
  form.OnChange = [](TObject*) {};
  EXPECT_EQ(WriteComponentText(&form).find("OnChange"), std::string::npos);
}

TEST_F(FormWriterTest, RoundTripReproducesEveryValueAndTheSameText) {
  auto form = std::make_unique<TTestPanel>(nullptr);
  form->SetName("Form1");
  auto* a = new TTestItem(form.get());
  a->SetName("A");
  a->SetParentComponent(form.get());
  auto* b = new TTestItem(form.get());
  b->SetName("B");
  b->SetParentComponent(a);
  std::string longText;
  // Each round adds five bytes of text, a space, the number and a quote, so 8 bytes for the first
  // ten and 9 for the other forty, 440 in all. Two-byte characters and quotes therefore occur all
  // along a long string.
  for (int i = 0; i < 50; ++i) longText += "\xC3\xA9t\xC3\xA9 " + std::to_string(i) + "'";
  a->SetCaption(longText);
  a->SetCount(INT32_MIN);
  a->SetColor(kBtnFace);
  a->SetRatio(-1.0 / 3.0);
  std::vector<std::uint8_t> bytes(100);
  // The cast keeps the low eight bits, so the bytes wrap: index 7 gives 259, stored as 3.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37);
  b->SetData(bytes);
  b->SetPartner(a);
  // An empty set differs from the default {sdLeft}, so it has to be written as an empty list
  // rather than left out.
  b->SetSides(TSides{});
  b->SetSmall(200);
  b->SetEventHandlerName("OnChange", "BChanged");
  // The zero byte is added by count because a plain literal would end at it. The caption has six
  // bytes: 01, 7F, 00 and the word end.
  form->SetCaption(std::string("\x01\x7F", 2) + std::string(1, '\0') + "end");

  std::string text = WriteComponentText(form.get());
  TEventHandlers handlers;
  // The copy is read with default handling of unknown events, so without this entry reading
  // BChanged would raise an error.
  handlers.Add<TNotifyEvent>("BChanged", [](TObject*) {});
  TReaderOptions options;
  options.Handlers = &handlers;
  std::unique_ptr<TComponent> copy(ReadComponentText(text, nullptr, options));
  // Equal texts alone would not reveal a value that the writer drops both times, hence the checks
  // of single values below.
  EXPECT_EQ(WriteComponentText(copy.get()), text);

  auto* a2 = dynamic_cast<TTestItem*>(copy->FindComponent("A"));
  // B sits inside A but is owned by the form, so it is found from the root.
  auto* b2 = dynamic_cast<TTestItem*>(copy->FindComponent("B"));
  ASSERT_TRUE(a2 && b2);
  EXPECT_EQ(a2->Caption(), longText);
  EXPECT_EQ(a2->Count(), INT32_MIN);
  EXPECT_EQ(a2->Color(), kBtnFace);
  // Compared exactly, not approximately: the text must carry enough digits to restore the same
  // double.
  EXPECT_EQ(a2->Ratio(), -1.0 / 3.0);
  EXPECT_EQ(b2->Data(), bytes);
  EXPECT_EQ(b2->Partner(), a2);
  EXPECT_EQ(b2->GetParentComponent(), a2);
  EXPECT_TRUE(b2->Sides().Empty());
  EXPECT_EQ(b2->Small(), 200);
  EXPECT_TRUE(b2->OnChange);
  EXPECT_EQ(dynamic_cast<TTestItem*>(copy.get())->Caption(), form->Caption());
}

TEST_F(FormWriterTest, EveryRegisteredComponentClassRoundTripsWithNonDefaultValues) {
  // Each simple published property gets a value other than its default; the
  // text read back must describe the same values.
  for (const TClassInfo* cls : RegisteredClasses()) {
    // Sub-object classes such as TTestPen are registered too, but they are not components and
    // cannot be the root of a form.
    if (!cls->IsComponentClass() || !cls->CanCreate()) continue;
    std::unique_ptr<TComponent> c(cls->Create(nullptr));
    // Its Loaded throws, so its text could be written but not read back.
    if (cls->Name() == "TTestBroken") continue;
    c->SetName("Root");
    for (const TPropInfo& p : cls->Properties()) {
      switch (p.Kind) {
        case TPropKind::Integer:
          // Steps down when the default is already the largest value, so that the new value stays
          // in range.
          p.SetOrd(*c, p.DefaultOrd == p.MaxValue ? p.DefaultOrd - 1 : p.DefaultOrd + 1);
          break;
        case TPropKind::Boolean:
          p.SetOrd(*c, !p.DefaultOrd);
          break;
        case TPropKind::Enumeration:
          // The remainder wraps the last name round to the first: with three shapes, 0 becomes 1
          // and 2 would become 0.
          p.SetOrd(*c, (p.DefaultOrd + 1) % static_cast<std::int64_t>(p.Enum->Names.size()));
          break;
        case TPropKind::Set:
          p.SetOrd(*c, p.DefaultOrd ^ 1);
          break;
        case TPropKind::Color:
          // Flips the lowest bit of each of the three lower bytes, so 0x8000000F becomes
          // 0x8001010E, which has no name in the colour table.
          p.SetOrd(*c, p.DefaultOrd ^ 0x10101);
          break;
        case TPropKind::String:
          p.SetString(*c, "x'y");
          break;
        // Floats, string lists, sub-objects, references, binary data and events keep their initial
        // values, so no handler table is needed for reading back.
        default:
          break;
      }
    }
    std::string text = WriteComponentText(c.get());
    std::unique_ptr<TComponent> copy(ReadComponentText(text, nullptr));
    EXPECT_EQ(WriteComponentText(copy.get()), text) << cls->Name();
    for (const TPropInfo& p : cls->Properties()) {
      if (p.Kind == TPropKind::Integer || p.Kind == TPropKind::Boolean || p.Kind == TPropKind::Enumeration ||
          p.Kind == TPropKind::Set || p.Kind == TPropKind::Color) {
        EXPECT_EQ(p.GetOrd(*copy), p.GetOrd(*c)) << cls->Name() << "." << p.Name;
      }
      if (p.Kind == TPropKind::String) {
        EXPECT_EQ(p.GetString(*copy), p.GetString(*c)) << cls->Name() << "." << p.Name;
      }
    }
  }
}

TEST_F(FormWriterTest, ValuesThatCannotBeWrittenAreErrors) {
  TTestItem form(nullptr);
  form.SetShape(static_cast<TShape>(3));  // representable, but has no name
  EXPECT_THROW(WriteComponentText(&form), EWriteError);
  // Restores a valid shape, so that the next error can come only from the NaN.
  form.SetShape(shCircle);
  form.SetRatio(std::nan(""));
  EXPECT_THROW(WriteComponentText(&form), EWriteError);
  form.SetRatio(1.5);
  EXPECT_NO_THROW(WriteComponentText(&form));
  // The same form was written without error just above, so this error comes from the file that
  // cannot be created.
  EXPECT_THROW(WriteComponentFile(&form, "/nonexistent-dir/x.zfm"), EWriteError);
}

}  // namespace
}  // namespace zuvovez
