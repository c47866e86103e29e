/*
 * Joins the page files drawn by separate runs into one PDF with qpdf, then adds one bookmark per
 * drawing page. Each cross reference gets a link annotation on every sheet that shows its source,
 * and the result is streamed to a Qt device. Entry i of navigation.Sheets stands for joined page
 * i, so a differing count fails before anything is written. Sheet positions are device pixels with
 * y down, turned into PDF points with y up; any qpdf exception becomes the error text.
 */
#include "output/pdf_navigation.h"

// qpdf's newer pointer interface only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

namespace velto {
namespace {

// A jump lands this far above and left of its target, so that the target is not at the edge.
constexpr double kDestinationMargin = 100; // drawing units

// Device pixels of a sheet to PDF points (y up from the bottom edge).
struct TSheetPoints {
    const TPrintedSheet& Sheet;
    // At 1200 dpi K is 0.06, so device x 1000 becomes 60 points.
    double K() const { return 72.0 / Sheet.Dpi; }
    double X(double x) const { return x * K(); }
    // y is measured from the paper's bottom edge: on paper 12000 pixels high at 1200 dpi, device y
    // 2000 becomes (12000 - 2000) * 0.06 = 600 points.
    double Y(double y) const { return (Sheet.PaperSize.height() - y) * K(); }
};

QPDFObjectHandle Real(double v) {
    return QPDFObjectHandle::newReal(v, 2);
}

QPDFObjectHandle RectArray(const TSheetPoints& p, const QRectF& device) {
    // A PDF rectangle lists lower-left then upper-right, so the device bottom gives the lower y
    // and the device top the upper.
    return QPDFObjectHandle::newArray({Real(p.X(device.left())), Real(p.Y(device.bottom())),
                                       Real(p.X(device.right())), Real(p.Y(device.top()))});
}

// The first sheet of the page whose printable area shows the point, else its first sheet.
std::optional<size_t> SheetShowing(const std::vector<TPrintedSheet>& sheets, int page,
                                   TRPoint point) {
    // A page printed as a banner has several sheets; the result is empty only when the page has no
    // sheet in this file.
    std::optional<size_t> first;
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheets[i].PageIndex != page) continue;
        if (!first) first = i;
        const QPointF device = sheets[i].Sheet.DrawingToDevice.map(QPointF(point.X, point.Y));
        if (sheets[i].Sheet.PrintableDevice.contains(device)) return i;
    }
    return first;
}

QPDFObjectHandle Destination(const std::vector<TPrintedSheet>& sheets,
                             const std::vector<QPDFObjectHandle>& pages, size_t sheet,
                             TRPoint target) {
    const TSheetPoints p{sheets[sheet]};
    const TPrintedSheet& s = sheets[sheet];
    // A target at (150, 80) is looked up as (50, -20), a margin up and to the left; the clamps
    // below keep the result on the paper.
    const QPointF device = s.Sheet.DrawingToDevice.map(
        QPointF(target.X - kDestinationMargin, target.Y - kDestinationMargin));
    const double left = std::clamp(p.X(device.x()), 0.0, p.X(s.PaperSize.width()));
    const double top = std::clamp(p.Y(device.y()), 0.0, p.Y(0));
    // /XYZ with a null zoom keeps the reader's current zoom.
    return QPDFObjectHandle::newArray({pages[sheet], QPDFObjectHandle::newName("/XYZ"),
                                       Real(left), Real(top), QPDFObjectHandle::newNull()});
}

void AddOutline(QPDF& pdf, const std::vector<QPDFObjectHandle>& pages,
                const TPdfNavigation& navigation) {
    // emplace keeps the first sheet seen for each page: page indices [2, 2, 0] give {0: 2, 2: 0}.
    std::map<int, size_t> firstSheet; // drawing page -> its first PDF page
    for (size_t i = 0; i < navigation.Sheets.size(); ++i)
        firstSheet.emplace(navigation.Sheets[i].PageIndex, i);
    // Without sheets no outline is made, which also keeps front() and back() below off an empty
    // list.
    if (firstSheet.empty()) return;
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    std::vector<QPDFObjectHandle> items;
    // In the order the pages appear in the file.
    std::vector<std::pair<size_t, int>> order;
    for (const auto& [page, sheet] : firstSheet)
        order.emplace_back(sheet, page);
    // Sorting by sheet orders the bookmarks as the file does: the example gives page 2 (sheet 0)
    // before page 0 (sheet 2).
    std::sort(order.begin(), order.end());
    for (const auto& [sheet, page] : order) {
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        const QString title = size_t(page) < navigation.PageTitles.size()
                                  ? navigation.PageTitles[size_t(page)]
                                  : QString::number(page + 1);
        // toStdString gives UTF-8, which newUnicodeString turns into a PDF text string.
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title.toStdString()));
        item.replaceKey("/Parent", outlines);
        item.replaceKey("/Dest", QPDFObjectHandle::newArray(
                                     {pages[sheet], QPDFObjectHandle::newName("/Fit")}));
        items.push_back(item);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) items[i].replaceKey("/Prev", items[i - 1]);
        if (i + 1 < items.size()) items[i].replaceKey("/Next", items[i + 1]);
    }
    outlines.replaceKey("/First", items.front());
    outlines.replaceKey("/Last", items.back());
    // /Count is the number of visible bookmarks, and /UseOutlines opens the bookmark panel when
    // the file is opened.
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(items.size())));
    QPDFObjectHandle root = pdf.getRoot();
    root.replaceKey("/Outlines", outlines);
    root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

