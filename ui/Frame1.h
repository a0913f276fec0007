// Frame1: the one main window. Its member functions are defined in the folder of the
// subsystem that owns them:
//   ui/        construction, pages, menus, toolbar, status bar, settings file, close, Help/About
//   reader/    the Connect page's handlers (scan, select, disconnect)
//   config/    field editor, read, write, options, templates, field keystroke text
//   preview/   card polling, field extraction, preview and test area
#pragma once

#include "config/ConfigModel.h"
#include "reader/Device.h"
#include "ui/Ids.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/icon.h>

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
class wxToggleButton;
class wxToolBar;
class KeystrokeCtrl;
class KeysDlg;

constexpr const char* kAppName = "ZentrikConfig";
constexpr const char* kAppVersion = "2.0.0";
constexpr const char* kFrameTitle = "ZentrikConfig -- Mag Stripe Reader -- Halvren";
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
    ::Device Device;

    int TickCount = 0;
    bool SerialMode = false;
    bool PositionRestored = false;
    int WindowX = 0;
    int WindowY = 0;

    // --- main panel, notebook, bars -------------------------------------------------------
    wxPanel* WxPanelMain;
    wxBoxSizer* WxBoxSizerMain;
    wxNotebook* WxNotebook;
    wxMenuBar* WxMenuBar1;
    wxStatusBar* WxStatusBar;
    wxToolBar* WxToolBar;

    // --- Connect page ---------------------------------------------------------------------
    wxPanel* WxNoteBookPageConnect;
    wxStaticBox* WxStaticBoxConUsb;
    wxStaticText* WxStaticConUsbFound;
    wxChoice* WxChoiceConUsbAdrList;
    wxButton* WxButtonConUsbScan;
    wxButton* WxButtonConUsbDisconnect;
    wxStaticBox* WxStaticBoxLuid;
    wxStaticText* WxStaticLuidRange;
    wxStaticText* WxStaticLuidHexRange;
    wxTextCtrl* WxEditLuid;
    wxStaticBox* WxStaticBoxConSerial;
    wxStaticText* WxStaticConSerialFound;
    wxChoice* WxChoiceConSerialAdrList;
    wxButton* WxButtonConSerialScan;
    wxStaticText* WxStaticConSerialCom;
    wxSpinCtrl* WxSpinConSerialComFrom;
    wxStaticText* WxStaticConSerialThru;
    wxSpinCtrl* WxSpinConSerialComThru;
    wxButton* WxButtonConSerialCOM18;
    wxButton* WxButtonConSerialDisconnect;
    wxButton* WxButtonConSerialCOM1255;
    wxStaticText* WxStaticPartNumber;

    // --- Fields page ----------------------------------------------------------------------
    wxPanel* WxNoteBookPageFields;
    wxButton* WxButtonField1;
    wxButton* WxButtonField2;
    wxButton* WxButtonField3;
    wxButton* WxButtonField4;
    wxButton* WxButtonField5;
    wxButton* WxButtonField6;
    wxButton* WxButtonField7;
    wxButton* WxButtonField8;
    wxButton* WxButtonField9;
    wxButton* WxButtonField10;
    wxButton* WxButtonField11;
    wxCheckBox* WxCheckFieldEnable;
    wxCheckBox* WxCheckFieldSkip;
    wxStaticText* WxStaticFieldKeysCaption;
    KeystrokeCtrl* WxMemo2;
    wxStaticText* WxStaticMemory;
    wxBitmapButton* WxBitmapButtonFieldInsertKey;
    wxButton* WxButtonFieldClearKeys;
    wxStaticText* WxStaticTrack;
    wxSpinCtrl* WxSpinTrack;
    wxStaticText* WxStaticMagField;
    wxSpinCtrl* WxSpinMagField;
    wxStaticText* WxStaticMagOfsLen;
    wxSpinCtrl* WxSpinMagOfs;
    wxSpinCtrl* WxSpinMagLen;
    wxCheckBox* WxCheckTermination;
    wxTextCtrl* WxEditMagTerm;
    wxCheckBox* WxCheckShowSep;
    wxCheckBox* WxCheckShowLRC;
    wxCheckBox* WxCheckIgnoreLRCError;
    wxStaticBox* WxStaticBoxTracks;
    wxCheckBox* WxCheckTrack1Enable;
    wxCheckBox* WxCheckTrack2Enable;
    wxCheckBox* WxCheckTrack3Enable;
    wxButton* WxButtonTrackEnables;
    wxStaticText* WxStaticT1;
    wxStaticText* WxStaticT2;
    wxStaticText* WxStaticT3;
    wxButton* WxButtonGetData;
    wxRichTextCtrl* WxRichTextFieldOut;
    wxStaticText* WxStaticFieldOutStats;
    wxToggleButton* WxToggleFieldOutHex;

    // --- Keys page ------------------------------------------------------------------------
    wxPanel* WxNoteBookPageKeys;
    wxStaticBox* WxStaticBoxKeysMode;
    wxCheckBox* WxCheckKeysUseSDK;
    wxCheckBox* WxCheckKeysEuroKeypad;
    wxStaticBox* WxStaticBoxKeysTiming;
    wxStaticText* WxStaticKeysPressTime;
    wxStaticText* WxStaticKeysReleaseTime;
    wxSpinCtrl* WxSpinKeysPressTime;
    wxStaticText* WxStaticKeysPressMs;
    wxSpinCtrl* WxSpinKeysReleaseTime;
    wxStaticText* WxStaticKeysReleaseMs;
    wxStaticText* WxStaticKeysTimingNote;

    // --- LED/Beep page --------------------------------------------------------------------
    wxPanel* WxNoteBookPageLEDBeep;
    wxStaticBox* WxStaticBoxLEDStates;
    wxStaticText* WxStaticLEDStateHeads;
    wxChoice* WxChoiceLEDReady;
    wxStaticText* WxStaticLEDReadyNote;
    wxChoice* WxChoiceLEDStartSwipe;
    wxChoice* WxChoiceLEDGoodRead;
    wxChoice* WxChoiceBeepGoodRead;
    wxChoice* WxChoiceLEDBadRead;
    wxChoice* WxChoiceBeepBadRead;
    wxChoice* WxChoiceLEDSending;
    wxStaticText* WxStaticLEDGoodReadNote;
    wxStaticBox* WxStaticBoxBeepNow;
    wxSpinCtrl* WxSpinBeepCount;
    wxCheckBox* WxCheckBeepLong;
    wxButton* WxButtonBeepNow;
    wxStaticText* WxStaticBeepRange;

    // --- test area ------------------------------------------------------------------------
    wxCheckBox* WxCheckAutoFocus;
    wxCheckBox* WxCheckAutoClear;
    wxButton* WxButtonClear;
    wxTextCtrl* WxMemo1;

    // --- state ----------------------------------------------------------------------------
    KeysDlg* KeysEditor;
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
    wxTimer* WxTimer;
    /// Set while the keystroke text handler changes the text itself.
    bool Memo2Busy = false;

    /// The configuration being edited (user fields, track enables, room, track buffers).
    ConfigModel Model;

    /// The tooltip switch of the Help menu; one for the process.
    static bool ShowTooltipsFlag;
    /// Tooltip texts taken from the controls while the switch is off, given back when it is on.
    std::map<wxWindow*, wxString> HiddenTooltips;
    /// False with --no-splash (scripted use and tests).
    static bool ShowSplash;

    Frame1();
    Frame1(wxWindow* parent, wxWindowID id = ID_FRAME1, const wxString& title = kFrameTitle,
           const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxSize(kFrameWidth, kFrameHeight), long style = kFrameStyle);
    ~Frame1() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME1, const wxString& title = kFrameTitle,
                const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(kFrameWidth, kFrameHeight), long style = kFrameStyle);
    void Init();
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

    // page builders, called by CreateControls in this order
    void CreateMenuBar();
    void CreateConnectPage();
    void CreateFieldsPage();
    void CreateKeysPage();
    void CreateLedBeepPage();
    void CreateTestArea();
    void CreateStatusAndToolBar();

    // --- connection (reader/) -------------------------------------------------------------
    void WxChoiceConUsbAdrListSelected(wxCommandEvent& event);
    void WxButtonConUsbScanClick(wxCommandEvent& event);
    void WxButtonConUsbDisconnectClick1(wxCommandEvent& event);
    void WxChoiceConSerialAdrListSelected(wxCommandEvent& event);
    void WxButtonConSerialScanClick(wxCommandEvent& event);
    void WxButtonConSerialCOM18Click(wxCommandEvent& event);
    void WxButtonConSerialDisconnectClick(wxCommandEvent& event);
    void WxButtonConSerialCOM1255Click(wxCommandEvent& event);
    void EnableUsbSerialControls();
    void ShowPartNumberString();
    void NoDeviceWarning();
    /// Library index of list position `pos` (-1 when there is none).
    int ListReader(bool serial, int pos) const;

    // --- field editor (config/) -----------------------------------------------------------
    void setActiveField(int n);
    wxButton** getFieldButtonArray();
    void xferFieldStructToControls();
    void xferFieldControlsToStruct();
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
    void deviceDataToDialog(bool flashLed);
    void WxToolButtonDeviceReadClick(wxCommandEvent& event);
    void WxToolButtonDeviceWriteClick(wxCommandEvent& event);
    bool FlashDevice();
    int CheckUserTracksWarning();
    void TooManyFieldKeysWarning();
    void WxToolButtonPresentsClick(wxCommandEvent& event);
    void WxButtonTrackEnablesClick(wxCommandEvent& event);
    void WxToolButtonFileSaveClick(wxCommandEvent& event);
    void WxToolButtonFileOpenClick(wxCommandEvent& event);

    // --- options (config/) ----------------------------------------------------------------
    void WxCheckKeysUseSDKClick(wxCommandEvent& event);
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
    void VisualStringUpdate();
    void WxToggleFieldOutHexClick(wxCommandEvent& event);
    void WxMemo1Updated(wxCommandEvent& event);
    void WxCheckAutoFocusClick(wxCommandEvent& event);
    void WxCheckAutoClearClick(wxCommandEvent& event);
    void WxButtonClearClick(wxCommandEvent& event);
};
