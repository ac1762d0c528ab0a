#pragma once
// The marks and what they mean, defined once: the boards write them, the
// history replays them, and a screen reader says them by their meaning. The
// grid itself knows no marks; these two are the only texts the boards write
// into its cells.

#include <QString>
#include <QtGlobal>

namespace marks {

// The yes mark: the row's item and the column's item belong together.
inline const QString Yes = QStringLiteral("+");
// The no mark: they do not.
inline const QString No = QStringLiteral(" -");

// The mark a key writes: X the yes mark, slash the no mark; empty for any
// other key.
QString ofKey(quint16 key);

// What a screen reader says for a cell's text: "yes" for the yes mark, "no"
// for the no mark, any other text as it reads, trimmed; empty for an empty
// cell.
QString spoken(const QString& cellText);

}  // namespace marks
