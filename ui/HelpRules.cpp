// The About text, the update address and the manual's search order.
#include "ui/HelpRules.h"

#include "reader/ConnectionRules.h"

#include <wx/intl.h>

// Ticks are cut to whole seconds before splitting, so a remainder under 250 ticks is dropped:
// 22775250 ticks give 91101 s, shown as "1 days, 01:18:21".
wxString UptimeText(unsigned ticks) {
    const unsigned s = ticks / 250u; // 250 ticks of 4 ms a second, whole seconds
    return wxString::Format(_("%d days, %02d:%02d:%02d"), static_cast<int>(s / 86400),
                            static_cast<int>((s % 86400) / 3600), static_cast<int>((s % 3600) / 60),
                            static_cast<int>(s % 60));
}

wxString AboutText(const AboutInfo& info, const char* version) {
    // Each line is its own catalog entry, so a translator never touches the numbers' layout.
    wxString text = _("Zentrik Configuration Utility") + "\n\n" +
                    _("Configure your mag stripe readers") + "\n\n" +
                    wxString::Format(_("ZentrikConfig Version %s"), version) + "\n\n" +
                    wxString::Format(_("Library Version %d.%d.%d"), info.libMajor, info.libMinor,
                                     info.libBuild) +
                    "\n\n" + _("Copyright Halvren") + "\n\n" + _("All rights reserved.") + "\n";
    // Without a connected reader the text stops after the rights line, and none of the uptime,
    // counter or firmware fields are read.
    if (!info.connected)
        return text;
    text += "\n\n" + _("System Information") + "\n" +
            wxString::Format(_("Zentrik up time: %s"), UptimeText(info.uptimeTicks)) + "\n" +
            wxString::Format(_("Total cards read: %lu"), info.cardsRead) + "\n" +
            wxString::Format(_("Diagnostics W%ld  U%ld V%ld C%ld"), info.counters[0],
                             info.counters[1], info.counters[2], info.counters[3]) +
            "\n\n" +
            wxString::Format(_("Application Firmware Version %s"), FirmwareText(info.appFirmware)) +
            "\n" +
            wxString::Format(_("Bootload Firmware Version %s"), FirmwareText(info.bootFirmware));
    return text;
}

namespace {

// Each UTF-8 byte outside letters, digits and ".-_~" becomes %XX in upper-case hex, so a space
// gives "%20" and "é" gives its two bytes, "%C3%A9".
wxString QueryPart(const wxString& text) {
    wxString out;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '-' || c == '_' || c == '~')
            out += static_cast<char>(c);
        else
            out += wxString::Format("%%%02X", c);
    }
    return out;
}

} // namespace

wxString UpdateAddress(const wxString& site, const wxString& name, const wxString& version) {
    return site + "/api/getnew.php?p=U@" + QueryPart(name) + "@" + QueryPart(version) + "@.";
}

std::vector<wxString> ManualCandidates(const wxString& workDir, const wxString& exeDir,
                                       const wxString& installedDocDir) {
    std::vector<wxString> out;
    auto add = [&out](const wxString& dir) {
        if (dir.empty())
            return;
        // A trailing slash is not doubled, so "/a" and "/a/" both give "/a/" plus the file name,
        // and the loop below then keeps only the first of them.
        const wxString path = dir.EndsWith("/") ? dir + kManualFile : dir + "/" + kManualFile;
        for (const wxString& seen : out)
            if (seen == path)
                return;
        out.push_back(path);
    };
    add(workDir);
    add(exeDir);
    // Without this guard an empty program folder would still add the root-relative
    // "/../share/doc/zentrikconfig".
    if (!exeDir.empty())
        add(exeDir + "/../share/doc/zentrikconfig");
    add(installedDocDir);
    return out;
}

wxString FindManual(const std::vector<wxString>& candidates,
                    const std::function<bool(const wxString&)>& exists) {
    // Candidates are tried in their given order and `exists` is asked for each until one answers
    // true; an empty list gives an empty string.
    for (const wxString& path : candidates)
        if (exists(path))
            return path;
    return wxString();
}
