#include "controls/ULogigram.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "controls/GridHeaders.h"
#include "controls/GridListener.h"
#include "platform/Contrast.h"
#include "platform/FocusStyle.h"
#include "platform/TLabel.h"  // GridHeaders holds its labels by QPointer
#include "platform/VirtualKey.h"

namespace {

constexpr int WheelNotch = 120;  // angleDelta units of one wheel notch

// What low vision needs to tell things apart: grid lines against the cells,
// and the focus ring against what lies on either side of it.
constexpr double MinContrast = 3.0;

// Division that rounds towards minus infinity, so points left of or above
// the cells give a negative index.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Everything painted below is whole logical pixels filled as rectangles, so
// that it scales with the screen's pixel ratio: lines drawn with a pen (and
// qDrawWinPanel's shades) stay one device pixel thin and leave gaps.

// The sunken client edge: two shades on each side, dark above and left.
void drawSunkenEdge(QPainter& painter, QRect r, const QPalette& pal)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    painter.fillRect(QRect(x, y, 1, h - 1), pal.color(QPalette::Dark));
    painter.fillRect(QRect(x, y, w - 1, 1), pal.color(QPalette::Dark));
    painter.fillRect(QRect(x, y + h - 1, w, 1), pal.color(QPalette::Light));
    painter.fillRect(QRect(x + w - 1, y, 1, h), pal.color(QPalette::Light));
    painter.fillRect(QRect(x + 1, y + 1, 1, h - 3), pal.color(QPalette::Shadow));
    painter.fillRect(QRect(x + 1, y + 1, w - 3, 1), pal.color(QPalette::Shadow));
    painter.fillRect(QRect(x + 1, y + h - 2, w - 2, 1), pal.color(QPalette::Midlight));
    painter.fillRect(QRect(x + w - 2, y + 1, 1, h - 2), pal.color(QPalette::Midlight));
}

}  // namespace

TLogigram::TLogigram(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    // paintEvent covers every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(133, 133);
}

// ---- settings ----

void TLogigram::setColCount(int count)
{
    colCount_ = std::max(1, count);
    keepSelectionInside();
}

void TLogigram::setRowCount(int count)
{
    rowCount_ = std::max(1, count);
    keepSelectionInside();
}

void TLogigram::keepSelectionInside()
{
    const QPoint inside(std::min(selected_.x(), colCount_ - 1), std::min(selected_.y(), rowCount_ - 1));
    if (inside != selected_) {
        bool canSelect = true;
        emit OnSelectCell(this, inside.x(), inside.y(), canSelect);
        // A cell outside the grid cannot stay selected, whatever the answer.
        selected_ = inside;
    }
    anchor_ = QPoint(std::min(anchor_.x(), colCount_ - 1), std::min(anchor_.y(), rowCount_ - 1));
    updateGeometry();
    update();
}

void TLogigram::setDefaultColWidth(int width)
{
    colWidth_ = std::max(0, width);
    updateGeometry();
    update();
}

void TLogigram::setDefaultRowHeight(int height)
{
    rowHeight_ = std::max(0, height);
    updateGeometry();
    update();
}

void TLogigram::setGridLineWidth(int width)
{
    lineWidth_ = std::max(0, width);
    updateGeometry();
    update();
}

void TLogigram::setFontPixelHeight(int pixels)
{
    QFont f = font();
    f.setPixelSize(std::max(1, pixels));
    setFont(f);
}

