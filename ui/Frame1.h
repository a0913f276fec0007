// Frame1: the one main window. Its member functions are defined in the folder of the
// subsystem that owns them:
//   ui/        construction, pages, menus, toolbar, status bar, settings file, close, Help/About
//   reader/    the Connect page's handlers (scan, select, disconnect)
//   config/    field editor, read, write, options, templates, field keystroke text
//   preview/   card polling, field extraction, preview and test area
#pragma once

#include "config/ConfigImage.h"
#include "config/ConfigModel.h"
#include "output/ReaderOutput.h"
#include "platform/Version.h"
#include "reader/Device.h"
#include "ui/Ids.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/translation.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxMenuBar;
class wxNotebook;
class wxPanel;
class wxRichTextCtrl;
class wxSizer;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBox;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;
class wxTimer;
class wxTimerEvent;
class wxPaintEvent;
class wxToggleButton;
class wxToolBar;

namespace readerseq {
struct FlashResult;
struct FoundReader;
} // namespace readerseq
class KeystrokeCtrl;
class KeysDlg;
class ReaderOutputDlg;

constexpr const char* kAppName = "ZentrikConfig";
/// The version the window shows (About, splash, --version), set by the build.
inline const char* const kAppVersion = kProgramVersion;
/// The window's title, in English: translated where the window is made, and marked so that the
/// catalog extractor finds it here.
constexpr const char* kFrameTitle = wxTRANSLATE("ZentrikConfig -- Mag Stripe Reader -- Halvren");
constexpr const char* kSettingsFile = "Zentrik.txt";
/// The main window's fixed size, and its style: no resize border, no maximise box.
constexpr int kFrameWidth = 715;
constexpr int kFrameHeight = 585;
constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX;

class Frame1 : public wxFrame {
    wxDECLARE_DYNAMIC_CLASS(Frame1);
    wxDECLARE_EVENT_TABLE();

public:
    // The binding comes first so the library is loaded before anything else of the window.
    ::Device Device{MessageBoxReporter()};

    int TickCount = 0;
    bool SerialMode = false;
    bool PositionRestored = false;
    bool SettingsSaveFailReported = false;
    int WindowX = 0;
    int WindowY = 0;

    // --- main panel, notebook, bars -------------------------------------------------------
    wxPanel* WxPanelMain = nullptr;
    wxBoxSizer* WxBoxSizerMain = nullptr;
    wxNotebook* WxNotebook = nullptr;
    wxMenuBar* WxMenuBar1 = nullptr;
    wxStatusBar* WxStatusBar = nullptr;
    wxToolBar* WxToolBar = nullptr;

    // --- Connect page ---------------------------------------------------------------------
    wxPanel* WxNoteBookPageConnect = nullptr;
    wxStaticBox* WxStaticBoxConUsb = nullptr;
    wxStaticText* WxStaticConUsbFound = nullptr;
    wxChoice* WxChoiceConUsbAdrList = nullptr;
    wxButton* WxButtonConUsbScan = nullptr;
    wxButton* WxButtonConUsbDisconnect = nullptr;
    wxStaticBox* WxStaticBoxLuid = nullptr;
    wxStaticText* WxStaticLuidRange = nullptr;
    wxStaticText* WxStaticLuidHexRange = nullptr;
    wxTextCtrl* WxEditLuid = nullptr;
    wxStaticBox* WxStaticBoxConSerial = nullptr;
    wxStaticText* WxStaticConSerialFound = nullptr;
    wxChoice* WxChoiceConSerialAdrList = nullptr;
    wxButton* WxButtonConSerialScan = nullptr;
    wxStaticText* WxStaticConSerialCom = nullptr;
    wxSpinCtrl* WxSpinConSerialComFrom = nullptr;
    wxStaticText* WxStaticConSerialThru = nullptr;
    wxSpinCtrl* WxSpinConSerialComThru = nullptr;
    wxButton* WxButtonConSerialCOM18 = nullptr;
    wxButton* WxButtonConSerialDisconnect = nullptr;
    wxButton* WxButtonConSerialCOM1255 = nullptr;
    wxStaticText* WxStaticPartNumber = nullptr;

