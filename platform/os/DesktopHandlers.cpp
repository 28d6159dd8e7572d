// Finding the desktop's handler for a kind of data, by the freedesktop.org association rules.
#include "DesktopHandlers.h"

#include "Ascii.h"
#include "FileSource.h"
#include "Process.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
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

std::vector<std::string> SplitDirs(const char* Value, std::string_view Default) {
  std::vector<std::string> Dirs;
  std::string_view S = Value != nullptr && *Value != '\0' ? Value : Default;
  while (!S.empty()) {
    const std::size_t Cut = std::min(S.find(':'), S.size());
    // Only absolute folders count; a relative one would depend on where the program runs.
    if (S.substr(0, Cut).starts_with('/')) Dirs.emplace_back(S.substr(0, Cut));
    S.remove_prefix(std::min(Cut + 1, S.size()));
  }
  return Dirs;
}

std::string UserDir(const char* Variable, const char* UnderHome) {
  const char* Value = std::getenv(Variable);
  if (Value != nullptr && Value[0] == '/') return Value;
  const char* Home = std::getenv("HOME");
  return Home != nullptr && Home[0] == '/' ? std::string(Home) + UnderHome : std::string();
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

std::optional<TDesktopEntry> LoadEntry(const TDesktopPlaces& Places, std::string_view Id) {
  const auto File = FindDesktopEntry(Places, Id);
  if (!File) return std::nullopt;
  const auto Text = ReadSmallFile(*File, MaxFileSize);
  return Text ? ParseDesktopEntry(*Text) : std::nullopt;
}

// An id counts when its entry is there, is an application that can be started, and is not
// hidden (which is how a user deletes a system entry).
bool Usable(const TDesktopPlaces& Places, std::string_view Id) {
  const auto Entry = LoadEntry(Places, Id);
  return Entry && !Entry->Hidden && Entry->Type == "Application" && !Entry->Exec.empty();
}

bool IsFieldCode(std::string_view A) {
  return A.size() == 2 && A[0] == '%';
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
    else if (Key == "Hidden")
      Entry.Hidden = Value == "true";
  });
  return Found ? std::optional(Entry) : std::nullopt;
}

std::optional<std::vector<std::string>> SplitExec(std::string_view Exec) {
  std::vector<std::string> Args;
  std::string Current;
  bool InArgument = false, Quoted = false;
  for (std::size_t I = 0; I < Exec.size(); ++I) {
    const char C = Exec[I];
    if (Quoted) {
      if (C == '"') {
        Quoted = false;
      } else if (C == '\\' && I + 1 < Exec.size() &&
                 std::string_view("\"`$\\").find(Exec[I + 1]) != std::string_view::npos) {
        Current += Exec[++I];
      } else {
        Current += C;
      }
    } else if (C == ' ' || C == '\t') {
      if (InArgument) Args.push_back(std::move(Current));
      Current.clear();
      InArgument = false;
    } else {
      InArgument = true;
      if (C == '"')
        Quoted = true;
      else
        Current += C;
    }
  }
  if (Quoted) return std::nullopt;
  if (InArgument) Args.push_back(std::move(Current));
  return Args;
}

std::string ClassicCommandLine(const std::vector<std::string>& Arguments) {
  std::string Line;
  for (std::size_t I = 0; I < Arguments.size(); ++I) {
    std::string A = Arguments[I];
    if (IsFieldCode(A)) {
      if (std::string_view("uUfF").find(A[1]) != std::string_view::npos)
        A = "%1";
      else if (A[1] == '%')
        A = "%";
      else
        continue;
    } else {
      for (std::size_t P = A.find("%%"); P != std::string::npos; P = A.find("%%", P + 1))
        A.erase(P, 1);
    }
    if (I == 0)
      if (const auto Program = kv::process::FindProgram(A)) A = *Program;
    if (!Line.empty()) Line += ' ';
    Line += '"';
    for (const char C : A) {
      if (C == '"') Line += '\\';
      Line += C;
    }
    Line += '"';
  }
  return Line;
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
  const std::string Mime = LowerAscii(MimeType);
  std::vector<std::string> Texts;
  for (const std::string& File : AssociationLists(Places))
    if (auto Text = ReadSmallFile(File, MaxFileSize)) Texts.push_back(std::move(*Text));
  // The defaults of every list come first, in the lists' order.
  for (const std::string& Text : Texts)
    for (const std::string& Id : ListedIds(Text, "Default Applications", Mime))
      if (Usable(Places, Id)) return Id;
  // Then the associations each list adds, less those it or a list before it removed, then what
  // the installed programs say they handle.
  std::set<std::string> Removed;
  for (const std::string& Text : Texts) {
    for (const std::string& Id : ListedIds(Text, "Removed Associations", Mime))
      Removed.insert(Id);
    for (const std::string& Id : ListedIds(Text, "Added Associations", Mime))
      if (!Removed.contains(Id) && Usable(Places, Id)) return Id;
  }
  for (const std::string& Dir : Places.DataDirs)
    if (auto Text = ReadSmallFile(Dir + "/applications/mimeinfo.cache", MaxFileSize))
      for (const std::string& Id : ListedIds(*Text, "MIME Cache", Mime))
        if (!Removed.contains(Id) && Usable(Places, Id)) return Id;
  return std::nullopt;
}

std::optional<std::string> SchemeHandlerCommand(const TDesktopPlaces& Places,
                                                std::string_view Scheme) {
  const auto Alpha = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
  if (Scheme.empty() || !Alpha(Scheme.front())) return std::nullopt;
  for (const char C : Scheme)
    if (!Alpha(C) && !(C >= '0' && C <= '9') && C != '+' && C != '-' && C != '.')
      return std::nullopt;
  const auto Id = DefaultApplication(Places, "x-scheme-handler/" + LowerAscii(Scheme));
  if (!Id) return std::nullopt;
  const auto Entry = LoadEntry(Places, *Id);
  const auto Arguments = Entry ? SplitExec(Entry->Exec) : std::nullopt;
  if (!Arguments || Arguments->empty()) return std::nullopt;
  return ClassicCommandLine(*Arguments);
}

} // namespace kv::desktop
