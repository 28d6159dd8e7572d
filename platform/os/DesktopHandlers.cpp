// Finding the desktop's handler for a kind of data, by the freedesktop.org association rules.
#include "DesktopHandlers.h"

#include "Ascii.h"
#include "FileSource.h"
#include "Process.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>

namespace kv::desktop {
using kv::text::LowerAscii;
using kv::text::TrimBlanks;

namespace {

// Association lists and desktop entries are small; larger files are not what they claim.
constexpr std::size_t MaxFileSize = 1 << 20;
constexpr std::size_t MaxIdLength = 255;

// Calls Visit(group, key, value) for every key of a key file (desktop entries, association
// lists): "[Group]" lines open a group, "#" lines are comments, blanks around "=" do not count.
void ForEachKey(
    std::string_view Text,
    const std::function<void(std::string_view, std::string_view, std::string_view)>& Visit) {
  std::string_view Group;
  while (!Text.empty()) {
    const std::size_t End = std::min(Text.find('\n'), Text.size());
    const std::string_view Line = TrimBlanks(Text.substr(0, End));
    Text.remove_prefix(std::min(End + 1, Text.size()));
    if (Line.empty() || Line.front() == '#') continue;
    if (Line.front() == '[') {
      Group = Line.back() == ']' ? Line.substr(1, Line.size() - 2) : std::string_view();
      continue;
    }
    const std::size_t Equals = Line.find('=');
    if (Equals == std::string_view::npos || Group.empty()) continue;
    Visit(Group, TrimBlanks(Line.substr(0, Equals)), TrimBlanks(Line.substr(Equals + 1)));
  }
}

// A desktop entry's string escapes: \s \n \t \r \\; any other backslash stays as it is.
std::string Unescape(std::string_view S) {
  std::string Out;
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] != '\\' || I + 1 == S.size()) {
      Out += S[I];
      continue;
    }
    switch (const char C = S[++I]) {
    case 's':
      Out += ' ';
      break;
    case 'n':
      Out += '\n';
      break;
    case 't':
      Out += '\t';
      break;
    case 'r':
      Out += '\r';
      break;
    case '\\':
      Out += '\\';
      break;
    default:
      Out += '\\';
      Out += C;
    }
  }
  return Out;
}

// "a.desktop;b.desktop;" as its ids.
std::vector<std::string> IdList(std::string_view S) {
  std::vector<std::string> Ids;
  while (!S.empty()) {
    const std::size_t Cut = std::min(S.find(';'), S.size());
    const std::string_view Id = TrimBlanks(S.substr(0, Cut));
    if (!Id.empty()) Ids.emplace_back(Id);
    S.remove_prefix(std::min(Cut + 1, S.size()));
  }
  return Ids;
}

// An id names a file in an applications folder and nothing else: no path, no hidden file.
bool ValidId(std::string_view Id) {
  return Id.size() > 8 && Id.size() <= MaxIdLength && Id.ends_with(".desktop") &&
         Id.front() != '.' && Id.find('/') == std::string_view::npos &&
         Id.find('\0') == std::string_view::npos;
}

