#pragma once
// The file dialogs: TOpenDialog asks for one or more existing files to open, TSaveDialog for a
// name to save under. Each is a non-visual component that keeps its settings between calls;
// Execute builds the dialog form from the standard controls, shows it modally, and returns true
// with FileName (and Files) set when the user chose a file, false when the user cancelled.
//
// The dialog shows one folder at a time: a "look in" box with the folder and its ancestors and a
// button one level up, the folder's subfolders (first, with a folder mark) and the files that
// match the chosen type, sorted, a file name field that completes what is typed from the names
// in the folder, a box of file types from Filter, and the Open (Save) and Cancel buttons. A
// folder name or path typed into the field and confirmed opens that folder; a pattern with * or
// ? lists the files that match it. Names are byte strings as the file system has them: spaces,
// quotes, newlines and bytes that are not UTF-8 all work, and nothing is ever given to a shell.
//
// Its controls carry names, so scripts and tests reach them while the dialog is open:
// LookInCombo, UpButton, FileList, FileNameEdit, FilterCombo, ReadOnlyCheck, OpenButton,
// CancelButton (the form is FileDialog).
//
// Options that act here (the others are kept and streamed for descriptions written elsewhere):
//   ofReadOnly            the state of the "open as read-only" box, in and out
//   ofHideReadOnly        no "open as read-only" box
//   ofOverwritePrompt     Save asks before a chosen file is replaced
//   ofFileMustExist       only existing files are accepted (implies ofPathMustExist)
//   ofPathMustExist       only names in existing folders are accepted
//   ofCreatePrompt        Open asks before accepting a file that does not exist
//   ofAllowMultiSelect    several files at once, listed in Files
//   ofExtensionDifferent  set on return when the chosen name's extension is not DefaultExt
//   ofNoChangeDir         the process's working folder stays; otherwise it becomes the folder
//                         of the chosen file, as programs of the classic kind expect
//   ofForceShowHidden     hidden files (names starting with a dot) are listed too

#include "Classes.h"
#include "Forms.h"

#include <memory>
#include <optional>
#include <vector>

namespace kv {

// In the classic order, so that stored option sets read back unchanged.
enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
using TOpenOptions = TSet<TOpenOption>;

class TStrings;
class TStringList;
class TFileDialogForm;

class TOpenDialog : public TComponent {
  KV_CLASS(TOpenDialog, TComponent)
public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  // ---- Published properties
  // The chosen file's full path after Execute; before it, a name (or path) to start with.
  String FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // The folder the dialog opens in; empty for the folder of FileName, else the working folder.
  String InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  // Pairs of a description and its patterns, all joined by '|':
  // 'Text files (*.txt)|*.txt|All files (*.*)|*.*'; several patterns are joined by ';'.
  String Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  // The chosen pair of Filter, counted from 1.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  // Added (after a dot) to a chosen name that has no extension; without a dot.
  String DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  // The dialog's caption; empty for the standard one ("Öffnen", "Speichern unter").
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  // The full paths chosen by the last Execute (one unless ofAllowMultiSelect); the setter
  // copies.
  TStrings* Files() const;
  void SetFiles(TStrings* Value);

  // The folder the dialog shows while it is open, and after it closed the folder it showed
  // last: for the events, and for a program that offers the same folder next time.
  String CurrentFolder() const { return FCurrentFolder; }

  // Shows the dialog; true when the user chose a file.
  virtual bool Execute();

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
  // Asked once a chosen name passed the checks (FileName and Files hold it); false keeps the
  // dialog open.
  TCloseQueryEvent OnCanClose;
  TNotifyEvent OnFolderChange;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnTypeChange;

protected:
  // Whether the dialog saves (a Save button, the overwrite question) rather than opens.
  virtual bool Saving() const { return false; }

private:
  friend class TFileDialogForm;

  String FFileName;
  String FInitialDir;
  String FFilter;
  int FFilterIndex = 1;
  String FDefaultExt;
  String FTitle;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  std::unique_ptr<TStringList> FFiles;
  String FCurrentFolder;
};

class TSaveDialog : public TOpenDialog {
  KV_CLASS(TSaveDialog, TOpenDialog)
public:
  using TOpenDialog::TOpenDialog;

protected:
  bool Saving() const override { return true; }
};

// ---- The rules behind the dialog, for tests and for programs that ask the same questions

// Whether Name matches Mask, a pattern with * (any run of characters) and ? (one character),
// ASCII letters compared without case as the classic file types expect; "*.*" matches every
// name, also one without a dot. Several masks may be joined by ';'.
bool MatchesFileMask(const String& Name, const String& Mask);

// The names of a list typed as "a" "b c" "d" (each in double quotes, separated by blanks);
// nothing when Text is not such a list, so it is taken as one name as it stands.
std::optional<std::vector<String>> SplitQuotedNames(const String& Text);

// Registers the classes of this unit for form descriptions (it may run more than once).
void RegisterFileDialogs();

} // namespace kv
