// velto-cli export to SVG, EMF and PDF as a user runs it: the SVG of an A4 page against the
// picture export, several pages and their file names, PDF pages, and the errors.
#include "document/drawing_file.h"
#include "output/output_fixtures.h"
#include "test_support.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace velto {
namespace {

using test::runCli;

// Writes the shared LinkedDrawing fixture to plan.spl8; EXPECT instead of ASSERT because the
// function returns a value.
QString WriteLinkedDrawing(const QTemporaryDir& dir) {
    const auto doc = test::LinkedDrawing();
    const QString path = dir.filePath("plan.spl8");
    EXPECT_TRUE(WriteFileBytes(path, WriteDrawing(*doc)));
    return path;
}

TEST(CliExportSvg, A4PageMatchesThePictureExport) {
    QTemporaryDir dir;
    const QString drawing = WriteLinkedDrawing(dir);
    // Kept to prove at the end that this export did not rewrite its input file.
    const QByteArray drawingBefore = test::readAll(drawing);
    const QString svgPath = dir.filePath("a.svg");
    const auto r = runCli({"export", drawing, "--format", "svg", "-o", svgPath});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QByteArray svg = test::readAll(svgPath);
    // The header is compared byte for byte, with CRLF line ends; width and height are the page in
    // millimetres, the viewBox the same page in tenths of a millimetre (297 mm becomes 2970), and
    // the title is the output file's base name.
    EXPECT_TRUE(svg.startsWith(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!-- Created with \"Velto\" (https://www.velto.example) -->\r\n"
        "<svg version=\"1.1\" baseProfile=\"full\"\r\n"
        "xmlns=\"http://www.w3.org/2000/svg\"\r\n"
        "width=\"297mm\" height=\"210mm\"\r\n"
        "viewBox=\"0 0 2970 2100\">\r\n"
        "<title>a</title>\r\n"))
        << svg.left(400).constData();
    EXPECT_TRUE(svg.contains("stroke=\"rgb(255,0,0)\"")); // the red line
    // Reading every token to the end makes QXmlStreamReader report any well-formedness error in
    // the whole file.
    QXmlStreamReader xml(svg);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // An independent renderer draws ink where the picture export does (2 mm cells).
    const QString png = dir.filePath("a.png");
    // The 50 dpi picture fixes the pixel size that rsvg-convert is then told to match, so both
    // renderings can be compared cell by cell.
    ASSERT_EQ(runCli({"export", drawing, "-o", png, "--dpi", "50"}).exitCode, 0);
    const QString rendered = dir.filePath("rsvg.png");
    const QImage picture(png);
    // -b white fills the background as the picture export does, so empty areas count as no ink in
    // both.
    const test::ToolResult rsvg = test::RunTool(
        "rsvg-convert", {"-w", QString::number(picture.width()), "-h",
                         QString::number(picture.height()), "-b", "white", "-o", rendered, svgPath});
    ASSERT_EQ(rsvg.ExitCode, 0) << rsvg.Err.constData();
    const QImage fromSvg(rendered);
    ASSERT_EQ(fromSvg.size(), picture.size());
    int columns = 0, rows = 0;
    // 4 px cells at 50 dpi are 4 / 50 * 25.4 = 2.03 mm, the 2 mm of the comment above; columns and
    // rows are filled by the calls.
    const std::vector<bool> a = test::InkCells(picture, 4, columns, rows);
    const std::vector<bool> b = test::InkCells(fromSvg, 4, columns, rows);
    // More than 200 inked cells keeps the comparison from passing on a nearly empty page.
    EXPECT_GT(test::CountInk(a), 200);
    // Checked both ways, ink of the PNG found in the SVG rendering and the reverse, each above 97
    // percent, so neither rendering adds or loses much drawing.
    EXPECT_GT(test::InkFoundIn(a, b, columns, rows), 0.97);
    EXPECT_GT(test::InkFoundIn(b, a, columns, rows), 0.97);

    EXPECT_EQ(test::readAll(drawing), drawingBefore);
}

TEST(CliExportPdf, AllPagesAtTheirSizesAndPageLists) {
    QTemporaryDir dir;
    auto doc = test::LinkedDrawing();
    // Page(2) is the third page; portrait size there gives the PDF pages of both orientations,
    // which the size checks below see.
    doc->Page(2).PageWidth = 210; // "Control" A4 portrait
    doc->Page(2).PageHeight = 297;
    TPage& fourth = doc->AddPage();
    fourth.PageName = "Terminals";
    TPage& fifth = doc->AddPage();
    fifth.PageName = "Cables";
    const QString drawing = dir.filePath("plan.spl8");
    ASSERT_TRUE(WriteFileBytes(drawing, WriteDrawing(*doc)));

    const QString all = dir.filePath("all.pdf");
    const auto r = runCli({"export", drawing, "--all-pages", "--format", "pdf", "-o", all});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // LinkedDrawing's three pages plus the two added ones make five, yet --all-pages yields four;
    // the page left out is the one the comment calls the reserve page.
    EXPECT_EQ(test::PdfPageCount(all), 4); // no reserve page
    // PDF sizes are in points, mm / 25.4 * 72: 297 mm gives 841.9, shown as 842, and 210 mm gives
    // 595.3, shown as 595.
    EXPECT_EQ(test::PdfPageSize(all, 1), "842 x 595");
    EXPECT_EQ(test::PdfPageSize(all, 2), "595 x 842");
    // pdftotext finding K1 and Motor shows the texts went into the PDF as extractable text.
    const test::ToolResult text = test::RunTool("pdftotext", {all, "-"});
    EXPECT_TRUE(text.Out.contains("K1") && text.Out.contains("Motor")) << text.Out.constData();

    // Named pages, the reserve page too.
    const QString some = dir.filePath("some.pdf");
    // Naming 1-3,5 also gives four pages, but by the comment above this set includes the reserve
    // page; with no --format the .pdf extension selects PDF.
    ASSERT_EQ(runCli({"export", drawing, "--pages", "1-3,5", "-o", some}).exitCode, 0);
    EXPECT_EQ(test::PdfPageCount(some), 4);
}

// Texts are exported as the program shows them on their own page; the date follows
// SOURCE_DATE_EPOCH so that the file can be made again alike.
TEST(CliExportPdf, PageNumbersAndTheDateResolvedOnEachPage) {
    QTemporaryDir dir;
    auto doc = test::LinkedDrawing();
    // The same label goes on page indices 0 and 2, that is pages 1 and 3; <projekt> is lower case
    // while the variable below is Projekt, so the expected P-42 requires a case-insensitive
    // lookup.
    for (int page : {0, 2})
        doc->Page(page).Append(test::Label("Sheet <PAGENO> of <PAGECOUNT> <projekt> <DATE>",
                                           {200, 1900}));
    doc->UserVariables = {{"Projekt", "P-42"}};
    const QString drawing = dir.filePath("plan.spl8");
    ASSERT_TRUE(WriteFileBytes(drawing, WriteDrawing(*doc)));
    // The value is saved together with whether it was set at all, so a variable that was unset is
    // unset again rather than left empty.
    const QByteArray previous = qgetenv("SOURCE_DATE_EPOCH");
    const bool had = qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH");
    qputenv("SOURCE_DATE_EPOCH", "86400"); // 2 January 1970, UTC
    const QString pdf = dir.filePath("plan.pdf");
    // Only pages 1 and 3 are exported, but <PAGECOUNT> still gives 3, the drawing's page count,
    // and <PAGENO> each page's own number rather than its position in the PDF.
    const auto r = runCli({"export", drawing, "--pages", "1,3", "-o", pdf});
    if (had)
        qputenv("SOURCE_DATE_EPOCH", previous);
    else
        qunsetenv("SOURCE_DATE_EPOCH");
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The expected date is formatted with the test process's default locale and short format, so
    // the check holds in any locale the CLI shares.
    const QString date = QLocale().toString(QDate(1970, 1, 2), QLocale::ShortFormat);
    const test::ToolResult text = test::RunTool("pdftotext", {pdf, "-"});
    const QString out = QString::fromUtf8(text.Out);
    for (const QString& shown : {"Sheet 1 of 3 P-42 " + date, "Sheet 3 of 3 P-42 " + date})
        EXPECT_TRUE(out.contains(shown)) << shown.toStdString() << "\n" << text.Out.constData();
    // No placeholder may survive unresolved in the extracted text.
    EXPECT_FALSE(out.contains("<PAGENO>"));
}

TEST(CliExport, SeveralPagesNeedANumberedName) {
    QTemporaryDir dir;
    const QString drawing = WriteLinkedDrawing(dir);
    // Every format except PDF is tried; each time the format follows from the file extension
    // alone.
    for (const char* format : {"png", "bmp", "jpg", "svg", "emf"}) {
        SCOPED_TRACE(format);
        const QString plain = dir.filePath(QString("plain.") + format);
        // A plain name for several pages is refused with a message naming %n, and no file is
        // written.
        const auto refused = runCli({"export", drawing, "--all-pages", "-o", plain});
        EXPECT_NE(refused.exitCode, 0);
        EXPECT_TRUE(refused.err.contains("%n")) << refused.err.constData();
        EXPECT_FALSE(QFile::exists(plain));

        // %n is replaced by the drawing's own page number: pages 1,3 give page-1 and page-3, with
        // no page-2.
        const QString numbered = dir.filePath(QString("page-%n.") + format);
        const auto r = runCli({"export", drawing, "--pages", "1,3", "--dpi", "20", "-o", numbered});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_TRUE(QFile::exists(dir.filePath(QString("page-1.") + format)));
        EXPECT_FALSE(QFile::exists(dir.filePath(QString("page-2.") + format)));
        EXPECT_TRUE(QFile::exists(dir.filePath(QString("page-3.") + format)));
    }
    // One page with a numbered name: the number goes in.
    ASSERT_EQ(runCli({"export", drawing, "--page", "3", "-o", dir.filePath("one-%n.emf")}).exitCode,
              0);
    EXPECT_TRUE(QFile::exists(dir.filePath("one-3.emf")));
}

TEST(CliExport, PageChoicesAndFormatErrors) {
    QTemporaryDir dir;
    const QString drawing = WriteLinkedDrawing(dir);
    const QString out = dir.filePath("x.pdf");
    // LinkedDrawing has three pages, so 1-4 runs past the end; 2-1 is reversed and x is no number;
    // --page combined with --all-pages or with --pages is refused; --area elements is refused for
    // PDF output although pictures accept it; --transparent is refused for SVG, and tiff is not
    // accepted as a format.
    const QList<QStringList> failures = {
        {"export", drawing, "-o", out, "--pages", "1-4"},
        {"export", drawing, "-o", out, "--pages", "2-1"},
        {"export", drawing, "-o", out, "--pages", "x"},
        {"export", drawing, "-o", out, "--page", "1", "--all-pages"},
        {"export", drawing, "-o", out, "--pages", "1", "--page", "2"},
        {"export", drawing, "-o", out, "--area", "elements"},
        {"export", drawing, "-o", dir.filePath("x.svg"), "--transparent"},
        {"export", drawing, "-o", dir.filePath("x.svg"), "--format", "tiff"},
    };
    for (const QStringList& args : failures) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto r = runCli(args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
    }
    // No refused run leaves any x.* file, finished or partial, in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList({"x.*"}).isEmpty());
}

} // namespace
} // namespace velto
