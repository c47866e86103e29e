// velto-cli export: pages of a drawing as PNG, BMP or JPEG pictures, SVG or EMF drawings, drawn
// like the program's picture export, or as one PDF file of vector pages.
#include "cli/verbs.h"

#include "document/drawing_file.h"
#include "output/metafile_export.h"
#include "output/pdf_export.h"
#include "output/picture_writers.h"
#include "output/render_bitmap.h"
#include "output/svg_export.h"
#include "tools/text_variables.h"

#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace velto::cli {
namespace {

// The verb name that Fail puts in front of every error message of this command.
const char kVerb[] = "export";

const char kHelp[] =
    "Usage: velto-cli export FILE -o OUT [--page N | --pages LIST | --all-pages]\n"
    "                        [--format png|bmp|jpg|svg|emf|pdf] [--dpi D] [--bw]\n"
    "                        [--transparent] [--area page|elements]\n"
    "\n"
    "Draws pages of the drawing FILE into OUT: pictures, SVG or EMF drawings (one file per\n"
    "page), or one PDF file with a vector page per drawing page.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT   file to write (replaced when it exists); with several pages in a\n"
    "                     format other than pdf, OUT holds \"%n\", which becomes the page\n"
    "                     number: -o page-%n.svg\n"
    "  --page N           the page to draw, counted from 1 (default 1)\n"
    "  --pages LIST       the pages to draw: numbers and ranges, \"1-3,5\" (reserve pages too)\n"
    "  --all-pages        every page except reserve pages\n"
    "  --format F         png, bmp, jpg, svg, emf or pdf (default: from the extension of OUT)\n"
    "  --dpi D            resolution of pictures in dots per inch, 20 to 300 (default 150)\n"
    "  --bw               black and white, 1 bit per pixel (bmp only)\n"
    "  --transparent      background RGB(1,2,3) made transparent (png only)\n"
    "  --area A           page: the whole page (default); elements: the bounds of all\n"
    "                     elements with 4 mm around them (not for pdf)\n"
    "  --help             show this help and exit\n"
    "\n"
    "PDF pages have the size of their drawing pages, searchable texts, one bookmark per page\n"
    "and their cross references as links.\n";

// Inclusive bounds that Parse checks for --dpi; 20 and 300 are both accepted.
constexpr int kMinDpi = 20;
constexpr int kMaxDpi = 300;
// QString::replace changes every occurrence, so "a%n-%n.png" for page 2 becomes "a2-2.png".
const QString kPageNumberMark = QStringLiteral("%n");

enum class TFormat { Png, Bmp, Jpg, Svg, Emf, Pdf };

// Picture names are tried first through PictureFormatFromName; svg, emf and pdf are compared in
// lower case, so "SVG" also works. An empty name, such as a missing suffix, gives nullopt.
std::optional<TFormat> FormatFromName(const QString& name) {
    if (const auto picture = PictureFormatFromName(name)) {
        switch (*picture) {
        case TPictureFormat::Png: return TFormat::Png;
        case TPictureFormat::Bmp: return TFormat::Bmp;
        case TPictureFormat::Jpg: return TFormat::Jpg;
        }
    }
    const QString lower = name.toLower();
    if (lower == QLatin1String("svg")) return TFormat::Svg;
    if (lower == QLatin1String("emf")) return TFormat::Emf;
    if (lower == QLatin1String("pdf")) return TFormat::Pdf;
    return std::nullopt;
}

// Any value that is not Bmp or Jpg maps to Png; only picture formats reach this, because
// ExportPage returns earlier for svg and emf and pdf never gets there.
TPictureFormat PictureFormat(TFormat f) {
    return f == TFormat::Bmp ? TPictureFormat::Bmp
                             : f == TFormat::Jpg ? TPictureFormat::Jpg : TPictureFormat::Png;
}

// Page and PageList are optional so Parse can tell "given" from "default"; AreaGiven is kept apart
// from ElementsArea so that even "--area page" can be refused for pdf.
struct TExportOptions {
    QString Input;
    QString Output;
    std::optional<int> Page;
    std::optional<QString> PageList;
    bool AllPages = false;
    std::optional<TFormat> Format;
    int Dpi = 150;
    bool BlackAndWhite = false;
    bool Transparent = false;
    bool ElementsArea = false;
    bool AreaGiven = false;
};

// Parses the arguments; an error message when they are not usable.
std::optional<QString> Parse(const QStringList& args, TExportOptions& options) {
    for (int i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        QString value;
        bool hasValue = false;
        // Only options starting with "--" are split at the first '='; "-o=x" stays whole and ends
        // up as an unknown option.
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            value = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
            arg = arg.left(arg.indexOf(QLatin1Char('=')));
            hasValue = true;
        }
        // Without an "=value", the next argument is consumed by advancing i, even when it starts
        // with '-': "-o --page" sets the output to "--page".
        auto takeValue = [&]() -> std::optional<QString> {
            if (hasValue) return value;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // False when the value is missing or not a whole number; a failed toInt still stores 0 in
        // out, which matters for Dpi only because an error is returned right away.
        auto takeInt = [&](int& out) -> bool {
            const auto text = takeValue();
            bool ok = false;
            if (text) out = text->toInt(&ok);
            return ok;
        };
        if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            const auto text = takeValue();
            if (!text || text->isEmpty()) return QStringLiteral("-o needs a file name");
            options.Output = *text;
        } else if (arg == QLatin1String("--page")) {
            int page = 0;
            if (!takeInt(page) || page < 1)
                return QStringLiteral("--page needs a page number of 1 or more");
            options.Page = page;
        } else if (arg == QLatin1String("--pages")) {
            const auto text = takeValue();
            if (!text || text->trimmed().isEmpty())
                return QStringLiteral("--pages needs page numbers, such as 1-3,5");
            options.PageList = *text;
        } else if (arg == QLatin1String("--all-pages") && !hasValue) {
            options.AllPages = true;
        } else if (arg == QLatin1String("--format")) {
            const auto text = takeValue();
            options.Format = text ? FormatFromName(*text) : std::nullopt;
            if (!options.Format)
                return QStringLiteral("--format must be png, bmp, jpg, svg, emf or pdf");
        } else if (arg == QLatin1String("--dpi")) {
            if (!takeInt(options.Dpi) || options.Dpi < kMinDpi || options.Dpi > kMaxDpi)
                return QStringLiteral("--dpi must be a whole number from %1 to %2")
                    .arg(kMinDpi)
                    .arg(kMaxDpi);
        } else if (arg == QLatin1String("--bw") && !hasValue) {
            options.BlackAndWhite = true;
        } else if (arg == QLatin1String("--transparent") && !hasValue) {
            options.Transparent = true;
        } else if (arg == QLatin1String("--area")) {
            const auto text = takeValue();
            // A missing value is an empty optional, which equals neither word, so it gets the same
            // error as a wrong word.
            if (text == QLatin1String("page"))
                options.ElementsArea = false;
            else if (text == QLatin1String("elements"))
                options.ElementsArea = true;
            else
                return QStringLiteral("--area must be page or elements");
            options.AreaGiven = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return QStringLiteral("unknown option '%1'").arg(arg);
        } else if (options.Input.isEmpty()) {
            options.Input = args[i];
        } else {
            return QStringLiteral("more than one drawing file given");
        }
    }
    if (options.Input.isEmpty()) return QStringLiteral("no drawing file given");
    if (options.Output.isEmpty()) return QStringLiteral("no output file given (-o OUT)");
    // Each given selection counts as 1, so any two of them together are refused.
    if (int(options.Page.has_value()) + int(options.PageList.has_value()) +
            int(options.AllPages) > 1)
        return QStringLiteral("give only one of --page, --pages and --all-pages");
    if (!options.Format) {
        // With no --format, the suffix of OUT decides: "page-%n.svg" gives svg, while an OUT
        // without suffix gives an error.
        options.Format = FormatFromName(QFileInfo(options.Output).suffix());
        if (!options.Format)
            return QStringLiteral("cannot tell the format from '%1'; give --format")
                .arg(options.Output);
    }
    // These checks run after the format is settled, so a format taken from the suffix is checked
    // the same way as one given with --format.
    if (options.BlackAndWhite && *options.Format != TFormat::Bmp)
        return QStringLiteral("--bw is only for bmp pictures");
    if (options.Transparent && *options.Format != TFormat::Png)
        return QStringLiteral("--transparent is only for png pictures");
    if (options.AreaGiven && *options.Format == TFormat::Pdf)
        return QStringLiteral("--area is not for pdf: its pages have the size of the drawing's");
    return std::nullopt;
}

