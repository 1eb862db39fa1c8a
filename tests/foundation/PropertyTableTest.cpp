// The published-property tables of the foundation's value objects, as the
// form reader, the writer and a property browser see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zuvovez/foundation/ZyBevel.h"
#include "zuvovez/foundation/ZyCustomControl.h"
#include "zuvovez/foundation/ZyGraphicControl.h"
#include "zuvovez/foundation/ZyGraphicImageControl.h"
#include "zuvovez/foundation/ZyPalette.h"
#include "zuvovez/foundation/ZyRect.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {
namespace {

// One expected row of a property table. The default is held as the ordinal that DefaultOrd
// reports, so colours, enumeration values and plain integers share one field.
struct Expected {
  std::string name;
  TPropKind kind;
  std::string typeName;
  std::int64_t def;
};

// Compares a class's whole table with the expected rows, position by position, so a property that
// is added, removed or moved fails the test as surely as a changed default. A failing ASSERT
// leaves only this helper; the calling test goes on.
void ExpectTable(const std::string& className, const std::vector<Expected>& expected) {
  const TClassInfo* info = FindClass(className);
  ASSERT_NE(info, nullptr) << className;
  const auto& props = info->Properties();
  // The sizes have to match before the loop, which uses one index for both lists.
  ASSERT_EQ(props.size(), expected.size()) << className;
  for (std::size_t i = 0; i < props.size(); ++i) {
    EXPECT_EQ(props[i].Name, expected[i].name) << className << " #" << i;
    EXPECT_EQ(props[i].Kind, expected[i].kind) << props[i].Name;
    EXPECT_EQ(props[i].TypeName, expected[i].typeName) << props[i].Name;
    // Every row must carry a default, so a property declared without one cannot be listed through
    // this helper.
    EXPECT_TRUE(props[i].HasDefault) << props[i].Name;
    EXPECT_EQ(props[i].DefaultOrd, expected[i].def) << props[i].Name;
  }
}

TEST(PropertyTables, BevelInDeclaredOrderWithDefaultsAndRanges) {
  using K = TPropKind;
  // The two edges differ only in style: lowered inside, raised outside. Both edge widths start at
  // 1, the border width at 0.
  ExpectTable("TZyBevel", {{"InnerShadow", K::Color, "TColor", clBtnShadow},
                           {"InnerHighlight", K::Color, "TColor", clBtnHighlight},
                           {"InnerWidth", K::Integer, "TZyBevelWidth", 1},
                           {"InnerStyle", K::Enumeration, "TZyBevelStyle", bsLowered},
                           {"OuterShadow", K::Color, "TColor", clBtnShadow},
                           {"OuterHighlight", K::Color, "TColor", clBtnHighlight},
                           {"OuterWidth", K::Integer, "TZyBevelWidth", 1},
                           {"OuterStyle", K::Enumeration, "TZyBevelStyle", bsRaised},
                           {"BorderColor", K::Color, "TColor", clBtnFace},
                           {"BorderWidth", K::Integer, "TZyBorderWidth", 0}});
  const TClassInfo* info = FindClass("TZyBevel");
  const TPropInfo* width = info->FindProperty("InnerWidth");
  EXPECT_EQ(width->MinValue, 1);
  // The upper bound is the largest signed 32-bit value, so in practice only the lower bound
  // restricts a width. That bound is 1 for the edges and 0 for the border, which may be absent.
  EXPECT_EQ(width->MaxValue, 2147483647);
  EXPECT_EQ(info->FindProperty("BorderWidth")->MinValue, 0);
  const TPropInfo* style = info->FindProperty("OuterStyle");
  ASSERT_NE(style->Enum, nullptr);
  // The comparison covers the order of the names as well as their spelling.
  EXPECT_EQ(style->Enum->Names, (std::vector<std::string>{"bsNone", "bsLowered", "bsRaised"}));

  // A new bevel is all defaults; writing through the table runs the setter.
  TZyBevel bevel;
  int changes = 0;
  bevel.OnChange = [&](TObject*) { ++changes; };
  // This has to run before the SetOrd below, which moves OuterStyle off its default. It also shows
  // that asking IsDefault does not fire OnChange, since the count is still only 1 after the write.
  for (const TPropInfo& p : info->Properties()) EXPECT_TRUE(p.IsDefault(bevel)) << p.Name;
  style->SetOrd(bevel, bsNone);
  EXPECT_EQ(bevel.OuterStyle(), bsNone);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(style->IsDefault(bevel));
  EXPECT_EQ(style->GetOrd(bevel), bsNone);
}

TEST(PropertyTables, PaletteAndRect) {
  using K = TPropKind;
  ExpectTable("TZyPalette", {{"Low", K::Color, "TColor", clGreen}, {"High", K::Color, "TColor", clLime}});
  ExpectTable("TZyRect", {{"Left", K::Integer, "Integer", 0},
                          {"Top", K::Integer, "Integer", 0},
                          {"Width", K::Integer, "Integer", 0},
                          {"Height", K::Integer, "Integer", 0}});
  // An owner that starts its palette with other colours has them stored.
  TZyPalette palette;
  // The default belongs to the class's table and not to the object: clMaroon differs from the
  // published clGreen, so Low is no longer default, while the untouched High still is.
  palette.SetLow(clMaroon);
  const TClassInfo* info = FindClass("TZyPalette");
  EXPECT_FALSE(info->FindProperty("Low")->IsDefault(palette));
  EXPECT_TRUE(info->FindProperty("High")->IsDefault(palette));

  TZyRect rect;
  // Only the width is written, so the rectangle runs from 0 to 0 + 30 across and keeps a height of
  // 0.
  FindClass("TZyRect")->FindProperty("Width")->SetOrd(rect, 30);
  EXPECT_EQ(rect.GetBoundsRect(), TRect(0, 0, 30, 0));
}

// The bases are looked up by name, since a descendant's registration refers to its base by name as
// well.
TEST(PropertyTables, ControlBasesAreRegisteredForDescendants) {
  const TClassInfo* image = FindClass("TZyGraphicImageControl");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->BaseName(), "TZyGraphicControl");
  ASSERT_NE(FindClass("TZyGraphicControl"), nullptr);
  EXPECT_EQ(FindClass("TZyGraphicControl")->BaseName(), "TGraphicControl");
  ASSERT_NE(FindClass("TZyCustomControl"), nullptr);
  EXPECT_EQ(FindClass("TZyCustomControl")->BaseName(), "TCustomControl");
  EXPECT_TRUE(image->IsComponentClass());
  EXPECT_TRUE(image->CanCreate());
}

}  // namespace
}  // namespace zuvovez
