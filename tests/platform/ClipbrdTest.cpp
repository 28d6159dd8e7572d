// The clipboard object, the locale's separators and MessageBeep.

#include "Clipbrd.h"
#include "SysUtils.h"
#include "Win32.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// FormFixture supplies the headless backend that Headless() reaches.
class ClipbrdTest : public FormFixture {};

TEST_F(ClipbrdTest, TextGoesThroughTheBackendsClipboard) {
  TClipboard* C = Clipboard();
  // Each call to Clipboard() returns the same object.
  EXPECT_EQ(C, Clipboard());
  C->SetTextBuf("hello");
  EXPECT_EQ(Headless().ClipboardText(), "hello");
  EXPECT_TRUE(C->HasFormat(CF_TEXT));
  EXPECT_FALSE(C->HasFormat(2));
  // Text set in the backend is what AsText returns next, not what SetTextBuf stored before.
  Headless().SetClipboardText("from outside");
  EXPECT_EQ(C->AsText(), "from outside");
  // A null buffer leaves no text, so CF_TEXT is no longer reported.
  C->SetTextBuf(nullptr);
  EXPECT_FALSE(C->HasFormat(CF_TEXT));
  C->SetAsText("x");
  C->Clear();
  EXPECT_EQ(C->AsText(), "");
}

TEST_F(ClipbrdTest, GetTextBufCutsToTheBuffer) {
  Clipboard()->SetAsText("abcdef");
  char Buffer[4] = {'?', '?', '?', '?'};
  // A 4-byte buffer holds 3 characters plus the terminating zero; the result counts the characters
  // copied.
  EXPECT_EQ(Clipboard()->GetTextBuf(Buffer, sizeof Buffer), 3);
  EXPECT_STREQ(Buffer, "abc");
  // A null buffer or a zero size copies nothing and returns 0.
  EXPECT_EQ(Clipboard()->GetTextBuf(nullptr, 10), 0);
  EXPECT_EQ(Clipboard()->GetTextBuf(Buffer, 0), 0);
}

TEST_F(ClipbrdTest, OpenAndCloseNestAndCloseWithoutOpenRaises) {
  TClipboard* C = Clipboard();
  // Opens nest: two opens need two closes before IsOpen turns false, and a further close throws.
  C->Open();
  C->Open();
  C->Close();
  EXPECT_TRUE(C->IsOpen());
  C->Close();
  EXPECT_FALSE(C->IsOpen());
  EXPECT_THROW(C->Close(), EInvalidOperation);
}

TEST_F(ClipbrdTest, MessageBeepCountsAndSoundsTheBackend) {
  // The counts carry over from earlier tests, so only the increase is checked.
  const unsigned Before = MessageBeepCount();
  const int BackendBefore = Headless().BeepCount();
  EXPECT_EQ(MessageBeep(MB_OK), TRUE);
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(MessageBeepCount(), Before + 2);
  EXPECT_EQ(Headless().BeepCount(), BackendBefore + 2);
}

TEST(LocaleSettings, SeparatorsOfKnownAndUnknownLocales) {
  EXPECT_EQ(LocaleDecimalSeparator("C"), '.');
  EXPECT_EQ(LocaleDecimalSeparator("POSIX"), '.');
  // An unknown locale also gives '.'.
  EXPECT_EQ(LocaleDecimalSeparator("xx_NOWHERE.UTF-8"), '.');
}

TEST(LocaleSettings, DecimalSeparatorFollowsTheEnvironmentAndCode) {
  const char Saved = DecimalSeparator;
  GetLocaleFormatSettings();
  // GetLocaleFormatSettings sets the global from the environment, matching what
  // LocaleDecimalSeparator gives for an empty name.
  EXPECT_EQ(DecimalSeparator, LocaleDecimalSeparator(""));
  DecimalSeparator = ',';
  EXPECT_EQ(DecimalSeparator, ',');
  // Restores the global so later tests see the value they started with.
  DecimalSeparator = Saved;
}

} // namespace
