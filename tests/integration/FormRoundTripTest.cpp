// Every registered component class of the library survives a form file: a
// component with a non-default value in each simple published property is
// written, read back and written again, and both texts agree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

// A value other than the default, in the property's range.
void SetOtherValue(const TPropInfo& p, TComponent& c) {
  switch (p.Kind) {
    case TPropKind::Integer:
      p.SetOrd(c, p.DefaultOrd < p.MaxValue ? p.DefaultOrd + 1 : p.DefaultOrd - 1);
      break;
    case TPropKind::Boolean:
      p.SetOrd(c, p.DefaultOrd ? 0 : 1);
      break;
    case TPropKind::Enumeration:
      p.SetOrd(c, (p.DefaultOrd + 1) % static_cast<std::int64_t>(p.Enum->Names.size()));
      break;
    case TPropKind::Set:
      p.SetOrd(c, p.DefaultOrd ^ 1);
      break;
    case TPropKind::Color:
      p.SetOrd(c, p.DefaultOrd == 0x0000FF ? 0x00FF00 : 0x0000FF);
      break;
    case TPropKind::String:
      p.SetString(c, "It's");
      break;
    default:
      break;
  }
}

class FormRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    UseHeadless();
  }
  void TearDown() override { ResetApplication(); }
};

TEST_F(FormRoundTripTest, EveryRegisteredComponentClassReadsBackAsItWasWritten) {
  int classes = 0;
  for (const TClassInfo* cls : RegisteredClasses()) {
    if (!cls->IsComponentClass() || !cls->CanCreate()) continue;
    ++classes;
    SCOPED_TRACE(cls->Name());
    // Each component lies on a form, as it would in an application.
    TForm form(nullptr);
    form.SetName("Form1");
    TComponent* c = cls->Create(&form);
    c->SetName("Subject");
    if (c != &form && c->HasParent()) c->SetParentComponent(&form);
    // Align stays alNone: with it the parent decides the bounds, and a
    // component that sizes itself (AutoSize) would fight the layout.
    for (const TPropInfo& p : cls->Properties())
      if (p.Name != "Align") SetOtherValue(p, *c);
    std::string text = WriteComponentText(&form);
    std::unique_ptr<TComponent> copy;
    ASSERT_NO_THROW(copy.reset(ReadComponentText(text, nullptr))) << text;
    EXPECT_EQ(WriteComponentText(copy.get()), text);
    // The text agreeing twice is not enough: a value the writer leaves out
    // would be lost both times. The copy must hold the values themselves.
    TComponent* again = copy->FindComponent("Subject");
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(ClassInfoOf(again), cls);
    for (const TPropInfo& p : cls->Properties()) {
      switch (p.Kind) {
        case TPropKind::Integer:
        case TPropKind::Boolean:
        case TPropKind::Enumeration:
        case TPropKind::Set:
        case TPropKind::Color:
          EXPECT_EQ(p.GetOrd(*again), p.GetOrd(*c)) << p.Name;
          break;
        case TPropKind::String:
          EXPECT_EQ(p.GetString(*again), p.GetString(*c)) << p.Name;
          break;
        default:
          break;
      }
    }
  }
  EXPECT_GT(classes, 10);
}

// A value that equals the declared default but not what the constructor
// gives (a number's Color = clWindow where the constructor makes it black,
// ParentColor = True where it makes it False) must be written: a form file
// without it reads back as the constructor's value. Each such property of
// every registered class is set, alone, to its declared default and must
// hold it after a round trip.
TEST_F(FormRoundTripTest, AValueEqualToTheInheritedDefaultButNotTheConstructorsSurvives) {
  int cases = 0;
  for (const TClassInfo* cls : RegisteredClasses()) {
    if (!cls->IsComponentClass() || !cls->CanCreate() || cls->Name() == "TForm") continue;
    std::vector<const TPropInfo*> candidates;
    {
      TForm form(nullptr);
      TComponent* fresh = cls->Create(&form);
      for (const TPropInfo& p : cls->Properties()) {
        const bool ordinal = p.Kind == TPropKind::Integer || p.Kind == TPropKind::Boolean ||
                             p.Kind == TPropKind::Enumeration || p.Kind == TPropKind::Color;
        if (ordinal && p.Published && p.HasDefault && p.SetOrd && p.Name != "Align" &&
            p.GetOrd(*fresh) != p.DefaultOrd)
          candidates.push_back(&p);
      }
    }
    for (const TPropInfo* p : candidates) {
      SCOPED_TRACE(cls->Name() + "." + p->Name);
      TForm form(nullptr);
      form.SetName("Form1");
      TComponent* c = cls->Create(&form);
      c->SetName("Subject");
      if (c->HasParent()) c->SetParentComponent(&form);
      try {
        p->SetOrd(*c, p->DefaultOrd);
      } catch (const Exception&) {
        continue;  // a value the class refuses in its current state
      }
      if (p->GetOrd(*c) != p->DefaultOrd) continue;  // a setter that clamps or ignores it
      ++cases;
      const std::string text = WriteComponentText(&form);
      std::unique_ptr<TComponent> copy;
      ASSERT_NO_THROW(copy.reset(ReadComponentText(text, nullptr))) << text;
      TComponent* again = copy->FindComponent("Subject");
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(p->GetOrd(*again), p->DefaultOrd) << text;
    }
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace zuvovez
