/*
 * Exercises the class registry and the property tables built on it. The fixture publishes a base
 * and a derived component class once for its suite; the tests then look them up by name without
 * regard to case, read the merged property lists, and get and set values on live objects through
 * the property descriptions. The tests outside the fixture publish broken tables under names of
 * their own and unregister them at the end, because the registry is shared by the whole program.
 */
#include <gtest/gtest.h>

#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/TypeInfo.h"

namespace zuvovez {
namespace {

enum TTiShape { tsRound, tsSquare };
// The position of a name in this list is its ordinal, so the order must match the enum: tsSquare
// is 1 in both.
const TEnumInfo kTiShape("TTiShape", {"tsRound", "tsSquare"});

class TTiBase : public TComponent {
 public:
  using TComponent::TComponent;
  int Size() const { return size_; }
  void SetSize(int v) { size_ = v; }
  bool Flag() const { return flag_; }
  void SetFlag(bool v) { flag_ = v; }
  int Hidden() const { return hidden_; }
  void SetHidden(int v) { hidden_ = v; }
  // The index is not checked here, so a published index has to stay within 0 to 3.
  int Ticks(int index) const { return ticks_[index]; }
  void SetTicks(int index, int v) { ticks_[index] = v; }

 private:
  int size_ = 0;
  bool flag_ = false;
  int hidden_ = 0;
  int ticks_[4] = {};
};

class TTiDerived : public TTiBase {
 public:
  using TTiBase::TTiBase;
  TTiShape Shape() const { return shape_; }
  void SetShape(TTiShape v) { shape_ = v; }

 private:
  TTiShape shape_ = tsRound;
};

class TTiOther : public TComponent {
 public:
  using TComponent::TComponent;
};

struct TTiTables : ::testing::Test {
  static void SetUpTestSuite() {
    // TickA and TickB share one pair of accessors and differ only in the index passed to it, 1 and
    // 2. What follows Unpublished() stays out of this class's published list until a descendant
    // republishes it.
    Publish<TTiBase>("TTiBase", "TComponent")
        .Int("Size", &TTiBase::Size, &TTiBase::SetSize, 0)
        .Int("TickA", 1, &TTiBase::Ticks, &TTiBase::SetTicks, 3)
        .Int("TickB", 2, &TTiBase::Ticks, &TTiBase::SetTicks, 5)
        .Unpublished()
        .Bool("Flag", &TTiBase::Flag, &TTiBase::SetFlag, false)
        .Int("Hidden", &TTiBase::Hidden, &TTiBase::SetHidden, 0);
    // A republished entry is a bare name or a name with a new default. The derived table changes
    // only its own view: Size defaults to 9 here and stays 0 in the base.
    Publish<TTiDerived>("TTiDerived", "TTiBase")
        .Enum("Shape", &TTiDerived::Shape, &TTiDerived::SetShape, tsRound, kTiShape)
        .Republish({"hidden", {"Flag", true}, {"Size", 9}});
  }
  static void TearDownTestSuite() {
    // The derived class goes first, since its table names TTiBase as its base.
    UnregisterClass("TTiDerived");
    UnregisterClass("TTiBase");
  }
};

std::vector<std::string> Names(const TClassInfo& c) {
  std::vector<std::string> out;
  for (const TPropInfo& p : c.Properties()) out.push_back(p.Name);
  return out;
}

TEST_F(TTiTables, PublishedListIsInheritedThenOwnThenRepublishedWithTheirSpellingAndDefaults) {
  const TClassInfo& base = GetClass("ttibase");
  EXPECT_EQ(Names(base), (std::vector<std::string>{"Tag", "Size", "TickA", "TickB"}));
  const TClassInfo& derived = GetClass("TTiDerived");
  // Size is already published by the base: it keeps its place with the new default.
  EXPECT_EQ(Names(derived),
            (std::vector<std::string>{"Tag", "Size", "TickA", "TickB", "Shape", "hidden", "Flag"}));
  EXPECT_EQ(derived.FindProperty("SIZE")->DefaultOrd, 9);
  EXPECT_EQ(base.FindProperty("Size")->DefaultOrd, 0);
  // Defaults are held as ordinals, so the republished true reads as 1.
  EXPECT_EQ(derived.FindProperty("flag")->DefaultOrd, 1);
  EXPECT_EQ(base.FindProperty("Flag"), nullptr);  // only declared there
  EXPECT_EQ(derived.Base(), &base);
  EXPECT_TRUE(derived.InheritsFrom(FindClass("TComponent")));
}

TEST_F(TTiTables, PropertiesAreIntrospectableAndCallTheRealAccessors) {
  const TClassInfo& derived = GetClass("TTiDerived");
  const TPropInfo* shape = derived.FindProperty("Shape");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Kind, TPropKind::Enumeration);
  EXPECT_EQ(shape->TypeName, "TTiShape");
  EXPECT_EQ(shape->Enum->Names, (std::vector<std::string>{"tsRound", "tsSquare"}));
  const TPropInfo* tickB = derived.FindProperty("TickB");
  EXPECT_EQ(tickB->Index, 2);
  // Int() was given no range, so the limits are those of a 32-bit integer.
  EXPECT_EQ(tickB->MinValue, INT32_MIN);
  EXPECT_EQ(tickB->MaxValue, INT32_MAX);

