#pragma once
// TBoard: what every board does, written once. A board is a modal window with
// puzzle grids and labels; it keeps the current cell, writes the marks the X
// and slash keys ask for, keeps the history of marks and undoes the newest by
// replaying the rest, renames labels, and saves and loads the label layout.
// The three board windows derive from it and differ only in their window
// description and in the few hooks below.

#include <QDialog>
#include <QList>
#include <optional>
#include <vector>

#include "board/Undorecord.h"

class TLabel;
class TLogigram;

// Which labels name which grid's rows and columns, as a board's data. The
// grids stand in columns and rows of grids; the grids of one column of grids
// share the labels naming their columns, those of one row of grids the labels
// naming their rows, and a category label names the category of a whole
// column or row of grids.
struct BoardHeaders {
    struct Place {
        TLogigram* grid;
        int columnOfGrids;
        int rowOfGrids;
    };
    QList<Place> grids;                  // in the board's grid order
    QList<QList<TLabel*>> columnLabels;  // per column of grids, column 0 first
    QList<QList<TLabel*>> rowLabels;     // per row of grids, row 0 first
    QList<TLabel*> columnCategories;     // per column of grids; empty without
    QList<TLabel*> rowCategories;        // per row of grids; empty without

    // The places of the six grids of a staircase board, given in grid order:
    // three grids on top, two in the middle, one at the bottom.
    static QList<Place> staircase(const QList<TLogigram*>& sixGrids);
};

class TBoard : public QDialog {
    Q_OBJECT

public:
    ~TBoard() override;

    // The current cell: the cell the board last heard of from any grid (or
    // the last record replayed by Undo). CurrentGrid is null until then.
    qint32 CurrentRow = 0;
    qint32 CurrentCol = 0;
    TLogigram* CurrentGrid = nullptr;
    // The history of marks, oldest first.
    std::vector<TUndorecord> UndoList;

    // The board's grids and labels in component order (the order of the
    // window description); the labels' order is the layout file's line order.
    const QList<TLogigram*>& grids() const { return grids_; }
    const QList<TLabel*>& labels() const { return labels_; }

    // Cell selection in any grid: remembers the cell; never refuses it.
    void box1SelectCell(TLogigram* Sender, int ACol, int ARow, bool& CanSelect);
    // Key press in any grid (and the replay): X writes the yes mark and
    // crosses out its row and column, slash writes the no mark.
    void box1KeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);
    // Writes the no mark into the rest of the current cell's row and column.
    void CrossOutRowAndColumn();
    void AddUndorecord(quint16 Key);

    // Undo: empties the grids and replays the history without its newest record.
    void Button1Click();
    void ClearGrids();
    void ReplayUndoList();

    // Save and Load of the layout file. They throw PlatformError on failure;
    // connected through atEdge, the message goes to the error box.
    void Button2Click();
    void Button3Click();

    // Caption editors (board/CaptionEditors.cpp): rotated item labels, row
    // item labels, and the one rule that picks between them by the label's
    // exact class.
    void Label1Click(TLabel* Sender);
    void Label17Click(TLabel* Sender);
    void editItemCaption(TLabel* Sender);

    // The marks.
    static const QString YesMark;  // "+"
    static const QString NoMark;   // " -"
    // The question before a marked cell is marked again, and before Undo, on
    // boards that ask it.
    static const QString ConfirmText;  // "Weet u het zeker ?"

protected:
    explicit TBoard(QWidget* owner);

    // To be called by each board once its window description has been built:
    // finds grids and labels and connects the grids and the three buttons.
    void wireUp();
    // Boards where a click renames an item label: a click on a label runs
    // its editor (editItemCaption), and so does a grid's cell menu.
    void wireClickEditors();
    // Tells every grid which labels name its rows and columns, so that a
    // screen reader reads a cell as the pairing it stands for.
    void nameGridHeaders(const BoardHeaders& headers);

    // The board's differences. Whether marking a marked cell, and Undo, are
    // asked first (instead of ignored / done at once).
    virtual bool asksBeforeRemarking() const { return false; }
    // The height at which the lower end of an edited rotated item label's
    // text comes to lie: its Top becomes this minus its width.
    virtual int rotatedLabelBase() const;
    // A caption dropped onto the label being edited, taken (and so emptied);
    // nullopt when none was dropped.
    virtual std::optional<QString> takeDroppedCaption() { return std::nullopt; }
    // Runs once the file dialog of Save or Load is confirmed, before the file
    // is touched.
    virtual void beforeLayoutFile() {}

    // Asks for a caption; nullopt when cancelled. The text comes back as the
    // layout file can carry it.
    std::optional<QString> askCaption(const QString& title, const QString& prompt, const QString& preset);

    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    // Writes key's mark into the current cell, asking first or refusing when
    // it is marked already, and records it.
    void markCurrentCell(quint16 key);

    QList<TLogigram*> grids_;
    QList<TLabel*> labels_;
    // The names last chosen in the file dialogs, offered again next time.
    QString saveFileName_;
    QString openFileName_;
};
