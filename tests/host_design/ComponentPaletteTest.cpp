// The component palette keeps pages and classes in registration order, never
// holds a class twice, and refuses what a designer could not create, leaving
// the palette as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DesignTestClasses.h"
#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"
#include "zuvovez/host/design/ComponentPalette.h"

namespace zuvovez {
namespace {

using Names = std::vector<std::string>;

class ComponentPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    designtest::RegisterDesignTestClasses();
    ClearComponentPalette();
  }
  void TearDown() override { ClearComponentPalette(); }

  static Names PageNames() {
    Names out;
    for (const TComponentPage& p : ComponentPages()) out.push_back(p.Name);
    return out;
  }
};

TEST_F(ComponentPaletteTest, KeepsPagesAndClassesInRegistrationOrderWithoutDuplicates) {
  RegisterComponents("Widgets", {"TWidget"});
  RegisterComponents("More", {"TBigWidget"});
  RegisterComponents("Widgets", {"TComponent", "twidget", "TComponent"});
  EXPECT_EQ(PageNames(), (Names{"Widgets", "More"}));
  EXPECT_EQ(ComponentPage("widgets").Classes, (Names{"TWidget", "TComponent"}));
  EXPECT_EQ(ComponentPage("More").Classes, (Names{"TBigWidget"}));
  EXPECT_EQ(ComponentPageOf("TBIGWIDGET"), "More");
  EXPECT_EQ(ComponentPageOf("TSwatchPart"), "");
  // A page is only made for classes to put on it.
  RegisterComponents("Empty", std::vector<const TClassInfo*>{});
  EXPECT_EQ(PageNames(), (Names{"Widgets", "More"}));
  EXPECT_THROW(ComponentPage("Empty"), EComponentError);
}

TEST_F(ComponentPaletteTest, RefusesWhatCannotBeOfferedAndLeavesThePaletteAsItWas) {
  RegisterComponents("Widgets", {"TWidget"});
  struct Case {
    const char* What;
    std::function<void()> Call;
    const char* Message;  // a part of the message
    bool NotFound;        // EClassNotFound rather than EComponentError
  };
  const Case cases[] = {
      {"unknown class after a good one",
       [] {
         RegisterComponents("New", {"TBigWidget", "TNoSuchWidget"});
       },
       "TNoSuchWidget", true},
      {"not a component",
       [] {
         RegisterComponents("New", {"TBigWidget", "TSwatchPart"});
       },
       "TSwatchPart", false},
      {"abstract", [] { RegisterComponents("New", {"TAbstractWidget"}); }, "TAbstractWidget", false},
      {"on another page",
       [] {
         RegisterComponents("New", {"TBigWidget", "TWidget"});
       },
       "Widgets", false},
      {"null class", [] { RegisterComponents("New", std::vector<const TClassInfo*>{nullptr}); }, "null",
       false},
      {"no page name", [] { RegisterComponents("", {"TBigWidget"}); }, "name", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      c.Call();
      ADD_FAILURE() << "accepted";
    } catch (const EClassNotFound& e) {
      EXPECT_TRUE(c.NotFound);
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    } catch (const EComponentError& e) {
      EXPECT_FALSE(c.NotFound);
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(PageNames(), (Names{"Widgets"}));
    EXPECT_EQ(ComponentPage("Widgets").Classes, (Names{"TWidget"}));
  }
}

TEST_F(ComponentPaletteTest, RefusesAClassDescriptionThatIsNotTheRegisteredOne) {
  // A stale description (its name since registered again) would make the
  // designer create another class than the one the palette shows.
  const TClassInfo* stale = FindClass("TBigWidget");
  Publish<designtest::TBigWidget>("TBigWidget", "TWidget");
  ASSERT_NE(FindClass("TBigWidget"), stale);
  EXPECT_THROW(RegisterComponents("Widgets", std::vector<const TClassInfo*>{stale}), EComponentError);
  EXPECT_NO_THROW(RegisterComponents("Widgets", std::vector<const TClassInfo*>{FindClass("TBigWidget")}));
}

}  // namespace
}  // namespace zuvovez
