#pragma once

#include <QLabel>

// A one-line label that never widens its window: where its text does not fit, the text is cut
// with "…" at the end, and hovering shows the whole text. Its size hint is still the whole text,
// so a layout with room to spare shows it all.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as it is drawn at the label's present width.
    QString shownText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
