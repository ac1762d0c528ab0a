/*
 * Compares a board's record with the widgets of its window and gathers the disagreements as
 * sentences instead of stopping at the first. Grids and their places are paired by list position,
 * label names are compared in both directions, and the splitter comes last.
 */
#include "board/RecordCheck.h"

#include <QWidget>

#include "board/BoardRecord.h"
#include "controls/ULogigram.h"
#include "platform/TLabel.h"

namespace {

// Every label name the headers give, categories included.
QStringList namedLabels(const BoardRecord::GridHeaderNames& headers)
{
    // Repeated names are kept, since the caller counts them to find duplicates.
    QStringList names = headers.columnCategories + headers.rowCategories;
    for (const QStringList& group : headers.columnLabels + headers.rowLabels) names += group;
    return names;
}

}  // namespace

QStringList recordMismatches(const BoardRecord& record, const QWidget& window, const QList<TLogigram*>& grids,
                             const QList<TLabel*>& labels)
{
    QStringList found;
    const BoardRecord::GridHeaderNames& headers = record.headers;
    if (record.gridPlaces.size() != grids.size())
        found << QStringLiteral("%1 grid places for %2 grids").arg(record.gridPlaces.size()).arg(grids.size());
    // Stops at the shorter list: with 5 places for 6 grids, the sixth grid is covered only by the
    // count message above.
    for (qsizetype i = 0; i < qMin(grids.size(), record.gridPlaces.size()); ++i) {
        const QPoint place = record.gridPlaces.at(i);
        const TLogigram* grid = grids.at(i);
        const QString where = QStringLiteral("grid %1 (%2)").arg(i + 1).arg(grid->objectName());
        // x picks the group of columns and y the group of rows, both from 0. Skipping the grid
        // here keeps the at() calls below within range.
        if (place.x() < 0 || place.x() >= headers.columnLabels.size() || place.y() < 0 ||
            place.y() >= headers.rowLabels.size()) {
            found << where + QStringLiteral(": its place has no column or row labels");
            continue;
        }
        if (headers.columnLabels.at(place.x()).size() != grid->ColCount())
            found << where + QStringLiteral(": %1 column labels for %2 columns")
                                 .arg(headers.columnLabels.at(place.x()).size())
                                 .arg(grid->ColCount());
        if (headers.rowLabels.at(place.y()).size() != grid->RowCount())
            found << where + QStringLiteral(": %1 row labels for %2 rows")
                                 .arg(headers.rowLabels.at(place.y()).size())
                                 .arg(grid->RowCount());
    }

    const QStringList names = namedLabels(headers);
    // A name listed twice passes this test twice and adds the same sentence each time;
    // removeDuplicates at the end leaves one.
    for (const QString& name : names)
        if (names.count(name) > 1) found << QStringLiteral("label %1 named more than once").arg(name);
    QStringList present;
    for (const TLabel* label : labels) present << label->objectName();
    for (const QString& name : names)
        if (!present.contains(name)) found << QStringLiteral("no label %1").arg(name);
    // The reverse direction: a label in the window that no header list mentions.
    for (const QString& name : std::as_const(present))
        if (!names.contains(name)) found << QStringLiteral("label %1 names nothing").arg(name);

    const bool splitter = window.findChild<QWidget*>(QStringLiteral("Splitter1")) != nullptr;
    // Differs in two ways, and the record's flag tells which: set, the splitter is missing; clear,
    // there is one too many.
    if (splitter != record.headerResizable)
        found << QString::fromLatin1(record.headerResizable ? "resizable header without Splitter1"
                                                            : "Splitter1 under a header that keeps its height");
    found.removeDuplicates();
    return found;
}
