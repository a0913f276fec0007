// Magnetic tracks as a reader reads them (ISO/IEC 7811 character codes, parity, LRC), the way a
// reader cuts a user field out of a track, and the text a serial reader sends for a card.
#pragma once

#include "readersim/Config.h"

#include <cstdint>
#include <string>
#include <vector>

namespace readersim {

/// Longest track, in characters including sentinels and the LRC character.
constexpr int kTrackLimit[3] = {79, 40, 107};

/// One track of a swiped card as the reader delivers it.
struct TrackRead {
    bool present = false;     // the reader reports this track
    bool error = false;       // read error (damaged track or wrong LRC)
    bool damaged = false;     // the track could not be read cleanly
    bool lrcError = false;    // the LRC did not match (the only error ignoreLRC forgives)
    std::string decoded;      // characters, LRC character included
    std::vector<uint8_t> raw; // the same characters as codes with their parity bit
};

/// A card to swipe: up to three tracks; an absent track is not on the card at all, an empty
/// one is on the card but blank.
struct Swipe {
    bool given[3] = {false, false, false};
    std::string text[3];
    bool damaged[3] = {false, false, false};
    bool badLrc[3] = {false, false, false};
};

/// Reads track (1..3) holding text. Sentinels may be left out: a text that does not begin with
/// "%" or ";" gets the start sentinel of the track's usual format (track 1 alphanumeric, tracks
/// 2 and 3 numeric) and every text gets "?" at its end if it lacks one. Lower-case letters on an
/// alphanumeric track are read as capitals. False, with *error, when the text cannot be on a
/// track (character outside the set, sentinel in the middle, too long).
bool ReadTrack(int track, const std::string& text, bool damaged, bool badLrc, TrackRead* out,
               std::string* error);

/// Raw code of a character of the alphanumeric (sevenBit) or numeric set, with odd parity.
uint8_t RawCode(char c, bool sevenBit);

/// Where a user field lies in a decoded track (characters, LRC included): [*start, *end).
/// Field 0 is the whole track. False when the field is not on the track.
bool FieldPosition(const std::string& data, int track, int magField, int offset, int length,
                   int term, int* start, int* end);

/// The characters a reader outputs for one field of a decoded track.
std::string FieldOutput(const std::string& data, const FieldConfig& f);

/// A field the reader sends for a card, and whether its keystrokes go before it.
struct SentField {
    int field;
    bool withKeys;
};

/// The fields a reader sends for a card, in order: the enabled normal fields, or, when a track
/// that one of them uses was read with an error (a wrong LRC forgiven by the field's ignore-lrc
/// aside), the enabled skip fields without their keystrokes (*badRead set). Empty when the
/// reader reported no track.
std::vector<SentField> FieldsSent(const ReaderConfig& cfg, const TrackRead tracks[3],
                                  bool* badRead);

/// The track a field takes its data from, null when the reader did not report it.
const TrackRead* FieldTrack(const FieldConfig& f, const TrackRead tracks[3]);

/// The text a serial reader sends for a card with its flash configuration; empty when the
/// reader reported no track.
std::string SerialText(const ReaderConfig& cfg, const TrackRead tracks[3]);

/// A built-in card for quick tries.
struct SampleCard {
    const char* name;
    const char* description;
    const char* text[3]; // null = track absent
    int damagedMask;     // bit 0 track 1 ..
    int badLrcMask;
};

/// The built-in cards, ending with an entry whose name is null.
const SampleCard* SampleCards();
const SampleCard* FindSampleCard(const std::string& name);
Swipe SwipeOf(const SampleCard& card);

} // namespace readersim
