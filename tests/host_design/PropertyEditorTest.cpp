// Property editors: what the defaults show and offer, which registered
// editor a property gets, and the registration's errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DesignTestClasses.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/ClassProperty.h"
#include "zuvovez/host/design/PropertyEditorRegistry.h"

namespace zuvovez {
namespace {

using designtest::TBigWidget;
using designtest::TWidget;
using enum TPropertyAttribute;

// An editor that says which registration created it.
class TTaggedEditor : public TClassProperty {
 public:
  TTaggedEditor(TObject& instance, const TPropInfo& prop, std::string tag)
      : TClassProperty(instance, prop), Tag(std::move(tag)) {}
  std::string Tag;
};

TPropertyEditorClass Tagged(const std::string& tag) {
  // The tag is captured by value because the factory is kept in the registry and runs later, when
  // the string passed to Tagged may be gone.
  return [tag](TObject& o, const TPropInfo& p) -> std::unique_ptr<TPropertyEditor> {
    return std::make_unique<TTaggedEditor>(o, p, tag);
  };
}

// Any editor that is not a TTaggedEditor counts as "default", so this does not tell the plain base
// editor from TClassProperty. A failed lookup throws out of here instead of giving "default".
std::string TagOf(TObject& instance, const char* prop) {
  auto editor = GetPropertyEditor(instance, prop);
  auto* tagged = dynamic_cast<TTaggedEditor*>(editor.get());
  return tagged ? tagged->Tag : "default";
}

class PropertyEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    designtest::RegisterDesignTestClasses();
    // Registrations outlive a test, so they are cleared both before it, against leftovers from
    // elsewhere, and in TearDown, so that none of these factories reaches later tests.
    ClearPropertyEditors();
  }
  void TearDown() override { ClearPropertyEditors(); }

  // Fixture members are constructed before SetUp runs, so both widgets already exist when the
  // design test classes are registered.
  TWidget widget{nullptr};
  TBigWidget big{nullptr};
};

TEST_F(PropertyEditorTest, AnObjectPropertyExpandsIntoTheHeldObjectsProperties) {
  // The lower-case "part" has to find the property that other tests call "Part": the lookup
  // ignores case.
  auto editor = GetPropertyEditor(widget, "part");
  ASSERT_NE(dynamic_cast<TClassProperty*>(editor.get()), nullptr);
  EXPECT_EQ(editor->GetAttributes(), (TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly}));
  EXPECT_EQ(editor->GetValue(), "(TSwatchPart)");
  EXPECT_EQ(editor->GetObjectValue(), widget.Part());
  // The ordinal value of an object property is the address of the held object, widened to 64 bits.
  EXPECT_EQ(editor->GetOrdValue(), static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(widget.Part())));

  widget.Part()->SetHigh(0x123456);
  auto subs = editor->GetProperties();
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0]->GetName(), "Low");
  EXPECT_EQ(subs[1]->GetName(), "High");
  // The sub-editors work on the held part, not on the widget. That is why the value set on the
  // part reads back through subs[1], and the write through subs[0] below reaches Low of that same
  // part.
  EXPECT_EQ(&subs[1]->Instance(), widget.Part());
  EXPECT_EQ(subs[1]->GetOrdValue(), 0x123456);
  subs[0]->SetOrdValue(0x0000FF);
  EXPECT_EQ(widget.Part()->Low(), 0x0000FF);
  EXPECT_FALSE(subs[0]->GetAttributes().Contains(paSubProperties));
}

TEST_F(PropertyEditorTest, APlainPropertyGetsTheBaseEditor) {
  auto editor = GetPropertyEditor(widget, "Size");
  // The cast must fail here: Size holds a number, so no object stands behind it, and the object
  // value is null and the property list empty.
  EXPECT_EQ(dynamic_cast<TClassProperty*>(editor.get()), nullptr);
  EXPECT_EQ(editor->GetValue(), "3");
  EXPECT_EQ(editor->GetObjectValue(), nullptr);
  editor->SetOrdValue(7);
  EXPECT_EQ(widget.Size(), 7);
  EXPECT_TRUE(editor->GetProperties().empty());
  EXPECT_FALSE(editor->GetAttributes().Contains(paDialog));
}

