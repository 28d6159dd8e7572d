// A component without a place of its own on its form (a dialog component, a menu) keeps where
// the designer showed it in Left and Top lines: they are read into DesignInfo, written back
// after its properties, and values that are no 16-bit number are refused with the line.

#include "Menus.h"
#include "Streaming.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kv;

namespace {

class DesignPosition : public FormFixture {};

String FormWith(const String& MenuLines) {
  return "object F: TForm\n  Left = 5\n  Top = 6\n  Width = 200\n  Height = 100\n"
         "  object M: TPopupMenu\n" +
         MenuLines + "  end\nend\n";
}

TEST_F(DesignPosition, LeftAndTopOfANonVisualComponentAreKeptAndWrittenBack) {
  struct TCase {
    const char* Lines;
    std::int32_t Info;
    const char* Written; // the lines the writer puts back
  };
  const TCase Cases[] = {
      {"    Left = 208\n    Top = 48\n", (48 << 16) | 208, "    Left = 208\n    Top = 48\n"},
      {"    Top = 80\n    Left = 208\n", (80 << 16) | 208, "    Left = 208\n    Top = 80\n"},
      {"    Left = -8\n", 0xFFF8, "    Left = -8\n"},
      {"    Top = -1\n", static_cast<std::int32_t>(0xFFFF0000u), "    Top = -1\n"},
      {"    Left = 0\n    Top = 0\n", 0, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Lines);
    std::unique_ptr<TComponent> Root(TReader::ReadNew(FormWith(C.Lines)));
    auto* F = dynamic_cast<TForm*>(Root.get());
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->Left(), 5) << "the form's own Left is its property";
    auto* M = dynamic_cast<TPopupMenu*>(F->FindComponent("M"));
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->DesignInfo(), C.Info);
    const String Text = WriteComponentText(F);
    EXPECT_NE(Text.find(String("  object M: TPopupMenu\n") + C.Written + "  end\n"), String::npos)
        << Text;
  }
}

TEST_F(DesignPosition, ValuesThatAreNoSixteenBitNumberAreRefusedWithTheLine) {
  for (const char* Lines : {"    Left = 32768\n", "    Top = -32769\n", "    Left = 'x'\n",
                            "    Top = 1.5\n", "    Left.X = 1\n"}) {
    SCOPED_TRACE(Lines);
    try {
      std::unique_ptr<TComponent> Root(TReader::ReadNew(FormWith(Lines)));
      ADD_FAILURE() << "read without complaint";
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find("Line 7"), String::npos) << E.Message();
    }
  }
}

} // namespace
