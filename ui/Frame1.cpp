// Frame1: construction of the main window, its event table, page enabling, status messages,
// the poll timer and the close sequence.
#include "ui/Frame1.h"

#include "reader/ReaderSequences.h"
#include "ui/Palette.h"
#include "ui/Fonts.h"
#include "ui/GtkStyle.h"
#include "ui/GtkSupport.h"
#include "ui/PageParts.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "output/OutputView.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splash.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>

#include "platform/Process.h"

wxIMPLEMENT_DYNAMIC_CLASS(Frame1, wxFrame);

wxBEGIN_EVENT_TABLE(Frame1, wxFrame)
    EVT_CLOSE(Frame1::OnClose)
    EVT_CHOICE(ID_WXCHOICECONUSBADRLIST, Frame1::WxChoiceConUsbAdrListSelected)
    EVT_BUTTON(ID_WXBUTTONCONUSBSCAN, Frame1::WxButtonConUsbScanClick)
    EVT_BUTTON(ID_WXBUTTONCONUSBDISCONNECT, Frame1::WxButtonConUsbDisconnectClick1)
    EVT_CHOICE(ID_WXCHOICECONSERIALADRLIST, Frame1::WxChoiceConSerialAdrListSelected)
    EVT_BUTTON(ID_WXBUTTONCONSERIALSCAN, Frame1::WxButtonConSerialScanClick)
    EVT_BUTTON(ID_WXBUTTONCONSERIALCOM18, Frame1::WxButtonConSerialCOM18Click)
    EVT_BUTTON(ID_WXBUTTONCONSERIALDISCONNECT, Frame1::WxButtonConSerialDisconnectClick)
    EVT_BUTTON(ID_WXBUTTONCONSERIALCOM1255, Frame1::WxButtonConSerialCOM1255Click)
    EVT_BUTTON(ID_WXBUTTONFIELD1, Frame1::WxButtonField1Click)
    EVT_BUTTON(ID_WXBUTTONFIELD2, Frame1::WxButtonField2Click)
    EVT_BUTTON(ID_WXBUTTONFIELD3, Frame1::WxButtonField3Click)
    EVT_BUTTON(ID_WXBUTTONFIELD4, Frame1::WxButtonField4Click)
    EVT_BUTTON(ID_WXBUTTONFIELD5, Frame1::WxButtonField5Click)
    EVT_BUTTON(ID_WXBUTTONFIELD6, Frame1::WxButtonField6Click)
    EVT_BUTTON(ID_WXBUTTONFIELD7, Frame1::WxButtonField7Click)
    EVT_BUTTON(ID_WXBUTTONFIELD8, Frame1::WxButtonField8Click)
    EVT_BUTTON(ID_WXBUTTONFIELD9, Frame1::WxButtonField9Click)
    EVT_BUTTON(ID_WXBUTTONFIELD10, Frame1::WxButtonField10Click)
    EVT_BUTTON(ID_WXBUTTONFIELD11, Frame1::WxButtonField11Click)
    EVT_CHECKBOX(ID_WXCHECKFIELDENABLE, Frame1::WxCheckFieldEnableClick)
    EVT_TEXT(ID_WXMEMO2, Frame1::WxMemo2Updated1)
    EVT_BUTTON(ID_WXBITMAPBUTTONFIELDINSERTKEY, Frame1::WxBitmapButtonFieldInsertKeyClick1)
    EVT_BUTTON(ID_WXBUTTONFIELDCLEARKEYS, Frame1::WxButtonFieldClearKeysClick1)
    EVT_SPINCTRL(ID_WXSPINTRACK, Frame1::WxSpinTrackUpdated)
    EVT_SPINCTRL(ID_WXSPINMAGFIELD, Frame1::WxSpinMagFieldUpdated)
    EVT_SPINCTRL(ID_WXSPINMAGOFS, Frame1::WxSpinMagOfsUpdated)
    EVT_SPINCTRL(ID_WXSPINMAGLEN, Frame1::WxSpinMagLenUpdated1)
    EVT_CHECKBOX(ID_WXCHECKTERMINATION, Frame1::WxCheckTerminationClick)
    EVT_TEXT(ID_WXEDITMAGTERM, Frame1::WxEditMagTermUpdated)
    EVT_CHECKBOX(ID_WXCHECKSHOWSEP, Frame1::WxCheckShowSepClick)
    EVT_CHECKBOX(ID_WXCHECKSHOWLRC, Frame1::WxCheckShowLRCClick)
    EVT_CHECKBOX(ID_WXCHECKIGNORELRCERROR, Frame1::WxCheckIgnoreLRCErrorClick)
    EVT_BUTTON(ID_WXBUTTONTRACKENABLES, Frame1::WxButtonTrackEnablesClick)
    EVT_BUTTON(ID_WXBUTTONGETDATA, Frame1::WxButtonGetDataClick)
    EVT_TOGGLEBUTTON(ID_WXTOGGLEFIELDOUTHEX, Frame1::WxToggleFieldOutHexClick)
    EVT_CHECKBOX(ID_WXCHECKKEYSUSESDK, Frame1::WxCheckKeysUseSDKClick)
    EVT_SPINCTRL(ID_WXSPINKEYSPRESSTIME, Frame1::WxSpinKeysPressTimeUpdated)
    EVT_SPIN_UP(ID_WXSPINKEYSPRESSTIME, Frame1::WxSpinKeysPressTimeSpinUp)
    EVT_SPIN_DOWN(ID_WXSPINKEYSPRESSTIME, Frame1::WxSpinKeysPressTimeSpinDown)
    EVT_SPINCTRL(ID_WXSPINKEYSRELEASETIME, Frame1::WxSpinKeysReleaseTimeUpdated)
    EVT_SPIN_UP(ID_WXSPINKEYSRELEASETIME, Frame1::OnWxspinskeyreleasetimeUp)
    EVT_SPIN_DOWN(ID_WXSPINKEYSRELEASETIME, Frame1::OnWxspinskeyreleasetimeDown)
    EVT_CHOICE(ID_WXCHOICELEDREADY, Frame1::WxChoiceLEDReadySelected)
    EVT_CHECKBOX(ID_WXCHECKBEEPLONG, Frame1::WxCheckBeepLongClick)
    EVT_BUTTON(ID_WXBUTTONBEEPNOW, Frame1::WxButtonBeepNowClick)
    EVT_CHECKBOX(ID_WXCHECKAUTOFOCUS, Frame1::WxCheckAutoFocusClick)
    EVT_CHECKBOX(ID_WXCHECKAUTOCLEAR, Frame1::WxCheckAutoClearClick)
    EVT_BUTTON(ID_WXBUTTONCLEAR, Frame1::WxButtonClearClick)
    EVT_TEXT(ID_WXMEMO1, Frame1::WxMemo1Updated)
    EVT_MENU(ID_MNU_FILEOPEN, Frame1::WxToolButtonFileOpenClick)
    EVT_MENU(ID_MNU_DEVICEREAD, Frame1::WxToolButtonDeviceReadClick)
    EVT_MENU(ID_MNU_FACTORYDEFAULTS, Frame1::WxToolButtonPresentsClick)
    EVT_MENU(ID_MNU_FILESAVE, Frame1::WxToolButtonFileSaveClick)
    EVT_MENU(ID_MNU_DEVICEWRITE, Frame1::WxToolButtonDeviceWriteClick)
    EVT_MENU(ID_MNU_EXIT, Frame1::OnExitMenu)
    EVT_MENU(ID_MNU_HELP, Frame1::MnuHelp)
    EVT_MENU(ID_MNU_SHOWTOOLTIPS, Frame1::MnushowtooltipbaloonhelpClick)
    EVT_MENU(ID_MNU_WEBSITE, Frame1::MnusubmenuitemWWWClick)
    EVT_MENU(ID_MNU_CHECKUPDATE, Frame1::Mnucheckforupdate1854Click)
    EVT_MENU(ID_MNU_ABOUT, Frame1::WxToolButtonAboutClick)
    EVT_MENU(ID_MNU_SHOWFULLCARDNUMBERS, Frame1::MnuShowFullCardNumbersClick)
    EVT_MENU(ID_MNU_READEROUTPUT, Frame1::MnuReaderOutputClick)
    EVT_MENU(ID_TOOL_FILEOPEN, Frame1::WxToolButtonFileOpenClick)
    EVT_MENU(ID_TOOL_DEVICEREAD, Frame1::WxToolButtonDeviceReadClick)
    EVT_MENU(ID_TOOL_FACTORYDEFAULTS, Frame1::WxToolButtonPresentsClick)
    EVT_MENU(ID_TOOL_FILESAVE, Frame1::WxToolButtonFileSaveClick)
    EVT_MENU(ID_TOOL_DEVICEWRITE, Frame1::WxToolButtonDeviceWriteClick)
    EVT_MENU(ID_TOOL_ABOUT, Frame1::WxToolButtonAboutClick)
    EVT_TIMER(ID_WXTIMER, Frame1::Timer)
