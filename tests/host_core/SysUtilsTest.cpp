/*
 * Checks formatting, integer conversion and text helpers by comparing fixed inputs with exact
 * results. The tests share no state, and the larger ones loop over tables and print the input when
 * a case fails. Bad formats and bad numbers are expected to raise EConvertError, in two places
 * with the exact message.
 */
#include <gtest/gtest.h>

#include <climits>

#include "zuvovez/host/core/Exceptions.h"
#include "zuvovez/host/core/SysUtils.h"

namespace zuvovez {
namespace {

TEST(SysUtilsFormat, IntegerSpecifiers) {
  struct Case {
    const char* format;
    int value;
    const char* expected;
  };
  // Precision pads with zeros and does not count the sign, while width pads with blanks, even when
  // written with a leading 0. So "%6.3d" turns -7 into "-007" and then adds two blanks to reach
  // six.
  const Case cases[] = {
      {"%d", 42, "42"},       {"%d", -42, "-42"},       {"%.2d", 7, "07"},    {"%.2d", 123, "123"},
      {"%0.3d", -5, "-005"},  {"%0.3d", 5, "005"},      {"%5d", 42, "   42"}, {"%-5d|", 42, "42   |"},
      {"%05d", 42, "   42"},  {"%6.3d", -7, "  -007"},  {"%x", 255, "FF"},    {"%.4x", 255, "00FF"},
      {"%x", -1, "FFFFFFFF"}, {"%u", -1, "4294967295"}, {"%.0d", 0, "0"},     {"%D", 3, "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " " << c.value;
  EXPECT_EQ(Format("%d", INT64_MIN), "-9223372036854775808");
  // An unsigned argument stays unsigned under %d; it does not turn into -1.
  EXPECT_EQ(Format("%d", UINT64_MAX), "18446744073709551615");
}

TEST(SysUtilsFormat, ClockAndCalendarPatterns) {
  EXPECT_EQ(Format("%.2d:%.2d", 9, 5) + Format(":%.2d", 0), "09:05:00");
  EXPECT_EQ(Format("%." + IntToStr(2) + "d", 7), "07");
  EXPECT_EQ(Format("LI_%s", "RND"), "LI_RND");
  EXPECT_EQ(Format("%s_%s", std::string("A"), std::string_view("B")), "A_B");
  EXPECT_EQ(Format("100%% %s", "done"), "100% done");
  // An index also moves the position: after "%0:s" the plain "%s" takes argument 1, which is "b".
  EXPECT_EQ(Format("%1:s %0:s %s", "a", "b"), "b a b");
  // Each star takes its width from the arguments, ahead of the value: 4 then 1, 3 then 2.
  EXPECT_EQ(Format("%*d|%-*d|", 4, 1, 3, 2), "   1|2  |");
  EXPECT_EQ(Format("%.3s", "abcdef"), "abc");
}

TEST(SysUtilsFormat, FloatSpecifiers) {
  EXPECT_EQ(Format("%f", 3.14159), "3.14");
  EXPECT_EQ(Format("%.3f", -2.0), "-2.000");
  EXPECT_EQ(Format("%e", 1234.5), "1.23450000000000E+003");
  // For %e the precision counts all significant digits, so 3 gives "1.25", with two decimals.
  EXPECT_EQ(Format("%.3e", 0.000125), "1.25E-004");
  EXPECT_EQ(Format("%g", 1234.5), "1234.5");
  EXPECT_EQ(Format("%g", 0.5), "0.5");
  EXPECT_EQ(Format("%g", 1e20), "1E20");
  EXPECT_EQ(Format("%n", 1234567.891), "1,234,567.89");
  EXPECT_EQ(Format("%m", -1234.5), "-$1,234.50");
}

TEST(SysUtilsFormat, MismatchAndMissingArgumentsRaise) {
  EXPECT_THROW(Format("%d", "text"), EConvertError);
  EXPECT_THROW(Format("%s", 12), EConvertError);
  // Integers are not converted for a float specifier.
  EXPECT_THROW(Format("%f", 12), EConvertError);
  EXPECT_THROW(Format("%d %d", 1), EConvertError);
  EXPECT_THROW(Format("%q", 1), EConvertError);
  EXPECT_THROW(Format("50%", 1), EConvertError);
  EXPECT_THROW(Format("%999999999d", 1), EConvertError);
  try {
    Format("%d", 1.5);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
  }
}

TEST(SysUtilsStrFmt, CutsToTheBufferAndTerminates) {
  char buf[6];
  // Six bytes hold five characters and the terminator, so "123-456" loses its last two.
  EXPECT_STREQ(StrFmt(buf, sizeof buf, "%d-%d", 123, 456), "123-4");
  EXPECT_STREQ(StrFmt(buf, sizeof buf, "%s", "ok"), "ok");
  EXPECT_EQ(StrFmt(nullptr, 0, "%d", 1), nullptr);
}

TEST(SysUtilsIntegers, StrToIntAcceptsAndRejects) {
  struct Ok {
    const char* text;
    int value;
  };
  for (Ok c : {Ok{"0", 0}, Ok{"42", 42}, Ok{"-42", -42}, Ok{"+7", 7}, Ok{"  12", 12}, Ok{"$FF", 255},
               Ok{"0x1f", 31}, Ok{"-2147483648", INT_MIN}, Ok{"2147483647", INT_MAX}}) {
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  }
  // A trailing blank is rejected although leading ones are accepted. The two long numbers lie just
  // one outside the int range.
  for (const char* bad : {"", " ", "-", "12a", "1 ", "2147483648", "-2147483649", "$", "0x", "1.5", "$G"}) {
    EXPECT_THROW(StrToInt(bad), EConvertError) << '"' << bad << '"';
    // No text in the list spells -99, so this result can only be the default.
    EXPECT_EQ(StrToIntDef(bad, -99), -99) << bad;
  }
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
  }
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(IntToStr(-123), "-123");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
}

TEST(SysUtilsText, ComparisonAndCase) {
  EXPECT_EQ(CompareText("Hello", "hELLO"), 0);
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
  EXPECT_LT(CompareText("", "a"), 0);
  EXPECT_TRUE(SameText("ICGAUGE", "icGauge"));
  // Only ASCII letters change here; the two bytes of the accented letter stay as they are.
  EXPECT_EQ(UpperCase("abc-\xC3\xA9"), "ABC-\xC3\xA9");
  // The literal is split because the "e" would otherwise be read as part of the hex escape. Sharp
  // s has no single capital and is kept, while the last letter's capital has a different lead
  // byte.
  EXPECT_EQ(AnsiUpperCase("stra\xC3\x9F"
                          "e \xC3\xA9t\xC3\xA9 \xC3\xBF"),
            "STRA\xC3\x9F"
            "E \xC3\x89T\xC3\x89 \xC5\xB8");
  // The multiplication sign at the end sits among the accented capitals in Unicode but is no
  // letter, so it must not change.
  EXPECT_EQ(AnsiLowerCase("\xC3\x89T\xC3\x89 \xC5\xB8 \xC3\x97"), "\xC3\xA9t\xC3\xA9 \xC3\xBF \xC3\x97");
  EXPECT_EQ(AnsiUpperCase("\xFF\xC3"), "\xFF\xC3");  // invalid UTF-8 is kept byte for byte
  EXPECT_EQ(Trim(" \t x y \n"), "x y");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

}  // namespace
}  // namespace zuvovez
