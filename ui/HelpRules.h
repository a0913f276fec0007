// The Help menu's texts and addresses: the About text, the update address and where the manual
// is looked for. No window needed, so the tests check them directly.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

/// The maker's web site (home page; the update query is asked of the same host).
constexpr const char* kWebsiteUrl = "https://www.halvren.com";
/// The manual's file name, wherever it lies.
constexpr const char* kManualFile = "Manual_Zentrik.pdf";

/// What the About box shows; the reader part only when `connected`.
struct AboutInfo {
    short libMajor = 0, libMinor = 0, libBuild = 0;
    bool connected = false;
    unsigned uptimeTicks = 0; ///< the reader's up time in ticks of 4 ms
    unsigned long cardsRead = 0;
    long counters[4] = {0, 0, 0, 0}; ///< W, U, V, C
    unsigned appFirmware = 0;
    unsigned bootFirmware = 0;
};

/// "1 days, 01:01:01": ticks of 4 ms in whole seconds, as days and hours:minutes:seconds.
wxString UptimeText(unsigned ticks);

/// The About box's text, translated line by line (the English text when no catalog is loaded).
wxString AboutText(const AboutInfo& info, const char* version);

/// The update query: `site` + "/api/getnew.php?p=U@NAME@VERSION@.". Characters of the name or
/// version that do not belong in a query are percent-encoded.
wxString UpdateAddress(const wxString& site, const wxString& name, const wxString& version);

/// Where the manual is looked for, in order: the working directory (where it always was), the
/// program's own folder (a build tree), the documentation folder beside the program's prefix
/// (an installed copy moved elsewhere), and the documentation folder of the configured install.
std::vector<wxString> ManualCandidates(const wxString& workDir, const wxString& exeDir,
                                       const wxString& installedDocDir);

/// The first candidate that exists as a file; empty when none does.
wxString FindManual(const std::vector<wxString>& candidates,
                    const std::function<bool(const wxString&)>& exists);