  TTiDerived obj(nullptr);
  tickB->SetOrd(obj, 42);
  shape->SetOrd(obj, tsSquare);
  EXPECT_EQ(obj.Ticks(2), 42);
  EXPECT_EQ(obj.Ticks(1), 0);
  EXPECT_EQ(obj.Shape(), tsSquare);
  EXPECT_EQ(tickB->GetOrd(obj), 42);
  EXPECT_FALSE(tickB->IsDefault(obj));
  // IsDefault compares with the published default, 5 for TickB, and not with the member's initial
  // value, which is 0.
  obj.SetTicks(2, 5);
  EXPECT_TRUE(tickB->IsDefault(obj));
}

TEST_F(TTiTables, RegistryCreatesByNameAndFindsTheMostDerivedClassOfAnObject) {
  const TClassInfo& derived = GetClass("TTIDERIVED");
  TComponent owner(nullptr);
  TComponent* c = derived.Create(&owner);
  EXPECT_NE(dynamic_cast<TTiDerived*>(c), nullptr);
  EXPECT_EQ(c->Owner(), &owner);
  EXPECT_EQ(ClassInfoOf(c), &derived);
  // A class nobody registered is described by its nearest registered base.
  struct TUnregistered : TTiDerived {
    using TTiDerived::TTiDerived;
  };
  TUnregistered u(nullptr);
  EXPECT_EQ(ClassInfoOf(&u), &derived);
  TTiOther other(nullptr);
  // This holds only while TTiOther has no registration, so a test that publishes it under another
  // name must unregister that name.
  EXPECT_EQ(ClassInfoOf(&other), FindClass("TComponent"));
  try {
    GetClass("TNoSuch");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNoSuch not found");
  }
}

TEST(TypeInfoTest, BadTablesAreReportedOnFirstUse) {
  // Publishing accepts a name that no base has; the error comes only when the property list is
  // asked for.
  Publish<TTiOther>("TTiBadRepublish", "TComponent").Republish({"NoSuchProperty"});
  EXPECT_THROW(GetClass("TTiBadRepublish").Properties(), EComponentError);
  Publish<TTiOther>("TTiBadBase", "TMissingBase");
  EXPECT_THROW(GetClass("TTiBadBase").Properties(), EClassNotFound);
  // The repeated name, in contrast, is refused while the table is being built, without a call of
  // Properties().
  EXPECT_THROW(Publish<TTiOther>("TTiTwice")
                   .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                   .Int("tag", &TComponent::Tag, &TComponent::SetTag, 0),
               EComponentError);
  UnregisterClass("TTiBadRepublish");
  UnregisterClass("TTiBadBase");
  UnregisterClass("TTiTwice");
  EXPECT_EQ(FindClass("TTiBadBase"), nullptr);
}

TEST(TypeInfoTest, EnumInfoMapsNamesWithoutCase) {
  EXPECT_EQ(kTiShape.ValueOf("TSSQUARE"), 1);
  EXPECT_EQ(kTiShape.ValueOf("tsOval"), -1);
  EXPECT_EQ(kTiShape.NameOf(0), "tsRound");
  // With two names the ordinals are 0 and 1; the neighbours on both sides give an empty string and
  // no error.
  EXPECT_EQ(kTiShape.NameOf(2), "");
  EXPECT_EQ(kTiShape.NameOf(-1), "");
}

}  // namespace
}  // namespace zuvovez
