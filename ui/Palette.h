// The window's colours, named for what they mark. Pages, handlers and the splash take them from
// here so one look is kept in one place (as the fonts are in ui/Fonts.h).
#pragma once

#include "ui/Contrast.h"

#include <wx/colour.h>
#include <wx/window.h>

namespace palette {

/// The classic dialog face: inactive field buttons and the output preview's background.
inline wxColour Face() {
    return {212, 208, 200};
}

// Field buttons: the active one, enabled ones and disabled ones.
inline wxColour ActiveFieldFore() {
    return {255, 255, 255};
}
inline wxColour ActiveFieldBack() {
    return {0, 0, 64};
}
inline wxColour EnabledFieldFore() {
    return {0, 128, 0};
}
inline wxColour EnabledFieldBack() {
    return Face();
}
inline wxColour DisabledFieldFore() {
    return {64, 0, 0};
}
inline wxColour DisabledFieldBack() {
    return {212, 192, 192};
}

// Fields page: a track's indicator after a good read, and after a read error. (The preview's
// own colours come with its runs, from preview/ExtractRules.h.)
inline wxColour TrackGood() {
    return {128, 255, 128};
}
inline wxColour TrackBad() {
    return {255, 128, 128};
}
/// The indicators' text on either colour, whatever the theme's text colour.
inline wxColour TrackText() {
    return {0, 0, 0};
}

// The keystroke text box, and the count line under it (room left, none left, too many).
inline wxColour KeysTextFore() {
    return {0, 0, 0};
}
inline wxColour KeysTextBack() {
    return {240, 240, 225};
}
inline wxColour RoomLeft() {
    return {0, 128, 0};
}
inline wxColour RoomFull() {
    return {64, 64, 0};
}
/// More keystrokes than the field holds: some must be deleted.
inline wxColour RoomOver() {
    return {128, 0, 0};
}

// Connect page: the caption of the reader-type box in use, and of the one greyed out.
inline wxColour BoxCaption() {
    return {0, 0, 0};
}
inline wxColour BoxCaptionGreyed() {
    return {128, 128, 128};
}

// The splash: sky gradient (top, bottom) and the magnetic stripe.
inline wxColour SplashTop() {
    return {28, 63, 122};
}
inline wxColour SplashBottom() {
    return {79, 179, 217};
}
inline wxColour SplashStripe() {
    return {32, 32, 32};
}

// The keystroke editor: its key list and key buttons, and the code line under the list.
inline wxColour KeyEditorText() {
    return {0, 0, 230};
}
inline wxColour KeyEditorCode() {
    return {144, 144, 144};
}

/// `fore` as it reads on `back` (contrast 4.5:1 at least): a colour of ours drawn on the
/// theme's background, which a dark theme makes dark.
inline wxColour Readable(const wxColour& fore, const wxColour& back) {
    const contrast::Rgb c = contrast::Readable({fore.Red(), fore.Green(), fore.Blue()},
                                               {back.Red(), back.Green(), back.Blue()});
    return {c.r, c.g, c.b};
}

/// `fore` made readable on what `w` is drawn on: its own background, which is the theme's
/// unless set.
inline wxColour ReadableOn(const wxColour& fore, const wxWindow* w) {
    return w ? Readable(fore, w->GetBackgroundColour()) : fore;
}

} // namespace palette
