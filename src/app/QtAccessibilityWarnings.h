#pragma once
// Qt's accessibility layer warns on standard error about its own bookkeeping
// ("Could not find accessible on path", an item view's "Fix my children", a
// key event the screen reader was slow to answer),
// thousands of lines while a screen reader walks a file dialog. A user who
// started the program from a terminal would see them scroll; they say
// nothing the user can act on. Release builds leave them out; the program's
// own messages, and every other message of Qt's, still go out.

#include <QString>

class QMessageLogContext;

namespace qtwarnings {

// Whether a message is one of Qt's accessibility warnings: a message of a
// qt.accessibility category, or an uncategorised one of the item views' or
// of the AT-SPI bridge's.
bool isAccessibilityWarning(const char* category, const QString& message);

// Keeps Qt's accessibility warnings from standard error: a logging rule
// spares Qt formatting those of its categories, and a message filter in
// front of the handler in use leaves out the rest.
void hideAccessibilityWarnings();

}  // namespace qtwarnings
