#pragma once
// The dialog that edits a list of strings, one a line, as the inspector opens it for a property
// such as a memo's Lines or a list box's Items. It is a modal window of its own, named for
// scripts: StringsEditor, with the memo StringsMemo and the buttons StringsOkButton and
// StringsCancelButton (Escape).

#include "System.h"

#include <optional>
#include <vector>

namespace kv::designer {

// Shows Lines in the dialog, with Title as its caption; the lines as the user left them when
// OK closed it, nothing when Cancel (or Escape) did.
std::optional<std::vector<String>> EditStringsDialog(const String& Title,
                                                     const std::vector<String>& Lines);

} // namespace kv::designer
