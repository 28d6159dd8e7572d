/*
 * Holds the library's untranslated texts and the one lookup that turns them into the user's
 * language through the "kvlib" catalog. The constants are plain pointers to string literals, so
 * each is fixed at compile time and shared by every caller.
 */
#include "KVStrRes.h"

#include "SysUtils.h"

namespace kv {

// The text itself is what the catalog is searched for, so editing a constant below parts it from
// every catalog entry written for the old text.
String KVText(const char* Text) {
  return TranslatedText("kvlib", Text);
}

const char* const SKVSearchCaption = "Suchen";
const char* const SKVReplaceCaption = "Ersetzen";
const char* const SKVFindLabel = "Suchen &nach:";
const char* const SKVReplaceLabel = "Ersetzen &durch:";
const char* const SKVMatchCase = "Groß-/kleinschreibung";
const char* const SKVWholeWord = "Nur ganze Wörter";
const char* const SKVRangeGroup = "Optionen";
const char* const SKVRangeWholeText = "Im gesamten Text";
// The misspelling is the library's established text; forms and users may match on it.
const char* const SKVRangeFromCursor = "Ab Cursur";
const char* const SKVRangeMarkedText = "Nur in Markierung";
const char* const SKVSearchButton = "&Suchen";
const char* const SKVReplaceButton = "&Ersetzen";
const char* const SKVReplaceAllButton = "&Alles ersetzen";
const char* const SKVCancelButton = "A&bbrechen";

const char* const SKVAboutCaption = "Info";
const char* const SKVProductNameLabel = "Produktname:";
const char* const SKVVersionLabel = "Version:";
const char* const SKVCopyrightLabel = "Copyright:";
const char* const SKVHomepageLabel = "Homepage:";
const char* const SKVEmailLabel = "E-mail:";
const char* const SKVOKButton = "OK";

const char* const SKVOpenLink = "Link öffnen";
const char* const SKVCopyLink = "Linkaddresse kopieren";

// These are format strings for the caller's argument: this one and the invalid-link message take
// one string each, and the read error between them takes none.
const char* const SKVNoVersionInfo = "'%s' contains no versioninformation.";
const char* const SKVVersionInfoReadErr = "Error while reading versioninformation.";
const char* const SKVInvalidLinkAddress = "'%s' is not a valid linkaddress.";

} // namespace kv
