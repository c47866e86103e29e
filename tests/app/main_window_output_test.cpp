// File > Export and File > Print on the real main window: the export dialog's controls and
// sizes, pictures written and read back, failed writes, the print preview opened with Ctrl+P,
// banner sheets in a PDF file read by poppler and libqpdf, the preview's menus, and the page
// print settings kept in the file.
#include "app/export_dlg.h"
#include "app/main_window.h"
#include "app/print_preview.h"
#include "app/print_sheet_view.h"
#include "base/translation_table.h"
#include "document/drawing_file.h"
#include "editor/editor.h"
#include "output/output_fixtures.h"
#include "output/page_print.h"
#include "output/svg_export.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

using namespace velto;
using namespace velto::test;

namespace {

// Clicks a button on its indicator or text: check boxes and radio buttons that a layout made
// wider than their text take no clicks in the empty part.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class OutputWindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(docs.isValid()); }

    // The main window with a drawing open; dialogs answer from the test.
    TForm1& Start(const TDocument& doc) {
        const QString path = docs.filePath("plan.spl8");
        EXPECT_TRUE(WriteFileBytes(path, WriteDrawing(doc)));
        window = std::make_unique<TForm1>(QStringList{"velto", "/-T"});
        window->show();
        window->SplashTimerTimer();
        EXPECT_TRUE(window->OpenAsCurrentFile(path));
        window->FileHooks.SaveFileName = [this](const QString&, const QString& proposed,
                                                const QString& filter) {
            proposals << proposed;
            filters << filter;
            return saveAnswer;
        };
        window->FileHooks.Ask = [](const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::No;
        };
        return *window;
    }