void TLogigram::setFontName(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

// ---- cell store ----

quint64 TLogigram::cellKey(int col, int row)
{
    return (quint64(quint32(col)) << 32) | quint32(row);
}

QString TLogigram::Cells(int col, int row) const
{
    return cells_.value(cellKey(col, row));
}

void TLogigram::setCells(int col, int row, const QString& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return;
    const quint64 key = cellKey(col, row);
    // Nothing to store or show when the text stays: a cross-out mostly
    // writes the no mark over no marks.
    const auto old = cells_.constFind(key);
    if (old == cells_.constEnd() ? text.isEmpty() : *old == text) return;
    // Empty cells are not stored: the store stays as small as the marks.
    if (text.isEmpty())
        cells_.remove(key);
    else
        cells_.insert(key, text);
    repaintWrittenCell(col, row);
    gridlistener::notify(this, GridChange::CellText, col, row);
}

void TLogigram::repaintWrittenCell(int col, int row)
{
    if (wholeRepaintPending_) return;
    if (++writesSincePaint_ <= colCount_ + rowCount_) {
        update(cellRect(col, row));
        return;
    }
    wholeRepaintPending_ = true;
    update();
}

void TLogigram::clearCells()
{
    if (cells_.isEmpty()) return;
    cells_.clear();
    wholeRepaintPending_ = true;
    update();
    gridlistener::notify(this, GridChange::AllCells);
}

const GridNames* TLogigram::names() const
{
    return GridHeaders::of(this);
}

// ---- selection ----

QRect TLogigram::selectedRange() const
{
    return QRect(QPoint(std::min(selected_.x(), anchor_.x()), std::min(selected_.y(), anchor_.y())),
                 QPoint(std::max(selected_.x(), anchor_.x()), std::max(selected_.y(), anchor_.y())));
}

bool TLogigram::trySelect(QPoint target, bool extend)
{
    bool canSelect = true;
    emit OnSelectCell(this, target.x(), target.y(), canSelect);
    if (!canSelect) return false;
    repaintRange(selectedRange());
    selected_ = target;
    if (!extend) anchor_ = target;
    repaintRange(selectedRange());
    gridlistener::notify(this, GridChange::CurrentCell);
    return true;
}

void TLogigram::navigateTo(QPoint target, bool extend)
{
    target.setX(std::clamp(target.x(), 0, colCount_ - 1));
    target.setY(std::clamp(target.y(), 0, rowCount_ - 1));
    if (target != selected_) trySelect(target, extend);
}

void TLogigram::moveAnchor(QPoint cell)
{
    if (cell == anchor_) return;
    repaintRange(selectedRange());
    anchor_ = cell;
    repaintRange(selectedRange());
}

void TLogigram::repaintRange(QRect cells)
{
    update(cellRect(cells.left(), cells.top()).united(cellRect(cells.right(), cells.bottom())));
}

// ---- geometry ----

QRect TLogigram::innerRect() const
{
    return rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
}

QRect TLogigram::cellRect(int col, int row) const
{
    return QRect(BorderWidth + col * (colWidth_ + lineWidth_), BorderWidth + row * (rowHeight_ + lineWidth_), colWidth_,
                 rowHeight_);
}

QPoint TLogigram::cellAt(QPoint pos) const
{
    if (!innerRect().contains(pos)) return QPoint(-1, -1);
    const int col = (pos.x() - BorderWidth) / std::max(1, colWidth_ + lineWidth_);
    const int row = (pos.y() - BorderWidth) / std::max(1, rowHeight_ + lineWidth_);
    if (col >= colCount_ || row >= rowCount_) return QPoint(-1, -1);
    return QPoint(col, row);
}

QPoint TLogigram::nearestCellAt(QPoint pos) const
{
    const int col = floorDiv(pos.x() - BorderWidth, std::max(1, colWidth_ + lineWidth_));
    const int row = floorDiv(pos.y() - BorderWidth, std::max(1, rowHeight_ + lineWidth_));
    return QPoint(std::clamp(col, 0, colCount_ - 1), std::clamp(row, 0, rowCount_ - 1));
}

QSize TLogigram::sizeHint() const
{
    return QSize(2 * BorderWidth + colCount_ * (colWidth_ + lineWidth_),
                 2 * BorderWidth + rowCount_ * (rowHeight_ + lineWidth_));
}

// ---- mouse ----

void TLogigram::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell.x() < 0) return;
    // The owner hears of every plain click on a cell, the selected one too.
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        moveAnchor(cell);
    else
        trySelect(cell, false);
    rangeSelecting_ = true;
}

