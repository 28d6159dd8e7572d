// Finding the version block in PE and ELF files. Both readers go a fixed number of steps (PE:
// exactly three levels of the resource tree; ELF: one pass over the section table), so no
// pointer in the file can make them loop.
#include "VersionFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace kv::version {
namespace {

// Little- or big-endian numbers from bytes already read.
struct TEndian {
  bool Big = false;
  std::uint64_t Get(const std::uint8_t* P, int Bytes) const {
    std::uint64_t V = 0;
    for (int I = 0; I < Bytes; ++I)
      V |= std::uint64_t{P[Big ? Bytes - 1 - I : I]} << (8 * I);
    return V;
  }
};

constexpr TEndian Little{};

// A number of Bytes bytes at Offset, or nothing past the end.
std::optional<std::uint64_t> ReadNumber(const TByteSource& File, std::uint64_t Offset, int Bytes,
                                        TEndian E = Little) {
  std::uint8_t Buf[8];
  if (!File.Read(Offset, Buf, static_cast<std::size_t>(Bytes))) return std::nullopt;
  return E.Get(Buf, Bytes);
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const TByteSource& File, std::uint64_t Offset,
                                                   std::uint64_t Count) {
  if (Count == 0) return std::nullopt;
  std::vector<std::uint8_t> Out(
      static_cast<std::size_t>(std::min<std::uint64_t>(Count, MaxResourceSize)));
  if (!File.Read(Offset, Out.data(), Out.size())) return std::nullopt;
  return Out;
}

// ---- PE ----------------------------------------------------------------------------------

constexpr std::uint32_t ResourceTypeVersion = 16;
constexpr std::uint32_t VersionResourceName = 1;
constexpr std::uint32_t HighBit = 0x80000000;
constexpr std::size_t SectionHeaderSize = 40;
constexpr int NotWanted = std::numeric_limits<int>::max();

// Entries of the first two levels are chosen by their numeric name.
auto NumberedAs(std::uint32_t Id) {
  return [Id](std::uint32_t Name) { return Name == Id ? 0 : NotWanted; };
}

// A file may hold its version resource in several languages. As the classic platform does for a
// user who asked for none, the language-neutral one is taken first, then US English, then any
// English, then the first there is.
int LanguageRank(std::uint32_t Name) {
  if ((Name & HighBit) != 0) return 4;
  if (Name == 0) return 0;
  if (Name == 0x0409) return 1;
  return (Name & 0x3FF) == 0x09 ? 2 : 3;
}

struct TSection {
  std::uint64_t Address = 0, RawSize = 0, RawOffset = 0;
};

// A PE file's sections, to turn addresses in memory (RVAs) into file offsets.
class TPEImage {
public:
  explicit TPEImage(const TByteSource& File) : FFile(File) {}

  // The resource directory's address, once the headers hold together.
  std::optional<std::uint64_t> ReadHeaders() {
    if (ReadNumber(FFile, 0, 2) != 0x5A4D) return std::nullopt; // "MZ"
    const auto PEOffset = ReadNumber(FFile, 0x3C, 4);
    if (!PEOffset || ReadNumber(FFile, *PEOffset, 4) != 0x00004550) return std::nullopt; // "PE\0\0"
    const std::uint64_t Coff = *PEOffset + 4, Optional = Coff + 20;
    const auto Sections = ReadNumber(FFile, Coff + 2, 2);
    const auto OptionalSize = ReadNumber(FFile, Coff + 16, 2);
    const auto Magic = ReadNumber(FFile, Optional, 2);
    if (!Sections || !OptionalSize || !Magic) return std::nullopt;
    // The count of data directories and the directories themselves sit further on in the
    // 64-bit header.
    const std::uint64_t CountAt = *Magic == 0x10B ? 92 : *Magic == 0x20B ? 108 : 0;
    if (CountAt == 0) return std::nullopt;
    const auto Directories = ReadNumber(FFile, Optional + CountAt, 4);
    const std::uint64_t ResourceEntry = CountAt + 4 + 2 * 8;
    if (!Directories || *Directories <= 2 || ResourceEntry + 8 > *OptionalSize) return std::nullopt;
    const auto ResourceRva = ReadNumber(FFile, Optional + ResourceEntry, 4);
    if (!ResourceRva || *ResourceRva == 0) return std::nullopt;
    const std::uint64_t Table = Optional + *OptionalSize;
    std::vector<std::uint8_t> Raw(static_cast<std::size_t>(*Sections) * SectionHeaderSize);
    if (!FFile.Read(Table, Raw.data(), Raw.size())) return std::nullopt;
    for (std::size_t I = 0; I < *Sections; ++I) {
      const std::uint8_t* S = Raw.data() + I * SectionHeaderSize;
      FSections.push_back(
          TSection{Little.Get(S + 12, 4), Little.Get(S + 16, 4), Little.Get(S + 20, 4)});
    }
    return *ResourceRva;
  }

