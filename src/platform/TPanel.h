#pragma once
// TPanel: a panel with a single raised bevel that places its aligned children
// the way the boards expect: top-aligned ones first (in their order from top
// to bottom), then left-aligned ones, and a client-aligned one fills the rest.
// Children that are not aligned keep their place. Size changes of a panel
// that go through setBounds() are announced before (OnCanResize) and after
// (OnResize).

#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)

public:
    enum TAlign { alNone, alTop, alLeft, alClient };
    Q_ENUM(TAlign)

    static constexpr int BevelWidth = 1;

    explicit TPanel(QWidget* parent = nullptr);

    TAlign Align() const { return align_; }
    void setAlign(TAlign align) { align_ = align; }

    // Changes place and size. A change of size is first offered to
    // OnCanResize, which may change the proposed size or refuse it; once it
    // has happened, OnResize follows and the children are aligned anew.
    void setBounds(QRect bounds);
    // Sets the height and has the parent panel align its children again.
    void setPanelHeight(int height);

    // Places the aligned children inside the bevel.
    void realign();

signals:
    void OnCanResize(TPanel* sender, int& newWidth, int& newHeight, bool& resize);
    void OnResize(TPanel* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TAlign align_ = alNone;
    // Order in which the top-aligned children stack, fixed at the first
    // alignment (by their places then), so that a collapsed child keeps its
    // place in the stack.
    QList<QWidget*> topOrder_;
    bool realigning_ = false;
};

// The alignment of any child widget: TPanel's, or an "Align" property of
// another class (the header splitter).
TPanel::TAlign alignOf(const QWidget* widget);
