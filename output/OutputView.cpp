// The Reader Output view (see OutputView.h): layout and drawing only.
#include "output/OutputView.h"
#include "ui/Palette.h"

#include "ui/Frame1.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

/// Light backgrounds, one per field, far enough apart to tell neighbours apart at a glance and
/// light enough for black text.
const unsigned char kPartColours[kUserFieldCount + 1][3] = {
    {230, 230, 230}, // the line end
    {255, 214, 153}, {170, 220, 255}, {190, 240, 170}, {255, 190, 220},
    {220, 200, 255}, {255, 245, 150}, {160, 238, 228}, {236, 206, 176},
    {205, 205, 240}, {255, 170, 170}, {214, 236, 150},
};

/// Keystrokes are written bold in this blue, card data in black, on the part's colour.
const wxColour kKeysText(0, 0, 160);
const wxColour kDataText(0, 0, 0);
const wxColour kNoteText(96, 96, 96);

bool SameParts(const ReaderOutputResult& a, const ReaderOutputResult& b) {
    if (a.quiet != b.quiet || a.badRead != b.badRead || a.parts.size() != b.parts.size())
        return false;
    for (size_t i = 0; i < a.parts.size(); ++i)
        if (a.parts[i].field != b.parts[i].field || a.parts[i].kind != b.parts[i].kind ||
            a.parts[i].tokens != b.parts[i].tokens)
            return false;
    return true;
}

/// Token text is ASCII, card data one character a byte.
wxString TokenText(const std::string& s) {
    return wxString::From8BitData(s.data(), s.size());
}

} // namespace

bool OutputViewContent::operator==(const OutputViewContent& o) const {
    return source == o.source && SameParts(output, o.output) && flash == o.flash &&
           showFlash == o.showFlash && SameParts(flashOutput, o.flashOutput) &&
           layout == o.layout && arrival == o.arrival && fullNumbers == o.fullNumbers;
}

wxColour ReaderOutputDlg::PartColour(int field) {
    if (field < 0 || field > kUserFieldCount)
        field = 0;
    const unsigned char* c = kPartColours[field];
    return wxColour(c[0], c[1], c[2]);
}

wxString ReaderOutputDlg::PartName(int field) {
    return field == 0 ? _("End") : wxString::Format(_("Field %d"), field);
}

