#include "board/LabelPlaces.h"

#include <QStringList>

#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/TLabel.h"

LabelPlace placeOfLabel(const QList<TLogigram*>& grids, const TLabel* label)
{
    LabelPlace place;
    for (const TLogigram* grid : grids) {
        const GridHeaders* headers = GridHeaders::of(grid);
        if (!headers || !label) continue;
        const auto found = [&](LabelPlace::Kind kind, int number) {
            place.kind = kind;
            place.number = number;
            place.grids << headers->place();
            place.nameGiven = headers->nameGiven(label);
        };
        if (headers->rowCategory() == label) found(LabelPlace::Kind::RowCategory, 0);
        if (headers->columnCategory() == label) found(LabelPlace::Kind::ColumnCategory, 0);
        for (int row = 0; row < grid->RowCount(); ++row)
            if (headers->rowLabel(row) == label) found(LabelPlace::Kind::RowItem, row + 1);
        for (int col = 0; col < grid->ColCount(); ++col)
            if (headers->columnLabel(col) == label) found(LabelPlace::Kind::ColumnItem, col + 1);
    }
    return place;
}

QString joinedInWords(const QStringList& parts)
{
    if (parts.size() < 2) return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.last();
}

QString gridsInWords(const QList<int>& grids)
{
    QStringList numbers;
    for (const int grid : grids) numbers << QString::number(grid);
    return (grids.size() > 1 ? QStringLiteral("grids ") : QStringLiteral("grid ")) + joinedInWords(numbers);
}

QString renameDescription(const QList<TLogigram*>& grids, const TLabel* label)
{
    const LabelPlace place = placeOfLabel(grids, label);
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
    return QStringLiteral("Renames %1 %2, %3").arg(what, gridsInWords(place.grids), name);
}
