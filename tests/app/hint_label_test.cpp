// The status bar's help text: whole words that fit, never a word cut in two.
#include "app/hint_label.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace velto;

TEST(HintLabelTest, ShowsTheWholeWordsThatFit) {
    THintLabel label;
    label.setText(QStringLiteral("Click startpoint, draw rectangle, release mousebutton"));
    const QFontMetrics metrics(label.font());
    const QString ellipsis(QChar(0x2026));
    const int full = metrics.horizontalAdvance(label.text());
    const int twoWords = metrics.horizontalAdvance(QStringLiteral("Click startpoint,") + ellipsis);
    const struct {
        int width;
        QString shown;
    } cases[] = {
        {full + 10, label.text()},                    // room enough: all of it
        {full, label.text()},                         // exactly enough
        {twoWords, QStringLiteral("Click startpoint,") + ellipsis},
        {twoWords - 1, QStringLiteral("Click") + ellipsis}, // one pixel less: one word fewer
        {1, ellipsis},                                // not even one word
    };
    for (const auto& c : cases)
        EXPECT_EQ(label.ShownText(c.width), c.shown) << c.width;
    // The label never widens the window: it can be made as narrow as needed.
    EXPECT_EQ(label.minimumSizeHint().width(), 0);
    EXPECT_GE(label.sizeHint().width(), full);
}
