#pragma once
// Small program files made by the tests themselves, to read version blocks from: a Windows
// program image (PE, 32 or 64 bit) whose resource section holds one version resource, and an
// ELF file whose version section holds one. Each builder gives the bytes and the places of the
// fields that hostile variants change, so a test can make a file lie about one thing at a time.
// Also a scratch folder per test and the recorder program that notes its arguments.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

struct TPEFile {
  TBytes Bytes;
  // File offsets of fields a hostile variant changes.
  std::size_t PEHeaderPointer = 0x3C;
  std::size_t SectionCount = 0;  // in the file header
  std::size_t ResourceEntry = 0; // data directory 2: RVA, then size
  std::size_t SectionHeader = 0; // the resource section's header
  std::size_t Resources = 0;     // the resource directory's root
  std::size_t TypeEntry = 0;     // the root's entry for type 16: id, then offset
  std::size_t NameEntry = 0;     // the type directory's entry for name 1
  std::size_t LanguageEntry = 0; // the name directory's first entry
  std::size_t Leaf = 0;          // the data entry: RVA, size, code page
  std::size_t Block = 0;         // the version block itself
  std::uint32_t SectionRva = 0x1000;
};

// A PE image with Block as its version resource (64 bit: PE32+).
TPEFile MakePE(const TBytes& Block, bool Wide);

struct TELFFile {
  TBytes Bytes;
  std::size_t SectionTable = 0; // file offset of the section headers
  std::size_t EntrySize = 0;
  std::size_t VersionSection = 0; // index of the version section
};

// An ELF file whose version section holds Block, 32 or 64 bit, little or big endian. Other names
// the section might be confused with come before it.
TELFFile MakeELF(const TBytes& Block, bool Wide, bool BigEndian);

void PutLE(TBytes& B, std::size_t At, std::uint64_t Value, int Bytes);

// A fresh folder for one test, removed when the object goes.
class TScratchDir {
public:
  TScratchDir();
  ~TScratchDir();
  const std::filesystem::path& Path() const { return FPath; }
  std::string operator/(const std::string& Name) const { return (FPath / Name).string(); }
  // Writes a file (and its folders) below the folder; returns its path.
  std::string Write(const std::string& Name, const std::string& Text) const;
  std::string Write(const std::string& Name, const TBytes& Bytes) const;

private:
  std::filesystem::path FPath;
};

// The test program that writes the arguments it was started with (after its own name, each
// ended by a zero byte) to the file that KV_RECORD_ARGS_TO names.
std::string RecorderProgram();
// The path of one of the build's tools ("kvversion", "kvform").
std::string ToolProgram(const std::string& Name);
// Waits up to a few seconds for the recorder to write File, and gives its arguments; empty with a
// test failure when nothing came.
std::vector<std::string> RecordedArguments(const std::string& File);
