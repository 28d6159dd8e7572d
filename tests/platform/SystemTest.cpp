/*
 * Tests Format directives and its errors, StrToInt parsing of decimal and "$" hex, and the message
 * TPersistent::Assign raises.
 */
#include "System.h"
#include "Classes.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(Format, DirectivesAndArguments) {
  // %05d pads with zeros after the sign, x prints upper case, and precision on x pads the digit
  // count.
  struct Case {
    String Got, Want;
  } Cases[] = {
      {Format("Cannot assign a %s to a %s", "TKVMouseColors", "TKVGradient"),
       "Cannot assign a TKVMouseColors to a TKVGradient"},
      {Format("%d%%", 42), "42%"},
      {Format("[%5d|%-5d|%05d]", 7, 7, -7), "[    7|7    |-0007]"},
      {Format("%x %.4x", 255, 10u), "FF 000A"},
      {Format("%.2f", 3.14159), "3.14"},
      {Format("%u", 3000000000u), "3000000000"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(C.Got, C.Want);
}

TEST(Format, MismatchOrMissingArgumentRaises) {
  // A wrong argument type, too few arguments or a lone trailing "%" each raise EConvertError.
  EXPECT_THROW(Format("%d", "text"), EConvertError);
  EXPECT_THROW(Format("%s %s", "one"), EConvertError);
  EXPECT_THROW(Format("trailing %"), EConvertError);
}

TEST(StrToInt, AcceptsDecimalAndHexAndRejectsTheRest) {
  EXPECT_EQ(StrToInt(" 42 "), 42);
  // StrToInt accepts the lowest int; the literal 2147483648 would not fit in an int.
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(StrToInt("$FF"), 255);
  // A value one past the int maximum, trailing letters, "$" with no digits and a "0x" prefix are
  // all rejected.
  for (const char* Bad : {"", "12a", "2147483648", "$", "0x10"})
    EXPECT_THROW(StrToInt(Bad), EConvertError) << Bad;
}

TEST(Persistent, AssignFromNilOrUnrelatedClassNamesBoth) {
  TPersistent A, B;
  try {
    A.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a nil to a TPersistent");
  }
  EXPECT_THROW(A.Assign(&B), EConvertError);
}