// Damaged, and any other status, fall to the plain default message.
QString LoadFailure(const TLoadResult& result) {
    switch (result.Status) {
    case TLoadStatus::Foreign:
        return QStringLiteral("not a Velto drawing");
    case TLoadStatus::Newer:
        return QStringLiteral("made by a newer version of Velto (file format %1)")
            .arg(result.Version);
    case TLoadStatus::DamagedPages:
        return QStringLiteral("damaged drawing: %1 of %2 pages readable")
            .arg(result.PagesRead)
            .arg(result.PagesAnnounced);
    default:
        return QStringLiteral("damaged drawing");
    }
}

// The page indexes the options name; an error message when they name none or a missing one.
std::optional<QString> ChoosePages(const TExportOptions& options, const TDocument& document,
                                   std::vector<int>& pages) {
    const int count = document.PageCount();
    if (options.PageList) {
        const auto chosen = ParsePageSelection(*options.PageList, count);
        if (!chosen)
            return QStringLiteral("--pages '%1' does not name pages of a drawing with %2 page(s)")
                .arg(*options.PageList)
                .arg(count);
        pages = *chosen;
    } else if (options.AllPages) {
        for (int i = 0; i < count; ++i)
            if (!document.Page(i).Reserve) pages.push_back(i);
        if (pages.empty()) return QStringLiteral("every page of the drawing is a reserve page");
    } else {
        const int page = options.Page.value_or(1);
        // A page number above the count is refused here: --page 4 on a drawing of 3 pages gives an
        // error instead of index 3.
        if (page > count)
            return QStringLiteral("the drawing has %1 page(s), not %2").arg(count).arg(page);
        pages = {page - 1};
    }
    return std::nullopt;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces OUT only on commit, so a failed or short
    // write leaves any existing OUT unchanged.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Writes one page in a page format; an error message when that failed.
std::optional<QString> ExportPage(const TExportOptions& options, TPage& page, int number,
                                  const QString& output, const TTextVariableResolver& resolve) {
    // The whole page is the default area; with --area elements, a page without elements is an
    // error instead of an empty picture.
    TExportArea area = PageExportArea(page);
    if (options.ElementsArea) {
        const auto elements = ElementsExportArea(page, false);
        if (!elements) return QStringLiteral("page %1 has no elements").arg(number);
        area = *elements;
    }
    const TFormat format = *options.Format;
    if (format == TFormat::Svg) {
        TSvgRequest request = SvgRequestFor(area);
        // completeBaseName drops only the last suffix: "page-3.svg" gives the title "page-3".
        request.Title = QFileInfo(output).completeBaseName();
        request.ResolveTextVariables = resolve;
        if (!WriteBytes(output, ExportSvg(page, request)))
            return QStringLiteral("cannot write '%1'").arg(output);
        return std::nullopt;
    }
    if (format == TFormat::Emf) {
        TMetafileRequest request = MetafileRequestFor(area);
        request.ResolveTextVariables = resolve;
        if (!WriteBytes(output, RenderMetafile(page, request)))
            return QStringLiteral("cannot write '%1'").arg(output);
        return std::nullopt;
    }
    // Only png, bmp and jpg reach this point.
    TBitmapRequest request;
    request.AreaOrigin = area.Origin;
    request.Size = ExportPixelSize(area, options.Dpi);
    request.Dpi = options.Dpi;
    request.BlackAndWhite = options.BlackAndWhite;
    // With --transparent, the page is drawn on the key colour, and the same key is handed to
    // WritePicture below so that colour is made transparent.
    request.Background = options.Transparent ? kTransparentKey : kWhite;
    request.ResolveTextVariables = resolve;
    // The product is formed in qint64 because width times height can overflow int: 50000 by 50000
    // is 2.5e9 pixels.
    if (request.Size.isEmpty() ||
        qint64(request.Size.width()) * request.Size.height() > kMaxExportPixels)
        return QStringLiteral("the area gives no picture of a possible size (at most %1 pixels)")
            .arg(kMaxExportPixels);
    const QImage image = RenderBitmap(page, request);
    // RenderBitmap gives a null image when the picture could not be made, and that is reported as
    // a lack of memory.
    if (image.isNull()) return QStringLiteral("not enough memory for the picture");
    const std::optional<int32_t> key =
        options.Transparent ? std::optional<int32_t>(kTransparentKey) : std::nullopt;
    if (!WritePicture(output, image, PictureFormat(format), key))
        return QStringLiteral("cannot write '%1'").arg(output);
    return std::nullopt;
}

std::optional<QString> ExportPdf(const TExportOptions& options, TDocument& document,
                                 const std::vector<int>& pages,
                                 const TTextVariableResolver& resolve) {
    TPdfRequest request;
    request.Print.Pages = pages;
    request.Print.PageSizedPaper = true;
    request.Print.ResolveTextVariables = resolve; // each text finds its own page
    // All chosen pages go into one file, each page with the paper size of its drawing page; the
    // PDF title is taken from the input file name, not from OUT.
    request.PageTitles = DefaultPageTitles(document);
    request.Title = QFileInfo(options.Input).completeBaseName();
    const TPrintResult result = WritePdfFile(document, request, options.Output);
    if (!result.Ok)
        return QStringLiteral("cannot write '%1': %2").arg(options.Output, result.Error);
    return std::nullopt;
}

} // namespace

