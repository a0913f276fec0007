// Card data polling: the one-second tick (only counts start-up ticks for now).
#include "ui/Frame1.h"

#include <wx/timer.h>

void Frame1::Timer(wxTimerEvent&) {
    // The record/control transfers and the preview wait for the second tick after start-up.
    if (TickCount <= 9)
        ++TickCount;
}
void Frame1::CheckIsDataAvailable() {}
void Frame1::TestSerialPlayBack() {}
void Frame1::WxButtonGetDataClick(wxCommandEvent&) {}
