#include "board/CellMenu.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "board/LabelPlaces.h"
#include "board/ReadingKeys.h"
#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/Announcement.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"

namespace {

// A caption as a menu entry shows it: ampersands are characters here, not
// shortcut markers, and an empty caption still reads as something.
QString entryCaption(const TLabel* label)
{
    const QString caption = label->shownCaption().trimmed();
    return caption.isEmpty() ? QStringLiteral("(no name)") : QString(caption).replace(u'&', QStringLiteral("&&"));
}

bool opensMenu(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

// Whether target takes source, asked as a drag over its middle asks it.
bool accepts(TLabel* target, TLabel* source)
{
    if (!target->hasDragOverHandler()) return false;
    bool accept = false;
    emit target->OnDragOver(target, source, target->width() / 2, target->height() / 2, accept);
    return accept;
}

}  // namespace

CellMenu::CellMenu(CellMenuParts parts, CellMenuEditors editors)
    : QObject(parts.window), parts_(std::move(parts)), editors_(std::move(editors))
{
    for (TLogigram* grid : std::as_const(parts_.grids)) grid->installEventFilter(this);
}

void CellMenu::attach(CellMenuParts parts, CellMenuEditors editors)
{
    new CellMenu(std::move(parts), std::move(editors));
}

bool CellMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The key goes on to the grid (and through it to the board) as any other
    // key does; the menu opens once it has been handled there.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* grid = qobject_cast<TLogigram*>(watched);
        if (grid && opensMenu(*key) && !key->isAutoRepeat())
            QMetaObject::invokeMethod(grid, [this, grid] { open(grid); }, Qt::QueuedConnection);
    }
    return false;
}

void CellMenu::open(TLogigram* grid)
{
    if (!grid->hasFocus()) return;
    QMenu* menu = build(grid);
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QRect cell = grid->cellRect(grid->Col(), grid->Row());
    menu->popup(grid->mapToGlobal(cell.bottomLeft()));
    // Opened from the keyboard: the first entry is where the keys start, and
    // what a screen reader reads first.
    menu->setActiveAction(menu->actions().constFirst());
}

QMenu* CellMenu::build(TLogigram* grid)
{
    const GridHeaders* headers = GridHeaders::of(grid);
    if (!headers) return nullptr;
    TLabel* rowItem = headers->rowLabel(grid->Row());
    TLabel* columnItem = headers->columnLabel(grid->Col());

    auto* menu = new QMenu(parts_.window);
    // What the reader says as the menu opens: the cell it is for.
    menu->setAccessibleName(QStringLiteral("%1, %2").arg(rowName(grid, grid->Row()), columnName(grid, grid->Col())));
    const auto addEntry = [&](const QString& text, TLabel* label, const std::function<void(TLabel*)>& editor) {
        if (!label || !editor) return;
        QAction* action = menu->addAction(text.arg(entryCaption(label)));
        connect(action, &QAction::triggered, this, [this, label, editor] { runSoon(label, editor); });
    };
    addEntry(QStringLiteral("Rename &row item %1"), rowItem, editors_.renameItem);
    addEntry(QStringLiteral("Rename &column item %1"), columnItem, editors_.renameItem);
    addEntry(QStringLiteral("Rename row c&ategory %1"), headers->rowCategory(), editors_.renameCategory);
    addEntry(QStringLiteral("Rename column cat&egory %1"), headers->columnCategory(), editors_.renameCategory);
    if (rowItem) addCopyMenu(menu, QStringLiteral("C&opy a name onto row item %1"), rowItem);
    if (columnItem) addCopyMenu(menu, QStringLiteral("Co&py a name onto column item %1"), columnItem);
    addReadings(menu, grid);
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void CellMenu::addCopyMenu(QMenu* menu, const QString& title, TLabel* target)
{
    QMenu* sources = nullptr;
    for (TLabel* source : itemLabels()) {
        if (!accepts(target, source)) continue;
        if (!sources) sources = menu->addMenu(title.arg(entryCaption(target)));
        QAction* action = sources->addAction(sourceText(source));
        // Dropped as a drag drops it: the target's drop handler copies the
        // name, and an empty one has the target's editor ask instead.
        const QPointer<TLabel> from = source;
        const auto drop = [from](TLabel* to) {
            if (from && accepts(to, from)) emit to->OnDragDrop(to, from, to->width() / 2, to->height() / 2);
        };
        connect(action, &QAction::triggered, this, [this, target, drop] { runSoon(target, drop); });
    }
}

void CellMenu::addReadings(QMenu* menu, TLogigram* grid)
{
    if (!menu->isEmpty()) menu->addSeparator();
    const QPointer<TLogigram> on = grid;
    for (const readback::ReadingKey& key : readback::readingKeys()) {
        QAction* action = menu->addAction(key.entry);
        const readback::Reading reading = key.reading;
        // Said once the menu has closed, after the reader has heard the
        // focus go back to the grid.
        connect(action, &QAction::triggered, this, [this, on, reading] {
            QMetaObject::invokeMethod(
                this,
                [this, on, reading] {
                    if (on) accessibility::announce(parts_.window, readback::textFor(reading, on, *parts_.marks));
                },
                Qt::QueuedConnection);
        });
    }
}

void CellMenu::runSoon(TLabel* label, std::function<void(TLabel*)> work)
{
    // Queued: the menu closes first, and a dialog the work opens is not
    // opened from inside the menu's own event handling.
    const QPointer<TLabel> target = label;
    const auto run = [this, target, work] {
        if (target) guarded(parts_.window, [&] { work(target); });
    };
    QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

QList<TLabel*> CellMenu::itemLabels() const
{
    QList<TLabel*> items;
    for (TLabel* label : parts_.labels)
        if (placeOfLabel(parts_.grids, label).isItem()) items.append(label);
    return items;
}

QString CellMenu::sourceText(const TLabel* label) const
{
    // "Anna, row 2 of grids 1, 2 and 3": the same caption stands in many
    // places until the user has named them all.
    const LabelPlace place = placeOfLabel(parts_.grids, label);
    const QString line = place.kind == LabelPlace::Kind::RowItem ? QStringLiteral("row") : QStringLiteral("column");
    return QStringLiteral("%1, %2 %3 of %4")
        .arg(entryCaption(label), line)
        .arg(place.number)
        .arg(gridsInWords(place.grids));
}
