/*
 * Tests TStringList editing, change notification, line and comma text, sorting and assignment
 * through its public methods and the EListError or EConvertError they raise.
 */
#include "Classes.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(StringList, EditsAndNotifiesOncePerChange) {
  TStringList L;
  int Changes = 0, Changings = 0;
  L.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &L);
    ++Changes;
  };
  // Each change is announced before it happens, a batch once.
  L.OnChanging = [&](TObject*) {
    // Checking the counts here shows that each OnChanging fires before its matching OnChange, with
    // no second OnChanging in between.
    EXPECT_EQ(Changings, Changes);
    ++Changings;
  };
  L.Add("b");
  L.Insert(0, "a");
  L.Add("c");
  L.Delete(1);
  L.SetStrings(1, "z");
  EXPECT_EQ(L.Count(), 2);
  EXPECT_EQ(L[0], "a");
  EXPECT_EQ(L[1], "z");
  // "Z" finds "z", so IndexOf ignores case.
  EXPECT_EQ(L.IndexOf("Z"), 1);
  EXPECT_EQ(L.IndexOf("q"), -1);
  // The five edits give b, then a b, then a b c, then a c, then a z, with one OnChange each.
  EXPECT_EQ(Changes, 5);
  EXPECT_THROW(L.Delete(2), EListError);
  EXPECT_THROW(L.Insert(3, "x"), EListError);
  EXPECT_THROW(L.Strings(-1), EListError);
  EXPECT_EQ(Changes, 5);

  L.BeginUpdate();
  L.Add("1");
  L.Add("2");
  L.EndUpdate();
  // Edits between BeginUpdate and EndUpdate send one notification in all.
  EXPECT_EQ(Changes, 6);
  L.Clear();
  L.Clear(); // already empty: no change
  EXPECT_EQ(Changes, 7);
  EXPECT_EQ(Changings, 7);
}

TEST(StringList, TextSplitsAtEveryKindOfLineBreak) {
  struct Case {
    const char* Text;
    std::vector<String> Lines;
  };
  const Case Cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
  };
  for (const Case& C : Cases) {
    TStringList L;
    L.SetText(C.Text);
    ASSERT_EQ(L.Count(), static_cast<int>(C.Lines.size())) << C.Text;
    for (int I = 0; I < L.Count(); ++I)
      EXPECT_EQ(L[I], C.Lines[static_cast<std::size_t>(I)]);
  }
  TStringList L;
  L.SetText("a\r\nb");
  // CR LF counts as one break, and Text ends every line, including the last, with LF.
  EXPECT_EQ(L.Text(), "a\nb\n");
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
  TStringList L;
  L.Add("plain");
  L.Add("two words");
  L.Add("say \"hi\"");
  L.Add("");
  // Items with a blank, a quote or no text are quoted, and inner quotes are doubled.
  EXPECT_EQ(L.CommaText(), "plain,\"two words\",\"say \"\"hi\"\"\",\"\"");
  TStringList Back;
  Back.SetCommaText(L.CommaText());
  EXPECT_TRUE(Back.Equals(L));
  Back.SetCommaText("a, b c,");
  // Blanks also split items, and a trailing comma adds an empty item.
  EXPECT_EQ(Back.CommaText(), "a,b,c,\"\"");
}

TEST(StringList, SortedListsKeepOrderAndRefuseInsert) {
  TStringList L;
  L.Add("pear");
  L.Add("Apple");
  L.SetSorted(true);
  EXPECT_EQ(L[0], "Apple");
  // Add returns the sorted position, here between Apple and pear.
  EXPECT_EQ(L.Add("banana"), 1);
  EXPECT_EQ(L.IndexOf("BANANA"), 1);
  EXPECT_EQ(L.IndexOf("cherry"), -1);
  EXPECT_THROW(L.Insert(0, "x"), EListError);
}

TEST(StringList, AssignCopiesAndRefusesOtherClasses) {
  TStringList A, B;
  A.SetText("x\ny");
  int Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  B.Assign(&A);
  EXPECT_TRUE(B.Equals(A));
  EXPECT_EQ(Changes, 1);
  TPersistent Other;
  EXPECT_THROW(B.Assign(&Other), EConvertError);
  EXPECT_THROW(B.Assign(nullptr), EConvertError);
  // A refused Assign leaves the list unchanged.
  EXPECT_TRUE(B.Equals(A));
}