bool IsRegularFile(const std::string& Path) {
  struct stat Info {};
  return ::stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

// "/usr/share/" as "/usr/share", so that the files found below it have one spelling.
std::string WithoutTrailingSlash(std::string_view Dir) {
  while (Dir.size() > 1 && Dir.back() == '/')
    Dir.remove_suffix(1);
  return std::string(Dir);
}

std::vector<std::string> SplitDirs(const char* Value, std::string_view Default) {
  std::vector<std::string> Dirs;
  std::string_view S = Value != nullptr && *Value != '\0' ? Value : Default;
  while (!S.empty()) {
    const std::size_t Cut = std::min(S.find(':'), S.size());
    // Only absolute folders count; a relative one would depend on where the program runs.
    if (S.substr(0, Cut).starts_with('/')) Dirs.push_back(WithoutTrailingSlash(S.substr(0, Cut)));
    S.remove_prefix(std::min(Cut + 1, S.size()));
  }
  return Dirs;
}

std::string UserDir(const char* Variable, const char* UnderHome) {
  const char* Value = std::getenv(Variable);
  if (Value != nullptr && Value[0] == '/') return WithoutTrailingSlash(Value);
  const char* Home = std::getenv("HOME");
  return Home != nullptr && Home[0] == '/' ? WithoutTrailingSlash(Home) + UnderHome : std::string();
}

// The association lists in their order: for each folder, the desktop's own lists first.
std::vector<std::string> AssociationLists(const TDesktopPlaces& Places) {
  std::vector<std::string> Files;
  const auto Add = [&](const std::string& Dir) {
    for (const std::string& Desktop : Places.Desktops)
      Files.push_back(Dir + "/" + Desktop + "-mimeapps.list");
    Files.push_back(Dir + "/mimeapps.list");
  };
  for (const std::string& Dir : Places.ConfigDirs)
    Add(Dir);
  for (const std::string& Dir : Places.DataDirs)
    Add(Dir + "/applications");
  return Files;
}

// The ids a group of a key file lists for MimeType.
std::vector<std::string> ListedIds(std::string_view Text, std::string_view Group,
                                   std::string_view MimeType) {
  std::vector<std::string> Ids;
  ForEachKey(Text, [&](std::string_view G, std::string_view Key, std::string_view Value) {
    if (G == Group && LowerAscii(Key) == MimeType) {
      auto More = IdList(Value);
      Ids.insert(Ids.end(), More.begin(), More.end());
    }
  });
  return Ids;
}

// The entry of an installed file, read once (the file is at most MaxFileSize bytes).
std::optional<TDesktopEntry> LoadEntryFile(const std::string& File) {
  const auto Text = ReadSmallFile(File, MaxFileSize);
  return Text ? ParseDesktopEntry(*Text) : std::nullopt;
}

// An entry counts when it is an application that can be started (an Exec line the rules
// allow) and is not hidden (which is how a user deletes a system entry).
bool Startable(const TDesktopEntry& Entry, const std::string& File) {
  if (Entry.Hidden || Entry.Type != "Application" || Entry.Exec.empty()) return false;
  TExecFields Fields;
  Fields.Target = "x";
  Fields.Icon = Entry.Icon;
  Fields.Name = Entry.Name;
  Fields.Location = File;
  return ExpandExec(Entry.Exec, Fields).has_value();
}

// The installed entries the search looks at, each found and read once however often the lists
// name it: a list may name one large entry thousands of times.
class TEntryCache {
public:
  explicit TEntryCache(const TDesktopPlaces& Places) : FPlaces(Places) {}

  // The file of Id when it is an entry that can be started and can be named in a quoted
  // command line; nothing otherwise.
  const std::optional<std::string>& Usable(const std::string& Id) {
    const auto Known = FUsable.find(Id);
    if (Known != FUsable.end()) return Known->second;
    std::optional<std::string> Result;
    if (const auto File = FindDesktopEntry(FPlaces, Id); File && Quotable(*File))
      if (const auto Entry = LoadEntryFile(*File); Entry && Startable(*Entry, *File))
        Result = *File;
    return FUsable.emplace(Id, std::move(Result)).first->second;
  }

private:
  // A quoted command line has no way to hold a quote, and a control character has no business
  // in a file name that is handed on.
  static bool Quotable(std::string_view File) {
    return std::none_of(File.begin(), File.end(), [](char C) {
      return C == '"' || static_cast<unsigned char>(C) < 0x20 || C == 0x7F;
    });
  }

  const TDesktopPlaces& FPlaces;
  std::map<std::string, std::optional<std::string>> FUsable;
};

// The installed entry id that DefaultApplication chooses, with its file.
std::optional<std::pair<std::string, std::string>> DefaultEntry(const TDesktopPlaces& Places,
                                                                std::string_view MimeType) {
  const std::string Mime = LowerAscii(MimeType);
  TEntryCache Entries(Places);
  const auto Found =
      [&](const std::string& Id) -> std::optional<std::pair<std::string, std::string>> {
    const auto& File = Entries.Usable(Id);
    if (!File) return std::nullopt;
    return std::pair(Id, *File);
  };
  std::vector<std::string> Texts;
  for (const std::string& File : AssociationLists(Places))
    if (auto Text = ReadSmallFile(File, MaxFileSize)) Texts.push_back(std::move(*Text));
  // The defaults of every list come first, in the lists' order.
  for (const std::string& Text : Texts)
    for (const std::string& Id : ListedIds(Text, "Default Applications", Mime))
      if (auto Entry = Found(Id)) return Entry;
  // Then the associations each list adds, less those it or a list before it removed, then what
  // the installed programs say they handle.
  std::set<std::string> Removed;
  for (const std::string& Text : Texts) {
    for (const std::string& Id : ListedIds(Text, "Removed Associations", Mime))
      Removed.insert(Id);
    for (const std::string& Id : ListedIds(Text, "Added Associations", Mime))
      if (!Removed.contains(Id))
        if (auto Entry = Found(Id)) return Entry;
  }
  for (const std::string& Dir : Places.DataDirs)
    if (auto Text = ReadSmallFile(Dir + "/applications/mimeinfo.cache", MaxFileSize))
      for (const std::string& Id : ListedIds(*Text, "MIME Cache", Mime))
        if (!Removed.contains(Id))
          if (auto Entry = Found(Id)) return Entry;
  return std::nullopt;
}

bool ControlCharacter(char C) {
  return static_cast<unsigned char>(C) < 0x20 || C == 0x7F;
}

} // namespace