wxEND_EVENT_TABLE()

bool Frame1::ShowTooltipsFlag = true;
bool Frame1::ShowSplash = true;
bool Frame1::DeferHiddenPages = false;

Frame1::Frame1() {
    Init();
}

Frame1::Frame1(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
               const wxSize& size, long style) {
    Init();
    Create(parent, id, title, pos, size, style);
}

Frame1::~Frame1() {
    if (OutputView)
        OutputView->ForgetFrame();
    if (WxTimer)
        WxTimer->Stop();
    delete WxTimer;
}

bool Frame1::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style) {
    wxFrame::Create(parent, id, title, pos, size, style, "frame");
#ifdef __WXGTK__
    // Under a window manager that reports its border widths, wxWidgets holds the first show
    // back until the widths arrive, then lays the window out two pixels wide (GTK complains
    // about the toolbar's negative room), shrinks it by the borders and loses the centring.
    // Shown at once, the window keeps its size and its centred place; the borders go around it.
    m_deferShow = false;
#endif
    SetFont(SegoeUI(9));
    WidenMessageBoxesForTheirTitles();
    UsePrerenderedCheckMarks();
    CreateControls();
    SetIcon(GetIconResource("Project2b.ico"));
    if (!PositionRestored)
        Centre();
    return true;
}

