#pragma once
// TALabel: a label that draws its caption turned by Angle (tenths of a degree,
// counter-clockwise). After a caption change it first has the unrotated size
// of the text (TLabel's own measuring); from its next paint on it has the size
// of the turned text plus a 2-pixel margin on every side.

#include "platform/TLabel.h"

class TALabel : public TLabel {
    Q_OBJECT
    Q_PROPERTY(int Angle READ Angle WRITE setAngle)

public:
    explicit TALabel(QWidget* parent = nullptr);

    int Angle() const { return angle_; }
    // Stored as 0..3599; the same value changes nothing, another one repaints
    // (and the size follows at that paint).
    void setAngle(int angle);

    // Fixed for a rotated label.
    Qt::Alignment Alignment() const { return Qt::AlignLeft; }
    Qt::Alignment Layout() const { return Qt::AlignTop; }
    bool WordWrap() const { return false; }
    int Align() const { return 0; }

    // At most this many characters are measured at paint and drawn.
    static constexpr int MaxDrawnChars = 255;

    // Drawn as it is: ampersands are characters like any other here.
    QString shownCaption() const override { return Caption().left(MaxDrawnChars); }

    // The geometry of the turned text for a text of width w and height h:
    // the auto-sized label's size and the start point of the text.
    struct Placement {
        QSize size;
        QPoint start;
    };
    static Placement autoSizePlacement(int angle, int w, int h);
    static QPoint centredStart(int angle, int w, int h, QSize area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the turned font, sizes or places the text and draws it.
    void DrawRotatedText(class QPainter& painter);

    int angle_ = 0;
};
