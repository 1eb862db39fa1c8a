#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zuvovez/host/core/Component.h"
#include "zuvovez/host/core/Exceptions.h"

namespace zuvovez {
namespace {

// Records its notifications and destruction in a shared log.
class TLogged : public TComponent {
 public:
  TLogged(TComponent* owner, std::vector<std::string>* log, std::string tag)
      : TComponent(owner), log_(log), tag_(std::move(tag)) {
    SetName(tag_);
  }
  ~TLogged() override {
    Destroying();
    log_->push_back("~" + tag_ + (IsDestroying() ? " destroying" : ""));
  }
  TComponent* watched = nullptr;
  std::function<void()> onNotify;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // Only the name: the component may be half constructed or destroyed.
    log_->push_back(tag_ + (operation == opInsert ? " +" : " -") + component->Name());
    if (operation == opRemove && component == watched) watched = nullptr;
    if (onNotify) onNotify();
  }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

TEST(ComponentTest, OwnerListsItsComponentsAndFindsThemByNameWithoutCase) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Alpha");
  b->SetName("Beta");
  ASSERT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(owner.Components(0), a);
  EXPECT_EQ(owner.Components(1), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  EXPECT_EQ(owner.ComponentIndex(), -1);
  EXPECT_EQ(owner.FindComponent("BETA"), b);
  EXPECT_EQ(owner.FindComponent("gamma"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  EXPECT_THROW(owner.Components(2), EListError);
  EXPECT_THROW(owner.Components(-1), EListError);
}

TEST(ComponentTest, NamesMustBeIdentifiersAndUniqueAmongTheOwnersComponents) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Led1");
  try {
    b->SetName("LED1");
    FAIL() << "duplicate name accepted";
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "A component named LED1 already exists");
  }
  EXPECT_EQ(b->Name(), "");
  for (const char* bad : {"1abc", "a b", "a-b", "a.b", "ä"}) {
    try {
      b->SetName(bad);
      FAIL() << bad << " accepted";
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid component name");
    }
  }
  a->SetName("led1");  // a new spelling of its own name is no clash
  EXPECT_EQ(a->Name(), "led1");
  b->SetName("_x9");
  b->SetName("");  // unnamed components are allowed any number of times
  auto* c = new TComponent(&owner);
  EXPECT_EQ(c->Name(), "");
  // A component without an owner clashes with nobody.
  TComponent lone(nullptr);
  lone.SetName("led1");
  EXPECT_EQ(lone.Name(), "led1");
}

TEST(ComponentTest, InsertingANamedComponentIntoAnOwnerWithThatNameFails) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("X");
  TComponent other(nullptr);
  auto* b = new TComponent(&other);
  b->SetName("x");
  EXPECT_THROW(owner.InsertComponent(b), EComponentError);
  // b left its old owner before the clash was found; it is free now.
  EXPECT_EQ(b->Owner(), nullptr);
  delete b;
}

TEST(ComponentTest, OwnerDestroysOwnedComponentsLastFirstAndSiblingsAreNotTold) {
  std::vector<std::string> log;
  {
    TLogged owner(nullptr, &log, "owner");
    new TLogged(&owner, &log, "a");
    new TLogged(&owner, &log, "b");
    new TLogged(&owner, &log, "c");
    log.clear();
  }
  // The owner's own destructor part runs first, then ~TComponent destroys
  // c, b, a. Each removal reaches only the owner's base Notification: told
  // to every sibling, freeing n components would cost n * n calls.
  std::vector<std::string> expected = {"~owner destroying", "~c destroying", "~b destroying",
                                       "~a destroying"};
  EXPECT_EQ(log, expected);
}

TEST(ComponentTest, InsertAndRemoveNotifyTheOwnerOnly) {
  std::vector<std::string> log;
  TLogged owner(nullptr, &log, "owner");
  // Inserted after construction: during the constructor's own insertion the
  // object is still only a TComponent.
  auto* a = new TLogged(nullptr, &log, "a");
  auto* b = new TLogged(nullptr, &log, "b");
  owner.InsertComponent(a);
  owner.InsertComponent(b);
  EXPECT_EQ(log, (std::vector<std::string>{"owner +a", "owner +b"}));
  log.clear();
  owner.RemoveComponent(a);
  EXPECT_EQ(log, (std::vector<std::string>{"owner -a"}));
  EXPECT_EQ(a->Owner(), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
  log.clear();
  delete a;
  EXPECT_EQ(log, (std::vector<std::string>{"~a destroying"}));
  (void)b;
}

TEST(ComponentTest, FreeNotificationTellsAComponentOfAnotherOwnerAboutTheDestruction) {
  std::vector<std::string> log;
  TLogged formA(nullptr, &log, "formA");
  TLogged formB(nullptr, &log, "formB");
  auto* watcher = new TLogged(&formA, &log, "watcher");
  auto* target = new TLogged(&formB, &log, "target");
  target->FreeNotification(watcher);
  target->FreeNotification(watcher);  // asking twice is one link
  watcher->watched = target;
  EXPECT_TRUE(target->ComponentState().Contains(csFreeNotification));
  log.clear();
  delete target;
  EXPECT_EQ(watcher->watched, nullptr);
  // Exactly one notification reached the watcher.
  int seen = 0;
  for (auto& s : log) seen += s == "watcher -target";
  EXPECT_EQ(seen, 1);
}

TEST(ComponentTest, FreeNotificationLinksAreUndoneWhicheverSideGoesFirst) {
  std::vector<std::string> log;
  auto* watcher = new TLogged(nullptr, &log, "watcher");
  auto* target = new TLogged(nullptr, &log, "target");
  target->FreeNotification(watcher);
  delete watcher;  // the target must forget the watcher
  log.clear();
  delete target;  // ASan would report a use of the freed watcher here
  EXPECT_EQ(log, (std::vector<std::string>{"~target destroying"}));

  auto* w2 = new TLogged(nullptr, &log, "w2");
  auto* t2 = new TLogged(nullptr, &log, "t2");
  t2->FreeNotification(w2);
  t2->RemoveFreeNotification(w2);
  log.clear();
  delete t2;
  EXPECT_EQ(log, (std::vector<std::string>{"~t2 destroying"}));
  delete w2;
}

TEST(ComponentTest, ComponentRefBecomesNullWhenTheComponentIsDestroyed) {
  auto* owner = new TComponent(nullptr);
  auto* child = new TComponent(owner);
  TComponentRef<TComponent> ref(child);
  TComponentRef<TComponent> none;
  EXPECT_EQ(ref.Get(), child);
  EXPECT_TRUE(ref);
  EXPECT_FALSE(none);
  delete owner;  // destroys the child too
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(ref);
}

TEST(ComponentTest, AnOwnersHandlerMayDeleteOwnedComponentsAndTheCallerSeesItThroughARef) {
  std::vector<std::string> log;
  TLogged owner(nullptr, &log, "owner");
  auto* c = new TLogged(&owner, &log, "c");
  // The owner's handler deletes c while an insertion of a third component
  // is being told, and then deletes that third one in the middle of its own
  // insertion.
  TComponent* third = nullptr;
  owner.onNotify = [&] {
    if (c) {
      TComponent* victim = c;
      c = nullptr;
      delete victim;
    } else if (third && third->Owner() == &owner) {
      TComponent* victim = third;
      third = nullptr;
      delete victim;
    }
  };
  TComponentRef<TComponent> ref(c);
  third = new TComponent(&owner);
  EXPECT_FALSE(ref);
  EXPECT_EQ(owner.ComponentCount(), 1);
  new TComponent(&owner);  // its insertion deletes `third`
  EXPECT_EQ(third, nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
  owner.onNotify = nullptr;
}

// A watcher's handler frees another watcher of the same component while
// that component's destruction is being told; the freed one must neither be
// told afterwards nor be left in the list (ASan reports either).
TEST(ComponentTest, AFreeNotificationHandlerMayFreeAnotherWatcher) {
  std::vector<std::string> log;
  auto* target = new TLogged(nullptr, &log, "target");
  auto* first = new TLogged(nullptr, &log, "first");
  auto* second = new TLogged(nullptr, &log, "second");
  target->FreeNotification(first);
  target->FreeNotification(second);
  // Partners are told last linked first: `second` runs its handler first.
  second->onNotify = [&] {
    if (first) {
      delete first;
      first = nullptr;
    }
  };
  log.clear();
  delete target;
  EXPECT_EQ(log, (std::vector<std::string>{"~target destroying", "second -target", "~first destroying"}));
  delete second;
}

TEST(ComponentTest, TheNameIndexFollowsRenamesRemovalsAndDestruction) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Meter");
  a->SetName("METER2");
  EXPECT_EQ(owner.FindComponent("meter"), nullptr);
  EXPECT_EQ(owner.FindComponent("Meter2"), a);
  auto* b = new TComponent(&owner);
  b->SetName("meter");  // the old name is free again
  EXPECT_EQ(owner.FindComponent("METER"), b);
  owner.RemoveComponent(b);
  EXPECT_EQ(owner.FindComponent("meter"), nullptr);
  b->SetName("Meter2");  // without an owner it clashes with nobody
  EXPECT_THROW(owner.InsertComponent(b), EComponentError);
  b->SetName("Other");
  owner.InsertComponent(b);
  EXPECT_EQ(owner.FindComponent("other"), b);
  b->SetName("");
  EXPECT_EQ(owner.FindComponent("other"), nullptr);
  delete a;
  EXPECT_EQ(owner.FindComponent("meter2"), nullptr);
  auto* c = new TComponent(&owner);
  c->SetName("Meter2");
  EXPECT_EQ(owner.FindComponent("meter2"), c);
}

TEST(ComponentTest, DestroyingIsSetOnTheComponentAndEverythingItOwns) {
  auto* owner = new TComponent(nullptr);
  auto* child = new TComponent(owner);
  auto* grandChild = new TComponent(child);
  bool sawDestroying = false;
  struct TProbe : TComponent {
    using TComponent::TComponent;
    TComponent* probe = nullptr;
    bool* seen = nullptr;
    ~TProbe() override { *seen = probe->IsDestroying(); }
  };
  auto* probe = new TProbe(grandChild);
  probe->probe = owner;
  probe->seen = &sawDestroying;
  delete owner;
  EXPECT_TRUE(sawDestroying);
}

TEST(ComponentTest, DesigningAndLoadingStatesAndLoadedEndsLoading) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  owner.SetDesigning(true);
  EXPECT_TRUE(a->IsDesigning());
  auto* b = new TComponent(&owner);  // joins the owner's design state
  EXPECT_TRUE(b->IsDesigning());
  owner.SetDesigning(false, false);
  EXPECT_FALSE(owner.IsDesigning());
  EXPECT_TRUE(a->IsDesigning());
  a->SetLoadingState(true);
  a->SetReadingState(true);
  EXPECT_TRUE(a->IsLoading());
  a->Loaded();
  EXPECT_FALSE(a->IsLoading());
  EXPECT_TRUE(a->ComponentState().Contains(csReading));
}

TEST(ComponentTest, EventHandlerNamesAreKeptPerEventWithoutCase) {
  TComponent c(nullptr);
  EXPECT_EQ(c.EventHandlerName("OnClick"), "");
  c.SetEventHandlerName("OnClick", "Button1Click");
  c.SetEventHandlerName("OnExit", "Leave");
  c.SetEventHandlerName("onclick", "Other");
  EXPECT_EQ(c.EventHandlerName("ONCLICK"), "Other");
  c.SetEventHandlerName("OnClick", "");
  EXPECT_EQ(c.EventHandlerName("OnClick"), "");
  EXPECT_EQ(c.EventHandlerName("OnExit"), "Leave");
}

}  // namespace
}  // namespace zuvovez