void Frame1::CreateControls() {
    // The splash: shown while the window is built, with three short pauses so it is seen.
    wxBitmap splash = ShowSplash ? GetBitmapResource("SPLASH") : wxNullBitmap;
    if (splash.IsOk()) {
        new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 1800, nullptr,
                           wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSIMPLE_BORDER | wxSTAY_ON_TOP);
        for (int i = 0; i < 3; ++i) {
            wxYield();
            platform::SleepMs(500);
        }
    }

    CreateMenuBar();

    WxPanelMain = new wxPanel(this, ID_WXPANELMAIN, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxSUNKEN_BORDER);
    WxBoxSizerMain = new wxBoxSizer(wxVERTICAL);
    WxPanelMain->SetSizer(WxBoxSizerMain);

    WxNotebook = new wxNotebook(WxPanelMain, ID_WXNOTEBOOK, wxDefaultPosition, wxSize(100, 400));
    WxNotebook->SetFont(Verdana(10));
    WxBoxSizerMain->Add(WxNotebook, 0, wxEXPAND, 0);

    // The four pages with their tabs; the Connect page's controls now, the others' in
    // BuildHiddenPages.
    WxNoteBookPageConnect =
        AddNotebookPage(WxNotebook, ID_WXNOTEBOOKPAGECONNECT, _("Connect"), Verdana(9));
    WxNoteBookPageFields = AddNotebookPage(WxNotebook, ID_WXNOTEBOOKPAGEFIELDS, _("Fields"),
                                           Verdana(9), wxSize(-1, 100));
    WxNoteBookPageKeys = AddNotebookPage(WxNotebook, ID_WXNOTEBOOKPAGEKEYS, _("Keys"), Verdana(9));
    WxNoteBookPageLEDBeep =
        AddNotebookPage(WxNotebook, ID_WXNOTEBOOKPAGELEDBEEP, _("LED/Beep"), Verdana(8));
    CreateConnectPage();
    CreateTestArea();
    CreateStatusAndToolBar();
    NameControlsForScreenReaders();
    if (!ShowTooltipsFlag)
        ApplyTooltipSwitch(); // switched off in an earlier window of this process

    WxTimer = new wxTimer(this, ID_WXTIMER);
    TimerStart();

    Model.DelimiterRoom = kUsbKeyCapacity;

    TickCount = 0;
    Device::Call(Device.dllSetConnectProduct, 2);
    ActiveReader = -1;
    SerialMode = false;
    ReaderCount = 0;

    ActiveFieldFore = palette::ActiveFieldFore();
    ActiveFieldBack = palette::ActiveFieldBack();
    EnabledFieldFore = palette::EnabledFieldFore();
    EnabledFieldBack = palette::EnabledFieldBack();
    DisabledFieldFore = palette::DisabledFieldFore();
    DisabledFieldBack = palette::DisabledFieldBack();

    ReadINIfile();

    // The model starts from the pages' own starting values (field 1's and the options'), with
    // fields 1 and 2 enabled; the controls show it from the start. The other pages add their
    // starting values when they are built.
    activeField = 1;
    TransferDataFromWindow();
    for (int i = 1; i <= kUserFieldCount; ++i)
        Model.Field[i].enable = (i <= 2);
    TransferDataToWindow();

    EnableOtherPages(0);
    // A disabled page's tab is greyed and refuses to be selected (GTK has no disabled tab).
    WxNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
        wxWindow* target = e.GetSelection() >= 0 ? WxNotebook->GetPage(e.GetSelection()) : nullptr;
        if (target && !target->IsEnabled())
            e.Veto();
    });
    if (!DeferHiddenPages) {
        BuildHiddenPages();
    } else {
        // After the first frame: the page builders' work then no longer holds the window back.
        // An event that comes first builds them itself (TryBefore).
        HiddenPagesPending = true;
        WxPanelMain->Bind(wxEVT_PAINT, &Frame1::OnFirstPaint, this);
    }
    WxPanelMain->Layout();
}

