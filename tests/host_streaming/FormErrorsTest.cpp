// Every kind of bad input gives an EReadError naming file, line, column and
// problem, and leaves no component behind (LiveCount here, ASan for memory).
#include <gtest/gtest.h>

#include <memory>

#include "StreamTestClasses.h"
#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/streaming/FormReader.h"

namespace zuvovez {
namespace {

using namespace streamtest;

// The text is a std::string because one case holds a NUL byte and many are joined from pieces. The
// message is compared whole, position included; the label only names the case when a check fails.
struct TBadCase {
  const char* label;
  std::string text;
  const char* message;
};

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "object TTestItem\n";
  for (int i = 0; i < depth; ++i) text += "end\n";
  return text;
}

const std::string kHead = "object Form1: TTestPanel\n";

class FormErrorsTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the registration has to bear being repeated within
  // one process.
  void SetUp() override { RegisterStreamTestClasses(); }

  // Turns the outcome into a string, so that a read that succeeds can be compared like one that
  // fails. The root is destroyed before the function returns, which lets the callers expect a
  // LiveCount of 0 in both cases. An exception of another type is not caught and fails the test.
  std::string ReadError(const std::string& text, const TReaderOptions& options) {
    try {
      std::unique_ptr<TComponent> root(ReadComponentText(text, nullptr, options));
      return "(no error)";
    } catch (const EReadError& e) {
      return e.Message();
    }
  }
};

