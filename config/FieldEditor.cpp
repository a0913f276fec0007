// The field editor: which user field is active, the active field's record into the Fields
// page's controls and back (the field part of the window's transfer), which controls a field's
// settings call for, the termination character box and the handlers of the field controls.
#include "ui/Frame1.h"

#include "config/FieldRules.h"
#include "keyeditor/KeystrokeCtrl.h"
#include "ui/FlagGuard.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <initializer_list>

namespace {

/// The character set of a track, from the start sentinel of its last card. Tracks outside 0..3
/// (a reader may report anything) have no buffer row and read as "no card yet".
TrackCharset TrackSet(const ConfigModel& model, int track) {
    // Byte [1] of the track's raw row is taken as the start sentinel. Outside 0..3 the byte is 0,
    // so track 1 would read alphanumeric (0 is not its numeric sentinel) and track 5 numeric.
    const unsigned char sentinel = (track >= 0 && track <= 3) ? model.MagTrackRawData[track][1] : 0;
    return CharsetForTrack(track, sentinel);
}

// Missing controls are skipped, so a group can be shown or hidden even when some of its members do
// not exist.
void ShowIf(wxWindow* w, bool show) {
    if (w)
        w->Show(show);
}

// Index 0 of the field arrays is never treated as a user field by the editor.
bool RealField(int n) {
    return n >= 1 && n <= kUserFieldCount;
}

} // namespace

// The order is required: the old field's controls are saved into its record, and its keys
// re-parsed, before activeField changes; then the new record fills the controls. SwitchingField
// blocks nested switches raised by events fired while the controls refill. An out-of-range n
// changes nothing.
void Frame1::setActiveField(int n) {
    if (!RealField(n) || SwitchingField)
        return;
    FlagGuard switching(SwitchingField);
    xferFieldControlsToStruct();
    activeField = n;
    xferFieldStructToControls();
    ColourFieldButtons();
    ApplyFieldEnable();
}

// The active colour wins over the enabled or disabled colour. Field buttons that do not exist are
// skipped.
void Frame1::ColourFieldButtons() {
    wxButton** buttons = getFieldButtonArray();
    for (int i = 1; i <= kUserFieldCount; ++i) {
        wxButton* b = buttons[i];
        if (!b)
            continue;
        if (i == activeField) {
            b->SetForegroundColour(ActiveFieldFore);
            b->SetBackgroundColour(ActiveFieldBack);
        } else if (Model.Field[i].enable) {
            b->SetForegroundColour(EnabledFieldFore);
            b->SetBackgroundColour(EnabledFieldBack);
        } else {
            b->SetForegroundColour(DisabledFieldFore);
            b->SetBackgroundColour(DisabledFieldBack);
        }
        b->Refresh();
    }
}

wxButton** Frame1::getFieldButtonArray() {
    return FieldButtons;
}

// FillingControls stays set while the record is copied in, so change handlers (the keystroke
// text's among them) treat the new values as a fill, not as edits. A missing enable box stands for
// "controls not built", and nothing is done.
void Frame1::xferFieldStructToControls() {
    if (!RealField(activeField) || !WxCheckFieldEnable)
        return;
    FlagGuard filling(FillingControls);
    fieldRecordToControls(Model.Field[activeField]);
}

void Frame1::fieldRecordToControls(const UserField& r) {
    if (!WxCheckFieldEnable)
        return;
    WxCheckFieldEnable->SetValue(r.enable);
    WxCheckFieldSkip->SetValue(r.skip);
    WxSpinTrack->SetValue(r.track);
    WxSpinMagField->SetValue(r.magField);
    WxSpinMagOfs->SetValue(r.offset);
    WxSpinMagLen->SetValue(r.length);
    // The termination text is looked up in the character set of the record's own track, not the
    // track spin's old value.
    ShowMagTermChar(r.term, r.track);
    WxCheckShowSep->SetValue(r.showSepSen);
    WxCheckShowLRC->SetValue(r.showLRC);
    WxCheckIgnoreLRCError->SetValue(r.ignoreLRC);
    // The keystroke text's change handler ignores this (the controls are being filled).
    WxMemo2->SetValue(r.keyText);
}

// After the copy, ParseFieldKeys rebuilds the key bytes and counts of every enabled field, so the
// model's keydata follows the text just saved.
void Frame1::xferFieldControlsToStruct() {
    if (!RealField(activeField) || !WxCheckFieldEnable)
        return;
    fieldControlsToRecord(Model.Field[activeField]);
    ParseFieldKeys();
}

void Frame1::fieldControlsToRecord(UserField& r) {
    if (!WxCheckFieldEnable)
        return;
    r.enable = WxCheckFieldEnable->GetValue();
    r.skip = WxCheckFieldSkip->GetValue();
    r.track = WxSpinTrack->GetValue();
    r.magField = WxSpinMagField->GetValue();
    r.offset = WxSpinMagOfs->GetValue();
    r.length = WxSpinMagLen->GetValue();
    // r.track is read first so the typed termination text is decoded in the new track's character
    // set. For example, "<" gives a different code on a numeric track than on an alphanumeric one.
    r.term = ReadMagTermChar(r.track);
    r.showSepSen = WxCheckShowSep->GetValue();
    r.showLRC = WxCheckShowLRC->GetValue();
    r.ignoreLRC = WxCheckIgnoreLRCError->GetValue();
    r.keyText = WxMemo2->GetValue();
}