    // Runs the command with the dialog driven by drive.
    template <typename TDialog>
    void Run(const char* command, const std::function<int(TDialog&)>& drive) {
        int runs = 0;
        window->RunDialogHook = [&](QDialog& dialog) {
            auto* typed = qobject_cast<TDialog*>(&dialog);
            EXPECT_NE(typed, nullptr);
            ++runs;
            if (!typed) return int(QDialog::Rejected);
            // Shown as the modal run would show it, so that clicks reach its controls.
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            const int result = drive(*typed);
            dialog.hide();
            return result;
        };
        QAction* action = window->Command(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(runs, 1);
    }

    TemporarySettingsFolder settings;
    QTemporaryDir docs;
    std::unique_ptr<TForm1> window;
    QString saveAnswer;
    QStringList proposals;
    QStringList filters;
};

// One line from (100, 100) to (200, 150) mm, 2 mm wide, on an A4 landscape page.
std::unique_ptr<TDocument> OneLine() {
    auto doc = std::make_unique<TDocument>();
    doc->Page(0).Append(Line({1000, 1000}, {2000, 1500}, 20, ColourRef(255, 0, 0)));
    return doc;
}

TEST_F(OutputWindowTest, ExportDialogControlsSizesAndAreas) {
    Start(*OneLine());
    Run<TExportDlg>("BitmapExport1", [](TExportDlg& d) {
        // Each format enables exactly its controls.
        struct Case {
            QRadioButton* format;
            bool options, blackWhite, transparent, resolution;
        };
        for (const Case& c : {Case{d.RB_BMP, true, true, false, true},
                              Case{d.RB_JPG, false, false, false, true},
                              Case{d.RB_PNG, true, false, true, true},
                              Case{d.RB_EMF, false, false, false, false},
                              Case{d.RB_SVG, false, false, false, false}}) {
            SCOPED_TRACE(c.format->objectName().toStdString());
            Click(c.format);
            EXPECT_TRUE(c.format->isChecked());
            EXPECT_EQ(d.GB_Optionen->isEnabled(), c.options);
            EXPECT_EQ(d.RB_SW->isEnabled(), c.blackWhite);
            EXPECT_EQ(d.RB_Farbe->isEnabled(), c.blackWhite);
            EXPECT_EQ(d.CB_Transparent->isEnabled(), c.transparent);
            EXPECT_EQ(d.GB_Aufloesung->isEnabled(), c.resolution);
            EXPECT_EQ(d.TrackBar->isEnabled(), c.resolution);
            EXPECT_EQ(d.L_Pixel->isVisible(), c.resolution);
            EXPECT_EQ(d.L_dpi->isVisible(), c.resolution);
            // Only BMP may be black and white; its own choice comes back.
            EXPECT_EQ(d.RB_SW->isChecked(), c.blackWhite);
        }
        // A4 landscape at 150 dpi.
        Click(d.RB_JPG);
        Click(d.RB_Seite);
        d.TrackBar->setValue(150);
        EXPECT_EQ(d.L_Pixel->text(), "1754 x 1240");
        EXPECT_EQ(d.L_dpi->text(), "150 dpi");
        EXPECT_EQ(d.L_Original->text(), "297.0 mm x 210.0 mm");
        d.TrackBar->setValue(300);
        EXPECT_EQ(d.L_Pixel->text(), "3508 x 2480");
        // All elements: the line's bounds (102 x 52 mm with half its width) and 4 mm around.
        Click(d.RB_Elemente);
        EXPECT_EQ(d.L_Original->text(), "110.0 mm x 60.0 mm");
        // Vector formats count drawing units.
        Click(d.RB_SVG);
        EXPECT_EQ(d.ChosenSize(), QSize(1100, 600));
        // Nothing is selected: the selection cannot be chosen.
        EXPECT_FALSE(d.RB_Markierung->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(proposals.isEmpty()); // cancelled before the file dialog
}

TEST_F(OutputWindowTest, TransparentPngAndTheSelectionAlone) {
    Start(*OneLine());
    saveAnswer = docs.filePath("clear"); // the extension is added
    Run<TExportDlg>("BitmapExport1", [](TExportDlg& d) {
        Click(d.RB_PNG);
        Click(d.CB_Transparent);
        Click(d.RB_Seite);
        d.TrackBar->setValue(20);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(proposals, QStringList{"plan"});
    EXPECT_EQ(filters, QStringList{GetText(4310) + " (*.png)"});
    const QImage image(docs.filePath("clear.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(234, 165));
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0); // the background
    // The line from (100, 100) to (200, 150) mm: its middle at 150, 125 mm.
    int covered = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            covered = std::max(covered, qAlpha(image.pixel(qRound(150 / 25.4 * 20) + dx,
                                                           qRound(125 / 25.4 * 20) + dy)));
    EXPECT_EQ(covered, 255);

    // With the line selected the selection can be exported, as an SVG of its area.
    window->CurrentEditor()->Page().ElementAt(0)->SetSelected(true);
    saveAnswer = docs.filePath("selection.svg");
    Run<TExportDlg>("BitmapExport1", [](TExportDlg& d) {
        EXPECT_TRUE(d.RB_Markierung->isEnabled());
        Click(d.RB_SVG);
        Click(d.RB_Markierung);
        return int(QDialog::Accepted);
    });
    const QByteArray svg = readAll(docs.filePath("selection.svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 1100 600\"")) << svg.left(400).constData();
    EXPECT_TRUE(svg.contains("<title>selection</title>"));
    EXPECT_TRUE(svg.contains("points=\"50.00 50.00 1050.00 550.00\""));
}

TEST_F(OutputWindowTest, FailedWritesAndPicturesTooLargeSaySoAndLeaveNoFile) {
    auto doc = OneLine();
    doc->Page(0).PageWidth = 5000; // 5 m: at 300 dpi far more pixels than a picture holds
    doc->Page(0).PageHeight = 5000;
    Start(*doc);
    struct Case {
        QString path;
        QRadioButton* TExportDlg::*format;
        int dpi;
        int message;
    };
    const std::vector<Case> cases = {
        {"/proc/velto-export.png", &TExportDlg::RB_PNG, 20, 5004},
        {docs.filePath("no/such/folder/x.svg"), &TExportDlg::RB_SVG, 20, 5004},
        {"/proc/velto-export.emf", &TExportDlg::RB_EMF, 20, 5004},
        {docs.filePath("huge.png"), &TExportDlg::RB_PNG, 300, 7415},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        MessageBoxWatcher boxes;
        saveAnswer = c.path;
        Run<TExportDlg>("BitmapExport1", [&](TExportDlg& d) {
            Click(d.*c.format);
            Click(d.RB_Seite);
            d.TrackBar->setValue(c.dpi);
            return int(QDialog::Accepted);
        });
        QTest::qWait(60);
        ASSERT_EQ(boxes.Texts().size(), 1);
        EXPECT_TRUE(boxes.Texts()[0].startsWith(GetText(c.message)));
        EXPECT_FALSE(QFile::exists(c.path));
    }
    // The export that fits: 5 m at 20 dpi.
    saveAnswer = docs.filePath("fits.png");
    Run<TExportDlg>("BitmapExport1", [](TExportDlg& d) {
        Click(d.RB_PNG);
        d.TrackBar->setValue(20);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(QImage(docs.filePath("fits.png")).size(), QSize(3937, 3937));
}

// The linked drawing with a thick vertical line at x = 292 mm on its first page.
std::unique_ptr<TDocument> BannerDrawing() {
    auto doc = LinkedDrawing();
    doc->Page(0).Append(Line({2920, 500}, {2920, 1500}, 20, 0));
    return doc;
}

bool ColumnInked(const QImage& image, int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
        if (Inked(image.pixel(x, y))) return true;
    return false;
}

TEST_F(OutputWindowTest, CtrlPPrintsBannerSheetsToAPdfFileAndKeepsTheSettings) {
    Start(*BannerDrawing());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->CurrentEditor()->setFocus();
    saveAnswer = docs.filePath("printed.pdf");
    int runs = 0;
    window->RunDialogHook = [&](QDialog& dialog) {
        ++runs;
        auto* p = qobject_cast<TDruckVorschau*>(&dialog);
        EXPECT_NE(p, nullptr);
        if (!p) return int(QDialog::Rejected);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        EXPECT_EQ(p->CB_Printer->currentText(), GetText(8024)); // no printers here
        p->CB_Printer->setCurrentIndex(0);
        p->Tabs->setCurrentIndex(0);
        p->SE_PageX->setValue(2);
        p->SE_Ueberlappung->setValue(10);
        Click(p->RB_All);
        Click(p->B_Print);
        Click(p->B_Close);
        return p->result();
    };
    QTest::keyClick(window->CurrentEditor(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(runs, 1);

    // "Power" on two sheets, the reserve page left out, "Control" on one.
    const QString pdf = docs.filePath("printed.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 3);
    // The line 5 mm into the second sheet's printable area: the second sheet starts 10 mm
    // before the end of the first one's (A4 without margins: 297 mm).
    ASSERT_EQ(RunTool("pdftoppm", {"-r", "20", "-f", "1", "-l", "2", "-png", pdf,
                                   docs.filePath("sheet")})
                  .ExitCode,
              0);
    const QImage first(docs.filePath("sheet-1.png"));
    const QImage second(docs.filePath("sheet-2.png"));
    ASSERT_EQ(first.width(), 234);
    const auto px = [](double mm) { return int(std::lround(mm / 25.4 * 20)); };
    EXPECT_TRUE(ColumnInked(first, px(292), px(60), px(140)));
    EXPECT_TRUE(ColumnInked(second, px(5), px(60), px(140)));
    for (int x = px(9); x < second.width(); ++x)
        EXPECT_FALSE(ColumnInked(second, x, 0, second.height() - 1)) << x;

    // Texts, bookmarks and the link from "Power" to "Control".
    const ToolResult text = RunTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.Out.contains("Motor") && text.Out.contains("K1")) << text.Out.constData();
    QPDF file;
    file.processFile(pdf.toLocal8Bit().constData());
    std::vector<QPDFObjectHandle> pages = file.getAllPages();
    ASSERT_EQ(pages.size(), 3u);
    QPDFObjectHandle outline = file.getRoot().getKey("/Outlines").getKey("/First");
    ASSERT_TRUE(outline.isDictionary());
    EXPECT_TRUE(QString::fromStdString(outline.getKey("/Title").getUTF8Value()).contains("Power"));
    QPDFObjectHandle annots = pages[0].getKey("/Annots");
    ASSERT_TRUE(annots.isArray());
    EXPECT_EQ(annots.getArrayItem(0).getKey("/Dest").getArrayItem(0).getObjGen(),
              pages[2].getObjGen());

    // The page keeps its settings in the file: saved and opened again.
    ASSERT_TRUE(window->SaveDocument(docs.filePath("kept.spl8"), TForm1::TSaveKind::Drawing));
    window->Neu1Click();
    EXPECT_EQ(TPagePrint::Read(window->Document().Page(0).PrintSettings), TPagePrint());
    ASSERT_TRUE(window->OpenAsCurrentFile(docs.filePath("kept.spl8")));
    const TPagePrint kept = TPagePrint::Read(window->Document().Page(0).PrintSettings);
    EXPECT_EQ(kept.BannerColumns, 2);
    EXPECT_EQ(kept.Overlap, 10);
    EXPECT_EQ(TPagePrint::Read(window->Document().Page(2).PrintSettings), TPagePrint());
}

TEST_F(OutputWindowTest, PreviewMenusDragAndPageSelection) {
    Start(*BannerDrawing());
    window->RunDialogHook = [&](QDialog& dialog) {
        auto* p = qobject_cast<TDruckVorschau*>(&dialog);
        EXPECT_NE(p, nullptr);
        if (!p) return int(QDialog::Rejected);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        TDocument& doc = window->Document();
        p->Tabs->setCurrentIndex(0);
        // A4 landscape at 100 % on A4 without margins: "Power" fits, its line lies inside.
        EXPECT_EQ(p->P_PageErrorsCount->text(), "0");
        p->SE_Prozent->setValue(150);
        EXPECT_EQ(TPagePrint::Read(doc.Page(0).PrintSettings).Scale, 150);
        EXPECT_EQ(p->TB_Prozent->value(), 150);
        EXPECT_EQ(p->P_PageErrorsCount->text(), "1");
        // Fit automatically: back on the paper.
        p->findChild<QAction*>("Funktion1")->trigger();
        EXPECT_EQ(p->P_PageErrorsCount->text(), "0");
        EXPECT_EQ(p->SE_Prozent->value(), 100);
        // Its scale to all pages.
        p->SE_Prozent->setValue(50);
        p->findChild<QAction*>("Funktion21")->trigger();
        EXPECT_EQ(TPagePrint::Read(doc.Page(2).PrintSettings).Scale, 50);

        // Dragging moves the drawing on the paper: right and down make the offset smaller.
        p->P_Seite->repaint();
        EXPECT_GT(p->P_Seite->Scale(), 0);
        if (p->P_Seite->Scale() <= 0) return int(QDialog::Rejected);
        const TPagePrint before = TPagePrint::Read(doc.Page(0).PrintSettings);
        QTest::mousePress(p->P_Seite, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(p->P_Seite, QPoint(140, 120));
        QTest::mouseRelease(p->P_Seite, Qt::LeftButton, {}, QPoint(140, 120));
        const TPagePrint after = TPagePrint::Read(doc.Page(0).PrintSettings);
        EXPECT_NEAR(after.OffsetX - before.OffsetX, -40 / p->P_Seite->Scale() / 10, 1e-3);
        EXPECT_NEAR(after.OffsetY - before.OffsetY, -20 / p->P_Seite->Scale() / 10, 1e-3);
        // "Printout at printable area" puts it back.
        p->Popup_Reset->actions()[2]->trigger();
        EXPECT_EQ(TPagePrint::Read(doc.Page(0).PrintSettings).OffsetX, 0);

        // A page selection that does not read refuses to print, naming it.
        {
            MessageBoxWatcher boxes;
            Click(p->RB_Auswahl);
            p->E_Auswahl->setText("2-x");
            Click(p->B_Print);
            QTest::qWait(60);
            EXPECT_EQ(boxes.Texts().size(), 1);
            EXPECT_TRUE(boxes.Texts().value(0).contains("\"2-x\""));
        }
        EXPECT_TRUE(saveAnswer.isEmpty());
        // "All pages -> Reset print settings".
        p->findChild<QAction*>("Funktion31")->trigger();
        for (int i = 0; i < doc.PageCount(); ++i)
            EXPECT_EQ(TPagePrint::Read(doc.Page(i).PrintSettings).Scale, 100);
        return int(QDialog::Accepted);
    };
    window->Command("Drucken1")->trigger();
    EXPECT_TRUE(proposals.isEmpty()); // nothing was printed
}

// Texts of a page never shown are printed and exported with their variables resolved on their
// own page: page numbers and user variables.
TEST_F(OutputWindowTest, PrintedAndExportedPagesShowTheirVariablesResolved) {
    const TRPoint at{200, 1900};
    TDocument doc;
    doc.AddPage().Append(Label("Sheet <PAGENO> of <PAGECOUNT> <projekt>", at));
    doc.UserVariables = {{"Projekt", "P-42"}};
    Start(doc);
    ASSERT_EQ(window->Document().CurrentPageIndex(), 0);

    saveAnswer = docs.filePath("printed.pdf");
    window->RunDialogHook = [&](QDialog& dialog) {
        auto* p = qobject_cast<TDruckVorschau*>(&dialog);
        EXPECT_NE(p, nullptr);
        if (!p) return int(QDialog::Rejected);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        p->CB_Printer->setCurrentIndex(0);
        Click(p->RB_All);
        Click(p->B_Print);
        Click(p->B_Close);
        return p->result();
    };
    window->Command("Drucken1")->trigger();
    const ToolResult text = RunTool("pdftotext", {docs.filePath("printed.pdf"), "-"});
    ASSERT_EQ(text.ExitCode, 0);
    EXPECT_TRUE(text.Out.contains("Sheet 2 of 2 P-42")) << text.Out.constData();

    // File > Export of the second page as SVG writes the outlines of the resolved text.
    window->ShowPage(1);
    saveAnswer = docs.filePath("second.svg");
    Run<TExportDlg>("BitmapExport1", [](TExportDlg& d) {
        Click(d.RB_SVG);
        Click(d.RB_Seite);
        return int(QDialog::Accepted);
    });
    TPage literal;
    literal.Append(Label("Sheet 2 of 2 P-42", at));
    const QByteArray expected = ExportSvg(literal, SvgRequestFor(PageExportArea(literal)));
    const QByteArray written = readAll(docs.filePath("second.svg"));
    const auto body = [](const QByteArray& svg) { return svg.mid(svg.indexOf("</defs>")); };
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(body(written), body(expected));
}

} // namespace
