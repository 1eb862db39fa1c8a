/*
 * Implements the components that the streaming tests read and write, and registers their
 * properties. Setters store a value and, for most properties, append a line to a shared log
 * through Trace, so a test can see in which order and loading state the reader called them.
 * Parent, child and partner links are plain pointers without ownership, kept valid by the
 * destructor and by free notifications. RegisterStreamTestClasses has to run before any form text
 * is read or written, because it ties the property names, defaults and colour names to these
 * classes.
 */
#include "StreamTestClasses.h"

#include <algorithm>

#include "zuvovez/host/core/ClassBuilder.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"

namespace zuvovez::streamtest {

// A local static is built on first use, so the log does not depend on the initialization order of
// other globals. It grows until a test clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

int& LiveCount() {
  static int count = 0;
  return count;
}

// The setters of the pen and the palette do not trace, so sub-object properties never show up in
// an expected log.
void TTestPen::SetWidth(int v) {
  width_ = v;
}
void TTestPalette::SetLow(std::int32_t v) {
  low_ = v;
}
void TTestPalette::SetHigh(std::int32_t v) {
  high_ = v;
}

TTestItem::TTestItem(TComponent* owner) : TComponent(owner), palette_(std::make_unique<TTestPalette>()) {
  ++LiveCount();
}

// Both directions of the parent link are cut here, while this class's members still exist; the
// base destructor runs only after they are gone. Children are detached, not deleted, since the
// parent does not own them.
TTestItem::~TTestItem() {
  for (TTestItem* c : children_) c->parent_ = nullptr;
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  --LiveCount();
}

// Builds entries such as Item1.Count=5 [LR], with L for csLoading and R for csReading. With
// neither state set, the bracket is left out altogether.
void TTestItem::Trace(const std::string& what) {
  std::string flags;
  if (ComponentState().Contains(csLoading)) flags += 'L';
  if (ComponentState().Contains(csReading)) flags += 'R';
  Log().push_back(Name() + "." + what + (flags.empty() ? "" : " [" + flags + "]"));
}

void TTestItem::SetCount(int v) {
  count_ = v;
  Trace("Count=" + std::to_string(v));
}
void TTestItem::SetActive(bool v) {
  active_ = v;
  Trace(std::string("Active=") + (v ? "1" : "0"));
}
void TTestItem::SetShape(TShape v) {
  shape_ = v;
  Trace("Shape=" + std::to_string(v));
}
void TTestItem::SetSides(TSides v) {
  sides_ = v;
  Trace("Sides=" + std::to_string(v.Mask()));
}
// The flag is changed directly and not through SetParentColor, so the log gets one entry for the
// colour and none for the flag.
void TTestItem::SetColor(std::int32_t v) {
  color_ = v;
  // Like a control: an explicit colour ends the parent's colour.
  parentColor_ = false;
  Trace("Color=" + std::to_string(v));
}
void TTestItem::SetParentColor(bool v) {
  parentColor_ = v;
  Trace(std::string("ParentColor=") + (v ? "1" : "0"));
}
// Only the property name is logged, so expected logs do not depend on how a double is formatted.
void TTestItem::SetRatio(double v) {
  ratio_ = v;
  Trace("Ratio");
}
void TTestItem::SetCaption(const std::string& v) {
  caption_ = v;
  Trace("Caption");
}
void TTestItem::SetLines(const std::vector<std::string>& v) {
  lines_ = v;
  Trace("Lines");
}
// The old partner is released before the pointer is overwritten, since its address is lost
// afterwards. The new one is asked to report its destruction, which lets Notification clear the
// pointer.
void TTestItem::SetPartner(TTestItem* v) {
  if (partner_) partner_->RemoveFreeNotification(this);
  partner_ = v;
  if (partner_) partner_->FreeNotification(this);
  Trace("Partner=" + (v ? v->Name() : std::string("nil")));
}
void TTestItem::SetData(const std::vector<std::uint8_t>& v) {
  data_ = v;
  Trace("Data");
}
// The index must be 0 to 3, the size of the array; the published properties use 1 and 2. The entry
// shows the index, not the property name.
void TTestItem::SetLevel(int index, int v) {
  levels_[index] = v;
  Trace("Level" + std::to_string(index) + "=" + std::to_string(v));
}
void TTestItem::SetLeft(int v) {
  left_ = v;
  Trace("Left=" + std::to_string(v));
}

// Traced before the base call because csLoading is still set at that point; tests expect the entry
// to end in [L].
void TTestItem::Loaded() {
  Trace("Loaded");
  TComponent::Loaded();
}

// A parent of any class other than TTestItem is treated like null: the item leaves its old parent
// and logs Parent=nil. Leaving the old list first keeps an item from being listed twice, even when
// the same parent is set again, which moves it to the end.
void TTestItem::SetParentComponent(TComponent* parent) {
  auto* p = dynamic_cast<TTestItem*>(parent);
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  parent_ = p;
  // Either side's destruction is told to the other, so that neither keeps
  // a dangling pointer (a stale link from an earlier parent is harmless).
  if (p) {
    p->children_.push_back(this);
    p->FreeNotification(this);
  }
  Trace("Parent=" + (p ? p->Name() : std::string("nil")));
}

// Walks a copy, so proc may change the parent links without invalidating the loop. The owner test
// leaves out children that belong to another component, such as those owned by a nested frame.
void TTestItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  for (TTestItem* c : std::vector<TTestItem*>(children_))
    if (c->Owner() == root) proc(c);
}

