// Rules of writing a configuration that need no window: the logical unit id typed by the user,
// the question about fields that read disabled tracks, the tracks Auto Enable ticks, and how
// many keystrokes a field's text asks for.
#pragma once

#include "config/ConfigModel.h"

#include <wx/string.h>

/// The logical unit id of the text in the LUID box: "0x" or "0X" followed by a hexadecimal
/// number, else a decimal number; text that does not read as a number gives 0. Leading and
/// trailing blanks are allowed. Only the low 16 bits are kept (0..65535).
int LuidFromText(const wxString& text);

/// The track question of a write: which tracks enabled fields read while the track is off.
struct TrackQuestion {
    /// Bit 0 track 1, bit 1 track 2, bit 2 track 3: the tracks to enable on Yes. 0: no question.
    int tracks = 0;
    /// The question's text; empty when there is nothing to ask.
    wxString text;
};

/// Enabled fields (skipped or not) whose track is 1..3 while that track's bit is clear in
/// `trackEnables`. With all three tracks enabled nothing is asked.
TrackQuestion TrackEnablesQuestion(const UserField (&fields)[kUserFieldCount + 1],
                                   int trackEnables);

/// Auto Enable: the tracks read by fields that are enabled and not skipped.
int AutoEnableTracks(const UserField (&fields)[kUserFieldCount + 1]);

/// Keystrokes in a field's token text, not stopped at the field's capacity: what the reader
/// would have to store for the text to be kept whole.
int KeystrokesInText(const wxString& text, bool serial);
