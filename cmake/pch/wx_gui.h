// Precompiled for the window code: the wx headers nearly every file of it includes.
#include <wx/wx.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>
#include <wx/bmpbuttn.h>
#include <wx/statline.h>
#include <wx/splash.h>
#include <string>
#include <vector>
