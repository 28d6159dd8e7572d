/*
 * Builds small PE and ELF images around a given version block for tests, recording the file
 * offsets of the fields a test may overwrite in TPEFile and TELFFile. It also provides a scratch
 * folder that deletes itself and a reader for the recorder program's argument file. Both builders
 * write through PutLE or PutBE, which grow the byte vector as needed, so fields can be written
 * past the current end in any order.
 */
#include "support/ProgramFiles.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdlib.h>
#include <thread>

// Writes the low Bytes bytes of Value, lowest first, after growing B with zeros when the field
// ends past it; e.g. Value 0x14C in 2 bytes gives 4C 01.
void PutLE(TBytes& B, std::size_t At, std::uint64_t Value, int Bytes) {
  if (B.size() < At + static_cast<std::size_t>(Bytes))
    B.resize(At + static_cast<std::size_t>(Bytes));
  for (int I = 0; I < Bytes; ++I)
    B[At + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(Value >> (8 * I));
}

namespace {

// Same as PutLE but highest byte first: 0x14C in 2 bytes gives 01 4C.
void PutBE(TBytes& B, std::size_t At, std::uint64_t Value, int Bytes) {
  if (B.size() < At + static_cast<std::size_t>(Bytes))
    B.resize(At + static_cast<std::size_t>(Bytes));
  for (int I = 0; I < Bytes; ++I)
    B[At + static_cast<std::size_t>(Bytes - 1 - I)] = static_cast<std::uint8_t>(Value >> (8 * I));
}

} // namespace

TPEFile MakePE(const TBytes& Block, bool Wide) {
  TPEFile F;
  TBytes& B = F.Bytes;
  B.assign(0x80, 0);
  B[0] = 'M';
  B[1] = 'Z';
  const std::size_t PE = 0x80;
  // The DOS header's field at 0x3C points to the PE signature, which is placed right after the
  // 0x80-byte stub.
  PutLE(B, F.PEHeaderPointer, PE, 4);
  PutLE(B, PE, 0x00004550, 4);
  const std::size_t Coff = PE + 4, Optional = Coff + 20;
  const std::size_t OptionalSize = Wide ? 240 : 224; // 16 data directories
  PutLE(B, Coff, Wide ? 0x8664 : 0x14C, 2);
  F.SectionCount = Coff + 2;
  PutLE(B, F.SectionCount, 1, 2);
  PutLE(B, Coff + 16, OptionalSize, 2);
  PutLE(B, Optional, Wide ? 0x20B : 0x10B, 2);
  // NumberOfRvaAndSizes sits 92 bytes into a PE32 optional header and 108 bytes into a PE32+ one.
  // The 16 directories of 8 bytes each follow it, so directory 2 (resources) starts 16 bytes after
  // them.
  const std::size_t CountAt = Optional + (Wide ? 108 : 92);
  PutLE(B, CountAt, 16, 4);
  F.ResourceEntry = CountAt + 4 + 2 * 8;
  F.SectionHeader = Optional + OptionalSize;
  const std::size_t Raw = 0x200;

  // The resource tree: root -> type 16 -> name 1 -> language 0x409 -> data.
  F.Resources = Raw;
  const std::uint32_t Root = 0, Type = 0x18, Name = 0x30, Leaf = 0x48, Data = 0x58;
  B.resize(Raw + Data, 0);
  // Each directory is 16 bytes, with its count of ID entries at offset 14, followed here by one
  // 8-byte entry. A target with the high bit set names a subdirectory, and any other target names
  // a data entry. Returns the entry's file offset.
  const auto Directory = [&](std::uint32_t At, std::uint32_t Id, std::uint32_t Target) {
    PutLE(B, Raw + At + 14, 1, 2); // one entry with a number for its name
    PutLE(B, Raw + At + 16, Id, 4);
    PutLE(B, Raw + At + 20, Target, 4);
    return Raw + At + 16;
  };
  F.TypeEntry = Directory(Root, 16, 0x80000000 | Type);
  F.NameEntry = Directory(Type, 1, 0x80000000 | Name);
  F.LanguageEntry = Directory(Name, 0x409, Leaf);
  F.Leaf = Raw + Leaf;
  // The data entry gives the block's place as an RVA (the section RVA plus the block's offset in
  // the section), not as a file offset.
  PutLE(B, F.Leaf, F.SectionRva + Data, 4);
  PutLE(B, F.Leaf + 4, Block.size(), 4);
  F.Block = Raw + Data;
  B.insert(B.end(), Block.begin(), Block.end());
  // Pads the section to the 0x200 file alignment; e.g. a 100-byte block ends at 0x2BC, so the file
  // grows to 0x400 and RawSize is 0x200.
  B.resize((B.size() + 0x1FF) & ~std::size_t{0x1FF}, 0);
  const std::size_t RawSize = B.size() - Raw;

  const std::size_t S = F.SectionHeader;
  for (int I = 0; I < 5; ++I)
    B[S + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(".rsrc"[I]);
  // Virtual size, RVA, raw size and raw offset of the single section; the resource directory then
  // spans the whole section.
  PutLE(B, S + 8, RawSize, 4);
  PutLE(B, S + 12, F.SectionRva, 4);
  PutLE(B, S + 16, RawSize, 4);
  PutLE(B, S + 20, Raw, 4);
  PutLE(B, F.ResourceEntry, F.SectionRva, 4);
  PutLE(B, F.ResourceEntry + 4, RawSize, 4);
  return F;
}

TELFFile MakeELF(const TBytes& Block, bool Wide, bool BigEndian) {
  TELFFile F;
  TBytes& B = F.Bytes;
  const auto Put = [&](std::size_t At, std::uint64_t V, int N) {
    BigEndian ? PutBE(B, At, V, N) : PutLE(B, At, V, N);
  };
  const int Word = Wide ? 8 : 4;
  F.EntrySize = Wide ? 64 : 40;
  const std::size_t HeaderSize = Wide ? 64 : 52;
  B.assign(HeaderSize, 0);
  B[0] = 0x7F;
  B[1] = 'E';
  B[2] = 'L';
  B[3] = 'F';
  B[4] = Wide ? 2 : 1;
  B[5] = BigEndian ? 2 : 1;
  B[6] = 1;
  // Section names: a near miss first, then the real one.
  const std::string Names = std::string("\0.shstrtab\0.kvversio\0.kvversion.old\0.kvversion\0", 47);
  const std::size_t NamesAt = B.size();
  B.insert(B.end(), Names.begin(), Names.end());
  while (B.size() % 4 != 0)
    B.push_back(0);
  const std::size_t BlockAt = B.size();
  B.insert(B.end(), Block.begin(), Block.end());
  while (B.size() % 8 != 0)
    B.push_back(0);
  F.SectionTable = B.size();
  F.VersionSection = 4;
  struct TSection {
    std::uint32_t Name, Type;
    std::uint64_t Offset, Size;
  };
  // Name offsets 1, 11, 21 and 36 index the string table above. Section 1 is that table (type 3),
  // and sections 2 to 4 all hold the block (type 1).
  const TSection Sections[] = {{0, 0, 0, 0},
                               {1, 3, NamesAt, Names.size()},
                               {11, 1, BlockAt, Block.size()},
                               {21, 1, BlockAt, Block.size()},
                               {36, 1, BlockAt, Block.size()}};
  for (std::size_t I = 0; I < std::size(Sections); ++I) {
    const std::size_t At = F.SectionTable + I * F.EntrySize;
    B.resize(At + F.EntrySize, 0);
    Put(At, Sections[I].Name, 4);
    Put(At + 4, Sections[I].Type, 4);
    Put(At + (Wide ? 24 : 16), Sections[I].Offset, Word);
    Put(At + (Wide ? 32 : 20), Sections[I].Size, Word);
  }
  // Only the last name is the real one: spoil the near misses' contents so a reader that takes
  // them would fail the test.
  Put(F.SectionTable + 2 * F.EntrySize + (Wide ? 24 : 16), NamesAt, Word);
  Put(F.SectionTable + 3 * F.EntrySize + (Wide ? 24 : 16), NamesAt, Word);
  // ELF header fields: section table offset, entry size, entry count, and index 1 for the section
  // that holds the names.
  Put(Wide ? 0x28 : 0x20, F.SectionTable, Word);
  Put(Wide ? 0x3A : 0x2E, F.EntrySize, 2);
  Put(Wide ? 0x3C : 0x30, std::size(Sections), 2);
  Put(Wide ? 0x3E : 0x32, 1, 2);
  return F;
}

TScratchDir::TScratchDir() {
  std::string Template = (std::filesystem::path(testing::TempDir()) / "kvtest-XXXXXX").string();
  // mkdtemp replaces the X's in place, so Template then holds the created folder's path.
  if (::mkdtemp(Template.data()) == nullptr) throw std::runtime_error("no scratch folder");
  FPath = Template;
}

TScratchDir::~TScratchDir() {
  // The error_code overload keeps removal failures from throwing out of the destructor.
  std::error_code Ignored;
  std::filesystem::remove_all(FPath, Ignored);
}

std::string TScratchDir::Write(const std::string& Name, const std::string& Text) const {
  const auto Path = FPath / Name;
  std::filesystem::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Text;
  return Path.string();
}

std::string TScratchDir::Write(const std::string& Name, const TBytes& Bytes) const {
  return Write(Name, std::string(Bytes.begin(), Bytes.end()));
}

std::string RecorderProgram() {
  return KV_BINARY_DIR "/tests/kvrecordargs";
}

std::string ToolProgram(const std::string& Name) {
  return KV_BINARY_DIR "/tools/" + Name;
}

std::vector<std::string> RecordedArguments(const std::string& File) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls every 20 ms, for up to 20 seconds, before reading.
  while (!std::filesystem::exists(File) && std::chrono::steady_clock::now() < Deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream In(File, std::ios::binary);
  if (!In) {
    ADD_FAILURE() << "the recorder wrote nothing to " << File;
    return {};
  }
  const std::string Text{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  std::vector<std::string> Args;
  std::size_t Start = 0;
  // Each argument ends in a zero byte; "a\0b\0" gives {"a", "b"}, and any text after the last zero
  // is dropped.
  for (std::size_t End; (End = Text.find('\0', Start)) != std::string::npos; Start = End + 1)
    Args.push_back(Text.substr(Start, End - Start));
  return Args;
}
