// PDF files: vector pages at their page sizes, texts that poppler finds, one bookmark per page
// and the text links as link annotations, read back with libqpdf.
#include "output/output_fixtures.h"
#include "output/pdf_export.h"
#include "test_support.h"
#include "tools/text_variables.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
// Defined before the qpdf headers, which read it when they are included.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace velto {
namespace {

// Builds a request that prints the given page indices, each on paper of its own page's size, with
// bookmark titles from DefaultPageTitles and the document title "Plan" that pdfinfo is later
// expected to show.
TPdfRequest PageSized(const TDocument& doc, std::vector<int> pages) {
    TPdfRequest request;
    request.Print.Pages = std::move(pages);
    request.Print.PageSizedPaper = true;
    request.PageTitles = DefaultPageTitles(doc);
    request.Title = "Plan";
    return request;
}

// getNumericValue accepts both integer and real PDF numbers, so coordinates compare the same
// whichever kind the writer chose.
double Number(QPDFObjectHandle h) {
    return h.getNumericValue();
}

// Writes drawing pages 0 and 2 ("Power" and "Control") of the linked drawing to plan.pdf and
// parses the file with qpdf; "Spare" is left out, so PDF page 2 is drawing page 3.
class PdfFile : public testing::Test {
protected:
    void SetUp() override {
        doc = test::LinkedDrawing();
        // Page numbers as the program shows them: each text resolved on its own page.
        for (int page : {0, 2})
            doc->Page(page).Append(test::Label("Sheet <PAGENO> of <PAGECOUNT>", {200, 1900}));
        // The variables need the document before the resolver is taken from them and handed to the
        // request.
        variables.SetDocument(doc.get());
        path = dir.filePath("plan.pdf");
        TPdfRequest request = PageSized(*doc, {0, 2});
        request.Print.ResolveTextVariables = variables.Resolver();
        const TPrintResult result = WritePdfFile(*doc, request, path);
        // A fatal failure in SetUp skips the test body, so no test reads a missing or partial
        // file.
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
        ASSERT_EQ(result.Sheets.size(), 2u);
        pdf.processFile(path.toLocal8Bit().constData());
    }

    QTemporaryDir dir;
    std::unique_ptr<TDocument> doc;
    TTextVariables variables;
    QString path;
    QPDF pdf;
};

TEST_F(PdfFile, VectorPagesAtThePageSizeWithSearchableTexts) {
    const test::ToolResult info = test::RunTool("pdfinfo", {"-f", "1", "-l", "2", path});
    ASSERT_EQ(info.ExitCode, 0) << info.Err.constData();
    const QString out = QString::fromUtf8(info.Out);
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+2\n"))) << info.Out.constData();
    // A4 landscape in points: 297 mm × 72 / 25.4 ≈ 841.9 rounds to 842, and 210 mm ≈ 595.3 rounds
    // to 595.
    EXPECT_TRUE(out.contains(QRegularExpression("Page\\s+1 size:\\s+842 x 595 pts")));
    EXPECT_TRUE(out.contains(QRegularExpression("Title:\\s+Plan\n")));
    // Drawn as vectors: no pictures in the file.
    const test::ToolResult images = test::RunTool("pdfimages", {"-list", path});
    // pdfimages -list prints two heading lines even when there are no pictures, so exactly two
    // lines means no images.
    EXPECT_EQ(images.Out.count('\n'), 2) << images.Out.constData(); // the two heading lines
    const test::ToolResult text = test::RunTool("pdftotext", {path, "-"});
    ASSERT_EQ(text.ExitCode, 0);
    // "Sheet 1 of 3" and "Sheet 3 of 3" show the drawing's own page numbers and count, including
    // the left-out "Spare" page, not the PDF's 1 and 2 of 2.
    for (const char* word : {"Motor", "K1", "Motor relay", "to Coil", "Coil", "Sheet 1 of 3",
                             "Sheet 3 of 3"})
        EXPECT_TRUE(text.Out.contains(word)) << word << "\n" << text.Out.constData();
    EXPECT_FALSE(text.Out.contains("<PAGENO>")) << text.Out.constData();
}

TEST_F(PdfFile, OneBookmarkPerPageWithItsName) {
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle outlines = pdf.getRoot().getKey("/Outlines");
    ASSERT_TRUE(outlines.isDictionary());
    // Two entries: one bookmark per exported page, none for the omitted page.
    EXPECT_EQ(outlines.getKey("/Count").getIntValue(), 2);
    QPDFObjectHandle item = outlines.getKey("/First");
    std::vector<std::string> titles;
    std::vector<QPDFObjGen> targets;
    while (item.isDictionary()) {
        titles.push_back(item.getKey("/Title").getUTF8Value());
        // The first item of a destination array is the page object, compared by object and
        // generation number.
        targets.push_back(item.getKey("/Dest").getArrayItem(0).getObjGen());
        item = item.getKey("/Next");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Power", "Control"}));
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], pages[0].getObjGen());
    EXPECT_EQ(targets[1], pages[1].getObjGen());
}

