/*
 * Checks how form text becomes live components: the order in which setters, references and Loaded
 * run, the spellings accepted for each kind of value, and how names, owners, parents and event
 * handlers are resolved. Most tests go through the fixture's Read, which supplies a handler table
 * and returns an owning pointer, and then compare getters or the shared log with what the text
 * asked for. The log and the count of live components are shared by the whole process, so the
 * fixture clears the first before a test and expects the second to be zero after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StreamTestClasses.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/streaming/FormReader.h"
#include "zuvovez/host/streaming/FormWriter.h"

namespace zuvovez {
namespace {

using namespace streamtest;

// The log is compared entry by entry, so entries left from an earlier test would break the
// comparison. Components must be gone before TearDown, which holds for locals because they end
// with the test body.
class FormReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStreamTestClasses();
    Log().clear();
  }
  void TearDown() override { EXPECT_EQ(LiveCount(), 0) << "components leaked"; }

  // The root in the text must be a TTestItem or derive from it, because the result is owned
  // through that cast. A failed cast records a failure without stopping the test and returns null.
  // Only a missing handler table is filled in, and only in the local copy of the options.
  std::unique_ptr<TTestItem> Read(std::string_view text, TReaderOptions options = {}) {
    if (!options.Handlers) options.Handlers = &handlers;
    TComponent* root = ReadComponentText(text, nullptr, options);
    auto* item = dynamic_cast<TTestItem*>(root);
    EXPECT_NE(item, nullptr);
    return std::unique_ptr<TTestItem>(item);
  }

  TEventHandlers handlers;
};

// Palette.Low and OnChange leave no log entry, because the palette's setters and the event fields
// do not trace. LevelB shows up as Level2, the array index it is bound to. Item2 names its Partner
// before its Count, yet the partner entry comes later.
TEST_F(FormReaderTest, SettersRunInFileOrderThenReferencesThenLoadedInCreationOrder) {
  int changes = 0;
  handlers.Add<TNotifyEvent>("ItemChanged", [&](TObject*) { ++changes; });
  auto form = Read(R"(object Form1: TTestPanel
  Count = 1
  Caption = 'Main'
  object Item1: TTestItem
    LevelB = 7
    Count = 5
    Active = True
    Palette.Low = clRed
    object Item2: TTestItem
      Partner = Item1
      Count = 2
      OnChange = ItemChanged
    end
  end
end
)");
  // File order, not table order (LevelB before Count); the reference is set
  // after everything was read; csReading ends before Loaded, csLoading after.
  std::vector<std::string> expected = {
      "Form1.Count=1 [LR]",       "Form1.Caption [LR]",  "Item1.Parent=Form1 [LR]", "Item1.Level2=7 [LR]",
      "Item1.Count=5 [LR]",       "Item1.Active=1 [LR]", "Item2.Parent=Item1 [LR]", "Item2.Count=2 [LR]",
      "Item2.Partner=Item1 [LR]", "Form1.Loaded [L]",    "Item1.Loaded [L]",        "Item2.Loaded [L]"};
  EXPECT_EQ(Log(), expected);

  auto* item1 = dynamic_cast<TTestItem*>(form->FindComponent("Item1"));
  // Lower case on purpose: the component is called Item2, so this also checks that names are
  // matched without regard to case.
  auto* item2 = dynamic_cast<TTestItem*>(form->FindComponent("item2"));
  ASSERT_TRUE(item1 && item2);
  EXPECT_EQ(item2->Owner(), form.get()) << "every component is owned by the root";
  EXPECT_EQ(item2->GetParentComponent(), item1);
  EXPECT_EQ(item1->GetParentComponent(), form.get());
  EXPECT_EQ(item2->Partner(), item1);
  EXPECT_EQ(item1->Palette()->Low(), kRed);
  for (TComponent* c : {static_cast<TComponent*>(form.get()), static_cast<TComponent*>(item1),
                        static_cast<TComponent*>(item2)}) {
    EXPECT_FALSE(c->ComponentState().Contains(csLoading));
    EXPECT_FALSE(c->ComponentState().Contains(csReading));
  }
  ASSERT_TRUE(item2->OnChange);
  item2->OnChange(item2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(item2->EventHandlerName("OnChange"), "ItemChanged");
}

// The root is a TTestPanel rather than a TTestItem because Secret is published only from the panel
// down.
TEST_F(FormReaderTest, ValuesOfEveryKind) {
  int moved = 0;
  handlers.Add<TMoveEvent>("Moved", [&](TObject*, int d) { moved += d; });
  auto f = Read(R"(object Form1: TTestPanel
  Count = -42
  Active = true
  Shape = SHSQUARE
  Sides = [sdTop, sdBottom]
  Color = $00123456
  ParentColor = False
  Ratio = 2.25E1
  Caption = 'It''s' + #13#10 + 'x'#$263A'y'#55357#56832
  Lines = (
    'one'
    'two')
  Palette.High = 255
  Palette.Pen.Width = 3
  Data = {
    0aFF10}
  LevelA = $7FFFFFFF
  Left = 12
  Big = -9223372036854775808
  Small = 255
  OnMove = Moved
  Secret = 3
end
)");
  EXPECT_EQ(f->Count(), -42);
  EXPECT_TRUE(f->Active());
  EXPECT_EQ(f->Shape(), shSquare);
  EXPECT_EQ(f->Sides(), (TSides{sdTop, sdBottom}));
  EXPECT_EQ(f->Color(), 0x123456);
  EXPECT_FALSE(f->ParentColor());
  EXPECT_DOUBLE_EQ(f->Ratio(), 22.5);
  // The doubled quote gives one quote and #13#10 gives CR LF. $263A becomes the three bytes E2 98
  // BA. 55357 and 56832 are the surrogates D83D and DE00, which join to U+1F600 and so to the four
  // bytes F0 9F 98 80, not to two separate characters.
  EXPECT_EQ(f->Caption(), "It's\r\nx\xE2\x98\xBAy\xF0\x9F\x98\x80");
  EXPECT_EQ(f->Lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(f->Palette()->High(), 255);
  EXPECT_EQ(f->Palette()->Pen()->Width(), 3);
  EXPECT_EQ(f->Data(), (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_EQ(f->Level(1), INT32_MAX);
  // LevelA and LevelB share one getter and setter with different indexes. Only LevelA is in the
  // text, so index 2 must still hold its initial 20.
  EXPECT_EQ(f->Level(2), 20);
  EXPECT_EQ(f->Left(), 12);
  // The digits without the sign are one more than INT64_MAX, so this value checks that the lowest
  // number survives parsing.
  EXPECT_EQ(f->Big(), INT64_MIN);
  EXPECT_EQ(f->Small(), 255);
  EXPECT_EQ(f->Secret(), 3);
  ASSERT_TRUE(f->OnMove);
  f->OnMove(f.get(), 4);
  EXPECT_EQ(moved, 4);
}

TEST_F(FormReaderTest, SystemColoursReadAsNamesHexOrNegativeNumbers) {
  // All three spell the same 32 bits: 0x8000000F is 2147483663 unsigned, and less 4294967296 that
  // is -2147483633.
  for (const char* text : {"clBtnFace", "$8000000F", "-2147483633"}) {
    auto f = Read(std::string("object F: TTestItem\n  Color = ") + text + "\nend\n");
    EXPECT_EQ(f->Color(), kBtnFace) << text;
  }
  // Sides starts as {sdLeft}, so an empty result proves that [] was applied and not skipped.
  auto f = Read("object F: TTestItem\n  Sides = []\n  Partner = nil\nend\n");
  EXPECT_TRUE(f->Sides().Empty());
}

TEST_F(FormReaderTest, InheritedFindsExistingComponentsAndUnnamedObjectsAreAllowed) {
  TTestPanel root(nullptr);
  root.SetName("Form1");
  auto* existing = new TTestItem(&root);
  existing->SetName("Item1");
  existing->SetParentComponent(&root);
  // Setting the parent above has already been traced, so the log is cleared to hold only what the
  // reader causes.
  Log().clear();
  ReadRootComponentText(&root, R"(inherited Form1: TTestItem
  Count = 3
  inherited Item1: TTestItem
    Count = 4
  end
  object TTestItem [1]
    Count = 5
  end
  inherited Item1: TTestItem
    Count = 6
  end
end)");
  ASSERT_EQ(root.ComponentCount(), 2);
  EXPECT_EQ(root.Components(0), existing);
  // Both inherited blocks reach the same object in text order, so 4 is set first and then replaced
  // by 6.
  EXPECT_EQ(existing->Count(), 6);
  // Named twice, Item1 is still loaded once.
  std::vector<std::string> loaded;
  for (const std::string& entry : Log())
    if (entry.find("Loaded") != std::string::npos) loaded.push_back(entry);
  // The last entry starts with a dot because Trace puts the name first and this component has
  // none.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Form1.Loaded [L]", "Item1.Loaded [L]", ".Loaded [L]"}));
  EXPECT_EQ(root.Count(), 3);
  auto* unnamed = dynamic_cast<TTestItem*>(root.Components(1));
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->Name(), "");
  EXPECT_EQ(unnamed->Count(), 5);
  EXPECT_FALSE(root.IsLoading());
  EXPECT_FALSE(existing->IsLoading());
}

// Link refers to Frame1.Inner before Frame1 has been read, which works only because references are
// resolved after the objects exist. Inner likewise names a Sibling that follows it.
TEST_F(FormReaderTest, InlineComponentsOwnTheirNestedObjectsAndDottedReferencesReachThem) {
  auto f = Read(R"(object Form1: TTestPanel
  object Link: TTestItem
    Partner = Frame1.Inner
  end
  inline Frame1: TTestPanel
    object Inner: TTestItem
      Partner = Sibling
    end
    object Sibling: TTestItem
    end
  end
end)");
  auto* frame = f->FindComponent("Frame1");
  ASSERT_NE(frame, nullptr);
  auto* inner = dynamic_cast<TTestItem*>(frame->FindComponent("Inner"));
  ASSERT_NE(inner, nullptr);
  // Inner belongs to the frame, so a search of the form's own components must not find it.
  EXPECT_EQ(f->FindComponent("Inner"), nullptr);
  EXPECT_EQ(dynamic_cast<TTestItem*>(f->FindComponent("Link"))->Partner(), inner);
  // A plain name is looked up among the components of the holder's owner first.
  EXPECT_EQ(inner->Partner(), frame->FindComponent("Sibling"));
}

// KeepName turns a handler that is not in the table into a remembered name: the event stays empty,
// but its name can still be read back. A nil event ends with neither.
TEST_F(FormReaderTest, EventsWithoutHandlersMayKeepTheirNamesAndNilClears) {
  TReaderOptions keep;
  keep.UnresolvedEvents = TUnresolvedEvents::KeepName;
  auto f = Read("object F: TTestItem\n  OnChange = NotThere\n  OnMove = nil\nend\n", keep);
  EXPECT_FALSE(f->OnChange);
  EXPECT_EQ(f->EventHandlerName("OnChange"), "NotThere");
  EXPECT_EQ(f->EventHandlerName("OnMove"), "");
}

TEST_F(FormReaderTest, ADesignedFormKeepsTheHandlerNamesItHasNoCodeForAndWritesThemBack) {
  const std::string text =
      "object Form1: TTestPanel\n  Left = 0\n  OnChange = FormChange\n  object Item1: TTestItem\n"
      "    Left = 0\n    OnChange = Item1Change\n  end\nend\n";
  // Without KeepName or a designing root the unknown handler is an error. TearDown then also
  // checks that the partly read components were freed.
  EXPECT_THROW(Read(text), EReadError);
  // Into a designing root, and as a new root owned by a designing one.
  TTestPanel designed(nullptr);
  designed.SetDesigning(true);
  ReadRootComponentText(&designed, text);
  EXPECT_FALSE(designed.OnChange);
  // Exact equality is possible because the text already has the writer's layout, including Left =
  // 0, which is written even when zero.
  EXPECT_EQ(WriteComponentText(&designed), text);
  TTestPanel surface(nullptr);
  surface.SetDesigning(true);
  TComponent* pasted = ReadComponentText(text, &surface);
  auto* item = dynamic_cast<TTestItem*>(pasted->FindComponent("Item1"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->EventHandlerName("OnChange"), "Item1Change");
  EXPECT_FALSE(item->OnChange);
  delete pasted;
}

TEST_F(FormReaderTest, ReadsFromAFileAndNamesItInErrors) {
  std::string path = ::testing::TempDir() + "/reader_test.zfm";
  {
    // Binary mode keeps the line ends as given; text mode on Windows would turn each CR LF into CR
    // CR LF.
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // The file starts with a UTF-8 byte order mark and uses CR LF, and both must be accepted. The
    // hex escape ends at the o of object only because o is not a hex digit.
    std::fputs("\xEF\xBB\xBFobject F: TTestItem\r\n  Count = 9\r\nend\r\n", out);
    std::fclose(out);
  }
  std::unique_ptr<TComponent> f(ReadComponentFile(path, nullptr));
  EXPECT_EQ(dynamic_cast<TTestItem*>(f.get())->Count(), 9);
  try {
    ReadComponentFile(path + ".missing", nullptr);
    // Reached only if the missing file raised nothing, so a silent return also counts as a
    // failure.
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), path + ".missing: cannot open the file");
  }
}

}  // namespace
}  // namespace zuvovez
