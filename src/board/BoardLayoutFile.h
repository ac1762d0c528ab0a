#pragma once
// Save and Load of a board's labels: the labels, in the board's component
// order, to and from the layout file that the user chose. The format is the
// layout file module's (core/LayoutFile.h); the file system's ways are the
// platform's. Both throw PlatformError on failure.

#include <QList>
#include <QString>

class TLabel;

namespace boardlayout {

// Writes every label's top, left and caption, one line each.
void saveLabels(const QString& fileName, const QList<TLabel*>& labels);

// Reads the file, as far as the labels use it, before any label changes: a
// file that cannot be read leaves them all as they were. Then each value takes
// effect as it is set; a failure part-way keeps what was loaded before it.
void loadLabels(const QString& fileName, const QList<TLabel*>& labels);

}  // namespace boardlayout
