// What every GUI test needs: the modal-box hook that reports to GoogleTest, box expectations
// that check caption and text, a fixture with a fresh main window in a fresh working folder,
// and polling with a deadline.
#pragma once

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

#define wxTEST_DIALOG_HOOK_CLASS NonBlockingTestHook
#include <wx/testing.h>

/// Answers an unexpected box with Cancel (instead of showing it and hanging the test) and
/// reports every failure to GoogleTest.
class NonBlockingTestHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    int Enter(wxDialog* dlg) override {
        int r = wxTestingModalHook::Enter(dlg);
        return r == wxID_NONE ? wxID_CANCEL : r;
    }
    void ReportFailure(const wxString& msg) override { ADD_FAILURE() << msg.utf8_str(); }
};

/// Expects a message box with this caption and text (text empty: not checked) and answers it.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
public:
    ExpectBox(const wxString& caption, const wxString& text, int answer = wxID_OK)
        : caption_(caption), text_(text), answer_(answer) {
        m_description = wxString::Format("message box \"%s\"", caption);
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(std::string(caption_.utf8_str()), std::string(dlg->GetCaption().utf8_str()));
        if (!text_.empty()) {
            EXPECT_EQ(std::string(text_.utf8_str()), std::string(dlg->GetMessage().utf8_str()));
        }
        return answer_;
    }

private:
    wxString caption_;
    wxString text_;
    int answer_;
};

class Frame1;

/// While one exists, a modal dialog shown outside a wxTEST_DIALOG block is shown for real
/// rather than refused: for tests that type into a dialog or measure it on the screen.
class RealDialogs {
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;
    static bool Active();
};

/// Runs `step` every 20 ms from the event loop (also inside a dialog's own loop) until it
/// returns true; the object stops it when it goes.
class Repeat {
public:
    explicit Repeat(std::function<bool()> step);
    ~Repeat();
    Repeat(const Repeat&) = delete;
    Repeat& operator=(const Repeat&) = delete;

private:
    struct Impl;
    Impl* impl_;
};

/// Polls (yielding to the event loop) until cond() holds or the deadline passes.
bool WaitFor(const char* what, const std::function<bool()>& cond, int timeoutMs = 3000);

/// Runs in a fresh temporary working folder (the settings file lives there), with sleeps and
/// the desktop seams replaced so nothing waits or opens a browser.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Creates the main window bound to the library at `library` (default: the simulated one).
    Frame1* MakeFrame(const char* library = nullptr);
    /// Destroys it without the exit question.
    void DestroyFrame();
    /// Lets the window draw itself, then, when ZK_SCREENSHOT_DIR names a folder, saves the
    /// window's part of the screen there as name.png (with ImageMagick's import, as a person
    /// would see it). `window`: another top-level window than the main one (a dialog).
    void Shoot(const char* name, wxWindow* window = nullptr);
    /// Starts the window's translations as the program does with LANGUAGE=`language` (before
    /// MakeFrame); returns the language loaded, empty for English (or when the catalogs were
    /// not built: ZK_TEST_HAVE_CATALOG is then undefined). TearDown goes back to English.
    wxString StartLanguage(const char* language);
    /// Calls a button or menu handler of the window as a click would.
    void Click(void (Frame1::*handler)(wxCommandEvent&));

    std::string dir_;
    std::string oldDir_;
    Frame1* frame_ = nullptr;
};

/// Milliseconds slept through the sleep seam since the last SetUp.
extern long gSleptMs;