TEST_F(FormErrorsTest, EachProblemIsReportedWithItsPositionAndNothingSurvives) {
  TEventHandlers handlers;
  // Registered with a type that OnChange does not take, so one case finds the name but not a
  // fitting type, while "Clicked" is not found at all.
  handlers.Add<TMoveEvent>("Moved", [](TObject*, int) {});
  // Columns count characters, not bytes: in the UTF-8 case the two letters take five bytes, and
  // '@' is reported in column 18, where a byte count would give 21. The NUL case passes the length
  // 11 explicitly, because a plain literal would end at the NUL and turn into the missing value
  // case. Of the 70 parentheses, the one in column 76 is reported; they start in column 11, so it
  // is the 66th.
  const std::vector<TBadCase> cases = {
      {"empty file", "", "form.zfm:1:1: unexpected end of file, 'object' expected"},
      {"not an object", "Count = 1", "form.zfm:1:1: 'object' expected"},
      {"unknown root class", "object F: TNoSuch\nend", "form.zfm:1:11: Class TNoSuch not found"},
      {"unknown child class", kHead + "  object X: TFoo\n  end\nend", "form.zfm:2:13: Class TFoo not found"},
      {"not a component class", kHead + "  object P: TTestPalette\n  end\nend",
       "form.zfm:2:13: TTestPalette is not a component class"},
      {"unknown property", kHead + "  Count = 1\n  Positon = 3\nend",
       "form.zfm:3:3: unknown property 'Positon' of TTestPanel"},
      {"unknown nested property", kHead + "  Palette.Lo = clRed\nend",
       "form.zfm:2:11: unknown property 'Lo' of TTestPalette"},
      {"unpublished property", "object F: TTestItem\n  Secret = 1\nend",
       "form.zfm:2:3: unknown property 'Secret' of TTestItem"},
      {"dotted name on a plain property", kHead + "  Count.Low = 1\nend",
       "form.zfm:2:3: property 'Count' of TTestPanel has no properties"},
      {"value for an object", kHead + "  Palette = 1\nend",
       "form.zfm:2:13: property 'Palette' of TTestPanel is an object; set its properties (Palette.Name = "
       "...)"},
      {"string for an integer", kHead + "  Count = 'x'\nend",
       "form.zfm:2:11: property 'Count' of TTestPanel takes an integer, not a string"},
      {"integer for a string", kHead + "  Caption = 5\nend",
       "form.zfm:2:13: property 'Caption' of TTestPanel takes a string, not an integer"},
      {"set for an enumeration", kHead + "  Shape = [shSquare]\nend",
       "form.zfm:2:11: property 'Shape' of TTestPanel takes an enumeration name, not a set"},
      {"unknown enumeration name", kHead + "  Shape = shOval\nend",
       "form.zfm:2:11: 'shOval' is not a value of TShape"},
      {"unknown set element", kHead + "  Sides = [sdTop, sdMiddle]\nend",
       "form.zfm:2:19: 'sdMiddle' is not a value of TSide"},
      {"bad Boolean", kHead + "  Active = Yes\nend",
       "form.zfm:2:12: 'Yes' is not a Boolean value (True or False)"},
      {"unknown colour", kHead + "  Color = clPuce\nend", "form.zfm:2:11: unknown colour 'clPuce'"},
      {"colour too large", kHead + "  Color = $100000000\nend",
       "form.zfm:2:11: colour value 4294967296 out of range"},
      {"list of integers for strings", kHead + "  Lines = ('a' 2)\nend",
       "form.zfm:2:16: list of property 'Lines' holds an integer, not a string"},
      {"int32 overflow", kHead + "  Count = 99999999999\nend",
       "form.zfm:2:11: integer 99999999999 out of range for property 'Count' (-2147483648..2147483647)"},
      {"uint8 overflow", kHead + "  Small = 256\nend",
       "form.zfm:2:11: integer 256 out of range for property 'Small' (0..255)"},
      {"int64 overflow", kHead + "  Big = 9223372036854775808\nend", "form.zfm:2:9: integer out of range"},
      {"hex overflow", kHead + "  Big = $10000000000000000\nend", "form.zfm:2:9: integer out of range"},
      {"float overflow", kHead + "  Ratio = 1e999\nend", "form.zfm:2:11: number out of range"},
      {"bad number", kHead + "  Count = 12ab\nend", "form.zfm:2:11: invalid number"},
      {"bad character", kHead + "  Count = @\nend", "form.zfm:2:11: unexpected character '@'"},
      {"column after UTF-8 text", kHead + "  Caption = '\xC3\xA9\xE2\x98\xBA' @\nend",
       "form.zfm:2:18: unexpected character '@'"},
      {"NUL byte", kHead + std::string("  Count = \0", 11) + "\nend",
       "form.zfm:2:11: unexpected character #0"},
      {"missing '='", kHead + "  Count 1\nend", "form.zfm:2:9: '=' expected"},
      {"missing value", kHead + "  Count = \nend",
       "form.zfm:3:1: property 'Count' of TTestPanel takes an integer, not an identifier"},
      {"truncated object", kHead + "  Count = 1\n", "form.zfm:3:1: unexpected end of file, 'end' expected"},
      {"truncated nested object", kHead + "  object A: TTestItem\n    Count = 1\n",
       "form.zfm:4:1: unexpected end of file, 'end' expected"},
      {"truncated value", kHead + "  Count =", "form.zfm:2:10: unexpected end of file, value expected"},
      {"truncated string", kHead + "  Caption = 'abc\nend", "form.zfm:2:13: unterminated string"},
      {"truncated concatenation", kHead + "  Caption = 'a' +\nend", "form.zfm:3:1: string expected"},
      {"truncated list", kHead + "  Lines = ('a'", "form.zfm:2:15: unexpected end of file, value expected"},
      {"truncated set", kHead + "  Sides = [sdTop", "form.zfm:2:17: unexpected end of file, ']' expected"},
      {"truncated binary", kHead + "  Data = {00 11", "form.zfm:2:10: unterminated binary data"},
      {"odd binary", kHead + "  Data = {001}\nend",
       "form.zfm:2:14: odd number of hexadecimal digits in binary data"},
      {"bad binary digit", kHead + "  Data = {0g}\nend",
       "form.zfm:2:12: invalid character 'g' in binary data"},
      {"lone surrogate", kHead + "  Caption = #55357'x'\nend",
       "form.zfm:2:13: unpaired surrogate character code"},
      {"character code too large", kHead + "  Caption = #1114112\nend",
       "form.zfm:2:13: character code out of range"},
      {"text after the end", kHead + "end\nobject", "form.zfm:3:1: text after the end of the form"},
      {"property after children", kHead + "  object A: TTestItem\n  end\n  Count = 1\nend",
       "form.zfm:4:3: properties must come before the nested objects"},
      {"duplicate names", kHead + "  object A: TTestItem\n  end\n  object a: TTestItem\n  end\nend",
       "form.zfm:4:10: naming a: A component named a already exists"},
      {"inherited without ancestor", kHead + "  inherited A: TTestItem\n  end\nend",
       "form.zfm:2:13: inherited component 'A' not found"},
      {"inherited inside itself",
       kHead + "  object A: TTestItem\n    inherited A: TTestItem\n    end\n  end\nend",
       "form.zfm:3:15: 'A' cannot be nested in itself"},
      {"inherited inside its child",
       kHead + "  object A: TTestItem\n    object B: TTestItem\n      inherited A: TTestItem\n      end\n    "
               "end\n  end\nend",
       "form.zfm:4:17: 'A' cannot be nested in itself"},
      {"unknown reference", kHead + "  Partner = Nobody\nend", "form.zfm:2:13: component 'Nobody' not found"},
      {"reference of the wrong class", kHead + "  Partner = O\n  object O: TTestOther\n  end\nend",
       "form.zfm:2:13: component 'O' is a TTestOther, not a TTestItem (property 'Partner')"},
      {"unknown handler", kHead + "  OnChange = Clicked\nend",
       "form.zfm:2:14: unknown event handler 'Clicked'"},
      {"handler of another type", kHead + "  OnChange = Moved\nend",
       "form.zfm:2:14: event handler 'Moved' does not fit event 'OnChange' (TNotifyEvent)"},
      {"dotted handler", kHead + "  OnChange = A.B\nend",
       "form.zfm:2:14: 'A.B' is not a valid event handler name"},
      {"Loaded fails", kHead + "  object Broken1: TTestBroken\n  end\nend",
       "form.zfm:2:3: loading Broken1: broken on purpose"},
      {"collection for an integer", kHead + "  Count = <\n    item\n      Count = 1\n    end>\nend",
       "form.zfm:2:11: property 'Count' of TTestPanel takes an integer, not a collection"},
      {"objects nested too deeply", Nested(65), "form.zfm:65:1: objects nested too deeply"},
      {"values nested too deeply", kHead + "  Lines = " + std::string(70, '(') + "\nend",
       "form.zfm:2:76: values nested too deeply"},
  };
  TReaderOptions options;
  // Only gives the messages their prefix; the text itself comes from memory.
  options.FileName = "form.zfm";
  // The options hold a pointer, so the handlers are declared before them and outlive them.
  options.Handlers = &handlers;
  for (const TBadCase& c : cases) {
    EXPECT_EQ(ReadError(c.text, options), c.message) << c.label;
    // Checked inside the loop to tie a leak to its case. A leaked component stays counted, so
    // later cases would fail as well; the first label reported is the one to look at.
    EXPECT_EQ(LiveCount(), 0) << c.label << ": components leaked";
  }
}

