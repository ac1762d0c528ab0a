#pragma once
// TLogigram: the puzzle grid. A rectangle of equal square cells, each holding
// a short text, drawn inside a 2-pixel sunken border. It stores and draws cell
// texts, keeps its own selected cell and range, and tells its owner which cell
// the user selects (before it moves there) and which key the user presses
// (before it handles the key). It knows nothing of puzzles.

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "core/CellGrid.h"

class QFontMetrics;
class QPainter;

class TLogigram : public QWidget, public CellGrid {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(int GridLineWidth READ GridLineWidth WRITE setGridLineWidth)
    Q_PROPERTY(int FontPixelHeight READ FontPixelHeight WRITE setFontPixelHeight)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)

public:
    static constexpr int BorderWidth = 2;

    explicit TLogigram(QWidget* parent = nullptr);

    int ColCount() const override { return colCount_; }
    void setColCount(int count);
    int RowCount() const override { return rowCount_; }
    void setRowCount(int count);
    int DefaultColWidth() const { return colWidth_; }
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);
    int GridLineWidth() const { return lineWidth_; }
    void setGridLineWidth(int width);
    int FontPixelHeight() const { return font().pixelSize(); }
    void setFontPixelHeight(int pixels);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& family);

    // The cell store: empty text unless written. A write that changes a cell
    // repaints that cell (after many writes before the next paint: the whole
    // grid, once) and raises nothing.
    QString Cells(int col, int row) const override;
    void setCells(int col, int row, const QString& text) override;
    // Empties every cell.
    void clearCells() override;
    // The names its board gave it (controls/GridHeaders.h), or null.
    const GridNames* names() const override;

    // The selected cell (Col, Row) and the other corner of the selected range.
    int Col() const { return selected_.x(); }
    int Row() const { return selected_.y(); }
    QPoint anchor() const { return anchor_; }
    QRect selectedRange() const;  // in cells, both corners included
    // Whether the owner waits for the user to select a first cell: the grid
    // still shows its selected cell, but tells assistive technology of no
    // cell selected (marking would mark nothing there). Off by default.
    bool awaitingSelection() const { return awaitingSelection_; }
    void setAwaitingSelection(bool awaiting) { awaitingSelection_ = awaiting; }

    // Geometry shared by painting and hit-testing, in widget coordinates.
    QRect cellRect(int col, int row) const;
    // The cell under a point, or (-1, -1) when the point lies in no cell.
    QPoint cellAt(QPoint pos) const;

    QSize sizeHint() const override;

    // The colours that must stand out in every theme, from the palette: the
    // grid lines (at least 3:1 against the cells) and the ring that marks
    // the selected cell of the grid with the keyboard focus (at least 3:1
    // against the highlight inside it and what lies outside it).
    QColor gridLineColour() const;
    QColor focusRingColour() const;

    // Turns the grid that has the keyboard focus by a wheel event that came
    // anywhere in its window; false when no grid has the focus.
    static bool turnFocusedGrid(QWheelEvent& event);

signals:
    // Raised before the grid moves its selected cell to (ACol, ARow). Leave
    // CanSelect true to let it move.
    void OnSelectCell(TLogigram* sender, int ACol, int ARow, bool& CanSelect);
    // Raised for every key-down and auto-repeat that reaches the grid (never
    // Tab or Shift+Tab), before the grid's own handling. Key is the virtual-key
    // code (platform/VirtualKey.h); the grid handles whatever it holds on return.
    void OnKeyDown(QObject* sender, quint16& Key, Qt::KeyboardModifiers Shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Asks the owner, then moves the selected cell (and, unless extending,
    // the anchor) to target. Returns whether it moved.
    bool trySelect(QPoint target, bool extend);
    // After a change of the counts: a selected cell outside the grid moves to
    // its edge (announced), and so does the anchor.
    void keepSelectionInside();
    // Moves the selected cell to target when it differs from it: the way
    // keys and the wheel move, each move asked for first.
    void navigateTo(QPoint target, bool extend);
    // Moves the anchor only (Shift+click and dragging): the owner is not asked.
    void moveAnchor(QPoint cell);
    // One row per notch of accumulated wheel delta (120 units a notch).
    void wheelBy(int angleDelta);
    void repaintRange(QRect cells);
    // Has a written cell repainted (see writesSincePaint_).
    void repaintWrittenCell(int col, int row);
    // The cell nearest to a point, inside the grid even when the point is not.
    QPoint nearestCellAt(QPoint pos) const;
    QRect innerRect() const;
    void paintCell(QPainter& painter, int col, int row, const QFontMetrics& metrics, bool focused);
    static quint64 cellKey(int col, int row);

    int colCount_ = 5;
    int rowCount_ = 5;
    int colWidth_ = 25;
    int rowHeight_ = 25;
    int lineWidth_ = 2;
    QHash<quint64, QString> cells_;
    QPoint selected_{0, 0};
    QPoint anchor_{0, 0};
    bool rangeSelecting_ = false;
    bool awaitingSelection_ = false;
    int wheelRemainder_ = 0;  // wheel delta short of a whole notch
    // Cell writes since the last paint. Each cell added to the region that
    // waits for the paint costs more than the one before, so past one mark's
    // worth of writes (an Undo's replay) the grid asks once for a whole
    // repaint and adds no more cells until it has painted.
    int writesSincePaint_ = 0;
    bool wholeRepaintPending_ = false;
};
