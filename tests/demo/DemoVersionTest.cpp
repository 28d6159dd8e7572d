// The demo program carries its version information in its own ELF section, as its about box
// reads it.

#include "KVRoutines.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// ReadVersionInfo fills the list from the demo program built under KV_BINARY_DIR, so this test
// needs that program built first.
TEST(DemoVersionInfo, TheDemoReadsItsOwnVersionSection) {
  TStringList List;
  ReadVersionInfo(KV_BINARY_DIR "/demo/kvdemo", &List);
  // ASSERT rather than EXPECT, because the loop below reads List[0] to List[11] and a shorter list
  // must end the test before that.
  ASSERT_EQ(List.Count(), 12);
  const char* const Expected[] = {"KV Library team",
                                  "KV Library (all components) Demo",
                                  "1.0.0",
                                  "kvdemo",
                                  "Copyright © 2026 KV Library team",
                                  "",
                                  "kvdemo",
                                  "KV Library",
                                  "1.0.0",
                                  "Every component of the KV Library on one window",
                                  "www.kvlibrary.example",
                                  "team@kvlibrary.example"};
  // Each mismatch is reported with the VersionKeys name at the same index, so Expected has to keep
  // VersionKeys' order; the sixth entry is expected to be empty.
  for (int I = 0; I < 12; ++I)
    EXPECT_EQ(List[I], Expected[I]) << VersionKeys[static_cast<std::size_t>(I)];
}

} // namespace