std::optional<TDesktopEntry> ParseDesktopEntry(std::string_view Text) {
  TDesktopEntry Entry;
  bool Found = false;
  ForEachKey(Text, [&](std::string_view Group, std::string_view Key, std::string_view Value) {
    if (Group != "Desktop Entry") return;
    Found = true;
    if (Key == "Type")
      Entry.Type = Unescape(Value);
    else if (Key == "Exec")
      Entry.Exec = Unescape(Value);
    else if (Key == "Name")
      Entry.Name = Unescape(Value);
    else if (Key == "Icon")
      Entry.Icon = Unescape(Value);
    else if (Key == "Hidden")
      Entry.Hidden = Value == "true";
  });
  return Found ? std::optional(Entry) : std::nullopt;
}

namespace {

// The arguments of an Exec line with the quoting undone (the first step of the rules); nothing
// for quoting the rules do not allow.
std::optional<std::vector<std::string>> UnquoteExec(std::string_view Exec) {
  std::vector<std::string> Words;
  std::string Current;
  bool InWord = false, Quoted = false;
  for (std::size_t I = 0; I < Exec.size(); ++I) {
    const char C = Exec[I];
    if (C == '\0') return std::nullopt;
    if (Quoted) {
      if (C == '"') {
        Quoted = false;
      } else if (C == '\\' && I + 1 < Exec.size() &&
                 std::string_view("\"`$\\").find(Exec[I + 1]) != std::string_view::npos) {
        Current += Exec[++I];
      } else {
        Current += C;
      }
      continue;
    }
    if (C == ' ' || C == '\t') {
      if (InWord) Words.push_back(std::move(Current));
      Current.clear();
      InWord = false;
      continue;
    }
    // Outside quotes these are reserved: a shell would read a single quote or a backslash as
    // quoting, so any reading of ours could be the wrong one.
    if (C == '\'' || C == '\\' || ControlCharacter(C)) return std::nullopt;
    InWord = true;
    if (C == '"')
      Quoted = true;
    else
      Current += C;
  }
  if (Quoted) return std::nullopt;
  if (InWord) Words.push_back(std::move(Current));
  return Words;
}

bool Contains(std::string_view S, char C) {
  return S.find(C) != std::string_view::npos;
}

} // namespace

std::optional<std::vector<std::string>> ExpandExec(std::string_view Exec,
                                                   const TExecFields& Fields) {
  for (const std::string* Text : {&Fields.Icon, &Fields.Name, &Fields.Location})
    if (Contains(*Text, '\0')) return std::nullopt;
  if (Fields.Target && Contains(*Fields.Target, '\0')) return std::nullopt;
  const auto Words = UnquoteExec(Exec);
  if (!Words || Words->empty()) return std::nullopt;

  // The program: a name the search path finds, or an absolute path; the rules forbid '='
  // (which would make it read as an environment setting), and no field code may make it.
  const std::string& Program = Words->front();
  if (Program.empty() || Contains(Program, '=') ||
      (Contains(Program, '/') && Program.front() != '/'))
    return std::nullopt;
  std::vector<std::string> Arguments;
  std::string First;
  for (std::size_t P = 0; P < Program.size(); ++P) {
    if (Program[P] != '%') {
      First += Program[P];
    } else if (P + 1 < Program.size() && Program[P + 1] == '%') {
      First += '%';
      ++P;
    } else {
      return std::nullopt;
    }
  }
  Arguments.push_back(std::move(First));

  int TargetCodes = 0;
  for (std::size_t W = 1; W < Words->size(); ++W) {
    const std::string& Word = (*Words)[W];
    // Codes that stand for a list of arguments, or for nothing, work on a whole argument.
    if (Word.size() == 2 && Word[0] == '%') {
      const char Code = Word[1];
      if (Code == 'F' || Code == 'U' || Code == 'f' || Code == 'u') {
        if (++TargetCodes > 1) return std::nullopt;
        if (Fields.Target) Arguments.push_back(*Fields.Target);
        continue;
      }
      if (Code == 'i') {
        if (!Fields.Icon.empty()) {
          Arguments.emplace_back("--icon");
          Arguments.push_back(Fields.Icon);
        }
        continue;
      }
      if (Contains("dDnNvm", Code)) continue;
    }
    std::string Out;
    for (std::size_t P = 0; P < Word.size(); ++P) {
      if (Word[P] != '%') {
        Out += Word[P];
        continue;
      }
      if (++P == Word.size()) return std::nullopt;
      switch (Word[P]) {
      case '%':
        Out += '%';
        break;
      case 'f':
      case 'u':
        if (++TargetCodes > 1) return std::nullopt;
        if (Fields.Target) Out += *Fields.Target;
        break;
      case 'c':
        Out += Fields.Name;
        break;
      case 'k':
        Out += Fields.Location;
        break;
      case 'd':
      case 'D':
      case 'n':
      case 'N':
      case 'v':
      case 'm':
        break;
      default: // %F, %U and %i inside an argument, and codes the rules do not know
        return std::nullopt;
      }
    }
    Arguments.push_back(std::move(Out));
  }
  return Arguments;
}