    // --- Fields page ----------------------------------------------------------------------
    wxPanel* WxNoteBookPageFields = nullptr;
    wxButton* WxButtonField1 = nullptr;
    wxButton* WxButtonField2 = nullptr;
    wxButton* WxButtonField3 = nullptr;
    wxButton* WxButtonField4 = nullptr;
    wxButton* WxButtonField5 = nullptr;
    wxButton* WxButtonField6 = nullptr;
    wxButton* WxButtonField7 = nullptr;
    wxButton* WxButtonField8 = nullptr;
    wxButton* WxButtonField9 = nullptr;
    wxButton* WxButtonField10 = nullptr;
    wxButton* WxButtonField11 = nullptr;
    /// The eleven field buttons by field number (1 to 11; 0 and 12 stay null), filled where the
    /// page builds them.
    wxButton* FieldButtons[kUserFieldCount + 2] = {};
    wxCheckBox* WxCheckFieldEnable = nullptr;
    wxCheckBox* WxCheckFieldSkip = nullptr;
    wxStaticText* WxStaticFieldKeysCaption = nullptr;
    KeystrokeCtrl* WxMemo2 = nullptr;
    wxStaticText* WxStaticMemory = nullptr;
    wxBitmapButton* WxBitmapButtonFieldInsertKey = nullptr;
    wxButton* WxButtonFieldClearKeys = nullptr;
    wxStaticText* WxStaticTrack = nullptr;
    wxSpinCtrl* WxSpinTrack = nullptr;
    wxStaticText* WxStaticMagField = nullptr;
    wxSpinCtrl* WxSpinMagField = nullptr;
    wxStaticText* WxStaticMagOfsLen = nullptr;
    wxSpinCtrl* WxSpinMagOfs = nullptr;
    wxSpinCtrl* WxSpinMagLen = nullptr;
    wxCheckBox* WxCheckTermination = nullptr;
    wxTextCtrl* WxEditMagTerm = nullptr;
    wxCheckBox* WxCheckShowSep = nullptr;
    wxCheckBox* WxCheckShowLRC = nullptr;
    wxCheckBox* WxCheckIgnoreLRCError = nullptr;
    wxStaticBox* WxStaticBoxTracks = nullptr;
    wxCheckBox* WxCheckTrack1Enable = nullptr;
    wxCheckBox* WxCheckTrack2Enable = nullptr;
    wxCheckBox* WxCheckTrack3Enable = nullptr;
    wxButton* WxButtonTrackEnables = nullptr;
    wxStaticText* WxStaticT1 = nullptr;
    wxStaticText* WxStaticT2 = nullptr;
    wxStaticText* WxStaticT3 = nullptr;
    wxButton* WxButtonGetData = nullptr;
    wxRichTextCtrl* WxRichTextFieldOut = nullptr;
    wxStaticText* WxStaticFieldOutStats = nullptr;
    wxToggleButton* WxToggleFieldOutHex = nullptr;

    // --- Keys page ------------------------------------------------------------------------
    wxPanel* WxNoteBookPageKeys = nullptr;
    wxStaticBox* WxStaticBoxKeysMode = nullptr;
    wxCheckBox* WxCheckKeysUseSDK = nullptr;
    wxCheckBox* WxCheckKeysEuroKeypad = nullptr;
    wxStaticBox* WxStaticBoxKeysTiming = nullptr;
    wxStaticText* WxStaticKeysPressTime = nullptr;
    wxStaticText* WxStaticKeysReleaseTime = nullptr;
    wxSpinCtrl* WxSpinKeysPressTime = nullptr;
    wxStaticText* WxStaticKeysPressMs = nullptr;
    wxSpinCtrl* WxSpinKeysReleaseTime = nullptr;
    wxStaticText* WxStaticKeysReleaseMs = nullptr;
    wxStaticText* WxStaticKeysTimingNote = nullptr;