void Frame1::OnFirstPaint(wxPaintEvent& event) {
    event.Skip();
    WxPanelMain->Unbind(wxEVT_PAINT, &Frame1::OnFirstPaint, this);
    CallAfter([this] { BuildHiddenPages(); });
}

void Frame1::BuildHiddenPages() {
    if (HiddenPagesBuilt)
        return;
    HiddenPagesBuilt = true;
    HiddenPagesPending = false;
    // Inside the realised notebook GTK applies a new control's own style (its CSS, its font)
    // only at the next frame, so the control is measured without it: the compact spins of the
    // Fields page would take their full size, box labels sit lower. After the first frame the
    // pages are therefore built in a window GTK has not realised, as at start-up, and then take
    // the places of their empty stand-ins, with the same tab, number, font and enabled state.
    const bool realised = WxNotebook->IsShownOnScreen();
    const bool enabled = WxNoteBookPageFields->IsThisEnabled();
    wxPanel** const pages[] = {&WxNoteBookPageFields, &WxNoteBookPageKeys, &WxNoteBookPageLEDBeep};
    wxPanel* standIns[3] = {};
    wxFrame* unshown = nullptr;
    if (realised) {
        unshown = new wxFrame(nullptr, wxID_ANY, wxEmptyString);
        for (int i = 0; i < 3; ++i) {
            standIns[i] = *pages[i];
            *pages[i] = NewPagePanel(unshown, standIns[i]->GetId(), standIns[i]->GetFont(),
                                     standIns[i]->GetMinSize());
        }
    }
    CreateFieldsPage();
    if (WxStaticMemory)
        WxStaticMemory->SetLabel(
            wxString::Format(_("Keystrokes: 0 of %d keys used."), Model.DelimiterRoom));
    CreateKeysPage();
    CreateLedBeepPage();

    // As CreateControls does for the Connect page: the model takes these pages' starting values
    // (the active field's record, the track enables, the keyboard, LED and beep options), and
    // the controls show the model. Which fields are enabled stays the model's.
    if (activeField >= 1 && activeField <= kUserFieldCount) {
        const bool fieldEnabled = Model.Field[activeField].enable;
        xferFieldControlsToStruct();
        Model.Field[activeField].enable = fieldEnabled;
    }
    pageOptionsToConfig(Model);
    TransferDataToWindow();
    if (WxStaticFieldOutStats)
        WxStaticFieldOutStats->SetLabel(
            _("Characters: 0\nFields: 0\nShort Field: 0\nLong  Field: 0\n"));
    if (WxStaticT1) {
        WxStaticT1->SetLabel("T1");
        WxStaticT2->SetLabel("T2");
        WxStaticT3->SetLabel("T3");
    }
    if (realised) {
        for (int i = 0; i < 3; ++i) {
            const int at = WxNotebook->FindPage(standIns[i]);
            const wxString title = WxNotebook->GetPageText(at);
            (*pages[i])->Reparent(WxNotebook);
            WxNotebook->RemovePage(at);
            WxNotebook->InsertPage(at, *pages[i], title, false);
            standIns[i]->Destroy();
            (*pages[i])->Layout();
        }
        unshown->Destroy();
    }
    NameControlsForScreenReaders();
    if (!ShowTooltipsFlag)
        ApplyTooltipSwitch();
    EnableOtherPages(enabled ? 1 : 0);
}

