// Window-free rules of writing a configuration.
#include "config/WriteRules.h"

#include "config/FieldKeyRules.h"

#include "keys/AsciiTokens.h"
#include "keys/ScancodeTokens.h"
#include "vantor/VantorConstants.h"

#include <wx/intl.h>

#include <vector>

// Trimming first lets " 0x1A " give 26. Values past 16 bits wrap: "70000" gives 70000 & 0xFFFF =
// 4464, and "-1" gives 0.
int LuidFromText(const wxString& text) {
    wxString t = text;
    t.Trim(true).Trim(false);
    unsigned long value = 0;
    bool ok;
    if (t.StartsWith("0x") || t.StartsWith("0X"))
        ok = t.Mid(2).ToULong(&value, 16);
    else
        ok = t.ToULong(&value, 10);
    // A minus sign is no unit id; ToULong would wrap it round.
    if (!ok || t.Find('-') != wxNOT_FOUND || t.Find('+') != wxNOT_FOUND)
        return 0;
    // Keeps the low 16 bits, so the result is 0..65535.
    return static_cast<int>(value & 0xFFFF);
}

// With all three tracks enabled there is nothing to ask. lists[t] gathers the field numbers
// reading track t+1: fields 2 and 5 on track 2 while track 2 is off give "Mag Track 2: Referenced
// in user field(s): 2, 5" and tracks 2.
TrackQuestion TrackEnablesQuestion(const UserField (&fields)[kUserFieldCount + 1],
                                   int trackEnables) {
    TrackQuestion q;
    if ((trackEnables & VANTOR_TRACK_ALL) == VANTOR_TRACK_ALL)
        return q;
    wxString lists[3];
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = fields[i];
        // Disabled fields and tracks outside 1..3 are never asked about.
        if (!f.enable || f.track < 1 || f.track > 3)
            continue;
        const int bit = 1 << (f.track - 1);
        if (trackEnables & bit)
            continue;
        wxString& list = lists[f.track - 1];
        list += wxString::Format(list.empty() ? "%d" : ", %d", i);
        q.tracks |= bit;
    }
    // No question: empty text and zero tracks.
    if (q.tracks == 0)
        return q;
    q.text = _("Note: Mag track fields are disabled but referenced by user fields.\n");
    for (int t = 0; t < 3; ++t)
        if (!lists[t].empty())
            q.text += wxString::Format(_("\nMag Track %d: Referenced in user field(s): "), t + 1) +
                      lists[t];
    q.text += _("\n\nDo you want to enable the above tracks?\n\nYes:    Enable tracks and flash "
                "with changes.\n\nNo:     Flash device without changes.\n\nCancel: Do not "
                "flash device.\n");
    return q;
}

// Unlike TrackEnablesQuestion, skipped fields do not count here, so a track read only by a skipped
// field stays off.
int AutoEnableTracks(const UserField (&fields)[kUserFieldCount + 1]) {
    int tracks = 0;
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = fields[i];
        if (f.enable && !f.skip && f.track >= 1 && f.track <= 3)
            tracks |= 1 << (f.track - 1);
    }
    return tracks;
}

// Counts the whole text, so a result above the capacity means keystrokes would be cut.
int KeystrokesInText(const wxString& text, bool serial) {
    return FieldKeystrokeCount(text, serial);
}