TEST_F(FormErrorsTest, AMisspelledNameSuggestsTheNearestRegisteredOne) {
  TEventHandlers handlers;
  handlers.Add<TNotifyEvent>("PanelChanged", [](TObject*) {});
  handlers.Add<TMoveEvent>("Moved", [](TObject*, int) {});
  // One slip is close enough for a suggestion: two neighbouring letters swapped, or one letter
  // missing, added or replaced. Case does not count against a name, as "ttestitm" still leads to
  // TTestItem. "Shpea" needs two edits to become "Shape", taking out the 'a' and putting it back
  // before the 'p'.
  const std::vector<TBadCase> cases = {
      {"class, letters swapped", "object F: TTestPanle\nend",
       "form.zfm:1:11: Class TTestPanle not found (did you mean 'TTestPanel'?)"},
      {"child class, case and a letter missing", kHead + "  object X: ttestitm\n  end\nend",
       "form.zfm:2:13: Class ttestitm not found (did you mean 'TTestItem'?)"},
      {"property, a letter missing", kHead + "  Captin = 'x'\nend",
       "form.zfm:2:3: unknown property 'Captin' of TTestPanel (did you mean 'Caption'?)"},
      {"nested property, a letter replaced", kHead + "  Palette.Hogh = clRed\nend",
       "form.zfm:2:11: unknown property 'Hogh' of TTestPalette (did you mean 'High'?)"},
      {"handler, a letter added", kHead + "  OnChange = PanelChangedd\nend",
       "form.zfm:2:14: unknown event handler 'PanelChangedd' (did you mean 'PanelChanged'?)"},
      // Two edits in a five-letter name are too far for a guess.
      {"too far for a guess", kHead + "  Shpea = 1\nend",
       "form.zfm:2:3: unknown property 'Shpea' of TTestPanel"},
  };
  TReaderOptions options;
  options.FileName = "form.zfm";
  options.Handlers = &handlers;
  for (const TBadCase& c : cases) EXPECT_EQ(ReadError(c.text, options), c.message) << c.label;
  // One check after the loop is enough here, since a component left by an earlier case would still
  // be counted.
  EXPECT_EQ(LiveCount(), 0);
}