    // --- LED/Beep page --------------------------------------------------------------------
    wxPanel* WxNoteBookPageLEDBeep = nullptr;
    wxStaticBox* WxStaticBoxLEDStates = nullptr;
    wxStaticText* WxStaticLEDStateHeads = nullptr;
    wxChoice* WxChoiceLEDReady = nullptr;
    wxStaticText* WxStaticLEDReadyNote = nullptr;
    wxChoice* WxChoiceLEDStartSwipe = nullptr;
    wxChoice* WxChoiceLEDGoodRead = nullptr;
    wxChoice* WxChoiceBeepGoodRead = nullptr;
    wxChoice* WxChoiceLEDBadRead = nullptr;
    wxChoice* WxChoiceBeepBadRead = nullptr;
    wxChoice* WxChoiceLEDSending = nullptr;
    wxStaticText* WxStaticLEDGoodReadNote = nullptr;
    wxStaticBox* WxStaticBoxBeepNow = nullptr;
    wxSpinCtrl* WxSpinBeepCount = nullptr;
    wxCheckBox* WxCheckBeepLong = nullptr;
    wxButton* WxButtonBeepNow = nullptr;
    wxStaticText* WxStaticBeepRange = nullptr;

    // --- test area ------------------------------------------------------------------------
    wxCheckBox* WxCheckAutoFocus = nullptr;
    wxCheckBox* WxCheckAutoClear = nullptr;
    wxButton* WxButtonClear = nullptr;
    wxTextCtrl* WxMemo1 = nullptr;

    // --- state ----------------------------------------------------------------------------
    KeysDlg* KeysEditor = nullptr;
    int ReaderCount = 0;
    int ActiveReader = -1;
    /// Library reader index of each entry of the USB and serial lists: a scan lists only
    /// readers of one type, so list position and library index differ when the library also
    /// reports readers of the other type.
    std::vector<int> UsbListReaders;
    std::vector<int> SerialListReaders;
    int activeField = 1;
    wxColour ActiveFieldFore, EnabledFieldFore, DisabledFieldFore;
    wxColour ActiveFieldBack, EnabledFieldBack, DisabledFieldBack;
    int TestAreaUpdates = 0;
    wxTimer* WxTimer = nullptr;
    /// Set while a poll tick runs, so a tick started inside it (by a nested event loop) does
    /// nothing but count.
    bool TickBusy = false;
    /// Set while the controls are filled from the model: what their change events report is
    /// the model itself, and nothing goes back.
    bool FillingControls = false;
    /// Set while another field is made active, so a field button pressed meanwhile (through a
    /// nested event loop) waits for the next press.
    bool SwitchingField = false;
    /// Set while the keystroke text handler changes the text itself.
    bool Memo2Busy = false;

    /// The configuration being edited: the one owner of the fields and the device-wide
    /// options (the controls are a view of it), the keystroke room and the track buffers.
    ConfigModel Model;

    /// Template files: the folder a file dialog of either kind was last confirmed in (empty:
    /// the working directory) and the file names chosen last, without their folder.
    wxString TemplateFolder;
    wxString TemplateSaveName;
    wxString TemplateOpenName;

    /// The tooltip switch of the Help menu; one for the process.
    static bool ShowTooltipsFlag;
    /// Tooltip texts taken from the controls while the switch is off, given back when it is on.
    std::map<wxWindow*, wxString> HiddenTooltips;
    /// False with --no-splash (scripted use and tests).
    static bool ShowSplash;
    /// Set by the program, not by the tests: the Fields, Keys and LED/Beep pages, which stay
    /// disabled until a reader is connected, get their controls right after the window's first
    /// frame is drawn instead of before the window is shown.
    static bool DeferHiddenPages;
    /// True once those pages have their controls.
    bool HiddenPagesBuilt = false;
    /// From the end of CreateControls until they are built: an event the window's handlers
    /// take builds them first (the events CreateControls itself causes leave them for later).
    bool HiddenPagesPending = false;
    /// View -> "Show full card numbers": card numbers and names in the clear. Off in every new
    /// window and never written to the settings file, so a card swiped at a till is masked
    /// on screen unless someone asks otherwise, for this window only.
    bool ShowFullCardNumbers = false;

