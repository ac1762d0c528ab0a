#include "board/CellMenu.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <algorithm>

#include "board/LabelPlaces.h"
#include "board/ReadingKeys.h"
#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/Announcement.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"

namespace {

// A label's words as a menu entry shows them: ampersands are characters
// here, not shortcut markers.
QString asEntry(QString words)
{
    return words.replace(u'&', QStringLiteral("&&"));
}

// Moves through a list of names by the letters typed: each letter extends
// the name sought while an entry starts with it, and otherwise starts a new
// search after the current entry, so that typing one letter again steps
// through the entries starting with it. Any other key starts afresh.
class TypeAhead : public QObject {
public:
    explicit TypeAhead(QMenu* menu) : QObject(menu), menu_(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != menu_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        const bool letter = typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isSpace() &&
                            !(key->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier);
        if (!letter) {
            sought_.clear();
            return false;
        }
        QString wanted = sought_ + typed;
        QAction* found = firstStartingWith(wanted, 0);
        if (!found) {
            wanted = typed;
            found = firstStartingWith(wanted, 1);
        }
        if (found) {
            sought_ = wanted;
            menu_->setActiveAction(found);
        }
        return true;
    }

private:
    // The first entry starting with text, from the current entry plus skip,
    // round to the top.
    QAction* firstStartingWith(const QString& text, int skip) const
    {
        const QList<QAction*> entries = menu_->actions();
        const qsizetype current = std::max<qsizetype>(0, entries.indexOf(menu_->activeAction()));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QAction* entry = entries.at((current + skip + i) % entries.size());
            if (entry->text().replace(QStringLiteral("&&"), QStringLiteral("&")).startsWith(text, Qt::CaseInsensitive))
                return entry;
        }
        return nullptr;
    }

    QMenu* menu_;
    QString sought_;
};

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
        QAction* action = menu->addAction(text.arg(entryWords(label)));
        connect(action, &QAction::triggered, this, [this, label, editor] { runSoon(label, editor); });
    };
    addEntry(QStringLiteral("Rename &row item: %1"), rowItem, editors_.renameItem);
    addEntry(QStringLiteral("Rename &column item: %1"), columnItem, editors_.renameItem);
    addEntry(QStringLiteral("Rename row c&ategory: %1"), headers->rowCategory(), editors_.renameCategory);
    addEntry(QStringLiteral("Rename column cat&egory: %1"), headers->columnCategory(), editors_.renameCategory);
    // A list entry sounds like any other to a screen reader: it says how the
    // list opens.
    if (rowItem) addCopyMenu(menu, QStringLiteral("C&opy a name onto row item: %1; Right opens the list"), rowItem);
    if (columnItem)
        addCopyMenu(menu, QStringLiteral("Co&py a name onto column item: %1; Right opens the list"), columnItem);
    addReadings(menu, grid);
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void CellMenu::addCopyMenu(QMenu* menu, const QString& title, TLabel* target)
{
    QList<TLabel*> offered;
    for (TLabel* source : itemLabels())
        if (accepts(target, source)) offered.append(source);
    if (offered.isEmpty()) return;
    QMenu* sources = menu->addMenu(title.arg(entryWords(target)));
    new TypeAhead(sources);
    for (TLabel* source : std::as_const(offered)) {
        QAction* action = sources->addAction(asEntry(nameAndPlace(placeOfLabel(parts_.grids, source))));
        const QPointer<TLabel> from = source;
        const auto copy = [this, from](TLabel* to) { copyName(from, to); };
        connect(action, &QAction::triggered, this, [this, target, copy] { runSoon(target, copy); });
    }
}

void CellMenu::copyName(TLabel* from, TLabel* to)
{
    if (!from || !accepts(to, from)) return;
    const LabelPlace source = placeOfLabel(parts_.grids, from);
    // An item not named yet has no name to copy: the target's editor asks
    // for one instead of copying the caption it was designed with.
    if (source.nameGiven.isEmpty()) {
        editors_.renameItem(to);
        return;
    }
    // Dropped as a drag drops it: the target's drop handler copies the name.
    const QString onto = placeInWords(placeOfLabel(parts_.grids, to));
    emit to->OnDragDrop(to, from, to->width() / 2, to->height() / 2);
    accessibility::announce(parts_.window, QStringLiteral("%1 copied onto %2").arg(source.nameGiven, onto));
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
    QList<std::pair<LabelPlace, TLabel*>> items;
    for (TLabel* label : parts_.labels)
        if (const LabelPlace place = placeOfLabel(parts_.grids, label); place.isItem()) items.append({place, label});
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return beforeOnBoard(a.first, b.first); });
    QList<TLabel*> labels;
    for (const auto& item : std::as_const(items)) labels.append(item.second);
    return labels;
}

QString CellMenu::entryWords(const TLabel* label) const
{
    return asEntry(nameOrPlace(placeOfLabel(parts_.grids, label)));
}
