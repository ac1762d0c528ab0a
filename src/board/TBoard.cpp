#include "board/TBoard.h"

#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSaveFile>
#include <algorithm>

#include "board/LayoutFile.h"
#include "controls/ULogigram.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"
#include "platform/VirtualKey.h"

const QString TBoard::YesMark = QStringLiteral("+");
const QString TBoard::NoMark = QStringLiteral(" -");
const QString TBoard::ConfirmText = QStringLiteral("Weet u het zeker ?");

TBoard::TBoard(QWidget* owner) : QDialog(owner)
{
    // A board is a window like any other: it can be minimised and maximised.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    FormCreate();
}

TBoard::~TBoard()
{
    FormDestroy();
}

void TBoard::FormCreate()
{
    UndoList.clear();
}

void TBoard::FormDestroy()
{
    UndoList.clear();
}

void TBoard::wireUp()
{
    grids_ = findChildren<TLogigram*>();
    labels_ = findChildren<TLabel*>();

    // The first grid in tab order has the keyboard focus when the board opens.
    if (!grids_.isEmpty()) grids_.first()->setFocus();
    for (TLogigram* grid : std::as_const(grids_)) {
        connect(grid, &TLogigram::OnSelectCell, this, atEdge(this, &TBoard::box1SelectCell));
        connect(grid, &TLogigram::OnKeyDown, this, atEdge(this, &TBoard::box1KeyDown));
    }

    // Undo, Save, Load. No button is a default button: Enter in a grid must
    // press nothing.
    const struct {
        const char* name;
        void (TBoard::*handler)();
    } buttons[] = {
        {"Button1", &TBoard::Button1Click},
        {"Button2", &TBoard::Button2Click},
        {"Button3", &TBoard::Button3Click},
    };
    for (const auto& b : buttons) {
        auto* button = findChild<QPushButton*>(QLatin1String(b.name));
        Q_ASSERT(button);
        if (!button) continue;
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, atEdge(this, b.handler));
    }
}

void TBoard::wireClickEditors()
{
    for (TLabel* label : std::as_const(labels_))
        connect(label, &TLabel::OnClick, this, atEdge(this, &TBoard::editItemCaption));
}

void TBoard::keyPressEvent(QKeyEvent* event)
{
    // Escape would close a dialog: a board closes only by its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TBoard::wheelEvent(QWheelEvent* event)
{
    // The wheel turns the grid that has the keyboard focus, wherever the
    // pointer is: over a label, a button or the background too.
    if (!TLogigram::turnFocusedGrid(*event)) QDialog::wheelEvent(event);
}

// ---------------------------------------------------------------- marking

void TBoard::box1SelectCell(TLogigram* Sender, int ACol, int ARow, bool& CanSelect)
{
    Q_UNUSED(CanSelect);  // every selection is allowed
    if (!Sender) return;
    CurrentGrid = Sender;
    CurrentRow = ARow;
    CurrentCol = ACol;
}

void TBoard::box1KeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    if (!CurrentGrid) return;
    if (Key == vk::X || Key == vk::Slash) markCurrentCell(Key);
}

void TBoard::markCurrentCell(quint16 key)
{
    if (!CurrentGrid->Cells(CurrentCol, CurrentRow).isEmpty()) {
        if (!asksBeforeRemarking()) return;
        if (!dialogs().confirm(this, ConfirmText)) return;
    }
    if (key == vk::X) {
        CurrentGrid->setCells(CurrentCol, CurrentRow, YesMark);
        CrossOutRowAndColumn();
    } else {
        CurrentGrid->setCells(CurrentCol, CurrentRow, NoMark);
    }
    AddUndorecord(key);
}

void TBoard::CrossOutRowAndColumn()
{
    TLogigram* g = CurrentGrid;
    const int c = CurrentCol;
    const int r = CurrentRow;
    for (int col = 0; col < g->ColCount(); ++col)
        if (col != c) g->setCells(col, r, NoMark);
    for (int row = 0; row < g->RowCount(); ++row)
        if (row != r) g->setCells(c, row, NoMark);
}

void TBoard::AddUndorecord(quint16 Key)
{
    UndoList.push_back(TUndorecord{CurrentCol, CurrentRow, CurrentGrid, Key});
}

// ---------------------------------------------------------------- undo

void TBoard::Button1Click()
{
    if (asksBeforeRemarking() && !dialogs().confirm(this, ConfirmText)) return;
    if (UndoList.empty()) return;
    ClearGrids();
    repaint();
    UndoList.pop_back();
    ReplayUndoList();
}

void TBoard::ClearGrids()
{
    for (TLogigram* grid : std::as_const(grids_)) grid->clearCells();
}

void TBoard::ReplayUndoList()
{
    // Each record goes through the key handler again, which writes its mark
    // and records it anew (or, on a board that asks, may be refused).
    std::vector<TUndorecord> old;
    old.swap(UndoList);
    UndoList.reserve(old.size());
    for (const TUndorecord& record : old) {
        CurrentRow = record.Row;
        CurrentCol = record.Col;
        CurrentGrid = record.Grid;
        quint16 key = record.Key;
        box1KeyDown(this, key, Qt::NoModifier);
    }
}

// ---------------------------------------------------------------- layout file

void TBoard::Button2Click()
{
    const std::optional<QString> name = dialogs().saveFileName(this, saveFileName_);
    if (!name) return;
    saveFileName_ = *name;
    beforeLayoutFile();

    std::vector<layoutfile::LabelLine> lines;
    lines.reserve(static_cast<std::size_t>(labels_.size()));
    for (const TLabel* label : std::as_const(labels_))
        lines.push_back({label->Top(), label->Left(), cp1252::encode(label->Caption())});
    const std::string bytes = layoutfile::writeLines(lines);

    // Written beside the old file and put in its place only when complete: a
    // failed write leaves the user's previous file as it was.
    QSaveFile file(*name);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) throw PlatformError(QStringLiteral("Cannot create file ") + *name);
    const auto size = static_cast<qint64>(bytes.size());
    // commit() does not notice a failed flush of its own buffer (it renames
    // the short file into place), so the flush is checked first; without a
    // commit the unfinished file is discarded.
    if (file.write(bytes.data(), size) != size || !file.flush() || !file.commit())
        throw PlatformError(QStringLiteral("Stream write error"));
}

void TBoard::Button3Click()
{
    const std::optional<QString> name = dialogs().openFileName(this, openFileName_);
    if (!name) return;
    openFileName_ = *name;
    beforeLayoutFile();

    QFile file(*name);
    if (!file.open(QIODevice::ReadOnly)) throw PlatformError(QStringLiteral("Cannot open file ") + *name);
    const QByteArray bytes = file.readAll();
    file.close();

    const std::vector<std::string> lines =
        layoutfile::splitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Each value takes effect as it is read; a failure keeps what was loaded.
    try {
        for (qsizetype i = 0; i < labels_.size(); ++i) {
            const auto index = static_cast<std::size_t>(i);
            if (index >= lines.size()) throw layoutfile::FormatError(layoutfile::tooFewLinesMessage(lines.size()));
            const layoutfile::LineFields fields = layoutfile::fieldsOf(lines[index]);
            TLabel* label = labels_[i];
            label->setTop(layoutfile::parseField(fields.top));
            label->setLeft(layoutfile::parseField(fields.left));
            label->setCaption(cp1252::decode(fields.caption));
        }
    } catch (const layoutfile::FormatError& e) {
        throw PlatformError(cp1252::decode(e.what()));
    }
}