  // The file offset of Count bytes at Rva, when they lie in the stored part of one section.
  std::optional<std::uint64_t> FileOffset(std::uint64_t Rva, std::uint64_t Count) const {
    for (const TSection& S : FSections)
      if (Rva >= S.Address && Rva - S.Address <= S.RawSize &&
          Count <= S.RawSize - (Rva - S.Address))
        return S.RawOffset + (Rva - S.Address);
    return std::nullopt;
  }

  std::optional<std::vector<std::uint8_t>> ReadAt(std::uint64_t Rva, std::uint64_t Count) const {
    const auto Offset = FileOffset(Rva, Count);
    if (!Offset) return std::nullopt;
    std::vector<std::uint8_t> Out(static_cast<std::size_t>(Count));
    if (!FFile.Read(*Offset, Out.data(), Out.size())) return std::nullopt;
    return Out;
  }

  // The data offset of the entry of the directory at Rva that Rank likes best (the lowest rank;
  // NotWanted for none), with whether it leads to another directory.
  template <class F>
  std::optional<std::pair<std::uint32_t, bool>> Entry(std::uint64_t Rva, F&& Rank) const {
    const auto Header = ReadAt(Rva, 16);
    if (!Header) return std::nullopt;
    const std::uint64_t Count =
        Little.Get(Header->data() + 12, 2) + Little.Get(Header->data() + 14, 2);
    const auto Entries = ReadAt(Rva + 16, 8 * Count);
    if (!Entries) return std::nullopt;
    std::optional<std::pair<std::uint32_t, bool>> Best;
    int BestRank = NotWanted;
    for (std::uint64_t I = 0; I < Count && BestRank > 0; ++I) {
      const std::uint8_t* E = Entries->data() + 8 * I;
      const int R = Rank(static_cast<std::uint32_t>(Little.Get(E, 4)));
      if (R >= BestRank) continue;
      const auto Data = static_cast<std::uint32_t>(Little.Get(E + 4, 4));
      Best = std::pair{Data & ~HighBit, (Data & HighBit) != 0};
      BestRank = R;
    }
    return Best;
  }

private:
  const TByteSource& FFile;
  std::vector<TSection> FSections;
};

// ---- ELF ---------------------------------------------------------------------------------

constexpr std::uint32_t SectionNoBits = 8;
// More sections than this are taken for a lie about the table's size.
constexpr std::uint64_t MaxElfSections = 0x10000;

struct TElfLayout {
  bool Wide = false; // 64-bit
  TEndian Endian;
  int AddressBytes() const { return Wide ? 8 : 4; }
  std::uint64_t HeaderSize() const { return Wide ? 64 : 40; }
  // Offsets of sh_name, sh_type, sh_offset, sh_size and sh_link in a section header.
  std::uint64_t OffsetAt() const { return Wide ? 24 : 16; }
  std::uint64_t SizeAt() const { return Wide ? 32 : 20; }
  std::uint64_t LinkAt() const { return Wide ? 40 : 24; }
};

struct TElfSection {
  std::uint32_t Name = 0, Type = 0, Link = 0;
  std::uint64_t Offset = 0, Size = 0;
};

std::optional<TElfSection> ReadElfSection(const TByteSource& File, const TElfLayout& L,
                                          std::uint64_t At) {
  std::array<std::uint8_t, 64> H{};
  if (!File.Read(At, H.data(), static_cast<std::size_t>(L.HeaderSize()))) return std::nullopt;
  TElfSection S;
  S.Name = static_cast<std::uint32_t>(L.Endian.Get(H.data(), 4));
  S.Type = static_cast<std::uint32_t>(L.Endian.Get(H.data() + 4, 4));
  S.Offset = L.Endian.Get(H.data() + L.OffsetAt(), L.AddressBytes());
  S.Size = L.Endian.Get(H.data() + L.SizeAt(), L.AddressBytes());
  S.Link = static_cast<std::uint32_t>(L.Endian.Get(H.data() + L.LinkAt(), 4));
  return S;
}

// Whether the string at Name in the string table Names is exactly Wanted.
bool ElfNameIs(const TByteSource& File, const TElfSection& Names, std::uint32_t Name,
               std::string_view Wanted) {
  if (Name >= Names.Size || Names.Size - Name < Wanted.size() + 1) return false;
  std::array<char, 64> Buf{};
  if (Wanted.size() + 1 > Buf.size()) return false;
  if (!File.Read(Names.Offset + Name, Buf.data(), Wanted.size() + 1)) return false;
  return std::string_view(Buf.data(), Wanted.size()) == Wanted && Buf[Wanted.size()] == '\0';
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadPEVersionResource(const TByteSource& File) {
  TPEImage Image(File);
  const auto Root = Image.ReadHeaders();
  if (!Root) return std::nullopt;
  // Type, then name, then the language: each step must lead where the tree says it does,
  // the first two to directories and the last to the data.
  const auto Type = Image.Entry(*Root, NumberedAs(ResourceTypeVersion));
  if (!Type || !Type->second) return std::nullopt;
  const auto Name = Image.Entry(*Root + Type->first, NumberedAs(VersionResourceName));
  if (!Name || !Name->second) return std::nullopt;
  const auto Language = Image.Entry(*Root + Name->first, LanguageRank);
  if (!Language || Language->second) return std::nullopt;
  const auto Leaf = Image.ReadAt(*Root + Language->first, 16);
  if (!Leaf) return std::nullopt;
  const std::uint64_t DataRva = Little.Get(Leaf->data(), 4);
  const std::uint64_t Size =
      std::min<std::uint64_t>(Little.Get(Leaf->data() + 4, 4), MaxResourceSize);
  if (Size == 0) return std::nullopt;
  return Image.ReadAt(DataRva, Size);
}

std::optional<std::vector<std::uint8_t>> ReadELFVersionSection(const TByteSource& File) {
  std::array<std::uint8_t, 64> Ident{};
  if (!File.Read(0, Ident.data(), 52) || std::memcmp(Ident.data(),
                                                     "\x7F"
                                                     "ELF",
                                                     4) != 0)
    return std::nullopt;
  TElfLayout L;
  if (Ident[4] != 1 && Ident[4] != 2) return std::nullopt;
  if (Ident[5] != 1 && Ident[5] != 2) return std::nullopt;
  L.Wide = Ident[4] == 2;
  L.Endian.Big = Ident[5] == 2;
  if (L.Wide && !File.Read(0, Ident.data(), 64)) return std::nullopt;
  const std::uint8_t* H = Ident.data();
  const std::uint64_t TableAt = L.Endian.Get(H + (L.Wide ? 0x28 : 0x20), L.AddressBytes());
  const std::uint64_t EntrySize = L.Endian.Get(H + (L.Wide ? 0x3A : 0x2E), 2);
  std::uint64_t Count = L.Endian.Get(H + (L.Wide ? 0x3C : 0x30), 2);
  std::uint64_t NamesIndex = L.Endian.Get(H + (L.Wide ? 0x3E : 0x32), 2);
  if (TableAt == 0 || EntrySize < L.HeaderSize()) return std::nullopt;
  // Large tables keep their true count and string table index in the first section header.
  const auto First = ReadElfSection(File, L, TableAt);
  if (!First) return std::nullopt;
  if (Count == 0) Count = First->Size;
  if (NamesIndex == 0xFFFF) NamesIndex = First->Link;
  if (Count > MaxElfSections || NamesIndex >= Count) return std::nullopt;
  const auto Names = ReadElfSection(File, L, TableAt + NamesIndex * EntrySize);
  if (!Names || Names->Type == SectionNoBits) return std::nullopt;
  for (std::uint64_t I = 1; I < Count; ++I) {
    const auto S = ReadElfSection(File, L, TableAt + I * EntrySize);
    if (!S) return std::nullopt;
    if (S->Type != SectionNoBits && ElfNameIs(File, *Names, S->Name, ElfSectionName))
      return ReadBytes(File, S->Offset, S->Size);
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadVersionResource(const TByteSource& File) {
  std::uint8_t Magic[4] = {};
  if (!File.Read(0, Magic, 2)) return std::nullopt;
  if (Magic[0] == 'M' && Magic[1] == 'Z') return ReadPEVersionResource(File);
  return ReadELFVersionSection(File);
}

} // namespace kv::version
