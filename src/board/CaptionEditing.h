#pragma once
// Caption editing, the same on every board: the user names an item by
// renaming its label, which is then re-placed by its board's rule (the
// board's record). A rotated item label and a row item label each have their
// editor; the label's exact class picks between them, here and nowhere else.

#include <QString>
#include <functional>
#include <optional>

#include "board/LabelPlaces.h"

struct BoardRecord;
class QWidget;
class TLabel;
class TPanel;

class CaptionEditing {
public:
    // Which editor a label is for: a rotated label derives from the plain
    // one, so only its exact class tells them apart.
    enum class LabelShape { Rotated, Plain, Other };
    static LabelShape shapeOf(const TLabel* label);

    // The longest caption a rotated item label takes from its editor: the
    // input box's own limit, applied to dropped captions and loaded ones too.
    static constexpr int MaxRotatedCaption = 255;

    // A caption dropped onto the label being edited, taken (and so emptied);
    // nullopt when none was dropped.
    using TakeDroppedCaption = std::function<std::optional<QString>()>;
    // Where a label stands among the board's grids: what the box renaming
    // it says to a screen reader, and how its new name is confirmed.
    using PlaceOfLabel = std::function<LabelPlace(const TLabel*)>;

    // The editors of a board: its window (the input box's parent), record
    // and header panel, where a dropped caption waits, and where a label
    // stands.
    CaptionEditing(QWidget* board, const BoardRecord& record, const TPanel* header, TakeDroppedCaption takeDropped,
                   PlaceOfLabel placeOf);

    // Runs the editor of the label's shape; a label of another class has none.
    void editItemCaption(TLabel* label);
    // Rotated item labels: a dropped caption or the input box, cut to
    // MaxRotatedCaption; the label is then re-placed so that the lower end of
    // its text lies at the board's base line (also after Cancel).
    void editRotatedItem(TLabel* label);
    // Row item labels: a dropped caption or the input box; the label is then
    // right-aligned to the board's edge for row labels.
    void editRowItem(TLabel* label);

    // Asks for label's caption, the box described as renaming it; nullopt
    // when cancelled. The text comes back as the layout file can carry it.
    std::optional<QString> askCaption(const QString& title, const QString& prompt, const QString& preset,
                                      const TLabel* label) const;
    // Tells a screen reader the name label now has ("row group 1 now called
    // People"): a renamed category is otherwise heard only when the focus
    // next enters one of its grids.
    void confirmRenamed(const TLabel* label) const;

private:
    // The height at which the lower end of an edited rotated item label's
    // text comes to lie: its Top becomes this minus its width.
    int rotatedLabelBase() const;

    QWidget* board_;
    const BoardRecord& record_;
    const TPanel* header_;
    TakeDroppedCaption takeDropped_;
    PlaceOfLabel placeOf_;
};
