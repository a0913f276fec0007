// The window's language: the user's preferred languages, the catalog folders, and loading the
// catalog.
#include "ui/Translations.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>

#include <cstdlib>

namespace {

// An empty name passes the character check and comes back empty, which the caller's add then
// drops.
wxString LanguageOfLocale(wxString locale) {
    locale = locale.BeforeFirst('@').BeforeFirst('.');
    if (locale == "C" || locale == "POSIX")
        return wxString();
    // A language name becomes part of a catalog's path: letters and '_' only.
    for (wxUniChar c : locale)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'))
            return wxString();
    return locale;
}

// An unset variable gives an empty string, which PreferredLanguages treats the same as not set.
wxString Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? wxString::FromUTF8(v) : wxString();
}

} // namespace

std::vector<wxString> PreferredLanguages(const wxString& language, const wxString& lcAll,
                                         const wxString& lcMessages, const wxString& lang) {
    std::vector<wxString> out;
    // Keeps only the first appearance of each language, so LANGUAGE "de:fr" with LANG "de.UTF-8"
    // gives "de", "fr".
    auto add = [&out](const wxString& l) {
        if (l.empty())
            return;
        for (const wxString& seen : out)
            if (seen == l)
                return;
        out.push_back(l);
    };
    wxStringTokenizer list(language, ":");
    while (list.HasMoreTokens())
        add(LanguageOfLocale(list.GetNextToken()));
    // The choice goes by which value is non-empty, not by which names a language: LC_ALL "C" hides
    // LANG "de_DE", and no language is added.
    const wxString& locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    add(LanguageOfLocale(locale));
    return out;
}

std::vector<wxString> CatalogDirs(const wxString& exeDir, const wxString& installedLocaleDir) {
    std::vector<wxString> out;
    if (!exeDir.empty()) {
        // The path is not normalised: exeDir "/opt/z/bin" gives "/opt/z/bin/../locale".
        out.push_back(exeDir + "/../locale");
        out.push_back(exeDir + "/../share/locale");
    }
    if (!installedLocaleDir.empty())
        out.push_back(installedLocaleDir);
    return out;
}

wxString StartTranslations(const std::vector<wxString>& dirs,
                           const std::vector<wxString>& languages) {
    // The prefixes are registered before any catalog is looked up, because AddCatalog searches
    // them.
    for (const wxString& dir : dirs)
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(dir);
    for (const wxString& wanted : languages) {
        // "pt_BR" is tried, then "pt"; a name without '_' is tried twice as itself.
        for (const wxString& lang : {wanted, wanted.BeforeFirst('_')}) {
            // English is the language of the texts themselves: nothing to load.
            if (lang == "en")
                return wxString();
            // On success wxTranslations::Set takes ownership; otherwise the object is deleted
            // below.
            auto* t = new wxTranslations;
            t->SetLanguage(lang);
            // Without our own catalog the toolkit's would make a window of two languages.
            if (t->AddCatalog(kCatalogDomain, wxLANGUAGE_ENGLISH_US) &&
                t->IsLoaded(kCatalogDomain)) {
                t->AddStdCatalog();
                wxTranslations::Set(t);
                return lang;
            }
            delete t;
        }
    }
    return wxString();
}

wxString StartTranslationsFromEnvironment(const wxString& exeDir,
                                          const wxString& installedLocaleDir) {
    return StartTranslations(CatalogDirs(exeDir, installedLocaleDir),
                             PreferredLanguages(Environment("LANGUAGE"), Environment("LC_ALL"),
                                                Environment("LC_MESSAGES"), Environment("LANG")));
}
