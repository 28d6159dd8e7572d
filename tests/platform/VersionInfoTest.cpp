// The version functions on blocks, PE images and ELF files made here: what they find, and that
// files which lie about sizes and offsets give nothing instead of a crash or a read past the end.

#include "VersionBlock.h"
#include "VersionFile.h"
#include "Win32.h"
#include "support/ProgramFiles.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace kv;

using namespace kv::version;

namespace {

TVersionBlockSpec SampleSpec() {
  TVersionBlockSpec Spec;
  Spec.Strings = {{"CompanyName", "Müller & Söhne"},
                  {"FileVersion", "2.5.0.7"},
                  {"LegalCopyright", "© 2026 𝄞 music"},
                  {"Empty", ""}};
  Spec.Language = 0x0407;
  Spec.CodePage = 0x04E4;
  Spec.FileVersion = ParseVersionNumber("2.5.0.7");
  return Spec;
}

// A filled buffer for a block, as GetFileVersionInfoA makes it.
std::vector<std::uint8_t> InfoBuffer(const TBytes& Block) {
  std::vector<std::uint8_t> Buffer(InfoBufferSize(Block.size()));
  EXPECT_TRUE(FillInfoBuffer(Block, Buffer));
  return Buffer;
}

// The text VerQueryValueA gives for Path, or "<none>".
std::string QueryText(std::vector<std::uint8_t>& Buffer, const char* Path) {
  void* Value = nullptr;
  UINT Length = 0;
  if (!VerQueryValueA(Buffer.data(), Path, &Value, &Length)) return "<none>";
  const std::string Text(static_cast<const char*>(Value));
  EXPECT_EQ(Length, Text.size() + 1) << Path;
  return Text;
}

TEST(VersionBlock, PathsFindTextsAndBinaryValues) {
  const TBytes Block = BuildVersionBlock(SampleSpec());
  auto Buffer = InfoBuffer(Block);
  const struct {
    const char* Path;
    const char* Expected;
  } Cases[] = {
      {"\\StringFileInfo\\040704E4\\CompanyName", "Müller & Söhne"},
      {"StringFileInfo\\040704E4\\CompanyName", "Müller & Söhne"},       // no leading backslash
      {"\\\\StringFileInfo\\\\040704e4\\companyname", "Müller & Söhne"}, // empty parts, any case
      {"\\StringFileInfo\\040704E4\\LegalCopyright", "© 2026 𝄞 music"},
      {"\\StringFileInfo\\040704E4\\Empty", ""},
      {"\\StringFileInfo\\040704E4\\Company", "<none>"}, // a partial key does not match
      {"\\StringFileInfo\\040704E4\\CompanyNameX", "<none>"},
      {"\\StringFileInfo\\040904B0\\CompanyName", "<none>"},
      {"\\StringFileInfo\\040704E4\\CompanyName\\More", "<none>"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(QueryText(Buffer, C.Path), C.Expected) << C.Path;

  void* Value = nullptr;
  UINT Length = 0;
  ASSERT_TRUE(VerQueryValueA(Buffer.data(), "\\VarFileInfo\\Translation", &Value, &Length));
  ASSERT_EQ(Length, 4u);
  WORD Pair[2];
  std::memcpy(Pair, Value, 4);
  EXPECT_EQ(Pair[0], 0x0407);
  EXPECT_EQ(Pair[1], 0x04E4);

  ASSERT_TRUE(VerQueryValueA(Buffer.data(), "\\", &Value, &Length));
  ASSERT_EQ(Length, 52u);
  DWORD Fixed[13];
  std::memcpy(Fixed, Value, sizeof Fixed);
  EXPECT_EQ(Fixed[0], 0xFEEF04BDu);
  EXPECT_EQ(Fixed[2], 0x00020005u); // 2.5
  EXPECT_EQ(Fixed[3], 0x00000007u); // .0.7
}

// Every text keeps its own room: reading one value never spoils one read before it.
TEST(VersionBlock, TextsReadEarlierStayIntact) {
  auto Buffer = InfoBuffer(BuildVersionBlock(SampleSpec()));
  void* First = nullptr;
  UINT Length = 0;
  ASSERT_TRUE(
      VerQueryValueA(Buffer.data(), "\\StringFileInfo\\040704E4\\CompanyName", &First, &Length));
  for (const char* Key : {"FileVersion", "LegalCopyright", "Empty"})
    QueryText(Buffer, (std::string("\\StringFileInfo\\040704E4\\") + Key).c_str());
  EXPECT_STREQ(static_cast<const char*>(First), "Müller & Söhne");
}

TEST(VersionBlock, VersionNumbersFromText) {
  EXPECT_EQ(ParseVersionNumber("1.2.3.4"), 0x0001000200030004u);
  EXPECT_EQ(ParseVersionNumber("1.0.0"), 0x0001000000000000u);
  EXPECT_EQ(ParseVersionNumber("3.1-rc2"), 0x0003000100000000u);
  EXPECT_EQ(ParseVersionNumber("99999.1"), 0xFFFF000100000000u);
  EXPECT_EQ(ParseVersionNumber(""), 0u);
}

// Blocks that lie: each variant of a good block changes one field; the query must neither crash
// nor read outside the block, and gives nothing where the lie sits on its way.
TEST(VersionBlock, LyingBlocksGiveNothing) {
  TVersionBlockSpec Spec;
  Spec.Strings = {{"CompanyName", "Acme"}};
  const TBytes Good = BuildVersionBlock(Spec);
  // The StringFileInfo node follows the root's 52-byte value: 6 + 32 (key) + 2 pad = 40, +52.
  const std::size_t Child = 92;
  ASSERT_EQ(Good[Child + 6], 'S');
  const struct {
    const char* Name;
    std::function<void(TBytes&)> Spoil;
    bool Readable; // FillInfoBuffer still takes it
  } Cases[] = {
      {"root longer than the block", [](TBytes& B) { PutLE(B, 0, B.size() + 4, 2); }, false},
      {"root shorter than a header", [](TBytes& B) { PutLE(B, 0, 4, 2); }, false},
      {"truncated to its header", [](TBytes& B) { B.resize(6); }, false},
      {"child with length zero", [&](TBytes& B) { PutLE(B, Child, 0, 2); }, true},
      {"child past its parent", [&](TBytes& B) { PutLE(B, Child, 0xFFFF, 2); }, true},
      {"key without terminator",
       [&](TBytes& B) {
         PutLE(B, Child, 10, 2);
         PutLE(B, Child + 8, 0x41, 2);
       },
       true},
      {"value past the node", [&](TBytes& B) { PutLE(B, Child + 2, 0xFFFF, 2); }, true},
      {"odd lengths", [&](TBytes& B) { PutLE(B, Child, 0x41, 2); }, true},
  };
  for (const auto& C : Cases) {
    TBytes Block = Good;
    C.Spoil(Block);
    std::vector<std::uint8_t> Buffer(InfoBufferSize(Block.size()));
    ASSERT_EQ(FillInfoBuffer(Block, Buffer), C.Readable) << C.Name;
    if (!C.Readable) continue;
    // Whatever comes back lies inside the buffer.
    for (const char* Path : {"\\StringFileInfo\\040904B0\\CompanyName",
                             "\\VarFileInfo\\Translation", "\\StringFileInfo", "\\"}) {
      void* Value = nullptr;
      UINT Length = 0;
      if (VerQueryValueA(Buffer.data(), Path, &Value, &Length)) {
        const auto* P = static_cast<const std::uint8_t*>(Value);
        EXPECT_GE(P, Buffer.data()) << C.Name << ' ' << Path;
        EXPECT_LE(P + Length, Buffer.data() + Buffer.size()) << C.Name << ' ' << Path;
      }
    }
    EXPECT_EQ(QueryText(Buffer, "\\StringFileInfo\\040904B0\\CompanyName"), "<none>") << C.Name;
  }
}

// Reads the version resource of the bytes as a file would be read.
std::optional<TBytes> ResourceOf(const TBytes& File) {
  return ReadVersionResource(TMemorySource(File));
}

TEST(VersionFile, PEImagesOfBothWidths) {
  const TBytes Block = BuildVersionBlock(SampleSpec());
  for (const bool Wide : {false, true}) {
    const TPEFile PE = MakePE(Block, Wide);
    const auto Found = ResourceOf(PE.Bytes);
    ASSERT_TRUE(Found) << Wide;
    EXPECT_EQ(*Found, Block) << Wide;

    // The same through the version functions, on a real file.
    TScratchDir Dir;
    const std::string Path = Dir.Write("program.exe", PE.Bytes);
    DWORD Handle = 99;
    const DWORD Size = GetFileVersionInfoSizeA(Path.c_str(), &Handle);
    EXPECT_EQ(Handle, 0u);
    ASSERT_GT(Size, Block.size());
    std::vector<std::uint8_t> Buffer(Size);
    ASSERT_TRUE(GetFileVersionInfoA(Path.c_str(), Handle, Size, Buffer.data()));
    EXPECT_EQ(QueryText(Buffer, "\\StringFileInfo\\040704E4\\CompanyName"), "Müller & Söhne");
    // A buffer too small for the block is refused rather than filled in part.
    EXPECT_FALSE(GetFileVersionInfoA(Path.c_str(), Handle, Size / 2, Buffer.data()));
  }
}

TEST(VersionFile, ELFFilesOfEveryKind) {
  const TBytes Block = BuildVersionBlock(SampleSpec());
  for (const bool Wide : {false, true})
    for (const bool Big : {false, true}) {
      const auto Found = ResourceOf(MakeELF(Block, Wide, Big).Bytes);
      ASSERT_TRUE(Found) << Wide << Big;
      EXPECT_EQ(*Found, Block) << Wide << Big;
    }
}

TEST(VersionFile, FilesWithoutVersionInformation) {
  TScratchDir Dir;
  const TBytes Block = BuildVersionBlock(SampleSpec());
  TPEFile NoType = MakePE(Block, false);
  PutLE(NoType.Bytes, NoType.TypeEntry, 6, 4); // the only resource is a string table
  const std::string Paths[] = {
      Dir / "missing.exe",
      Dir.Write("empty", ""),
      Dir.Write("text.txt", "MZ but not really a program"),
      Dir.Write("strings.exe", NoType.Bytes),
      Dir.Path().string(), // a folder
      "/dev/zero",         // a device: never read without end
  };
  for (const std::string& Path : Paths) {
    DWORD Handle = 7;
    EXPECT_EQ(GetFileVersionInfoSizeA(Path.c_str(), &Handle), 0u) << Path;
    EXPECT_EQ(Handle, 0u) << Path;
    std::vector<std::uint8_t> Buffer(4096);
    EXPECT_FALSE(GetFileVersionInfoA(Path.c_str(), 0, 4096, Buffer.data())) << Path;
  }
  EXPECT_EQ(GetFileVersionInfoSizeA(nullptr, nullptr), 0u);
}

// PE images that lie about one thing each.
TEST(VersionFile, HostilePEImagesGiveNothing) {
  const TBytes Block = BuildVersionBlock(SampleSpec());
  const struct {
    const char* Name;
    std::function<void(TPEFile&)> Spoil;
  } Cases[] = {
      {"PE header past the end",
       [](TPEFile& F) { PutLE(F.Bytes, F.PEHeaderPointer, 0xFFFFFFF0, 4); }},
      {"truncated in the headers", [](TPEFile& F) { F.Bytes.resize(0x100); }},
      {"truncated in the resources", [](TPEFile& F) { F.Bytes.resize(F.Resources + 0x20); }},
      {"no sections", [](TPEFile& F) { PutLE(F.Bytes, F.SectionCount, 0, 2); }},
      {"65535 sections", [](TPEFile& F) { PutLE(F.Bytes, F.SectionCount, 0xFFFF, 2); }},
      {"resources outside every section",
       [](TPEFile& F) { PutLE(F.Bytes, F.ResourceEntry, 0x7FFFFFF0, 4); }},
      {"section raw data past the end",
       [](TPEFile& F) { PutLE(F.Bytes, F.SectionHeader + 20, 0xFFFFFF00, 4); }},
      {"type directory is the root itself",
       [](TPEFile& F) { PutLE(F.Bytes, F.TypeEntry + 4, 0x80000000, 4); }},
      {"name directory points back at the type directory",
       [](TPEFile& F) { PutLE(F.Bytes, F.NameEntry + 4, 0x80000018, 4); }},
      {"language entry is a directory",
       [](TPEFile& F) { PutLE(F.Bytes, F.LanguageEntry + 4, 0x80000000, 4); }},
      {"entry counts past the end",
       [](TPEFile& F) { PutLE(F.Bytes, F.Resources + 12, 0xFFFF, 2); }},
      {"data past the section", [](TPEFile& F) { PutLE(F.Bytes, F.Leaf + 4, 0x7FFFFFFF, 4); }},
      {"data of size zero", [](TPEFile& F) { PutLE(F.Bytes, F.Leaf + 4, 0, 4); }},
      {"data address wraps around", [](TPEFile& F) { PutLE(F.Bytes, F.Leaf, 0xFFFFFFFF, 4); }},
  };
  for (const bool Wide : {false, true})
    for (const auto& C : Cases) {
      TPEFile F = MakePE(Block, Wide);
      C.Spoil(F);
      EXPECT_FALSE(ResourceOf(F.Bytes)) << C.Name << (Wide ? " (64 bit)" : "");
    }
}

// A resource whose size claims more than a version block can hold is read up to 64 KiB only,
// and a block longer than its resource is refused by GetFileVersionInfoA.
TEST(VersionFile, ResourceSizesAreBounded) {
  TBytes Block = BuildVersionBlock(SampleSpec());
  TPEFile Huge = MakePE(Block, true);
  Huge.Bytes.resize(Huge.Block + 0x20000, 0);
  PutLE(Huge.Bytes, Huge.SectionHeader + 16, Huge.Bytes.size() - Huge.Resources, 4);
  PutLE(Huge.Bytes, Huge.Leaf + 4, 0x20000, 4);
  const auto Found = ResourceOf(Huge.Bytes);
  ASSERT_TRUE(Found);
  EXPECT_EQ(Found->size(), MaxResourceSize);

  TScratchDir Dir;
  TPEFile Lying = MakePE(Block, false);
  PutLE(Lying.Bytes, Lying.Leaf + 4, 8, 4); // the resource is 8 bytes, the block says more
  const std::string Path = Dir.Write("lying.exe", Lying.Bytes);
  const DWORD Size = GetFileVersionInfoSizeA(Path.c_str(), nullptr);
  ASSERT_GT(Size, 0u);
  std::vector<std::uint8_t> Buffer(Size);
  EXPECT_FALSE(GetFileVersionInfoA(Path.c_str(), 0, Size, Buffer.data()));
}

TEST(VersionFile, HostileELFFilesGiveNothing) {
  const TBytes Block = BuildVersionBlock(SampleSpec());
  const struct {
    const char* Name;
    std::function<void(TELFFile&, bool)> Spoil;
  } Cases[] = {
      {"section table past the end",
       [](TELFFile& F, bool W) { PutLE(F.Bytes, W ? 0x28 : 0x20, 0x7FFFFFF0, W ? 8 : 4); }},
      {"entries smaller than a header",
       [](TELFFile& F, bool W) { PutLE(F.Bytes, W ? 0x3A : 0x2E, 8, 2); }},
      {"name table index out of range",
       [](TELFFile& F, bool W) { PutLE(F.Bytes, W ? 0x3E : 0x32, 99, 2); }},
      {"more sections than the file holds",
       [](TELFFile& F, bool W) {
         PutLE(F.Bytes, W ? 0x3C : 0x30, 0xFFFF, 2);
         PutLE(F.Bytes, F.SectionTable + 4 * F.EntrySize, 21, 4); // no section has the name
       }},
      {"extended count that lies",
       [](TELFFile& F, bool W) {
         PutLE(F.Bytes, W ? 0x3C : 0x30, 0, 2);
         PutLE(F.Bytes, F.SectionTable + (W ? 32 : 20), 0xFFFFFFFF, W ? 8 : 4);
       }},
      {"name offset past its table",
       [](TELFFile& F, bool W) {
         PutLE(F.Bytes, F.SectionTable + 4 * F.EntrySize, 0x7FFFFFFF, 4);
       }},
      {"contents past the end",
       [](TELFFile& F, bool W) {
         PutLE(F.Bytes, F.SectionTable + 4 * F.EntrySize + (W ? 24 : 16), 0x7FFFFFF0, W ? 8 : 4);
       }},
      {"contents without bytes",
       [](TELFFile& F, bool W) { PutLE(F.Bytes, F.SectionTable + 4 * F.EntrySize + 4, 8, 4); }},
      {"truncated", [](TELFFile& F, bool W) { F.Bytes.resize(F.SectionTable + 10); }},
      {"unknown class", [](TELFFile& F, bool W) { F.Bytes[4] = 3; }},
  };
  for (const bool Wide : {false, true})
    for (const auto& C : Cases) {
      TELFFile F = MakeELF(Block, Wide, false);
      C.Spoil(F, Wide);
      EXPECT_FALSE(ResourceOf(F.Bytes)) << C.Name << (Wide ? " (64 bit)" : "");
    }
}

} // namespace
