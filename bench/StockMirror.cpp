/*
 * Turns a live window into a description made of values alone, and such a description into a
 * dialog of stock widgets. describe() walks the widget tree depth first and sorts each child into
 * a kind; build() walks the nodes in the same order, creating parents before their children and
 * noting tables and labels on the way. As no node points back at the source widgets, one
 * description can be built from many times, also after the source window is gone.
 */
#include "StockMirror.h"

#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "controls/ULogigram.h"
#include "platform/TLabel.h"

namespace {

std::vector<StockNode> describeChildren(const QWidget* parent)
{
    std::vector<StockNode> nodes;
    for (const QObject* object : parent->children()) {
        // Layouts, timers and other children that are not widgets leave no node.
        if (!object->isWidgetType()) continue;
        const auto* widget = static_cast<const QWidget*>(object);
        StockNode node;
        node.geometry = widget->geometry();
        node.font = widget->font();
        node.ownFont = widget->testAttribute(Qt::WA_SetFont);
        // The QFrame test has to stay last: it accepts every class derived from QFrame and would
        // otherwise take in any of the kinds above that are.
        if (const auto* grid = qobject_cast<const TLogigram*>(widget)) {
            node.kind = StockNode::Grid;
            node.cols = grid->ColCount();
            node.rows = grid->RowCount();
        } else if (const auto* label = qobject_cast<const TLabel*>(widget)) {
            node.kind = StockNode::Label;
            node.text = label->Caption();
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            node.kind = StockNode::Button;
            node.text = button->text();
        } else if (qobject_cast<const QFrame*>(widget)) {
            node.kind = StockNode::Panel;
        }
        node.children = describeChildren(widget);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

void buildChildren(const std::vector<StockNode>& nodes, QWidget* parent, StockWindow& into)
{
    for (const StockNode& node : nodes) {
        QWidget* widget = nullptr;
        switch (node.kind) {
            case StockNode::Panel: {
                auto* frame = new QFrame(parent);
                frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
                widget = frame;
                break;
            }
            case StockNode::Grid: {
                auto* table = new QTableWidget(node.rows, node.cols, parent);
                table->horizontalHeader()->hide();
                table->verticalHeader()->hide();
                // Set to 0 so that the style's own minimum cannot hold the cells above 27 pixels.
                table->horizontalHeader()->setMinimumSectionSize(0);
                table->verticalHeader()->setMinimumSectionSize(0);
                table->horizontalHeader()->setDefaultSectionSize(27);
                table->verticalHeader()->setDefaultSectionSize(27);
                table->setEditTriggers(QAbstractItemView::NoEditTriggers);
                // into keeps plain pointers; the table belongs to its parent and goes with the
                // window.
                into.grids.push_back(table);
                widget = table;
                break;
            }
            case StockNode::Label: {
                auto* label = new QLabel(node.text, parent);
                // Without this QLabel would guess the format and could parse a caption as rich
                // text.
                label->setTextFormat(Qt::PlainText);
                into.labels.push_back(label);
                widget = label;
                break;
            }
            case StockNode::Button:
                widget = new QPushButton(node.text, parent);
                break;
            case StockNode::Other:
                widget = new QWidget(parent);
                break;
        }
        // Other widgets inherit their font here as they did in the source, starting from the one
        // build() sets on the dialog.
        if (node.ownFont) widget->setFont(node.font);
        widget->setGeometry(node.geometry);
        buildChildren(node.children, widget, into);
    }
}

}  // namespace

StockDescription describe(const QWidget* window)
{
    return {window->windowTitle(), window->size(), window->font(), describeChildren(window)};
}

StockWindow build(const StockDescription& description)
{
    StockWindow stock;
    stock.window = std::make_unique<QDialog>();
    stock.window->setWindowTitle(description.title);
    stock.window->setFont(description.font);
    stock.window->resize(description.size);
    buildChildren(description.children, stock.window.get(), stock);
    return stock;
}