TEST_F(PropertyEditorTest, TheClosestTypeThenTheNameThenTheClosestClassThenTheLatestWins) {
  // These registrations overlap on purpose. For Part on the TBigWidget, four of them fit: "any
  // part", "widget part", "big widget" and "widget". "widget part" wins because it names the
  // property, although "big widget" names a closer class. For Spare, "fancy" beats even "any
  // spare", since the property's type is compared before its name.
  RegisterPropertyEditor("TSwatchPart", "", "", Tagged("any part"));
  RegisterPropertyEditor("TFancySwatchPart", "", "", Tagged("fancy"));
  RegisterPropertyEditor("TSwatchPart", "TWidget", "Part", Tagged("widget part"));
  RegisterPropertyEditor("TSwatchPart", "TBigWidget", "", Tagged("big widget"));
  RegisterPropertyEditor("TSwatchPart", "TWidget", "", Tagged("widget"));
  RegisterPropertyEditor("TSwatchPart", "", "Spare", Tagged("any spare"));
  RegisterPropertyEditor("Integer", "", "Size", Tagged("size"));
  struct Case {
    TObject* Instance;
    const char* Prop;
    const char* Expected;
  };
  const Case cases[] = {
      {&widget, "Part", "widget part"},  // class and name beat the generic editors
      {&big, "Part", "widget part"},     // registered for a base class, by name
      {&widget, "Spare", "fancy"},       // the exact type beats a base type's editors
      {&widget, "Size", "size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Prop);
    EXPECT_EQ(TagOf(*c.Instance, c.Prop), c.Expected);
  }

  // Without the exact type's and the named editors: by name, then the closest class.
  ClearPropertyEditors();
  // With "fancy" gone, Spare is matched through its base type, and the named "any spare" beats
  // "widget", which has only a class. The two registrations without class or name come last and
  // still lose each case, which shows that recency decides only between otherwise equal matches.
  RegisterPropertyEditor("TSwatchPart", "", "Spare", Tagged("any spare"));
  RegisterPropertyEditor("TSwatchPart", "TWidget", "", Tagged("widget"));
  RegisterPropertyEditor("TSwatchPart", "TBigWidget", "", Tagged("big widget"));
  RegisterPropertyEditor("TSwatchPart", "", "", Tagged("first"));
  RegisterPropertyEditor("TSwatchPart", "", "", Tagged("latest"));
  const Case second[] = {
      {&widget, "Spare", "any spare"},
      {&big, "Part", "big widget"},
      {&widget, "Part", "widget"},
  };
  for (const Case& c : second) {
    SCOPED_TRACE(c.Prop);
    EXPECT_EQ(TagOf(*c.Instance, c.Prop), c.Expected);
  }
  // Tag is not a TSwatchPart property, so not even the registrations open to any class and any
  // name apply to it.
  TComponent plain(nullptr);
  EXPECT_EQ(TagOf(plain, "Tag"), "default");
  ClearPropertyEditors();
  // Both entries have the same type and the same empty filters, so only the order of registration
  // can separate them.
  RegisterPropertyEditor("TSwatchPart", "", "", Tagged("first"));
  RegisterPropertyEditor("TSwatchPart", "", "", Tagged("latest"));
  EXPECT_EQ(TagOf(widget, "Part"), "latest");
}

TEST_F(PropertyEditorTest, RegistrationAndLookupErrorsNameTheProblem) {
  // A type name and a factory are both required, while an empty class or property name merely
  // widens the match.
  EXPECT_THROW(RegisterPropertyEditor("", "", "", Tagged("x")), EComponentError);
  EXPECT_THROW(RegisterPropertyEditor("TSwatchPart", "", "", nullptr), EComponentError);
  try {
    // The exception is caught by hand because EXPECT_THROW would check its type but not its text.
    // ADD_FAILURE records the missing error and lets the test go on.
    RegisterPropertyEditor("TSwatchPart", "TNoSuchWidget", "", Tagged("x"));
    ADD_FAILURE() << "accepted an unknown class";
  } catch (const EClassNotFound& e) {
    EXPECT_NE(e.Message().find("TNoSuchWidget"), std::string::npos) << e.Message();
  }
  try {
    // When a class and a property are both given, the property is checked at registration, not at
    // the first lookup.
    RegisterPropertyEditor("TSwatchPart", "TWidget", "Colour", Tagged("x"));
    ADD_FAILURE() << "accepted a property the class does not have";
  } catch (const EComponentError& e) {
    EXPECT_NE(e.Message().find("Colour"), std::string::npos) << e.Message();
  }
  // Nothing refused was kept.
  EXPECT_EQ(TagOf(widget, "Part"), "default");
  // Looking up an unknown property throws; it does not return a null editor, so TagOf can never
  // report such a property as "default".
  EXPECT_THROW(GetPropertyEditor(widget, "Colour"), EComponentError);
}

}  // namespace
}  // namespace zuvovez
