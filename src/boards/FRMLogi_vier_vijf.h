#pragma once
// The five-item board: six 5 x 5 grids in a staircase, with category labels.
// Item labels are renamed with the right mouse button and dragged onto one
// another with the left; the header's height can be changed with the splitter
// under it, and the rotated item labels follow its lower edge. Marking a
// marked cell, and Undo, ask first. Its record (boards/BoardList.cpp) says
// what is data; this class holds its own handlers.

#include "board/TBoard.h"

class TFRLogi_vier_vijf : public TBoard {
    Q_OBJECT

public:
    explicit TFRLogi_vier_vijf(QWidget* owner = nullptr);

    // A dragged label's caption on its way to the editor of the label it was
    // dropped on; empty when none is.
    QString DroppedCaption;
    // The change of the header's height in the size change under way.
    qint32 HeaderShift = 0;

    // Category labels: a click asks for a new name.
    void Label12Click(TLabel* Sender);
    // A press on an item label: the right button renames it, the left one
    // starts a drag.
    void ALabel15MouseDown(TLabel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label17DragOver(TLabel* Sender, TLabel* Source, int X, int Y, bool& Accept);
    void Label17DragDrop(TLabel* Sender, TLabel* Source, int X, int Y);
    void Panel3CanResize(TPanel* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void Panel3Resize(TPanel* Sender);

protected:
    std::optional<QString> takeDroppedCaption() override;
    void renameCategory(TLabel* label) override;
};