TDesktopPlaces TDesktopPlaces::FromEnvironment() {
  TDesktopPlaces P;
  if (auto Dir = UserDir("XDG_CONFIG_HOME", "/.config"); !Dir.empty()) P.ConfigDirs.push_back(Dir);
  for (auto& Dir : SplitDirs(std::getenv("XDG_CONFIG_DIRS"), "/etc/xdg"))
    P.ConfigDirs.push_back(Dir);
  if (auto Dir = UserDir("XDG_DATA_HOME", "/.local/share"); !Dir.empty()) P.DataDirs.push_back(Dir);
  for (auto& Dir : SplitDirs(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
    P.DataDirs.push_back(Dir);
  std::string_view Desktops =
      std::getenv("XDG_CURRENT_DESKTOP") ? std::getenv("XDG_CURRENT_DESKTOP") : "";
  while (!Desktops.empty()) {
    const std::size_t Cut = std::min(Desktops.find(':'), Desktops.size());
    const std::string Name = LowerAscii(Desktops.substr(0, Cut));
    if (!Name.empty() && Name.find('/') == std::string::npos && Name.front() != '.')
      P.Desktops.push_back(Name);
    Desktops.remove_prefix(std::min(Cut + 1, Desktops.size()));
  }
  return P;
}

std::optional<std::string> FindDesktopEntry(const TDesktopPlaces& Places, std::string_view Id) {
  if (!ValidId(Id)) return std::nullopt;
  for (const std::string& Dir : Places.DataDirs) {
    const std::string Base = Dir + "/applications/";
    if (IsRegularFile(Base + std::string(Id))) return Base + std::string(Id);
    // "vendor-app.desktop" may also be "vendor/app.desktop".
    for (std::size_t Dash = Id.find('-'); Dash != std::string_view::npos;
         Dash = Id.find('-', Dash + 1)) {
      std::string Path = Base + std::string(Id);
      Path[Base.size() + Dash] = '/';
      if (IsRegularFile(Path)) return Path;
    }
  }
  return std::nullopt;
}

std::optional<std::string> DefaultApplication(const TDesktopPlaces& Places,
                                              std::string_view MimeType) {
  auto Entry = DefaultEntry(Places, MimeType);
  return Entry ? std::optional(std::move(Entry->first)) : std::nullopt;
}

std::optional<std::string> SchemeHandlerCommand(const TDesktopPlaces& Places,
                                                std::string_view Scheme) {
  const auto Alpha = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
  if (Scheme.empty() || !Alpha(Scheme.front())) return std::nullopt;
  for (const char C : Scheme)
    if (!Alpha(C) && !(C >= '0' && C <= '9') && C != '+' && C != '-' && C != '.')
      return std::nullopt;
  const auto Entry = DefaultEntry(Places, "x-scheme-handler/" + LowerAscii(Scheme));
  if (!Entry) return std::nullopt;
  return "\"" + Entry->second + "\" \"%1\"";
}

bool IsInstalledEntryFile(const TDesktopPlaces& Places, std::string_view Path) {
  if (!Path.ends_with(".desktop") || Contains(Path, '\0') ||
      Path.find("/./") != std::string_view::npos || Path.find("/../") != std::string_view::npos)
    return false;
  for (const std::string& Dir : Places.DataDirs) {
    const std::string Base = Dir + "/applications/";
    if (Path.starts_with(Base) && Path.size() > Base.size() + 8)
      return IsRegularFile(std::string(Path));
  }
  return false;
}

std::optional<std::vector<std::string>> LaunchCommand(const TDesktopPlaces& Places,
                                                      const std::string& File,
                                                      const std::optional<std::string>& Target) {
  if (!IsInstalledEntryFile(Places, File)) return std::nullopt;
  const auto Entry = LoadEntryFile(File);
  if (!Entry || Entry->Hidden || Entry->Type != "Application") return std::nullopt;
  TExecFields Fields;
  Fields.Target = Target;
  Fields.Icon = Entry->Icon;
  Fields.Name = Entry->Name;
  Fields.Location = File;
  auto Arguments = ExpandExec(Entry->Exec, Fields);
  if (!Arguments) return std::nullopt;
  const auto Program = kv::process::FindProgram(Arguments->front());
  if (!Program) return std::nullopt;
  Arguments->front() = *Program;
  return Arguments;
}

} // namespace kv::desktop
