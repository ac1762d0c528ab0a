#pragma once
// TLabel: the boards' plain label. It paints its caption as plain text (never
// rich text or markup), sizes itself to the caption the moment the caption
// changes, and reports a click (left press and release over it) and every
// mouse press. Item labels on the five-item board can also be dragged onto
// one another (platform/LabelDrag.h).

#include <QColor>
#include <QPalette>
#include <QWidget>

class QFontMetrics;

class TLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(int FontPixelHeight READ FontPixelHeight WRITE setFontPixelHeight)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(DragModes DragMode READ DragMode WRITE setDragMode)

public:
    enum DragModes { dmManual, dmAutomatic };
    Q_ENUM(DragModes)

    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    // A different text measures the label at once (when AutoSize is on); the
    // same text changes nothing at all.
    void setCaption(const QString& caption);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool on);
    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    DragModes DragMode() const { return dragMode_; }
    void setDragMode(DragModes mode) { dragMode_ = mode; }

    // Font settings for the window description: a face and a height in pixels.
    int FontPixelHeight() const { return font().pixelSize(); }
    void setFontPixelHeight(int pixels);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& family);

    // Position and size on the parent, in pixels.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

    // The background colour when not transparent: the parent's colour.
    QColor Color() const;

    // The size of the caption as unrotated text: ampersands count as shortcut
    // markers ("&&" is one ampersand), tabs are expanded, and an empty caption
    // or a lone ampersand measures as one blank.
    QSize unrotatedTextSize() const;
    // The size of a block of text lines in a font: the widest line's advance
    // (tabs expanded) by the font's line height for each line.
    static QSize textBlockSize(const QFontMetrics& metrics, const QString& text);
    // The text as shown with shortcut markers: "&x" shows x, "&&" shows &.
    static QString withoutShortcutMarkers(const QString& text);

    // The caption as the label draws it, what a screen reader reads: here
    // with the shortcut markers taken out ("&&" shows one ampersand).
    virtual QString shownCaption() const;

    // True when something listens to OnDragOver: only such labels can accept
    // a drop.
    bool hasDragOverHandler() const;

signals:
    void OnClick(TLabel* sender);
    // Every press, with the button; not raised for a left press that starts
    // an automatic drag.
    void OnMouseDown(TLabel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // A drag is over this label; set accept to take it.
    void OnDragOver(TLabel* sender, TLabel* source, int x, int y, bool& accept);
    // A drag was released over this label after it accepted it.
    void OnDragDrop(TLabel* sender, TLabel* source, int x, int y);
    // The caption became a different text (what names the label changed).
    void captionChanged(TLabel* sender);

protected:
    // Re-measures the caption when AutoSize is on.
    void adjustToCaption();
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A left press on a label whose DragMode is dmAutomatic starts dragging
    // the label instead of reporting OnMouseDown.
    virtual void startAutomaticDrag();
    // The colour of a palette role as an enabled label shows it: a disabled
    // label looks like an enabled one.
    QColor enabledColor(QPalette::ColorRole role) const;

private:
    // The second press of a double click reports OnMouseDown but starts
    // neither a click nor a drag.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QString caption_;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    int tag_ = 0;
    DragModes dragMode_ = dmManual;
    bool leftPressed_ = false;
};