void TLogigram::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!rangeSelecting_ || !event->buttons().testFlag(Qt::LeftButton)) return;
    moveAnchor(nearestCellAt(event->position().toPoint()));
}

void TLogigram::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) rangeSelecting_ = false;
}

void TLogigram::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click selects nothing; the first one did.
    event->accept();
    setFocus(Qt::MouseFocusReason);
}

// ---- keyboard ----

void TLogigram::keyPressEvent(QKeyEvent* event)
{
    // Every key stays in the grid: Escape and Enter must not reach a dialog.
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Tab and Shift+Tab move the focus; they only get here when there is
    // nowhere to move it, and they are still not the grid's keys.
    const bool focusKey = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (focusKey) return;

    quint16 key = vk::fromEvent(*event);
    emit OnKeyDown(this, key, modifiers);

    const bool extend = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const QPoint at = selected_;
    switch (key) {
        case vk::Left:
            navigateTo(at + QPoint(-1, 0), extend);
            break;
        case vk::Right:
            navigateTo(at + QPoint(1, 0), extend);
            break;
        case vk::Up:
            navigateTo(at + QPoint(0, -1), extend);
            break;
        case vk::Down:
            navigateTo(at + QPoint(0, 1), extend);
            break;
        case vk::Home:
            navigateTo(ctrl ? QPoint(0, 0) : QPoint(0, at.y()), extend);
            break;
        case vk::End:
            navigateTo(ctrl ? QPoint(colCount_ - 1, rowCount_ - 1) : QPoint(colCount_ - 1, at.y()), extend);
            break;
        // Every row is visible, so a page is the whole grid.
        case vk::Prior:
            navigateTo(QPoint(at.x(), 0), extend);
            break;
        case vk::Next:
            navigateTo(QPoint(at.x(), rowCount_ - 1), extend);
            break;
        default:
            break;
    }
}

// ---- wheel ----

void TLogigram::wheelEvent(QWheelEvent* event)
{
    if (!turnFocusedGrid(*event)) event->ignore();
}

bool TLogigram::turnFocusedGrid(QWheelEvent& event)
{
    // The wheel moves the grid that has the keyboard focus, wherever the
    // pointer is.
    auto* target = qobject_cast<TLogigram*>(QApplication::focusWidget());
    if (!target) return false;
    event.accept();
    // Qt's X11 back end hands a turn with Alt held on as a sideways turn; it
    // is still the wheel's turn, and moves the selection as any other.
    const QPoint delta = event.angleDelta();
    const bool altTurn = (event.modifiers() & Qt::AltModifier) && delta.y() == 0;
    target->wheelBy(altTurn ? delta.x() : delta.y());
    return true;
}

