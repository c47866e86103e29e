#pragma once
// A small rich-text format of the parts-list window: Velto writes plain lines with tab stops in
// one font, and reads such files and other simple ones (paragraphs, tabs, Unicode and code-page
// escapes; groups it does not know, such as font tables and pictures, are skipped).
#include <QByteArray>
#include <QString>
#include <vector>

namespace velto {

struct TRtfText {
    QString Text;              // lines separated by '\n', cells by '\t'
    QString FontName = QStringLiteral("Arial");
    int FontSizePoints = 10;
    std::vector<int> TabStops; // in points from the left margin
};

QByteArray WriteRtf(const TRtfText& rtf);
// The text of an RTF file; nothing when it does not start like one. Never reads past the data.
bool ReadRtf(const QByteArray& data, TRtfText& out);

} // namespace velto
