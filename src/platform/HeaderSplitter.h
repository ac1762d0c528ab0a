#pragma once
// THeaderSplitter: the bar under a top-aligned panel with which the user
// changes that panel's height. While dragging it shows a line where the
// panel's lower edge would come; on release the panel takes the new height:
// at least MinSize, leaving at least MinSize below the bar, and a height of
// MinSize or less collapses the panel to 0.

#include <QPointer>
#include <QWidget>

#include "platform/TPanel.h"

class QRubberBand;

class THeaderSplitter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TPanel::TAlign Align READ Align WRITE setAlign)

public:
    static constexpr int MinSize = 30;

    explicit THeaderSplitter(QWidget* parent = nullptr);
    ~THeaderSplitter() override;

    TPanel::TAlign Align() const { return align_; }
    void setAlign(TPanel::TAlign align) { align_ = align; }

    // The panel above the bar, whose height it changes.
    void setControl(TPanel* control) { control_ = control; }
    TPanel* control() const { return control_; }

    // The height the panel takes when the bar is released dy pixels below
    // where it was pressed.
    int heightForDrag(int dy) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TPanel::TAlign align_ = TPanel::alTop;
    QPointer<TPanel> control_;
    QRubberBand* line_ = nullptr;
    bool dragging_ = false;
    int pressY_ = 0;  // global
    int startHeight_ = 0;
};