void TLogigram::wheelBy(int angleDelta)
{
    // A turn the other way starts counting afresh.
    if ((angleDelta > 0 && wheelRemainder_ < 0) || (angleDelta < 0 && wheelRemainder_ > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += angleDelta;
    while (wheelRemainder_ >= WheelNotch) {
        wheelRemainder_ -= WheelNotch;
        navigateTo(selected_ + QPoint(0, -1), false);
    }
    while (wheelRemainder_ <= -WheelNotch) {
        wheelRemainder_ += WheelNotch;
        navigateTo(selected_ + QPoint(0, 1), false);
    }
}

// ---- focus ----

void TLogigram::focusInEvent(QFocusEvent*)
{
    repaintRange(selectedRange());
    gridlistener::notify(this, GridChange::FocusIn);
}

void TLogigram::focusOutEvent(QFocusEvent*)
{
    repaintRange(selectedRange());
    gridlistener::notify(this, GridChange::FocusOut);
}

// ---- painting ----

void TLogigram::paintEvent(QPaintEvent* event)
{
    // Whatever was waiting is painted now (or, for a partial paint, still
    // waits in Qt): the next writes ask for their cells again.
    writesSincePaint_ = 0;
    wholeRepaintPending_ = false;
    QPainter painter(this);
    const QRect dirty = event->rect();
    const QRect inner = innerRect();
    if (!inner.contains(dirty)) drawSunkenEdge(painter, rect(), palette());

    const QRect area = dirty & inner;
    if (area.isEmpty()) return;
    painter.setClipRect(inner);
    // Lines and whatever lies beyond the last line; the cells cover the rest.
    painter.fillRect(area, palette().color(QPalette::Base));
    const int colPitch = std::max(1, colWidth_ + lineWidth_);
    const int rowPitch = std::max(1, rowHeight_ + lineWidth_);
    const QColor lineColour = gridLineColour();
    const int gridRight = BorderWidth + colCount_ * colPitch;
    const int gridBottom = BorderWidth + rowCount_ * rowPitch;

    const int firstCol = std::max(0, (area.left() - BorderWidth) / colPitch);
    const int lastCol = std::min(colCount_ - 1, (area.right() - BorderWidth) / colPitch);
    const int firstRow = std::max(0, (area.top() - BorderWidth) / rowPitch);
    const int lastRow = std::min(rowCount_ - 1, (area.bottom() - BorderWidth) / rowPitch);
    if (lineWidth_ > 0) {
        for (int c = firstCol; c <= lastCol; ++c)
            painter.fillRect(
                QRect(BorderWidth + c * colPitch + colWidth_, BorderWidth, lineWidth_, gridBottom - BorderWidth),
                lineColour);
        for (int r = firstRow; r <= lastRow; ++r)
            painter.fillRect(
                QRect(BorderWidth, BorderWidth + r * rowPitch + rowHeight_, gridRight - BorderWidth, lineWidth_),
                lineColour);
    }

    const QRegion region = event->region();
    const QFontMetrics metrics = fontMetrics();
    const bool focused = hasFocus();
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            if (region.intersects(cellRect(c, r))) paintCell(painter, c, r, metrics, focused);
}

void TLogigram::paintCell(QPainter& painter, int col, int row, const QFontMetrics& metrics, bool focused)
{
    const QRect cell = cellRect(col, row);
    const bool inRange = selectedRange().contains(col, row);
    const QPalette& pal = palette();
    painter.fillRect(cell, pal.color(inRange ? QPalette::Highlight : QPalette::Base));

    const auto text = cells_.constFind(cellKey(col, row));
    if (text != cells_.constEnd()) {
        // One line from 2 pixels in, cut off at the cell's edges.
        painter.setClipRect(cell & innerRect());
        painter.setPen(pal.color(inRange ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPoint(cell.left() + 2, cell.top() + 2 + metrics.ascent()), *text);
        painter.setClipRect(innerRect());
    }

    if (focused && QPoint(col, row) == selected_) focusstyle::drawRing(painter, cell, focusRingColour());
}

QColor TLogigram::gridLineColour() const
{
    // The palette's Mid as long as it stands out from the cells; else Mid
    // drawn as little towards Text as makes it do so (a dark theme's Mid is
    // nearly its Base).
    const QPalette& pal = palette();
    return contrast::atLeast(pal.color(QPalette::Mid), pal.color(QPalette::Base), MinContrast,
                             pal.color(QPalette::Text));
}

QColor TLogigram::focusRingColour() const
{
    // The ring lies between the selected cell's highlight and the grid line
    // (or, without lines, the next cell): of the palette's text and ground
    // colours, the one that stands out most from both.
    const QPalette& pal = palette();
    const QColor highlight = pal.color(QPalette::Highlight);
    const QColor outside = lineWidth_ > 0 ? gridLineColour() : pal.color(QPalette::Base);
    return contrast::mostDistinct({pal.color(QPalette::Text), pal.color(QPalette::HighlightedText),
                                   pal.color(QPalette::Base), pal.color(QPalette::WindowText)},
                                  {highlight, outside});
}