// One component can be partner and parent at once, so each link is tested separately. The pointers
// are only compared, never followed, because the component is on its way out.
void TTestItem::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == partner_) partner_ = nullptr;
  if (component == parent_) parent_ = nullptr;
  children_.erase(std::remove(children_.begin(), children_.end(), component), children_.end());
}

// The inherited call comes first, so the Loaded entry is already in the log when the error is
// raised.
void TTestBroken::Loaded() {
  TTestItem::Loaded();
  throw EListError("broken on purpose");
}

// Has no log entries, but takes part in the live count, so leaks of this class are noticed too.
TTestOther::TTestOther(TComponent* owner) : TComponent(owner) {
  ++LiveCount();
}
TTestOther::~TTestOther() {
  --LiveCount();
}

namespace {

// The position of a name is its enumeration value, so both lists must keep the order of TShape and
// TSide.
const TEnumInfo kShape("TShape", {"shCircle", "shSquare", "shTriangle"});
const TEnumInfo kSide("TSide", {"sdLeft", "sdTop", "sdRight", "sdBottom"});

struct TColorName {
  std::int32_t value;
  const char* name;
};
const TColorName kColorNames[] = {
    {kRed, "clRed"}, {kLime, "clLime"}, {kGreen, "clGreen"}, {kBtnFace, "clBtnFace"}};

}  // namespace

// The initializer of the static runs once, so every fixture can call this before each test without
// registering anything twice. A class is published after the test class it descends from.
void RegisterStreamTestClasses() {
  static const bool done = [] {
    // The first function turns a value into a name, the second a name into a value, ignoring case.
    // An empty result means the table has no entry; a colour such as 0x123456 is then written as
    // $00123456.
    SetColorIdentMap(TIdentMap{[](std::int64_t v) -> std::optional<std::string> {
                                 for (auto& c : kColorNames)
                                   if (c.value == v) return std::string(c.name);
                                 return std::nullopt;
                               },
                               [](std::string_view s) -> std::optional<std::int64_t> {
                                 for (auto& c : kColorNames)
                                   if (SameText(c.name, s)) return c.value;
                                 return std::nullopt;
                               }});
    Publish<TTestPen>("TTestPen", "TPersistent").Int("Width", &TTestPen::Width, &TTestPen::SetWidth, 1);
    Publish<TTestPalette>("TTestPalette", "TPersistent")
        .Color("Low", &TTestPalette::Low, &TTestPalette::SetLow, kGreen)
        .Color("High", &TTestPalette::High, &TTestPalette::SetHigh, kLime)
        .Object("Pen", &TTestPalette::Pen);
    // The order of the chain is the order in which properties are written. Stored and NoDefault
    // apply to the property just before them, while Unpublished comes ahead of Secret. Each
    // default must equal the initial value of its field, as LevelA's 10 equals levels_[1], because
    // the writer leaves out values that match it; otherwise a new component would not write and
    // read back unchanged.
    Publish<TTestItem>("TTestItem", "TComponent")
        .Int("Count", &TTestItem::Count, &TTestItem::SetCount, 0)
        .Bool("Active", &TTestItem::Active, &TTestItem::SetActive, false)
        .Enum("Shape", &TTestItem::Shape, &TTestItem::SetShape, shCircle, kShape)
        .Set("Sides", &TTestItem::Sides, &TTestItem::SetSides, TSides{sdLeft}, kSide)
        .Color("Color", &TTestItem::Color, &TTestItem::SetColor, kBtnFace)
        .Stored([](const TTestItem& i) { return !i.ParentColor(); })
        .Bool("ParentColor", &TTestItem::ParentColor, &TTestItem::SetParentColor, true)
        .Float("Ratio", &TTestItem::Ratio, &TTestItem::SetRatio, 1.5)
        .String("Caption", &TTestItem::Caption, &TTestItem::SetCaption)
        .Strings("Lines", &TTestItem::Lines, &TTestItem::SetLines)
        .Object("Palette", &TTestItem::Palette)
        .Component("Partner", &TTestItem::Partner, &TTestItem::SetPartner)
        .Binary("Data", &TTestItem::Data, &TTestItem::SetData)
        .Int("LevelA", 1, &TTestItem::Level, &TTestItem::SetLevel, 10)
        .Int("LevelB", 2, &TTestItem::Level, &TTestItem::SetLevel, 20)
        .Int("Left", &TTestItem::Left, &TTestItem::SetLeft, 0)
        .NoDefault()
        .Int("Big", &TTestItem::Big, &TTestItem::SetBig, 0)
        .Int("Small", &TTestItem::Small, &TTestItem::SetSmall, 0)
        .Event("OnChange", &TTestItem::OnChange)
        .Event("OnMove", &TTestItem::OnMove, "TMoveEvent")
        .Unpublished()
        .Int("Secret", &TTestItem::Secret, &TTestItem::SetSecret, 0);
    // The 7 has to match what the panel's constructor sets, or a new panel would write a Secret
    // line.
    Publish<TTestPanel>("TTestPanel", "TTestItem").Republish({{"Secret", 7}});
    Publish<TTestBroken>("TTestBroken", "TTestItem");
    Publish<TTestOther>("TTestOther", "TComponent");
    return true;
  }();
  (void)done;
}

}  // namespace zuvovez::streamtest
