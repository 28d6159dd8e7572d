// The tests' recorder: writes the arguments it was started with (after its own name, each ended
// by a zero byte) to the file that KV_RECORD_ARGS_TO names. It writes a neighbour file first
// and renames it, so a test that sees the file sees all of it.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* Target = std::getenv("KV_RECORD_ARGS_TO");
  if (Target == nullptr) return 2;
  const std::string Partial = std::string(Target) + ".partial";
  std::FILE* Out = std::fopen(Partial.c_str(), "wb");
  if (Out == nullptr) return 1;
  for (int I = 1; I < argc; ++I) {
    std::fputs(argv[I], Out);
    std::fputc('\0', Out);
  }
  if (std::fclose(Out) != 0) return 1;
  return std::rename(Partial.c_str(), Target) == 0 ? 0 : 1;
}
