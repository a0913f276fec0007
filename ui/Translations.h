// Which language the window speaks, and where its catalogs are. wxBase only: the command-line
// program can use it too.
#pragma once

#include <wx/string.h>

#include <vector>

/// The catalog's name: zentrikconfig.mo under LANG/LC_MESSAGES/ of a catalog folder.
constexpr const char* kCatalogDomain = "zentrikconfig";

/// The user's languages, most wanted first, from the environment's values: every entry of
/// LANGUAGE (a colon-separated list), then the first of LC_ALL, LC_MESSAGES and LANG that is
/// set, without its codeset or modifier ("de_DE.UTF-8@euro" gives "de_DE"). The C and POSIX
/// locales name no language, nor does a name with anything but letters and '_'. LANGUAGE is
/// honoured even under the C locale, so "LANGUAGE=de" alone is enough on a machine that has no
/// German locale installed.
std::vector<wxString> PreferredLanguages(const wxString& language, const wxString& lcAll,
                                         const wxString& lcMessages, const wxString& lang);

/// Catalog folders, in order: the build tree's (beside bin/), the one of the prefix the program
/// was installed into (wherever that was moved), and the configured install's.
std::vector<wxString> CatalogDirs(const wxString& exeDir, const wxString& installedLocaleDir);

/// Installs the translations for the process: the first of `languages` (or its language without
/// the country) that has a catalog in `dirs`. Returns that language, or an empty string when the
/// window stays in English.
wxString StartTranslations(const std::vector<wxString>& dirs,
                           const std::vector<wxString>& languages);

/// StartTranslations with the environment's languages and the program's catalog folders.
wxString StartTranslationsFromEnvironment(const wxString& exeDir,
                                          const wxString& installedLocaleDir);
