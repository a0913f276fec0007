// Tightening GTK's roomy default widget padding so the window's fixed layout fits. The only
// place that reaches into wxWidgets' GTK internals.
#pragma once

class wxButton;
class wxCheckBox;
class wxSpinCtrl;
class wxWindow;

/// Applies a GTK CSS snippet to one widget (GTK 3 only; elsewhere nothing happens).
void ApplyGtkCss(wxWindow* window, const char* css);

/// GTK's spin controls come with roomy +/- buttons: several side by side would not fit, so
/// their padding goes and the number box takes a smaller font.
void CompactSpin(wxSpinCtrl* spin);

/// Check boxes: the box and its label closer together, and a width taken from the label's own
/// extent (GTK asks for more than the text needs).
void CompactCheck(wxCheckBox* check);

/// Buttons of 17 pixels' height (the field buttons, Auto Enable, Get Data): GTK's own padding
/// would need more than that, so it goes.
void CompactButton(wxButton* button);

/// Under GTK's built-in theme, checked check boxes take the theme's prerendered mark rather
/// than its SVG (the same picture, without loading an SVG renderer at start-up).
void UsePrerenderedCheckMarks();
