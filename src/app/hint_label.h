#pragma once
// THintLabel: the status bar's help text. It takes the room its text needs when there is room;
// when there is less, it shows as many whole words as fit, followed by "…", and never cuts a word
// in two. text() always holds the whole text.
#include <QLabel>

namespace velto {

class THintLabel : public QLabel {
    Q_OBJECT
public:
    explicit THintLabel(QWidget* parent = nullptr);
    // The part of text shown in width pixels with the label's font: all of it when it fits,
    // else the whole words that fit with "…" after them (only "…" when not even one does).
    QString ShownText(int width) const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velto