// Visibility follows the live control values (enable box, track and field spins), not the model.
// This lets a spin change show or hide groups before anything is saved.
void Frame1::HideShowUserFieldControls() {
    if (!RealField(activeField) || !WxCheckFieldEnable)
        return;
    const bool enable = WxCheckFieldEnable->GetValue();

    const FieldControlsShown shown =
        FieldControlsFor(activeField, enable, WxSpinTrack->GetValue(), WxSpinMagField->GetValue());

    for (wxWindow* w : std::initializer_list<wxWindow*>{WxMemo2, WxBitmapButtonFieldInsertKey,
                                                        WxButtonFieldClearKeys,
                                                        WxStaticFieldKeysCaption, WxStaticMemory})
        ShowIf(w, shown.keys);
    ShowIf(WxCheckFieldSkip, shown.skip);
    ShowIf(WxStaticTrack, shown.track);
    ShowIf(WxSpinTrack, shown.track);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{WxRichTextFieldOut, WxStaticFieldOutStats,
                                          WxToggleFieldOutHex, WxStaticT1, WxStaticT2, WxStaticT3})
        ShowIf(w, shown.preview);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{WxStaticMagField, WxSpinMagField, WxCheckIgnoreLRCError})
        ShowIf(w, shown.magField);
    ShowIf(WxCheckShowSep, shown.sepAndLrc);
    ShowIf(WxCheckShowLRC, shown.sepAndLrc);
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             WxStaticMagOfsLen, WxSpinMagOfs, WxSpinMagLen, WxCheckTermination, WxEditMagTerm})
        ShowIf(w, shown.ofsLenTerm);

    // Hidden controls give their room back, so the page closes up instead of leaving holes.
    if (WxNoteBookPageFields)
        WxNoteBookPageFields->Layout();
}

// The termination box is usable only while the termination check is on. Codes above 126, 0xFF
// among them, and negative codes show as an empty box.
void Frame1::ShowMagTermChar(int code, int track) {
    if (!WxEditMagTerm || !WxCheckTermination)
        return;
    WxEditMagTerm->Enable(WxCheckTermination->GetValue());
    WxEditMagTerm->SetValue(TermCodeToText(code, TrackSet(Model, track)));
}

// An unchecked termination box gives kNoTermination whatever text it holds. The same call also
// keeps the box's enabled state in step with the check.
int Frame1::ReadMagTermChar(int track) {
    if (!WxEditMagTerm || !WxCheckTermination)
        return kNoTermination;
    WxEditMagTerm->Enable(WxCheckTermination->GetValue());
    if (!WxCheckTermination->GetValue())
        return kNoTermination;
    return TermTextToCode(WxEditMagTerm->GetValue(), TrackSet(Model, track));
}

// Each of the eleven buttons selects the user field of its own number.
void Frame1::WxButtonField1Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(1);
}
void Frame1::WxButtonField2Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(2);
}
void Frame1::WxButtonField3Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(3);
}
void Frame1::WxButtonField4Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(4);
}
void Frame1::WxButtonField5Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(5);
}
void Frame1::WxButtonField6Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(6);
}
void Frame1::WxButtonField7Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(7);
}
void Frame1::WxButtonField8Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(8);
}
void Frame1::WxButtonField9Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(9);
}
void Frame1::WxButtonField10Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(10);
}
void Frame1::WxButtonField11Click(wxCommandEvent& WXUNUSED(event)) {
    setActiveField(11);
}

// The enable flag goes into the model at once, so the keystroke parse, which zeroes disabled
// fields, sees the new state.
void Frame1::WxCheckFieldEnableClick(wxCommandEvent& WXUNUSED(event)) {
    if (RealField(activeField) && WxCheckFieldEnable)
        Model.Field[activeField].enable = WxCheckFieldEnable->GetValue();
    ApplyFieldEnable();
}

// Keys are re-parsed and the preview redrawn only while the field is enabled. Controls and the Get
// Data button are updated either way.
void Frame1::ApplyFieldEnable() {
    if (!RealField(activeField))
        return;
    HideShowUserFieldControls();
    UpdateGetDataButton();
    if (WxCheckFieldEnable && WxCheckFieldEnable->GetValue()) {
        ParseFieldKeys();
        VisualStringUpdate();
    }
}

// Track and field choices change which control groups exist, so visibility is settled before the
// preview is rebuilt.
void Frame1::WxSpinTrackUpdated(wxSpinEvent& WXUNUSED(event)) {
    HideShowUserFieldControls();
    VisualStringUpdate();
}

void Frame1::WxSpinMagFieldUpdated(wxSpinEvent& WXUNUSED(event)) {
    HideShowUserFieldControls();
    VisualStringUpdate();
}

// Offset, length, termination and the display options affect only the preview, not which controls
// are shown.
void Frame1::WxSpinMagOfsUpdated(wxSpinEvent& WXUNUSED(event)) {
    VisualStringUpdate();
}

void Frame1::WxSpinMagLenUpdated1(wxSpinEvent& WXUNUSED(event)) {
    VisualStringUpdate();
}

void Frame1::WxCheckTerminationClick(wxCommandEvent& WXUNUSED(event)) {
    if (WxEditMagTerm && WxCheckTermination)
        WxEditMagTerm->Enable(WxCheckTermination->GetValue());
    VisualStringUpdate();
}

void Frame1::WxEditMagTermUpdated(wxCommandEvent& WXUNUSED(event)) {
    VisualStringUpdate();
}

void Frame1::WxCheckShowSepClick(wxCommandEvent& WXUNUSED(event)) {
    VisualStringUpdate();
}

void Frame1::WxCheckShowLRCClick(wxCommandEvent& WXUNUSED(event)) {
    VisualStringUpdate();
}

void Frame1::WxCheckIgnoreLRCErrorClick(wxCommandEvent& WXUNUSED(event)) {
    VisualStringUpdate();
}