TEST_F(PdfFile, TextLinksJumpToTheirTargetsPageAndPlace) {
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    QPDFObjectHandle annots = pages[0].getKey("/Annots");
    ASSERT_TRUE(annots.isArray());
    ASSERT_EQ(annots.getArrayNItems(), 1);
    QPDFObjectHandle link = annots.getArrayItem(0);
    EXPECT_EQ(link.getKey("/Subtype").getName(), "/Link");
    // Around the source text "to Coil" at (180 mm, 170 mm), y up from the bottom edge.
    QPDFObjectHandle rect = link.getKey("/Rect");
    // Points per millimetre, about 2.835.
    const double mm = 72 / 25.4;
    // The left edge: 180 mm ≈ 510.2 pt, within one point.
    EXPECT_NEAR(Number(rect.getArrayItem(0)), 180 * mm, 1);
    // Item 3 is the top edge, measured from the bottom: 210 − 170 = 40 mm ≈ 113.4 pt.
    EXPECT_NEAR(Number(rect.getArrayItem(3)), (210 - 170) * mm, 1);
    EXPECT_GT(Number(rect.getArrayItem(2)), Number(rect.getArrayItem(0)));
    // To the second PDF page, 10 mm above and left of "Coil" at (200 mm, 160 mm).
    QPDFObjectHandle dest = link.getKey("/Dest");
    EXPECT_EQ(dest.getArrayItem(0).getObjGen(), pages[1].getObjGen());
    EXPECT_EQ(dest.getArrayItem(1).getName(), "/XYZ");
    // /XYZ left is 200 − 10 = 190 mm; its top is 210 − 150 = 60 mm from the bottom ≈ 170.1 pt.
    EXPECT_NEAR(Number(dest.getArrayItem(2)), 190 * mm, 0.1);
    EXPECT_NEAR(Number(dest.getArrayItem(3)), (210 - 150) * mm, 0.1);
    // A page without /Annots gives a handle that is not an array, which passes just like an empty
    // array.
    QPDFObjectHandle none = pages[1].getKey("/Annots");
    EXPECT_TRUE(!none.isArray() || none.getArrayNItems() == 0) << none.unparseResolved();
}

TEST(PdfExport, LinksToPagesLeftOutAndWebAddresses) {
    QTemporaryDir dir;
    auto doc = test::LinkedDrawing();
    // Append returns the added element, cast back to reach its link field.
    auto* web = static_cast<TText*>(doc->Page(0).Append(test::Label("Maker", {100, 1900})));
    web->ExternalLink = "www.example.org/manual";
    const QString path = dir.filePath("power.pdf");
    // Only page 0 is written, so the link to "Coil" has no target page in the file and only the
    // web link remains.
    ASSERT_TRUE(WritePdfFile(*doc, PageSized(*doc, {0}), path).Ok);
    QPDF pdf;
    pdf.processFile(path.toLocal8Bit().constData());
    QPDFObjectHandle first = pdf.getAllPages()[0];
    QPDFObjectHandle annots = first.getKey("/Annots");
    // The link to "Coil" has no page in this file; the web address opens.
    ASSERT_TRUE(annots.isArray());
    ASSERT_EQ(annots.getArrayNItems(), 1);
    QPDFObjectHandle action = annots.getArrayItem(0).getKey("/A");
    EXPECT_EQ(action.getKey("/S").getName(), "/URI");
    EXPECT_EQ(action.getKey("/URI").getStringValue(), "http://www.example.org/manual");
}