    // --- what the reader sends (output/) ---------------------------------------------------
    /// The Reader Output view while it is open (it clears this when it goes).
    ReaderOutputDlg* OutputView = nullptr;
    /// The configuration the connected reader's flash holds, as last read from the reader or
    /// read back after a write (a template loaded into the window is not in the flash): the
    /// Reader Output view and the exit question compare the window with it.
    DeviceConfig ReaderFlash;
    bool ReaderFlashKnown = false;
    /// The last card as the library delivered it, and how many cards were polled so far.
    CardTracks LastCard;
    int CardsPolled = 0;
    /// The test area as the last tick saw it, as it was after the last comparison, the card
    /// that comparison was for, and the line it gave.
    wxString TestAreaLastTick;
    wxString TestAreaChecked;
    bool TestAreaCheckedSet = false;
    int CardsCompared = 0;
    wxString ArrivalLine;

    Frame1();
    Frame1(wxWindow* parent, wxWindowID id = ID_FRAME1, const wxString& title = kFrameTitle,
           const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxSize(kFrameWidth, kFrameHeight), long style = kFrameStyle);
    ~Frame1() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME1, const wxString& title = kFrameTitle,
                const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(kFrameWidth, kFrameHeight), long style = kFrameStyle);
    /// Two-step creation's first step. The members' initialisers above already null every
    /// control pointer, the timer and the keys dialog, so there is nothing left to set.
    void Init() {}
    void CreateControls();

    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    // --- shell (ui/) ----------------------------------------------------------------------
    void EnableOtherPages(int enable);
    void StatusMsg(const wxString& text);
    void TimerStart();
    void ReadINIfile();
    void SaveINIfile();
    void OnClose(wxCloseEvent& event);
    void OnExitMenu(wxCommandEvent& event);
    void MnushowtooltipbaloonhelpClick(wxCommandEvent& event);
    /// Shows or hides every control's and tool's tooltip as the switch says.
    void ApplyTooltipSwitch();
    /// Names the controls that show no text of their own for screen readers.
    void NameControlsForScreenReaders();
    void MnuHelp(wxCommandEvent& event);
    void MnusubmenuitemWWWClick(wxCommandEvent& event);
    void Mnucheckforupdate1854Click(wxCommandEvent& event);
    void WxToolButtonAboutClick(wxCommandEvent& event);
    /// View -> "Show full card numbers": flips the switch and shows the card again.
    void MnuShowFullCardNumbersClick(wxCommandEvent& event);
    /// View -> "Reader Output...": opens the view (or brings it to the front).
    void MnuReaderOutputClick(wxCommandEvent& event);
    /// The configuration as edited in the window, not yet written: every field's record (the
    /// active field as its controls show it), its keystroke text as reader bytes, and the
    /// options of the Keys page and the track boxes.
    DeviceConfig EditedConfig();
    /// Brings the Reader Output view up to date (nothing when it is not open).
    void UpdateReaderOutputView();
    /// After a card has been typed (the test area unchanged for a tick), compares what arrived
    /// with what the reader's flash sends and says so in the status bar and the view.
    void CheckTestAreaArrival();

    // page builders, called by CreateControls in this order
    void CreateMenuBar();
    void CreateConnectPage();
    void CreateFieldsPage();
    void CreateTestArea();
    void CreateStatusAndToolBar();
    /// The controls of the Fields, Keys and LED/Beep pages, and their part of the model; at the
    /// end of CreateControls, or after the first frame with DeferHiddenPages. Does nothing the
    /// second time.
    void BuildHiddenPages();
    void CreateKeysPage();
    void CreateLedBeepPage();
    void OnFirstPaint(wxPaintEvent& event);
    // the serial port range presets of the Connect page (ui/PageConnect.cpp)
    void WxButtonConSerialCOM18Click(wxCommandEvent& event);
    void WxButtonConSerialCOM1255Click(wxCommandEvent& event);

    // --- connection (reader/) -------------------------------------------------------------
    void WxChoiceConUsbAdrListSelected(wxCommandEvent& event);
    void WxButtonConUsbScanClick(wxCommandEvent& event);
    void WxButtonConUsbDisconnectClick1(wxCommandEvent& event);
    void WxChoiceConSerialAdrListSelected(wxCommandEvent& event);
    void WxButtonConSerialScanClick(wxCommandEvent& event);
    void WxButtonConSerialDisconnectClick(wxCommandEvent& event);
    /// Forgets the USB readers and disconnects them; the serial ones likewise; both.
    void DisconnectUsb();
    void DisconnectSerial();
    void DisconnectAll();
    /// Makes the serial reader chosen in its list the active one and reads its configuration.
    void SelectSerialReader();
    void EnableUsbSerialControls();
    void ShowPartNumberString();
    void NoDeviceWarning();
    /// Adds a reader a search found to its type's list (USB or serial), remembering its
    /// library index.
    void AddReaderFound(bool serial, const readerseq::FoundReader& reader);
    /// Greys out the box of the reader type not in use, and disables its controls.
    void GreyOutReaderBox(wxStaticBox* box, std::initializer_list<wxWindow*> controls);
    /// Library index of list position `pos` (-1 when there is none).
    int ListReader(bool serial, int pos) const;

    // --- the configuration's view (config/) -----------------------------------------------
    /// Fills the controls from the model: the active field's, the device-wide options', then
    /// what the active field's settings show and the field buttons' colours.
    bool TransferDataToWindow() override;
    /// Reads the controls back into the model: the active field and the device-wide options.
    bool TransferDataFromWindow() override;

    // --- field editor (config/) -----------------------------------------------------------
    /// Stores the active field's controls, then shows field n.
    void setActiveField(int n);
    wxButton** getFieldButtonArray();
    /// The active field's record into its controls, and back.
    void xferFieldStructToControls();
    void xferFieldControlsToStruct();
    /// The field buttons in the colours of the active field, the enabled and the other ones.
    void ColourFieldButtons();
    /// What follows from the active field's enable box: the controls its settings call for,
    /// the Get Data button, the keystroke count and the preview.
    void ApplyFieldEnable();
    /// Shows a field record in the field controls (enable, skip, track, field, offset,
    /// length, termination, sentinels, LRC options, keystroke text).
    void fieldRecordToControls(const UserField& r);
    /// The field controls into a field record (keystroke text as text; bytes come from the
    /// keystroke parse).
    void fieldControlsToRecord(UserField& r);
    void HideShowUserFieldControls();
    void ShowMagTermChar(int code, int track);
    int ReadMagTermChar(int track);
    void WxButtonField1Click(wxCommandEvent& event);
    void WxButtonField2Click(wxCommandEvent& event);
    void WxButtonField3Click(wxCommandEvent& event);
    void WxButtonField4Click(wxCommandEvent& event);
    void WxButtonField5Click(wxCommandEvent& event);
    void WxButtonField6Click(wxCommandEvent& event);
    void WxButtonField7Click(wxCommandEvent& event);
    void WxButtonField8Click(wxCommandEvent& event);
    void WxButtonField9Click(wxCommandEvent& event);
    void WxButtonField10Click(wxCommandEvent& event);
    void WxButtonField11Click(wxCommandEvent& event);
    void WxCheckFieldEnableClick(wxCommandEvent& event);
    void WxSpinTrackUpdated(wxSpinEvent& event);
    void WxSpinMagFieldUpdated(wxSpinEvent& event);
    void WxSpinMagOfsUpdated(wxSpinEvent& event);
    void WxSpinMagLenUpdated1(wxSpinEvent& event);
    void WxCheckTerminationClick(wxCommandEvent& event);
    void WxEditMagTermUpdated(wxCommandEvent& event);
    void WxCheckShowSepClick(wxCommandEvent& event);
    void WxCheckShowLRCClick(wxCommandEvent& event);
    void WxCheckIgnoreLRCErrorClick(wxCommandEvent& event);

    // --- field keystroke text (config/) ---------------------------------------------------
    void WxMemo2Updated1(wxCommandEvent& event);
    int ParseFieldKeys();
    void PutKey(wxString token);
    void WxBitmapButtonFieldInsertKeyClick1(wxCommandEvent& event);
    void KeysDestroyed();
    void WxButtonFieldClearKeysClick1(wxCommandEvent& event);

    // --- read / write / templates (config/) -----------------------------------------------
    /// The library's image into the model and the controls; `flashLed` blinks the reader.
    void deviceDataToDialog(bool flashLed);
    /// A configuration read from the reader into the model and the controls, as what the
    /// reader's flash holds; `flashLed` blinks the reader.
    void ShowReaderConfig(const DeviceConfig& config, bool flashLed);
    /// Tells the person that the reader gave back another configuration than the one written
    /// ("item: written -> read back" lines).
    void ReadBackDiffers(const std::vector<std::string>& differences);
    /// The Read command: the reader's flash into the library's image, then into the window.
    void ReadFromReader();
    /// The Write command: the window's configuration into the library's image and the
    /// reader's flash, then read back.
    void WriteToReader();
    /// The device-wide option controls (Keys and LED/Beep pages, track boxes) from a
    /// configuration, and back.
    void configToOptionControls(const DeviceConfig& c);
    void optionControlsToConfig(DeviceConfig& c) const;
    /// The options of the Fields, Keys and LED/Beep pages' controls into `c`; before those
    /// pages are built `c` keeps its values.
    void pageOptionsToConfig(DeviceConfig& c) const;
    void WxToolButtonDeviceReadClick(wxCommandEvent& event);
    /// True while a reader is connected, its flash is known, and the window's configuration
    /// differs from it in anything a write would send (a template loaded and not written
    /// counts).
    bool HasUnwrittenEdits();
    /// A command the reader did not answer: `text` in the status bar and a "Failed" box; a
    /// reader the library reports gone is disconnected first and the Connect page shown.
    void ReaderDidNotAnswer(const wxString& text);
    void WxToolButtonDeviceWriteClick(wxCommandEvent& event);
    readerseq::FlashResult FlashDevice();
    int CheckUserTracksWarning();
    void TooManyFieldKeysWarning();
    /// Before a write or a template save: false, after the no-reader warning or the
    /// too-many-keystrokes box, when no reader is connected or the keystrokes of an enabled
    /// field do not fit (the keystroke parse runs first).
    bool ReadyToSend();
    /// After a flash: the connected reader's list entry, the LUID box and the status bar
    /// show the unit id `luid` the reader now holds.
    void ShowFlashedReader(int luid);
    void WxToolButtonPresentsClick(wxCommandEvent& event);
    void WxButtonTrackEnablesClick(wxCommandEvent& event);
    void WxToolButtonFileSaveClick(wxCommandEvent& event);
    void WxToolButtonFileOpenClick(wxCommandEvent& event);

    // --- options (config/) ----------------------------------------------------------------
    void WxCheckKeysUseSDKClick(wxCommandEvent& event);
    /// "Get Data " shown for a serial reader while the preview is on view: such a reader's
    /// tracks are fetched on request only.
    void UpdateGetDataButton();
    void WxSpinKeysPressTimeUpdated(wxSpinEvent& event);
    void WxSpinKeysPressTimeSpinUp(wxSpinEvent& event);
    void WxSpinKeysPressTimeSpinDown(wxSpinEvent& event);
    void WxSpinKeysReleaseTimeUpdated(wxSpinEvent& event);
    void OnWxspinskeyreleasetimeUp(wxSpinEvent& event);
    void OnWxspinskeyreleasetimeDown(wxSpinEvent& event);
    void WxChoiceLEDReadySelected(wxCommandEvent& event);
    void WxCheckBeepLongClick(wxCommandEvent& event);
    void WxButtonBeepNowClick(wxCommandEvent& event);

    // --- card polling, preview, test area (preview/) --------------------------------------
    void Timer(wxTimerEvent& event);
    void CheckIsDataAvailable();
    void TestSerialPlayBack();
    void WxButtonGetDataClick(wxCommandEvent& event);
    /// The active field's place in its track of the last card (see preview/ExtractRules.h),
    /// with the show options of the Fields page; start and end are left alone when the field
    /// is not on the track. Returns the whole track's text to show (field 0).
    wxString ExtractField(int track, int field, int offset, int length, int term, int* start,
                          int* end, wxString& stats);
    void VisualStringUpdate();
    void WxToggleFieldOutHexClick(wxCommandEvent& event);
    void WxMemo1Updated(wxCommandEvent& event);
    void WxCheckAutoFocusClick(wxCommandEvent& event);
    void WxCheckAutoClearClick(wxCommandEvent& event);
    void WxButtonClearClick(wxCommandEvent& event);

protected:
    /// Every handler of the window may reach the controls of all pages: an event that arrives
    /// before the deferred pages are built builds them first.
    bool TryBefore(wxEvent& event) override;
};
