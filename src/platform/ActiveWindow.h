#pragma once
// Return in a file dialog's name field while its completer lists matching
// names closes the list and the dialog at once. The window below then gets
// the keyboard while Qt still counts the list as open, and Qt 6.4 never
// makes that window its active one: no widget in it has the focus, keys
// reach none of its controls, and a screen reader hears of no window and no
// focus, as if the program had gone.

class QWidget;

// After a dialog over parent has closed: when parent's window has the
// keyboard but is not the active window, makes it active, which gives the
// focus back to the control that had it and tells assistive technology of
// both. Does nothing in every other case.
void reactivateAfterDialog(QWidget* parent);
