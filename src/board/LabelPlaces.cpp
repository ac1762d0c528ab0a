/*
 * Works out where a label stands among the grids and puts that into words for menus, input boxes
 * and announcements. placeOfLabel asks the headers of each grid and gathers the matches into one
 * LabelPlace; the other functions work from that value without going back to the label or the
 * grids. A label found nowhere keeps the place it started with, and kind None yields an empty
 * string from placeInWords and renameDescription.
 */
#include "board/LabelPlaces.h"

#include <QStringList>
#include <tuple>

#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/TLabel.h"

LabelPlace placeOfLabel(const QList<TLogigram*>& grids, const TLabel* label)
{
    LabelPlace place;
    for (const TLogigram* grid : grids) {
        const GridHeaders* headers = GridHeaders::of(grid);
        // A grid may lack a category label, and a null label would compare equal to it, so null is
        // turned away first.
        if (!headers || !label) continue;
        // Runs once per match: a label shared by grids 1 and 4 collects both in grids, while kind,
        // number, group and name keep the values of the last match.
        const auto found = [&](LabelPlace::Kind kind, int number) {
            place.kind = kind;
            place.number = number;
            const bool rows = kind == LabelPlace::Kind::RowItem || kind == LabelPlace::Kind::RowCategory;
            place.group = rows ? headers->rowGroup() : headers->columnGroup();
            place.grids << headers->place();
            place.nameGiven = headers->nameGiven(label);
        };
        if (headers->rowCategory() == label) found(LabelPlace::Kind::RowCategory, 0);
        if (headers->columnCategory() == label) found(LabelPlace::Kind::ColumnCategory, 0);
        // Rows and columns count from 0 in the grid but from 1 in words, so row 0 gives number 1.
        for (int row = 0; row < grid->RowCount(); ++row)
            if (headers->rowLabel(row) == label) found(LabelPlace::Kind::RowItem, row + 1);
        for (int col = 0; col < grid->ColCount(); ++col)
            if (headers->columnLabel(col) == label) found(LabelPlace::Kind::ColumnItem, col + 1);
    }
    return place;
}

QString joinedInWords(const QStringList& parts)
{
    // A single part comes back as it is and an empty list as an empty string; three parts read "1,
    // 2 and 3".
    if (parts.size() < 2) return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.last();
}

QString gridsInWords(const QList<int>& grids)
{
    QStringList numbers;
    for (const int grid : grids) numbers << QString::number(grid);
    return (grids.size() > 1 ? QStringLiteral("grids ") : QStringLiteral("grid ")) + joinedInWords(numbers);
}

QString placeInWords(const LabelPlace& place)
{
    switch (place.kind) {
        case LabelPlace::Kind::None:
            break;
        case LabelPlace::Kind::RowItem:
            return QStringLiteral("row %1 of %2").arg(place.number).arg(gridsInWords(place.grids));
        case LabelPlace::Kind::ColumnItem:
            return QStringLiteral("column %1 of %2").arg(place.number).arg(gridsInWords(place.grids));
        case LabelPlace::Kind::RowCategory:
            return QStringLiteral("row group %1").arg(place.group);
        case LabelPlace::Kind::ColumnCategory:
            return QStringLiteral("column group %1").arg(place.group);
    }
    return {};
}

QString nameOrPlace(const LabelPlace& place)
{
    return place.nameGiven.isEmpty() ? placeInWords(place) + QStringLiteral(", not named yet") : place.nameGiven;
}

QString nameAndPlace(const LabelPlace& place)
{
    return place.nameGiven.isEmpty() ? nameOrPlace(place)
                                     : place.nameGiven + QStringLiteral(", ") + placeInWords(place);
}

bool beforeOnBoard(const LabelPlace& a, const LabelPlace& b)
{
    // Above the grids first, then beside them.
    const auto side = [](const LabelPlace& p) {
        return p.kind == LabelPlace::Kind::ColumnItem || p.kind == LabelPlace::Kind::ColumnCategory ? 0 : 1;
    };
    // Compared left to right: column 2 of group 1 is (0, 1, 2) and precedes row 1 of group 1, (1,
    // 1, 1). Categories have number 0, so they precede the items of their own group.
    return std::tuple(side(a), a.group, a.number) < std::tuple(side(b), b.group, b.number);
}

QString renameDescription(const LabelPlace& place)
{
    QString what;
    switch (place.kind) {
        case LabelPlace::Kind::None:
            return {};
        case LabelPlace::Kind::RowItem:
            what = QStringLiteral("the item of row %1 in").arg(place.number);
            break;
        case LabelPlace::Kind::ColumnItem:
            what = QStringLiteral("the item of column %1 in").arg(place.number);
            break;
        case LabelPlace::Kind::RowCategory:
            what = QStringLiteral("the category of the rows of");
            break;
        case LabelPlace::Kind::ColumnCategory:
            what = QStringLiteral("the category of the columns of");
            break;
    }
    const QString name =
        place.nameGiven.isEmpty() ? QStringLiteral("not named yet") : QStringLiteral("now called ") + place.nameGiven;
    // All three texts are filled in during one pass, so a name containing "%1" is kept as typed.
    return QStringLiteral("Renames %1 %2, %3").arg(what, gridsInWords(place.grids), name);
}