// Pages drawn on several threads are joined in order, and links cross the joins.
TEST(PdfExport, PagesDrawnOnSeveralThreadsAreJoinedInOrder) {
    QTemporaryDir dir;
    auto doc = test::LinkedDrawing(); // "Power", "Spare", "Control" (the link's target)
    for (int i = 0; i < 4; ++i) {
        TPage& page = doc->AddPage();
        page.PageName = QString("Extra %1").arg(i + 1);
        page.PageWidth = 100 + 10 * i; // each page its own size
        page.Append(test::Label(QString("Text %1").arg(i + 1), {100, 100}));
    }
    // Moving "Control" from index 2 to 6 shifts the four extra pages to indices 2 to 5, the order
    // the bookmarks are checked in.
    doc->MovePage(2, 6); // "Control" last: the link goes from the first run to the last
    TPdfRequest request = PageSized(*doc, {0, 1, 2, 3, 4, 5, 6});
    // Three threads over seven pages, so the link from the first page to the last crosses a join
    // between separately drawn runs.
    request.Threads = 3;
    const QString path = dir.filePath("joined.pdf");
    const TPrintResult result = WritePdfFile(*doc, request, path);
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(test::PdfPageCount(path), 7);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(test::PdfPageSize(path, 3 + i), QString("%1 x 595").arg(qRound((100 + 10 * i) * 72 / 25.4)));
    QPDF pdf;
    pdf.processFile(path.toLocal8Bit().constData());
    std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    ASSERT_EQ(pages.size(), 7u);
    std::vector<std::string> titles;
    for (QPDFObjectHandle item = pdf.getRoot().getKey("/Outlines").getKey("/First");
         item.isDictionary(); item = item.getKey("/Next"))
        titles.push_back(item.getKey("/Title").getUTF8Value());
    EXPECT_EQ(titles, (std::vector<std::string>{"Power", "Spare", "Extra 1", "Extra 2", "Extra 3",
                                                "Extra 4", "Control"}));
    QPDFObjectHandle annots = pages[0].getKey("/Annots");
    ASSERT_TRUE(annots.isArray());
    ASSERT_EQ(annots.getArrayNItems(), 1);
    // The link's destination must be the last PDF page, where "Control" now stands.
    EXPECT_EQ(annots.getArrayItem(0).getKey("/Dest").getArrayItem(0).getObjGen(),
              pages[6].getObjGen());
    const test::ToolResult text = test::RunTool("pdftotext", {path, "-"});
    for (const char* word : {"Motor", "Text 1", "Text 4", "Coil"})
        EXPECT_TRUE(text.Out.contains(word)) << word;
}

TEST(PdfExport, FailedWritesAndCancelledJobsLeaveTheOldFile) {
    QTemporaryDir dir;
    auto doc = test::LinkedDrawing();
    const QString path = dir.filePath("plan.pdf");
    // Content the cancelled and failed writes must leave in place.
    ASSERT_TRUE(test::writeAll(path, "old"));
    TPdfRequest request = PageSized(*doc, {0, 1, 2});
    // Returning false once two pages are done cancels the job partway, after the file has started.
    request.Print.Progress = [](int done, int) { return done < 2; };
    const TPrintResult cancelled = WritePdfFile(*doc, request, path);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(test::readAll(path), "old");
    const TPrintResult failed =
        WritePdfFile(*doc, PageSized(*doc, {0}), dir.filePath("no/such/folder/plan.pdf"));
    EXPECT_FALSE(failed.Ok);
    EXPECT_FALSE(failed.Error.isEmpty());
}

} // namespace
} // namespace velto