void AddLinks(QPDF& pdf, const std::vector<QPDFObjectHandle>& pages,
              const TPdfNavigation& navigation) {
    const std::vector<TPrintedSheet>& sheets = navigation.Sheets;
    for (const TCrossReference& reference : navigation.References) {
        std::optional<size_t> target;
        // A target page that is not printed in this file drops the link, and a reference with
        // neither a page nor an address gives no link either.
        if (reference.TargetPage >= 0) {
            target = SheetShowing(sheets, reference.TargetPage, reference.TargetPoint);
            if (!target) continue; // the target's page is not in this file
        } else if (reference.Uri.isEmpty()) {
            continue;
        }
        const TRRect& a = reference.SourceArea;
        // normalized() makes swapped corners still give a rectangle of positive size.
        const QRectF area = QRectF(QPointF(a.Left, a.Top), QPointF(a.Right, a.Bottom)).normalized();
        for (size_t i = 0; i < sheets.size(); ++i) {
            if (sheets[i].PageIndex != reference.SourcePage) continue;
            // Each sheet of the source page that shows part of the area gets its own link, cut to
            // that sheet's printable area.
            const QRectF device = sheets[i].Sheet.DrawingToDevice.mapRect(area).intersected(
                sheets[i].Sheet.PrintableDevice);
            if (device.isEmpty()) continue;
            QPDFObjectHandle link = QPDFObjectHandle::newDictionary();
            link.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
            link.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
            link.replaceKey("/Rect", RectArray(TSheetPoints{sheets[i]}, device));
            // A border width of zero keeps the link invisible.
            link.replaceKey("/Border", QPDFObjectHandle::newArray(
                                           {QPDFObjectHandle::newInteger(0),
                                            QPDFObjectHandle::newInteger(0),
                                            QPDFObjectHandle::newInteger(0)}));
            if (target) {
                link.replaceKey("/Dest",
                                Destination(sheets, pages, *target, reference.TargetPoint));
            } else {
                QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
                action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
                action.replaceKey("/URI",
                                  QPDFObjectHandle::newString(reference.Uri.toStdString()));
                link.replaceKey("/A", action);
            }
            // pages[i] is sheet i's PDF page, which the count check in AddPdfNavigation ensures.
            QPDFObjectHandle page = pages[i];
            QPDFObjectHandle annots = page.getKey("/Annots");
            if (!annots.isArray()) {
                annots = QPDFObjectHandle::newArray();
                page.replaceKey("/Annots", annots);
            }
            annots.appendItem(pdf.makeIndirectObject(link));
        }
    }
}

// Hands what qpdf writes to a Qt device, so that the file is written as it is made.
class TDevicePipeline : public Pipeline {
public:
    explicit TDevicePipeline(QIODevice& device) : Pipeline("velto", nullptr), device_(device) {}
    void write(unsigned char const* data, size_t length) override {
        // A short write marks the pipeline failed; qpdf goes on writing, and AddPdfNavigation
        // checks Failed() afterwards.
        if (device_.write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
            failed_ = true;
    }
    void finish() override {}
    bool Failed() const { return failed_; }

private:
    QIODevice& device_;
    bool failed_ = false;
};

} // namespace

bool AddPdfNavigation(const QStringList& inputs, const TPdfNavigation& navigation,
                      QIODevice& output, QString* error) {
    try {
        // The later files hand their pages to the first; they stay open until it is written.
        std::vector<std::unique_ptr<QPDF>> files;
        for (const QString& input : inputs) {
            files.push_back(std::make_unique<QPDF>());
            // processFile throws on a file it cannot read, and the catch below turns that into the
            // error.
            files.back()->setSuppressWarnings(true);
            files.back()->processFile(input.toLocal8Bit().constData());
        }
        if (files.empty()) {
            if (error) *error = QStringLiteral("no pages");
            return false;
        }
        QPDF& pdf = *files.front();
        QPDFPageDocumentHelper joined(pdf);
        // addPage with false appends each later file's pages after those already joined, so the
        // runs keep their order.
        for (size_t i = 1; i < files.size(); ++i)
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*files[i]).getAllPages())
                joined.addPage(page, false);
        const std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
        // A differing count would pair bookmarks and links with the wrong pages.
        if (pages.size() != navigation.Sheets.size()) {
            if (error) *error = QStringLiteral("page count");
            return false;
        }
        AddOutline(pdf, pages, navigation);
        AddLinks(pdf, pages, navigation);
        TDevicePipeline pipeline(output);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&pipeline);
        writer.write();
        // The failure is read only after write() returns, and the error text is the device's own.
        if (pipeline.Failed()) {
            if (error) *error = output.errorString();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

} // namespace velto
