#include "editor/pasted_text.h"

#include "document/page.h"
#include "model/text_rect.h"
#include "model/text.h"

#include <algorithm>

namespace velto {
namespace {

// Drawing units per millimetre of page size.
constexpr double kUnitsPerMm = 10;
// The frame's size before the text is measured.
constexpr float kStartFrameSize = 10;

TTextCorners FrameCorners(float width, float height) {
    return {TRPoint{0, 0}, TRPoint{width, 0}, TRPoint{width, height}, TRPoint{0, height}};
}

TElementPtr MakeText(const QString& line, int language) {
    auto text = std::make_unique<TText>(language);
    text->SetText(line);
    text->Layout();
    text->PlaceAt({0, 0});
    return text;
}

// The widest line is measured on the lines as typed: laying them out in the 10-unit start frame
// would wrap every word onto its own line and give a frame one word wide.
TElementPtr MakeTextFrame(const QStringList& lines, const TPage& page, int language) {
    auto frame = std::make_unique<TTextRect>(language);
    frame->TextCorners = FrameCorners(kStartFrameSize, kStartFrameSize);
    frame->SetLines(lines);
    double widest = 1;
    for (const QString& line : lines)
        widest = std::max(widest, MeasureTextWidth(frame->Font, frame->TextHeight, line));
    const double maxWidth = kPastedFrameShare * page.PageWidth * kUnitsPerMm;
    const double maxHeight = kPastedFrameShare * page.PageHeight * kUnitsPerMm;
    const float width = float(std::max(1.0, std::min(widest, maxWidth)));
    // The height is measured at the final width, where long lines may wrap.
    frame->TextCorners = FrameCorners(width, kStartFrameSize);
    const float height = float(std::max(1.0, std::min(frame->TextBlockHeight(), maxHeight)));
    frame->TextCorners = FrameCorners(width, height);
    frame->RebuildLines();
    return frame;
}

} // namespace

TElementPtr MakePastedText(const QString& clipboardText, const TPage& page, int language) {
    if (clipboardText.isEmpty()) return nullptr;
    QString text = clipboardText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (!text.contains(QLatin1Char('\r'))) return MakeText(text, language);
    return MakeTextFrame(text.split(QLatin1Char('\r')), page, language);
}

} // namespace velto