TEST_F(FormErrorsTest, HugeStringsAndBinaryDataStopAtTheirLimits) {
  TReaderOptions options;
  options.FileName = "big.zfm";
  // Small limits let short texts reach them. They are inclusive: 17 characters fail, while the 16
  // at the end of this test are read.
  options.MaxStringLength = 16;
  options.MaxBinaryLength = 4;
  EXPECT_EQ(ReadError(kHead + "  Caption = '" + std::string(17, 'x') + "'\nend", options),
            "big.zfm:2:13: string too long");
  // The limit holds for the joined string: each part has 10 characters and would fit alone, but
  // together they make 20. The error is placed at the second part, whose quote stands in column
  // 28.
  EXPECT_EQ(
      ReadError(kHead + "  Caption = '" + std::string(10, 'x') + "' + '" + std::string(10, 'y') + "'\nend",
                options),
      "big.zfm:2:28: string too long");
  // Ten digits make five bytes, one more than the limit of 4.
  EXPECT_EQ(ReadError(kHead + "  Data = {0011223344}\nend", options), "big.zfm:2:10: binary data too long");
  EXPECT_EQ(ReadError(kHead + "  Caption = '" + std::string(16, 'x') + "'\nend", options), "(no error)");
  EXPECT_EQ(LiveCount(), 0);
}

TEST_F(FormErrorsTest, AFailedReadIntoAnExistingRootRemovesOnlyWhatItCreated) {
  TTestPanel root(nullptr);
  root.SetName("Form1");
  auto* keep = new TTestItem(&root);
  keep->SetName("Keep");
  // Taken once the root and Keep exist, so both are part of the number that the failed read has to
  // come back to.
  const int before = LiveCount();
  TReaderOptions options;
  options.FileName = "into.zfm";
  try {
    ReadRootComponentText(&root, "object Form1: TTestPanel\n  object New1: TTestItem\n  end\n  Shape = 1\n",
                          options);
    // Reached only if the read does not throw; it records a failure and leaves the test.
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "into.zfm:4:3: properties must come before the nested objects");
  }
  EXPECT_EQ(LiveCount(), before);
  // An assertion that stops the test, because the next line needs a first component to look at.
  ASSERT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(root.Components(0), keep);
  // The root outlives the exception, so the failed read must also take it out of the loading and
  // reading states.
  EXPECT_FALSE(root.IsLoading());
  EXPECT_FALSE(root.ComponentState().Contains(csReading));
  try {
    TTestOther wrong(nullptr);
    // The class named in the text is checked against the class of the existing root, and the error
    // points at that name, in column 11.
    ReadRootComponentText(&wrong, "object F: TTestItem\nend", options);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "into.zfm:1:11: cannot read a TTestItem into a TTestOther");
  }
}

}  // namespace
}  // namespace zuvovez
