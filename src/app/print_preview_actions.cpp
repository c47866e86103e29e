// The print preview's commands: the functions and reset menus, dragging the offset, the page
// range, and printing to a printer or a PDF file with progress.
#include "app/print_preview.h"

#include "app/print_sheet_view.h"
#include "base/translation_table.h"
#include "document/document.h"
#include "output/pdf_export.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTabBar>

namespace velto {
namespace {

// The paper's resolution for the geometry of the functions (any will do: they work in units).
constexpr double kGeometryDpi = 600;

// Shows the pages done while printing; false once the user cancelled.
class TPrintProgress {
public:
    // Counts from 0 to the number of pages. The window-modal dialog blocks the preview but not the
    // rest of the program, and it only appears once the job has taken more than half a second.
    TPrintProgress(QWidget* parent, int total)
        : dialog_(GetText(8039), GetText(7413), 0, total, parent) {
        dialog_.setObjectName(QStringLiteral("PrintProgress"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setValue(0);
    }
    // Called with the pages done and the total, where the total is ignored. processEvents repaints
    // the dialog and lets its Cancel button be clicked in the middle of the printing loop.
    bool operator()(int done, int) {
        dialog_.setValue(done);
        QApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

} // namespace

// Reserve pages are never counted. Each other page is tested with the layout the preview currently
// holds for it, on paper measured at kGeometryDpi.
int TDruckVorschau::CutOffCount() const {
    const TDocument& doc = *sources_.Document;
    int count = 0;
    for (int i = 0; i < doc.PageCount(); ++i) {
        const TPage& page = doc.Page(i);
        if (page.Reserve) continue;
        if (PageCutOff(page, PrintOf(i), MetricsOf(i, kGeometryDpi))) ++count;
    }
    return count;
}

// Does nothing when no tab is selected. Dragging 5 mm to the right turns an OffsetX of 20 into 15.
// Clamp keeps the result within the layout's limits before it is written into the page and
// redrawn.
void TDruckVorschau::MoveOffset(double dxMm, double dyMm) {
    const int page = ShownPage();
    if (page < 0) return;
    TPagePrint p = PrintOf(page);
    // The offset counts towards the paper edge: moving the drawing right makes it smaller.
    p.OffsetX -= dxMm;
    p.OffsetY -= dyMm;
    p.Clamp();
    StorePrint(page, p);
    Refresh();
}

// ResetOffset derives the new layout from the page, its current layout and its paper, so the
// result depends on the page's drawing and not only on the menu entry.
void TDruckVorschau::ApplyReset(TOffsetReset reset) {
    const int page = ShownPage();
    if (page < 0) return;
    TPage& shown = sources_.Document->Page(page);
    StorePrint(page, ResetOffset(shown, PrintOf(page), MetricsOf(page, kGeometryDpi), reset));
    Refresh();
}

// Tags 1 and 2 fit or centre only the shown page, and 11 and 12 do the same on every page. Tags 21
// to 24 copy the shown page's values to all pages, and 31 replaces every page's layout. Any other
// tag returns without touching the controls.
void TDruckVorschau::ApplyFunction(int tag) {
    TDocument& doc = *sources_.Document;
    const int shown = ShownPage();
    if (shown < 0) return;
    // Taken before the loop, so the values copied to all pages stay those of the shown page even
    // after the loop has stored that page again.
    const TPagePrint current = PrintOf(shown);
    // Each page receives its own current layout, and fit and centre measure each page's own paper,
    // so different page sizes get different results.
    auto forPages = [&](bool all, const std::function<TPagePrint(int, TPagePrint)>& change) {
        for (int i = 0; i < doc.PageCount(); ++i)
            if (all || i == shown) StorePrint(i, change(i, PrintOf(i)));
    };
    auto fit = [&](int i, TPagePrint p) {
        return FitToPaper(doc.Page(i), p, MetricsOf(i, kGeometryDpi));
    };
    auto centre = [&](int i, TPagePrint p) {
        return CentreOnPaper(doc.Page(i), p, MetricsOf(i, kGeometryDpi));
    };
    switch (tag) {
    case 1: forPages(false, fit); break;
    case 2: forPages(false, centre); break;
    case 11: forPages(true, fit); break;
    case 12: forPages(true, centre); break;
    case 21:
        forPages(true, [&](int, TPagePrint p) {
            p.Scale = current.Scale;
            p.OneToOne = current.OneToOne;
            return p;
        });
        break;
    case 22:
        forPages(true, [&](int, TPagePrint p) {
            p.OffsetX = current.OffsetX;
            p.OffsetY = current.OffsetY;
            return p;
        });
        break;
    case 23:
        forPages(true, [&](int, TPagePrint p) {
            p.Orientation = current.Orientation;
            return p;
        });
        break;
    case 24:
        forPages(true, [&](int, TPagePrint p) {
            p.BannerColumns = current.BannerColumns;
            p.BannerRows = current.BannerRows;
            p.Overlap = current.Overlap;
            return p;
        });
        break;
    case 31:
        forPages(true, [&](int i, TPagePrint) {
            // The reset layout is landscape: its paper is measured turned that way.
            QPageLayout paper = PaperOf(i);
            paper.setOrientation(QPageLayout::Landscape);
            return ResetPrintSettings(TPaperMetrics::FromLayout(paper, kGeometryDpi));
        });
        break;
    default: return;
    }
    // Only the copying and resetting tags announce a change to every page. LoadControls then shows
    // the shown page's new values.
    if (tag >= 21 && sources_.AllPagesChanged) sources_.AllPagesChanged();
    LoadControls();
}

// Without the hook nothing happens. Pages without a name source are offered as 1-based numbers,
// and a cancelled or empty choice leaves the range controls as they were.
void TDruckVorschau::ChoosePagesClick() {
    if (!sources_.Hooks || !sources_.Hooks->ChoosePages) return;
    const TDocument& doc = *sources_.Document;
    std::vector<TPageChoice> choices;
    for (int i = 0; i < doc.PageCount(); ++i)
        choices.push_back({sources_.PageName ? sources_.PageName(i) : QString::number(i + 1)});
    const auto chosen = sources_.Hooks->ChoosePages(GetText(8017), choices, ShownPage());
    if (!chosen || chosen->empty()) return;
    // Runs of neighbouring pages become ranges: "1-3,5".
    QStringList parts;
    for (size_t i = 0; i < chosen->size();) {
        size_t j = i;
        while (j + 1 < chosen->size() && (*chosen)[j + 1] == (*chosen)[j] + 1)
            ++j;
        const QString first = QString::number((*chosen)[i] + 1);
        parts << (j > i ? first + QLatin1Char('-') + QString::number((*chosen)[j] + 1) : first);
        i = j + 1;
    }
    E_Auswahl->setText(parts.join(QLatin1Char(',')));
    RB_Auswahl->setChecked(true);
}

// "All" leaves out reserve pages and pages marked Skip. A typed selection is parsed against the
// page count and printed as given, without that filter, and it is stored in the document only when
// valid. An invalid selection warns and sets refused.
std::vector<int> TDruckVorschau::PagesToPrint(bool& refused) {
    refused = false;
    TDocument& doc = *sources_.Document;
    std::vector<int> pages;
    if (RB_All->isChecked()) {
        for (int i = 0; i < doc.PageCount(); ++i)
            if (!doc.Page(i).Reserve && !PrintOf(i).Skip) pages.push_back(i);
    } else if (RB_Auswahl->isChecked()) {
        const auto chosen = ParsePageSelection(E_Auswahl->text(), doc.PageCount());
        if (!chosen) {
            ShowWarning(this, JoinMessage(GetText(8026), QLatin1Char('"') + E_Auswahl->text() +
                                                             QLatin1Char('"')));
            refused = true;
            return {};
        }
        doc.PrintSelection = E_Auswahl->text();
        pages = *chosen;
    } else {
        pages = {ShownPage()};
    }
    return pages;
}

void TDruckVorschau::ShowRefusedPage(int page) {
    ShowWarning(this, JoinMessage(GetText(8027), sources_.PageName ? sources_.PageName(page)
                                                                   : QString::number(page + 1)));
}

QString TDruckVorschau::JobTitle() const {
    const QString name = QFileInfo(sources_.Document->FileName).fileName();
    return name.isEmpty() ? QStringLiteral("Velto") : name;
}

// An empty page list returns false without a message. The page that was shown is selected again
// whether printing succeeded or not.
bool TDruckVorschau::PrintNow() {
    bool refused = false;
    const std::vector<int> pages = PagesToPrint(refused);
    if (refused || pages.empty()) return false;
    const int shown = ShownPage();
    const bool printed = PdfChosen() ? PrintToPdf(pages) : PrintToPrinter(pages);
    ShowPage(shown);
    return printed;
}

// The file dialog is proposed the document's folder and base name, and an empty path counts as
// cancelled. ".pdf" is added only when the name has no suffix. The PDF uses pdfPaper_, not the
// printer's paper.
bool TDruckVorschau::PrintToPdf(const std::vector<int>& pages) {
    if (!sources_.Hooks || !sources_.Hooks->SaveFileName) return false;
    const QString proposed = QFileInfo(sources_.Document->FileName).completeBaseName();
    QString path = sources_.Hooks->SaveFileName(QFileInfo(sources_.Document->FileName).path(),
                                                proposed, GetText(8025) +
                                                              QStringLiteral(" (*.pdf)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    TPdfRequest request;
    request.Print.Pages = pages;
    request.Print.Paper = pdfPaper_;
    request.Print.ResolverFor = sources_.Resolver;
    // The titles cover every page of the document, not only those printed, so they can be indexed
    // by page number.
    for (int i = 0; i < sources_.Document->PageCount(); ++i)
        request.PageTitles.push_back(sources_.PageName ? sources_.PageName(i).trimmed()
                                                       : QString::number(i + 1));
    request.Title = JobTitle();
    // The request holds only a reference to this progress object, so it must stay alive until
    // WritePdfFile returns.
    TPrintProgress progress(this, int(pages.size()));
    request.Print.Progress = std::ref(progress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pages are drawn on other threads meanwhile: nothing here may draw them too.
    if (sources_.PausePagePainting) sources_.PausePagePainting(true);
    P_Seite->setUpdatesEnabled(false);
    const TPrintResult result = WritePdfFile(*sources_.Document, request, path);
    // Painting is re-enabled in the reverse order, and before any message box opens.
    P_Seite->setUpdatesEnabled(true);
    if (sources_.PausePagePainting) sources_.PausePagePainting(false);
    QApplication::restoreOverrideCursor();
    // Cancelling is silent. A refused page names the page, and any other failure shows the target
    // path in native form.
    if (result.Cancelled) return false;
    if (result.RefusedPage >= 0) {
        ShowRefusedPage(result.RefusedPage);
        return false;
    }
    if (!result.Ok) {
        ShowInformation(this, JoinMessage(GetText(5004), QLatin1Char('"') +
                                                             QDir::toNativeSeparators(path) +
                                                             QLatin1Char('"')));
        return false;
    }
    return true;
}

bool TDruckVorschau::PrintToPrinter(const std::vector<int>& pages) {
    if (!printer_ || !printer_->isValid()) {
        ShowWarning(this, GetText(8028));
        return false;
    }
    printer_->setDocName(JobTitle());
    // Full-page mode puts the printer's origin at the paper corner rather than at the printable
    // area, and the layout read on the next line is taken after that switch.
    printer_->setFullPage(true);
    TPrintRequest request;
    request.Pages = pages;
    request.Paper = printer_->pageLayout();
    request.ResolverFor = sources_.Resolver;
    TPrintProgress progress(this, int(pages.size()));
    request.Progress = std::ref(progress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TPrintResult result = PrintPages(*printer_, *sources_.Document, request);
    QApplication::restoreOverrideCursor();
    if (result.Cancelled) return false;
    if (result.RefusedPage >= 0) {
        ShowRefusedPage(result.RefusedPage);
        return false;
    }
    if (!result.Ok) {
        ShowWarning(this, JoinMessage(GetText(8029), result.Error));
        return false;
    }
    return true;
}

} // namespace velto
