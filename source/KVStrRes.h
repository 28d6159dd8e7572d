#pragma once
// KVStrRes: the library's one table of texts.
//
// Every caption, menu command and error message that the library shows comes from here. The
// captions and menu commands are German, the error messages English. The texts are UTF-8; a "&"
// marks the accelerator of the next character. The error messages are format strings whose "%s"
// takes the file name or the link address.
//
// The library shows each text through KVText, which looks it up in the message catalog
// "kvlib" of the user's language (source/po/; the build installs English); in the C locale, or
// where no catalog has the text, it stays as written here.

#include "System.h"

namespace kv {

// Text (one of the texts below) in the user's language.
String KVText(const char* Text);

// ---- Search and replace dialogs ----
extern const char* const SKVSearchCaption;    // the search form's title
extern const char* const SKVReplaceCaption;   // the replace form's title
extern const char* const SKVFindLabel;        // the label before the text to find
extern const char* const SKVReplaceLabel;     // the label before the replacement text
extern const char* const SKVMatchCase;        // check box: letter case must match
extern const char* const SKVWholeWord;        // check box: whole words only
extern const char* const SKVRangeGroup;       // the group box around the three ranges
extern const char* const SKVRangeWholeText;   // range: the whole text
extern const char* const SKVRangeFromCursor;  // range: from the cursor on
extern const char* const SKVRangeMarkedText;  // range: the selection only
extern const char* const SKVSearchButton;     // the search form's action button
extern const char* const SKVReplaceButton;    // replace once
extern const char* const SKVReplaceAllButton; // replace everywhere
extern const char* const SKVCancelButton;     // cancel either dialog

// ---- About dialog ----
extern const char* const SKVAboutCaption;     // the about form's title when none is set
extern const char* const SKVProductNameLabel; // the caption before the product name
extern const char* const SKVVersionLabel;     // the caption before the version
extern const char* const SKVCopyrightLabel;   // the caption before the copyright
extern const char* const SKVHomepageLabel;    // the caption before the homepage link
extern const char* const SKVEmailLabel;       // the caption before the e-mail link
extern const char* const SKVOKButton;         // the button that closes the about form

// ---- Hyperlink label menu ----
extern const char* const SKVOpenLink; // opens the label's address
extern const char* const SKVCopyLink; // copies the label's address to the clipboard

// ---- Error messages ----
extern const char* const SKVNoVersionInfo;      // %s: the file without a version block
extern const char* const SKVVersionInfoReadErr; // the version block could not be read
extern const char* const SKVInvalidLinkAddress; // %s: the refused link address

} // namespace kv
