/*
 * Builds the spoken phrases for a cell; the overload taking a grid looks up both names and leaves
 * the wording to the other.
 */
#include "core/GridNames.h"

namespace spokencell {

QString rowByPlace(int row)
{
    return QStringLiteral("row %1").arg(row + 1);
}

QString columnByPlace(int column)
{
    return QStringLiteral("column %1").arg(column + 1);
}

QString cell(const QString& rowName, const QString& columnName, const QString& what)
{
    // One arg call fills all three places, so a "%2" inside a name stays literal.
    return QStringLiteral("%1, %2: %3").arg(rowName, columnName, what.isEmpty() ? QStringLiteral("unmarked") : what);
}

QString cell(const GridNames& names, int col, int row, const QString& what)
{
    return cell(names.rowName(row), names.columnName(col), what);
}

}  // namespace spokencell
