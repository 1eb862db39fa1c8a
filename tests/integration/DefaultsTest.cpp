// Defaults in one place: a new instance of every registered component class
// holds the default its property table declares for each stored property,
// owned parts (palette, bevel, font ...) included, so that a form stores
// exactly what differs from a new component. The few intended exceptions
// are listed by name below.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "zuvovez/host/controls/Application.h"
#include "zuvovez/host/controls/Form.h"
#include "zuvovez/host/core/SysUtils.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {
namespace {

// "Class.Property" (or "Class.Part.Property") whose new value differs from
// the declared default on purpose.
const std::set<std::string> kIntended = {
    // The number and the clock start black and not parent-coloured, while
    // their stored defaults stay the inherited clWindow and True.
    "TZyNum.Color",
    "TZyNum.ParentColor",
    "TZyClock.Color",
    "TZyClock.ParentColor",
    // Setting the font in the constructor clears ParentFont, as it does for
    // every control; the stored default stays the inherited True.
    "TZyLed.ParentFont",
    "TZyMeter.ParentFont",
    "TZyScale.ParentFont",
    "TZyCalendar.ParentFont",
};

// Properties whose declared default is the value of a control that is on no
// parent: TabOrder -1. On a form a windowed control holds its place in the
// tab order, and the form stores it (a class may spell it Taborder).
bool IntendedInEveryClass(const std::string& property) {
  return SameText(property, "TabOrder");
}

// The properties of obj (described by cls) whose value is not the declared
// default, as "prefix.Name"; parts are walked with their own tables.
void CollectDifferences(const TObject& obj, const TClassInfo& cls, const std::string& prefix,
                        std::vector<std::string>& out, int depth = 0) {
  for (const TPropInfo& p : cls.Properties()) {
    const std::string name = prefix + "." + p.Name;
    // A value the stored rule leaves out (Color while ParentColor, Font
    // while ParentFont) is never compared with its default.
    if (!p.IsStored(obj) || IntendedInEveryClass(p.Name)) continue;
    if (p.Kind == TPropKind::Class) {
      const TObject* part = p.GetObject(obj);
      const TClassInfo* partClass = part ? ClassInfoOf(part) : nullptr;
      if (partClass && depth < 4) CollectDifferences(*part, *partClass, name, out, depth + 1);
      continue;
    }
    // Without a declared default the value is always stored; events and
    // references start empty and say so themselves.
    if (!p.HasDefault || p.Kind == TPropKind::Event) continue;
    if (!p.IsDefault(obj)) out.push_back(name);
  }
}

class DefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplication();
    UseHeadless();
  }
  void TearDown() override { ResetApplication(); }
};

TEST_F(DefaultsTest, ANewComponentHoldsItsDeclaredDefaults) {
  std::vector<std::string> differences;
  for (const TClassInfo* cls : RegisteredClasses()) {
    if (!cls->IsComponentClass() || !cls->CanCreate()) continue;
    // Each component lies on a form, as it would in an application, so that
    // parent-dependent values (ParentColor, ParentFont) are those of use.
    TForm form(nullptr);
    TComponent* c = cls->Create(&form);
    if (c != &form && c->HasParent()) c->SetParentComponent(&form);
    CollectDifferences(*c, *cls, cls->Name(), differences);
  }
  std::vector<std::string> unexpected;
  for (const std::string& d : differences)
    if (!kIntended.contains(d)) unexpected.push_back(d);
  std::string list;
  for (const std::string& d : unexpected) list += "\n  " + d;
  EXPECT_TRUE(unexpected.empty()) << "differ from their declared defaults:" << list;
}

}  // namespace
}  // namespace zuvovez