int RunExport(const QStringList& args) {
    // --help or -h anywhere in the arguments, even where a value is expected, prints the help and
    // exits with 0 before any parsing.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        Print(stdout, QString::fromLatin1(kHelp));
        return 0;
    }
    TExportOptions options;
    if (const auto error = Parse(args, options)) return Fail(kVerb, *error);

    const auto bytes = ReadFileBytes(options.Input);
    if (!bytes) return Fail(kVerb, QStringLiteral("cannot read '%1'").arg(options.Input));
    TDocument document;
    const TLoadResult loaded = ReadDrawing(*bytes, document);
    if (!loaded.Succeeded())
        return Fail(kVerb, QStringLiteral("'%1': %2").arg(options.Input, LoadFailure(loaded)));
    std::vector<int> pages;
    // Steps run in this order: parse, read the file, load the drawing, choose the pages, then
    // write. So no file is written unless the options, the drawing and the page choice are all
    // usable.
    if (const auto error = ChoosePages(options, document, pages)) return Fail(kVerb, *error);

    // Texts show their variables as the program would show them on their page; the clock of
    // "<DATE>" and "<TIME>" follows SOURCE_DATE_EPOCH when it is set.
    TTextVariables variables;
    // The variables know the document, its absolute file path and the batch clock before any
    // resolver is made from them.
    variables.SetDocument(&document);
    variables.SetFileName(QFileInfo(options.Input).absoluteFilePath());
    variables.SetClock(BatchClock());

    if (*options.Format == TFormat::Pdf) {
        if (const auto error = ExportPdf(options, document, pages, variables.Resolver()))
            return Fail(kVerb, *error);
        return 0;
    }
    // The "%n" rule applies only to several pages outside pdf; a single page with "%n" in OUT
    // still gets its number put in.
    const bool numbered = options.Output.contains(kPageNumberMark);
    if (pages.size() > 1 && !numbered)
        return Fail(kVerb, QStringLiteral("%1 pages need one file each: put \"%n\" into the "
                                          "output name, where the page number goes")
                               .arg(pages.size()));
    // Pages are written in the order chosen; the first failure stops the run, and files already
    // written stay.
    for (int index : pages) {
        QString output = options.Output;
        output.replace(kPageNumberMark, QString::number(index + 1));
        const TTextVariableResolver resolve =
            variables.Resolver([index] { return TResolveScope{index, false}; });
        if (const auto error = ExportPage(options, document.Page(index), index + 1, output, resolve))
            return Fail(kVerb, *error);
    }
    return 0;
}

} // namespace velto::cli
