#include "board/TBoard.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "board/BoardAccessible.h"
#include "board/BoardLayoutFile.h"
#include "board/CellMenu.h"
#include "board/LabelPlaces.h"
#include "board/MarkSpeech.h"
#include "board/ReadingKeys.h"
#include "board/RecordCheck.h"
#include "controls/GridAccessible.h"
#include "controls/GridHeaders.h"
#include "controls/ULogigram.h"
#include "platform/AccessibleEvents.h"
#include "platform/Announcement.h"
#include "platform/Dialogs.h"
#include "platform/EmptyTitle.h"
#include "platform/ErrorBox.h"
#include "platform/HeaderSplitter.h"
#include "platform/ReturnPresses.h"
#include "platform/TLabel.h"
#include "platform/TPanel.h"
#include "platform/WindowFont.h"

const QString TBoard::ConfirmText = QStringLiteral("Weet u het zeker ?");

TBoard::TBoard(const BoardRecord& record, QWidget* owner)
    : QDialog(owner),
      record_(record),
      marks_({}, record.asksFirst
                     ? MarkModel::Confirm([this](const MarkModel::Question& question) { return confirmed(question); })
                     : MarkModel::Confirm())
{
    // A board is a window like any other: it can be minimised and maximised.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Before any grid exists: Qt keeps the first accessible interface it
    // makes for a widget, and may make one as the grid is put in place.
    installBoardAccessibility();
    installGridAccessibility();
    FormCreate();
    // Named as the launcher button that opens it: the eight-item board's
    // title is empty, and the four- and five-item boards share theirs.
    setAccessibleName(record.launcherCaption.trimmed());

    setFont(pixelFont(QStringLiteral("MS Sans Serif"), record.windowFontPixels));
    record.buildWindow(this);
    describedSize_ = size();
    // An empty title (the eight-item board's) stays empty on screen too.
    keepTitleEmpty(this);
    header_ = findChild<TPanel*>(QStringLiteral("Panel3"));
    outerPanel_ = findChild<TPanel*>(QStringLiteral("Panel2"));
    Q_ASSERT(header_ && outerPanel_);
    describedHeaderHeight_ = header_->height();
    captions_.emplace(
        this, record, header_, [this] { return takeDroppedCaption(); },
        [this](const TLabel* label) { return placeOfLabel(grids_, label); });
    if (record.headerResizable)
        findChild<THeaderSplitter*>(QStringLiteral("Splitter1"), Qt::FindChildrenRecursively)->setControl(header_);
    if (record.outerPanelFollowsWindow)
        outerPanel_->setBounds(rect());
    else
        outerPanel_->realign();
    wireUp();
    if (record.itemRenaming == BoardRecord::ItemRenaming::LeftClick) wireClickEditors();
    attachCellMenu();
    nameGridHeaders();
    place();
}

TBoard::~TBoard()
{
    FormDestroy();
}

void TBoard::FormCreate()
{
    marks_.replaceHistory({});
}

void TBoard::FormDestroy()
{
    marks_.replaceHistory({});
}

void TBoard::wireUp()
{
    grids_ = findChildren<TLogigram*>();
    labels_ = findChildren<TLabel*>();
    marks_.setGrids(QList<CellGrid*>(grids_.begin(), grids_.end()));
    // A record that disagrees with its window description is a fault of the
    // program: said at once, and fatal where assertions are on.
    const QStringList mismatches = recordMismatches(record_, *this, grids_, labels_);
    for (const QString& mismatch : mismatches)
        qCritical("the %s board's record and window disagree: %s", record_.name, qPrintable(mismatch));
    Q_ASSERT(mismatches.isEmpty());
    // Undo shows the grids empty at once, before it writes them again.
    connect(&marks_, &MarkModel::clearedForReplay, this, [this] { repaint(); });
    // What each key press and each Undo did is said to a screen reader.
    markspeech::attach(this, marks_);
    // Keys that read the board back.
    readback::attachKeys(this, grids_, marks_);

    // The first grid in tab order has the keyboard focus when the board opens.
    if (!grids_.isEmpty()) grids_.first()->setFocus();
    for (TLogigram* grid : std::as_const(grids_)) {
        // No cell is selected for marking until the user selects one.
        grid->setAwaitingSelection(true);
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
        // Return on the focused button presses it, as Space does.
        pressOnReturn(button);
        connect(button, &QPushButton::clicked, this, atEdge(this, b.handler));
    }
}

void TBoard::wireClickEditors()
{
    for (TLabel* label : std::as_const(labels_))
        connect(label, &TLabel::OnClick, this, atEdge(this, &TBoard::editItemCaption));
}

