#pragma once
// TBoard: what every board does, written once. A board is a modal window with
// puzzle grids and labels; it keeps the current cell, writes the marks the X
// and slash keys ask for, keeps the history of marks and undoes the newest by
// replaying the rest, renames labels, and saves and loads the label layout.
// A board is built from its record (board/BoardRecord.h), which holds every
// way in which the boards differ, and its window description; a board with
// code of its own derives from it.

#include <QDialog>
#include <QList>
#include <optional>
#include <vector>

#include "board/BoardRecord.h"
#include "board/CaptionEditing.h"
#include "core/MarkModel.h"
#include "core/Undorecord.h"

class TLabel;
class TLogigram;
class TPanel;

class TBoard : public QDialog {
    Q_OBJECT

public:
    // Builds the board that a record describes: its window description, font,
    // placement, wiring and grid headers.
    explicit TBoard(const BoardRecord& record, QWidget* owner = nullptr);
    ~TBoard() override;

    const BoardRecord& record() const { return record_; }

    // The marks and their history (the handlers below are thin calls into
    // it); connect to its marked() and undone() to hear what they did.
    MarkModel& marks() { return marks_; }
    const MarkModel& marks() const { return marks_; }

    // The current cell: the cell the board last heard of from any grid (or
    // the last record replayed by Undo). CurrentGrid is null until then.
    qint32 CurrentRow() const { return marks_.CurrentRow(); }
    qint32 CurrentCol() const { return marks_.CurrentCol(); }
    TLogigram* CurrentGrid() const;
    // The history of marks, oldest first.
    const std::vector<TUndorecord>& UndoList() const { return marks_.UndoList(); }

    // The board's grids and labels in component order (the order of the
    // window description); the labels' order is the layout file's line order.
    const QList<TLogigram*>& grids() const { return grids_; }
    const QList<TLabel*>& labels() const { return labels_; }

    // Cell selection in any grid: remembers the cell; never refuses it.
    void box1SelectCell(TLogigram* Sender, int ACol, int ARow, bool& CanSelect);
    // Key press in any grid (and the replay): X writes the yes mark and
    // crosses out its row and column, slash writes the no mark.
    void box1KeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);

    // Undo: empties the grids and replays the history without its newest record.
    void Button1Click();

    // Save and Load of the layout file (board/BoardLayoutFile.h), once the
    // user has chosen the file. They throw PlatformError on failure;
    // connected through atEdge, the message goes to the error box. After
    // success a screen reader hears "saved <file name>" or "loaded <file
    // name>".
    void Button2Click();
    void Button3Click();

    // Renames an item label (board/CaptionEditing.h): the editor of rotated
    // or of row item labels, picked by the label's exact class.
    void editItemCaption(TLabel* Sender);

    // The question before a marked cell is marked again, and before Undo, on
    // boards that ask it.
    static const QString ConfirmText;  // "Weet u het zeker ?"

    // The header panel (Panel3), and its height as described.
    TPanel* header() const { return header_; }
    int describedHeaderHeight() const { return describedHeaderHeight_; }

protected:
    // A board that takes dropped captions: the caption dropped onto the label
    // being edited, taken (and so emptied); nullopt when none was dropped.
    virtual std::optional<QString> takeDroppedCaption() { return std::nullopt; }
    // A board whose record names categories: renames a category label as
    // the mouse does (the keyboard's way, from a grid's cell menu).
    virtual void renameCategory(TLabel* label) { Q_UNUSED(label); }

    // Asks for label's caption (the box described, for a screen reader, as
    // renaming it); nullopt when cancelled. The text comes back as the
    // layout file can carry it.
    std::optional<QString> askCaption(const QString& title, const QString& prompt, const QString& preset,
                                      const TLabel* label);
    // Tells a screen reader the name label now has.
    void confirmRenamed(const TLabel* label) const;

    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    // Finds grids and labels and connects the grids and the three buttons.
    void wireUp();
    // Boards where a click renames an item label: a click on a label runs
    // its editor (editItemCaption).
    void wireClickEditors();
    // The keyboard's way to the same editors: every grid's cell menu
    // (board/CellMenu.h).
    void attachCellMenu();
    // Tells every grid which labels name its rows and columns, so that a
    // screen reader reads a cell as the pairing it stands for.
    void nameGridHeaders();
    // Outer top-left as designed, or centred on the screen.
    void place();
    // Once the file dialog of Save or Load is confirmed, before the file is
    // touched: a header the user can resize goes back to its described height.
    void beforeLayoutFile();
    TLabel* labelNamed(const QString& name) const;
    // The question before a marked cell is marked again and before Undo,
    // telling assistive technology what it is about.
    bool confirmed(const MarkModel::Question& question);

    const BoardRecord& record_;
    MarkModel marks_;
    TPanel* header_ = nullptr;
    int describedHeaderHeight_ = 0;
    QSize describedSize_;  // the client size the window description gives
    TPanel* outerPanel_ = nullptr;
    std::optional<CaptionEditing> captions_;  // from the moment the header exists
    QList<TLogigram*> grids_;
    QList<TLabel*> labels_;
    // The names last chosen in the file dialogs, offered again next time.
    QString saveFileName_;
    QString openFileName_;
};