ReaderOutputDlg::ReaderOutputDlg(Frame1* frame)
    : wxDialog(frame, ID_READEROUTPUTDLG, _("Reader Output"), wxDefaultPosition, wxSize(640, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      frame_(frame) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxStaticText(
        this, wxID_ANY,
        _("What the reader sends for the last card, with the configuration as edited in the "
          "window. Each field's part has a colour of its own: its keystrokes in bold blue, "
          "then its card data."));
    heading->Wrap(600);
    top->Add(heading, 0, wxEXPAND | wxALL, 8);

    Text = new wxRichTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(600, 240),
                              wxRE_MULTILINE | wxRE_READONLY);
    Text->SetFont(wxFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    top->Add(Text, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    FlashLine = new wxStaticText(this, wxID_ANY, wxEmptyString);
    LayoutText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    ArrivalText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    for (wxStaticText* line : {FlashLine, LayoutText, ArrivalText})
        top->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    FullNumbers = new wxCheckBox(this, ID_FULLNUMBERS, _("Show full card &numbers"));
    bottom->Add(FullNumbers, 0, wxALIGN_CENTER_VERTICAL);
    bottom->AddStretchSpacer();
    // Labelled by the program's own catalog: the toolkit's catalog may not be installed.
    bottom->Add(new wxButton(this, wxID_CLOSE, _("&Close")), 0);
    top->Add(bottom, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    SetEscapeId(wxID_CLOSE);

    Bind(wxEVT_CHECKBOX, &ReaderOutputDlg::OnFullNumbers, this, ID_FULLNUMBERS);
    Bind(wxEVT_BUTTON, &ReaderOutputDlg::OnCloseButton, this, wxID_CLOSE);
    Bind(wxEVT_CLOSE_WINDOW, &ReaderOutputDlg::OnClose, this);
}

ReaderOutputDlg::~ReaderOutputDlg() {
    if (frame_)
        frame_->OutputView = nullptr;
}

void ReaderOutputDlg::OnFullNumbers(wxCommandEvent& WXUNUSED(event)) {
    // The window's one switch (View menu): the preview and this view follow it together.
    wxCommandEvent none;
    if (frame_)
        frame_->MnuShowFullCardNumbersClick(none);
}

void ReaderOutputDlg::OnClose(wxCloseEvent& WXUNUSED(event)) {
    Destroy();
}

void ReaderOutputDlg::OnCloseButton(wxCommandEvent& WXUNUSED(event)) {
    Close();
}

void ReaderOutputDlg::ShowContent(const OutputViewContent& c) {
    FullNumbers->SetValue(c.fullNumbers);
    if (!first_ && c == shown_)
        return;
    first_ = false;
    shown_ = c;

    // The lines under the text wrap to the view's width.
    const int width = std::max(200, GetClientSize().x - 16);
    auto setLine = [width](wxStaticText* line, const wxString& text) {
        // A label takes "&" as the mark of its shortcut key: a card's "&" must stay visible.
        const wxString label = wxControl::EscapeMnemonics(text);
        if (line->GetLabel() == label)
            return;
        line->SetLabel(label);
        line->Wrap(width);
    };
    setLine(FlashLine, c.flash);
    setLine(LayoutText, c.layout);
    setLine(ArrivalText, c.arrival);

    Text->Freeze();
    Text->Clear();
    Text->BeginSuppressUndo();
    auto write = [&](const wxString& text, const wxColour& fore, const wxColour& back,
                     bool bold = false, bool italic = false) {
        if (text.empty())
            return; // an empty run would start a paragraph of its own
        wxRichTextAttr a;
        a.SetTextColour(fore);
        a.SetBackgroundColour(back);
        a.SetFontWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
        a.SetFontStyle(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
        Text->BeginStyle(a);
        Text->WriteText(text);
        Text->EndStyle();
    };
    const wxColour plain = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour plainText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // Notes on the theme's background, read under a dark theme too; text on a field's own
    // light colour is dark whatever the theme.
    const wxColour note = palette::Readable(kNoteText, plain);

    // The whole stream as the reader sends it, each part on its field's colour.
    auto writeStream = [&](const ReaderOutputResult& output) {
        if (output.parts.empty()) {
            write(output.quiet ? _("Nothing: the reader's keystroke output is halted (quiet "
                                   "mode).")
                               : _("Nothing."),
                  note, plain, false, true);
            write("\n", plainText, plain);
            return;
        }
        for (const OutputPart& p : output.parts)
            write(TokenText(p.tokens), p.kind == OutputPart::Keys ? kKeysText : kDataText,
                  PartColour(p.field), p.kind == OutputPart::Keys);
        write("\n", plainText, plain);
    };
    write(c.source + "\n", plainText, plain, true);
    writeStream(c.output);
    const std::vector<OutputPart>& parts = c.output.parts;
    if (!parts.empty()) {
        write("\n", plainText, plain);
        // Then field by field, named: which field produced which characters.
        for (size_t i = 0; i < parts.size();) {
            const int field = parts[i].field;
            const wxColour back = PartColour(field);
            write(wxString::Format("%-9s", PartName(field)), kDataText, back, true);
            write(" ", plainText, plain);
            bool any = false;
            for (; i < parts.size() && parts[i].field == field; ++i) {
                const OutputPart& p = parts[i];
                if (p.tokens.empty())
                    continue;
                write(TokenText(p.tokens), p.kind == OutputPart::Keys ? kKeysText : kDataText, back,
                      p.kind == OutputPart::Keys);
                any = true;
            }
            if (!any)
                write(_("(no data: its track is not on this card)"), note, plain, false, true);
            write("\n", plainText, plain);
        }
    }
    if (c.showFlash) {
        write("\n" + _("The reader's flash sends instead:") + "\n", plainText, plain, true);
        writeStream(c.flashOutput);
    }
    Text->EndSuppressUndo();
    Text->Thaw();
    // Lines that wrap to more rows (a longer language, a longer verdict) make the view taller
    // instead of squeezing the text above them.
    const wxSize need = GetSizer()->GetMinSize();
    SetMinClientSize(need);
    const wxSize have = GetClientSize();
    if (have.x < need.x || have.y < need.y)
        SetClientSize(wxSize(std::max(have.x, need.x), std::max(have.y, need.y)));
    Layout();
}
