// Print layouts of pages: the 36-byte record and its limits, the place of the drawing on the
// paper and on banner sheets, the cut-off test, fitting and centring, the offset resets, the
// page selection text, and refusing overlaps that leave nothing for the next sheet.
#include "document/document.h"
#include "model/polyline.h"
#include "output/print_job.h"
#include "output/print_layout.h"

#include <QBuffer>
#include <QPdfWriter>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace velto {
namespace {

// A4 landscape paper with margins of 5 mm left and right and 10 mm top and bottom, 600 dpi.
TPaperMetrics A4Landscape() {
    TPaperMetrics paper;
    paper.Width = 2970;
    paper.Height = 2100;
    paper.Printable = QRectF(50, 100, 2870, 1900);
    paper.DpiX = paper.DpiY = 600;
    return paper;
}

TPrintSettings Record(std::initializer_list<std::pair<int, int32_t>> ints) {
    TPrintSettings r = TPrintSettings::NewPageDefaults();
    for (auto [offset, value] : ints)
        std::memcpy(&r.Bytes[size_t(offset)], &value, 4);
    return r;
}

TEST(PagePrint, NewPagesAndTheRecordRoundTrip) {
    const TPagePrint defaults = TPagePrint::Read(TPrintSettings::NewPageDefaults());
    EXPECT_EQ(defaults, TPagePrint());
    EXPECT_EQ(defaults.Write(), TPrintSettings::NewPageDefaults());

    TPagePrint p;
    p.Orientation = TPrintOrientation::Automatic;
    p.OffsetX = 12.5;
    p.OffsetY = -3.25;
    p.Scale = 250;
    p.OneToOne = true;
    p.BannerColumns = 3;
    p.BannerRows = 2;
    p.Overlap = 15;
    p.Skip = true;
    const TPrintSettings record = p.Write();
    EXPECT_EQ(record.Bytes[16], 1);
    EXPECT_EQ(TPagePrint::Read(record), p);
    EXPECT_DOUBLE_EQ(p.Factor(), 1.0); // 1:1 ignores the percentage
    p.OneToOne = false;
    EXPECT_DOUBLE_EQ(p.Factor(), 2.5);
}

TEST(PagePrint, ValuesReadAreHeldToWhatThePreviewCanEnter) {
    struct Case {
        const char* name;
        TPrintSettings record;
        std::function<bool(const TPagePrint&)> holds;
    };
    const float nan = std::nanf("");
    TPrintSettings nanOffset = TPrintSettings::NewPageDefaults();
    std::memcpy(&nanOffset.Bytes[4], &nan, 4);
    TPrintSettings farOffset = TPrintSettings::NewPageDefaults();
    const float far = -1e9f;
    std::memcpy(&farOffset.Bytes[8], &far, 4);
    const std::vector<Case> cases = {
        {"scale below", Record({{12, 9}}), [](auto& p) { return p.Scale == 10; }},
        {"scale lowest", Record({{12, 10}}), [](auto& p) { return p.Scale == 10; }},
        {"scale highest", Record({{12, 800}}), [](auto& p) { return p.Scale == 800; }},
        {"scale above", Record({{12, 801}}), [](auto& p) { return p.Scale == 800; }},
        {"no columns", Record({{20, 0}}), [](auto& p) { return p.BannerColumns == 1; }},
        {"six rows", Record({{24, 6}}), [](auto& p) { return p.BannerRows == 6; }},
        {"seven rows", Record({{24, 7}}), [](auto& p) { return p.BannerRows == 6; }},
        {"negative overlap", Record({{28, -1}}), [](auto& p) { return p.Overlap == 0; }},
        {"overlap 20", Record({{28, 20}}), [](auto& p) { return p.Overlap == 20; }},
        {"overlap 21", Record({{28, 21}}), [](auto& p) { return p.Overlap == 20; }},
        {"orientation 2", Record({{0, 2}}),
         [](auto& p) { return p.Orientation == TPrintOrientation::Automatic; }},
        {"orientation 3", Record({{0, 3}}),
         [](auto& p) { return p.Orientation == TPrintOrientation::Landscape; }},
        {"offset NaN", nanOffset, [](auto& p) { return p.OffsetX == 0; }},
        {"offset far", farOffset, [](auto& p) { return p.OffsetY == -TPagePrint::kMaxOffset; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.holds(TPagePrint::Read(c.record)));
    }
}

TEST(PrintLayout, TheDrawingOnTheFirstSheetAndOnBannerSheets) {
    const TPaperMetrics paper = A4Landscape();
    TPagePrint print;
    // At 600 dpi and 100 % one drawing unit is 600 / 254 printer pixels; the origin lies at the
    // printable area's corner.
    std::vector<TSheet> sheets = PageSheets(print, paper);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NEAR(sheets[0].DrawingToDevice.m11(), 2.3622, 1e-4);
    EXPECT_EQ(sheets[0].DrawingToDevice.map(QPointF(0, 0)), QPointF(50 * 600 / 254.0, 100 * 600 / 254.0));

    // Banner 2 x 1 with 10 mm overlap: the second sheet starts 10 mm before the end of the
    // first sheet's printable width.
    print.BannerColumns = 2;
    print.Overlap = 10;
    sheets = PageSheets(print, paper);
    ASSERT_EQ(sheets.size(), 2u);
    const double printableEnd = paper.Printable.right() * paper.PixelsPerUnitX();
    // The drawing starts at the printable area's left: 2770 units lie 10 mm before its end.
    const QPointF onFirst = sheets[0].DrawingToDevice.map(QPointF(2770, 0));
    EXPECT_NEAR(onFirst.x(), printableEnd - 100 * paper.PixelsPerUnitX(), 1e-6);
    const QPointF onSecond = sheets[1].DrawingToDevice.map(QPointF(2770, 0));
    EXPECT_NEAR(onSecond.x(), paper.Printable.left() * paper.PixelsPerUnitX(), 1e-6);

    // Rows, row by row and column by column.
    print.BannerRows = 2;
    sheets = PageSheets(print, paper);
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(std::make_pair(sheets[1].Column, sheets[1].Row), std::make_pair(1, 0));
    EXPECT_EQ(std::make_pair(sheets[2].Column, sheets[2].Row), std::make_pair(0, 1));
    EXPECT_NEAR(sheets[0].DrawingToDevice.dy() - sheets[2].DrawingToDevice.dy(),
                (1900 - 100) * paper.PixelsPerUnitY(), 1e-6);
}

TEST(PrintLayout, OverlapMustLeaveSomethingForTheNextSheet) {
    TPaperMetrics paper = A4Landscape();
    paper.Printable = QRectF(0, 0, 200, 300); // 20 x 30 mm printable
    TPagePrint print;
    print.Overlap = 20;
    EXPECT_TRUE(OverlapFits(print, paper)); // one sheet: no overlap at all
    print.BannerColumns = 2;
    EXPECT_FALSE(OverlapFits(print, paper));
    paper.Printable.setWidth(201);
    EXPECT_TRUE(OverlapFits(print, paper));
    print.BannerRows = 2;
    paper.Printable.setHeight(200);
    EXPECT_FALSE(OverlapFits(print, paper));
}

TEST(PrintLayout, CutOffFitAndCentre) {
    const TPaperMetrics paper = A4Landscape();
    TPage page; // A4 landscape
    TPagePrint print;
    EXPECT_TRUE(PageCutOff(page, print, paper)); // 297 mm do not fit 287 mm
    const TPagePrint fitted = FitToPaper(page, print, paper);
    EXPECT_EQ(fitted.Scale, 90); // min(2870 / 2970, 1900 / 2100) = 0.9047
    EXPECT_FALSE(fitted.OneToOne);
    EXPECT_FALSE(PageCutOff(page, fitted, paper));
    // Centred: as much room left as right.
    const QPointF origin = DrawingOrigin(fitted, paper);
    const double left = origin.x() - paper.Printable.left();
    const double right = paper.Printable.right() - (origin.x() + 2970 * 0.9);
    EXPECT_NEAR(left, right, 1e-6);
    // Two columns hold the page at 100 %.
    print.BannerColumns = 2;
    print.BannerRows = 2;
    EXPECT_FALSE(PageCutOff(page, CentreOnPaper(page, print, paper), paper));
    TPage small;
    small.PageWidth = 100;
    small.PageHeight = 50;
    EXPECT_FALSE(PageCutOff(small, TPagePrint(), paper));
    TPagePrint shifted;
    shifted.OffsetX = 1; // 1 mm into the margin
    EXPECT_TRUE(PageCutOff(small, shifted, paper));
}

TEST(PrintLayout, OffsetResets) {
    const TPaperMetrics paper = A4Landscape();
    TPage page;
    TPagePrint print;
    const TPagePrint atPrintable = ResetOffset(page, print, paper, TOffsetReset::PrintoutAtPrintable);
    const TPagePrint atEdge = ResetOffset(page, print, paper, TOffsetReset::PrintoutAtPaperEdge);
    EXPECT_EQ(DrawingOrigin(atPrintable, paper), paper.Printable.topLeft());
    // From the printable area to the paper edge: the drawing moves by exactly the printable
    // area's offset.
    EXPECT_EQ(DrawingOrigin(atPrintable, paper) - DrawingOrigin(atEdge, paper),
              paper.Printable.topLeft());
    EXPECT_EQ(DrawingOrigin(atEdge, paper), QPointF(0, 0));

    // The sheet resets put the drawn sheet (the elements) at the edge, at 50 %.
    auto* line = static_cast<TPolyLine*>(page.Append(std::make_unique<TPolyLine>()));
    line->Points = {{200, 300}, {2000, 1800}};
    print.Scale = 50;
    const TPagePrint sheetAtEdge = ResetOffset(page, print, paper, TOffsetReset::SheetAtPaperEdge);
    EXPECT_EQ(DrawingOrigin(sheetAtEdge, paper) + QPointF(200 * 0.5, 300 * 0.5), QPointF(0, 0));
    const TPagePrint sheetAtPrintable =
        ResetOffset(page, print, paper, TOffsetReset::SheetAtPrintable);
    EXPECT_EQ(DrawingOrigin(sheetAtPrintable, paper) + QPointF(100, 150),
              paper.Printable.topLeft());

    const TPagePrint reset = ResetPrintSettings(paper);
    EXPECT_EQ(reset.Orientation, TPrintOrientation::Landscape);
    EXPECT_EQ(DrawingOrigin(reset, paper), QPointF(0, 0));
    EXPECT_EQ(reset.Scale, 100);
    EXPECT_EQ(reset.BannerColumns, 1);
}

TEST(PrintLayout, PageSelectionText) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> pages;
    };
    const std::vector<Case> cases = {
        {"1-3,5,8", std::vector<int>{0, 1, 2, 4, 7}},
        {" 2 , 4 - 5 ", std::vector<int>{1, 3, 4}},
        {"8", std::vector<int>{7}},
        {"9", std::nullopt},
        {"0", std::nullopt},
        {"3-1", std::nullopt},
        {"", std::nullopt},
        {"1,,2", std::nullopt},
        {"1-", std::nullopt},
        {"a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsePageSelection(c.text, 8), c.pages);
    }
}

TEST(PrintJob, AnOverlapAsWideAsThePrintableAreaIsRefusedBeforePrinting) {
    TDocument doc;
    TPagePrint print;
    print.Orientation = TPrintOrientation::Portrait;
    print.BannerColumns = 2;
    print.Overlap = 15;
    doc.Page(0).PrintSettings = print.Write();
    for (double margin : {0.0, 1.0}) {
        SCOPED_TRACE(margin);
        // Paper 30 mm wide: with margins of 7.5 mm each 15 mm print, with 7 mm each 16 mm.
        const double side = margin ? 7.0 : 7.5;
        TPrintRequest request;
        request.Pages = {0};
        request.Paper = QPageLayout(QPageSize(QSizeF(30, 40), QPageSize::Millimeter),
                                    QPageLayout::Portrait, QMarginsF(side, 5, side, 5),
                                    QPageLayout::Millimeter, QMarginsF());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TPrintResult result;
        {
            QPdfWriter writer(&buffer);
            result = PrintPages(writer, doc, request);
        }
        if (margin == 0.0) {
            EXPECT_FALSE(result.Ok);
            EXPECT_EQ(result.RefusedPage, 0);
            EXPECT_TRUE(result.Sheets.empty());
        } else {
            EXPECT_TRUE(result.Ok) << result.Error.toStdString();
            EXPECT_EQ(result.Sheets.size(), 2u);
            EXPECT_TRUE(buffer.data().startsWith("%PDF"));
        }
    }
}

} // namespace
} // namespace velto
