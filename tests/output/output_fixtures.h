#pragma once
// Drawings and helpers of the output tests: a page with every common element kind, a drawing
// of several pages with a text link between them, running the independent readers (rsvg,
// poppler, emf2svg), and comparing where pictures have ink.
#include "base/colour.h"
#include "document/document.h"
#include "model/bauteil.h"
#include "model/bemassung.h"
#include "model/kreis.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <memory>

namespace velto::test {

struct ToolResult {
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
};

// Runs a program of the system (a reader nobody here wrote) and waits for it.
inline ToolResult RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    ToolResult r;
    if (!p.waitForFinished(120000)) return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}

// The number of pages pdfinfo reads in a PDF file; -1 when it cannot read it.
inline int PdfPageCount(const QString& path) {
    const ToolResult info = RunTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.Out));
    return info.ExitCode == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The size of page n of a PDF file in whole points, as pdfinfo reads it ("842 x 595").
inline QString PdfPageSize(const QString& path, int n) {
    const ToolResult info = RunTool(QStringLiteral("pdfinfo"),
                                    {"-f", QString::number(n), "-l", QString::number(n), path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+(\\d+ x \\d+) pts").arg(n))
            .match(QString::fromUtf8(info.Out));
    return m.hasMatch() ? m.captured(1) : QString();
}

inline std::unique_ptr<TPolyLine> Line(TRPoint a, TRPoint b, int width, TColor colour) {
    auto line = std::make_unique<TPolyLine>();
    line->ResetDefaults();
    line->Points = {a, b};
    line->LineWidth = width;
    line->LineColor = colour;
    return line;
}

inline std::unique_ptr<TRechteck> FilledBox(TRRect r, TColor fill) {
    auto box = std::make_unique<TRechteck>(r);
    box->ResetDefaults();
    box->NoFill = false;
    box->FillColor = fill;
    box->LineWidth = 3;
    return box;
}

inline std::unique_ptr<TText> Label(const QString& caption, TRPoint at, int height = 50) {
    auto text = std::make_unique<TText>(1);
    text->SetText(caption);
    text->SetHeight(height);
    text->Alignment = alignLeft;
    text->Refit();
    text->PlaceAt(at);
    return text;
}

// A component "K1" with a coil box and the value "Motor relay".
inline std::unique_ptr<TBauteil> Relay(TRPoint at) {
    auto c = std::make_unique<TBauteil>();
    auto box = std::make_unique<TPolygon>();
    box->ResetDefaults();
    box->LineWidth = 4;
    box->Points = {{at.X, at.Y}, {at.X + 200, at.Y}, {at.X + 200, at.Y + 100}, {at.X, at.Y + 100}};
    c->Symbol.Add(std::move(box));
    c->SetIdentifier("K1");
    c->ValueText.SetText("Motor relay");
    for (TText* label : {&c->IdentifierText, &c->ValueText}) {
        label->Alignment = alignLeft;
        label->SetHeight(40);
        label->Refit();
    }
    c->IdentifierText.PlaceAt({at.X, at.Y - 60});
    c->ValueText.PlaceAt({at.X, at.Y + 120});
    return c;
}

// An A4 landscape page with a red line, a blue filled box, a hatched circle, a junction dot,
// a dimension, the text "Motor" and the component K1.
inline void FillSamplePage(TPage& page) {
    page.Append(Line({300, 300}, {1500, 300}, 8, ColourRef(255, 0, 0)));
    page.Append(FilledBox({300, 500, 900, 900}, ColourRef(0, 0, 255)));
    auto circle = TKreis::FromCentre({1300, 700}, 200, 200);
    circle->ResetDefaults();
    circle->NoFill = false;
    circle->FillStyle = 6; // cross hatch
    circle->FillColor = ColourRef(0, 128, 0);
    circle->LineWidth = 5;
    page.Append(std::move(circle));
    auto dot = std::make_unique<TLoetpunkt>(TRPoint{1500, 300});
    dot->SetSizeMode(false, 3);
    page.Append(std::move(dot));
    auto dimension = std::make_unique<TBemassung>();
    dimension->DimPoint1 = {300, 1200};
    dimension->DimPoint2 = {1500, 1200};
    dimension->DimOffset = 100;
    dimension->RecalcDimension();
    page.Append(std::move(dimension));
    page.Append(Label("Motor", {300, 1500}, 80));
    page.Append(Relay({1800, 500}));
}

// Pages "Power" (the sample page and a text linking to "Coil"), "Spare" (a reserve page) and
// "Control" (the text "Coil" far down the page, the link's target).
inline std::unique_ptr<TDocument> LinkedDrawing() {
    auto doc = std::make_unique<TDocument>();
    TPage& power = doc->Page(0);
    power.PageName = QStringLiteral("Power");
    FillSamplePage(power);
    TPage& spare = doc->AddPage();
    spare.PageName = QStringLiteral("Spare");
    spare.Reserve = true;
    TPage& control = doc->AddPage();
    control.PageName = QStringLiteral("Control");
    auto target = Label("Coil", {2000, 1600});
    target->LinkTargetReleased = true;
    const QUuid targetId = target->LinkId;
    control.Append(std::move(target));
    auto source = Label("to Coil", {1800, 1700});
    source->LinkTargetId = targetId;
    power.Append(std::move(source));
    return doc;
}

// True where a pixel is darker than almost white (or, with alpha, covered).
inline bool Inked(QRgb p) {
    if (qAlpha(p) < 128) return false;
    return qRed(p) + qGreen(p) + qBlue(p) < 3 * 235;
}

// The picture in cells of cell x cell pixels: true for a cell with ink.
inline std::vector<bool> InkCells(const QImage& image, int cell, int& columns, int& rows) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    columns = (argb.width() + cell - 1) / cell;
    rows = (argb.height() + cell - 1) / cell;
    std::vector<bool> cells(size_t(columns * rows), false);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (Inked(line[x])) cells[size_t((y / cell) * columns + x / cell)] = true;
    }
    return cells;
}

// Share of the inked cells of a that have ink in b in the same cell or a neighbour.
inline double InkFoundIn(const std::vector<bool>& a, const std::vector<bool>& b, int columns,
                         int rows) {
    int inked = 0, found = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            if (!a[size_t(y * columns + x)]) continue;
            ++inked;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < columns && ny < rows &&
                           b[size_t(ny * columns + nx)];
                }
            if (near) ++found;
        }
    return inked == 0 ? 1.0 : double(found) / inked;
}

inline int CountInk(const std::vector<bool>& cells) {
    return int(std::count(cells.begin(), cells.end(), true));
}

} // namespace velto::test