bool Frame1::TryBefore(wxEvent& event) {
    // The kinds of event the window's handlers take (wxEVT_CREATE and the like, which GTK sends
    // while the window is shown, leave the pages for later).
    static const wxEventType kHandled[] = {
        wxEVT_MENU,     wxEVT_BUTTON,  wxEVT_CHOICE,    wxEVT_CHECKBOX,     wxEVT_TEXT,
        wxEVT_SPINCTRL, wxEVT_SPIN_UP, wxEVT_SPIN_DOWN, wxEVT_TOGGLEBUTTON, wxEVT_TIMER};
    if (HiddenPagesPending)
        for (wxEventType type : kHandled)
            if (event.GetEventType() == type) {
                BuildHiddenPages();
                break;
            }
    return wxFrame::TryBefore(event);
}

void Frame1::EnableOtherPages(int enable) {
    for (wxPanel* page : {WxNoteBookPageFields, WxNoteBookPageKeys, WxNoteBookPageLEDBeep})
        if (page) {
            page->Enable(enable != 0);
            const int at = WxNotebook ? WxNotebook->FindPage(page) : wxNOT_FOUND;
            if (at != wxNOT_FOUND)
                SetTabGreyed(WxNotebook, static_cast<size_t>(at), enable == 0);
        }
}

void Frame1::StatusMsg(const wxString& text) {
    if (!WxStatusBar)
        return;
    WxStatusBar->SetStatusText(text, 0);
    WxStatusBar->Show();
}

void Frame1::TimerStart() {
    if (WxTimer)
        WxTimer->Start(1000, wxTIMER_CONTINUOUS);
}

void Frame1::OnClose(wxCloseEvent& event) {
    bool leave = false;
    if (HasUnwrittenEdits()) {
        // Edits the reader does not have would be lost without a word: the person chooses.
        wxMessageDialog ask(nullptr,
                            _("The configuration has changes that were not written to the "
                              "reader.\n\nWrite them to the reader and exit, exit without "
                              "them, or stay?"),
                            _("Confirm Exit"),
                            wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_NONE);
        ask.SetYesNoCancelLabels(_("&Write and Exit"), _("E&xit without Writing"), _("&Stay"));
        const int answer = ask.ShowModal();
        if (answer == wxID_YES) {
            WriteToReader();
            // A write that failed (the reader is then disconnected) or was cancelled stays.
            leave = ReaderCount > 0 && !HasUnwrittenEdits();
        } else {
            leave = answer == wxID_NO;
        }
    } else {
        leave = wxMessageBox(_("Do you really want to exit?"), _("Confirm Exit"),
                             wxYES_NO | wxNO_DEFAULT | wxICON_NONE, nullptr) == wxYES;
    }
    if (!leave) {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    GetPosition(&WindowX, &WindowY);
    if (WxTimer)
        WxTimer->Stop();
    readerseq::CloseUsb(Device);
    SaveINIfile();
    Destroy();
}

void Frame1::OnExitMenu(wxCommandEvent& WXUNUSED(event)) {
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, GetId());
    close.SetEventObject(this);
    close.SetCanVeto(true);
    OnClose(close);
}