void TBoard::attachCellMenu()
{
    // Every board renames its item labels through editItemCaption, whichever
    // mouse button the board takes; categories where the record names them.
    const bool namesCategories =
        !record_.headers.columnCategories.isEmpty() || !record_.headers.rowCategories.isEmpty();
    CellMenuEditors editors{.renameItem = [this](TLabel* label) { editItemCaption(label); }, .renameCategory = {}};
    if (namesCategories) editors.renameCategory = [this](TLabel* label) { renameCategory(label); };
    CellMenu::attach({.window = this, .grids = grids_, .labels = labels_, .marks = &marks_}, std::move(editors));
}

TLabel* TBoard::labelNamed(const QString& name) const
{
    auto* label = findChild<TLabel*>(name);
    Q_ASSERT(label);
    return label;
}

void TBoard::nameGridHeaders()
{
    const BoardRecord::GridHeaderNames& names = record_.headers;
    const auto labelsNamed = [this](const QStringList& list) {
        QList<TLabel*> labels;
        for (const QString& name : list) labels.append(labelNamed(name));
        return labels;
    };
    const auto namedOrNull = [this](const QStringList& list, int index) {
        return index < list.size() ? labelNamed(list.at(index)) : nullptr;
    };
    const int count = int(grids_.size());
    for (int i = 0; i < count; ++i) {
        const QPoint place = record_.gridPlaces.value(i);
        GridHeaderLabels labels;
        labels.columns = labelsNamed(names.columnLabels.value(place.x()));
        labels.rows = labelsNamed(names.rowLabels.value(place.y()));
        labels.columnCategory = namedOrNull(names.columnCategories, place.x());
        labels.rowCategory = namedOrNull(names.rowCategories, place.y());
        labels.place = i + 1;
        labels.gridCount = count;
        labels.rowGroup = place.y() + 1;
        labels.columnGroup = place.x() + 1;
        GridHeaders::attach(grids_.at(i), labels);
    }
}

void TBoard::place()
{
    if (record_.placement) {
        move(*record_.placement);
        return;
    }
    // Centred on the screen with the frame the record describes around the
    // client area, whatever frame the window system draws.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size() + (record_.outerSize - describedSize_));
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TBoard::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (record_.outerPanelFollowsWindow && outerPanel_) outerPanel_->setBounds(rect());
}

void TBoard::beforeLayoutFile()
{
    if (record_.headerResizable) header_->setPanelHeight(describedHeaderHeight_);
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

TLogigram* TBoard::CurrentGrid() const
{
    // Every grid the board hands the marks is one of its puzzle grids.
    return static_cast<TLogigram*>(marks_.CurrentGrid());
}

bool TBoard::confirmed(const MarkModel::Question& question)
{
    return dialogs().confirm(this, ConfirmText, markspeech::questionText(question));
}

void TBoard::box1SelectCell(TLogigram* Sender, int ACol, int ARow, bool& CanSelect)
{
    Q_UNUSED(CanSelect);  // every selection is allowed
    if (!marks_.CurrentGrid())
        for (TLogigram* grid : std::as_const(grids_)) grid->setAwaitingSelection(false);
    marks_.selectCell(Sender, ACol, ARow);
}

void TBoard::box1KeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Sender);
    Q_UNUSED(Shift);
    marks_.pressKey(Key);
}

// ---------------------------------------------------------------- undo

void TBoard::Button1Click()
{
    // The grids emptied and written again are told once each, not cell by
    // cell, and what Undo did is said after that.
    const accessibility::BulkChange bulk;
    marks_.undo();
}

// ---------------------------------------------------------------- layout file

void TBoard::Button2Click()
{
    const std::optional<QString> name = dialogs().saveFileName(this, saveFileName_);
    if (!name) return;
    saveFileName_ = *name;
    {
        const accessibility::BulkChange bulk;
        beforeLayoutFile();
    }
    boardlayout::saveLabels(*name, labels_);
    accessibility::announce(this, QStringLiteral("saved ") + QFileInfo(*name).fileName());
}

void TBoard::Button3Click()
{
    const std::optional<QString> name = dialogs().openFileName(this, openFileName_);
    if (!name) return;
    openFileName_ = *name;
    {
        // Every label and every cell it names changes: one notice per label
        // and grid when the file has been read, or has failed part-way.
        const accessibility::BulkChange bulk;
        beforeLayoutFile();
        boardlayout::loadLabels(*name, labels_);
    }
    accessibility::announce(this, QStringLiteral("loaded ") + QFileInfo(*name).fileName());
}

// ---------------------------------------------------------------- captions

void TBoard::editItemCaption(TLabel* Sender)
{
    captions_->editItemCaption(Sender);
}

std::optional<QString> TBoard::askCaption(const QString& title, const QString& prompt, const QString& preset,
                                          const TLabel* label)
{
    return captions_->askCaption(title, prompt, preset, label);
}

void TBoard::confirmRenamed(const TLabel* label) const
{
    captions_->confirmRenamed(label);
}
