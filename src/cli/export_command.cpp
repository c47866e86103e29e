// velto-cli export: one page of a drawing as a PNG, BMP or JPEG picture, drawn like the
// program's picture export.
#include "cli/verbs.h"

#include "document/drawing_file.h"
#include "output/picture_writers.h"
#include "output/render_bitmap.h"
#include "tools/text_variables.h"

#include <QFileInfo>
#include <optional>

namespace velto::cli {
namespace {

const char kVerb[] = "export";

const char kHelp[] =
    "Usage: velto-cli export FILE -o OUT [--page N] [--format png|bmp|jpg] [--dpi D]\n"
    "                        [--bw] [--transparent] [--area page|elements]\n"
    "\n"
    "Draws one page of the drawing FILE into the picture OUT.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT   picture file to write (replaced when it exists)\n"
    "  --page N           page to draw, counted from 1 (default 1)\n"
    "  --format F         png, bmp or jpg (default: from the extension of OUT)\n"
    "  --dpi D            resolution in dots per inch, 20 to 300 (default 150)\n"
    "  --bw               black and white, 1 bit per pixel (bmp only)\n"
    "  --transparent      background RGB(1,2,3) made transparent (png only)\n"
    "  --area A           page: the whole page (default); elements: the bounds of all\n"
    "                     elements with 4 mm around them\n"
    "  --help             show this help and exit\n";

constexpr int kMinDpi = 20;
constexpr int kMaxDpi = 300;

struct TExportOptions {
    QString Input;
    QString Output;
    int Page = 1;
    std::optional<TPictureFormat> Format;
    int Dpi = 150;
    bool BlackAndWhite = false;
    bool Transparent = false;
    bool ElementsArea = false;
};

// Parses the arguments; an error message when they are not usable.
std::optional<QString> Parse(const QStringList& args, TExportOptions& options) {
    for (int i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        QString value;
        bool hasValue = false;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            value = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
            arg = arg.left(arg.indexOf(QLatin1Char('=')));
            hasValue = true;
        }
        auto takeValue = [&]() -> std::optional<QString> {
            if (hasValue) return value;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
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
            if (!takeInt(options.Page) || options.Page < 1)
                return QStringLiteral("--page needs a page number of 1 or more");
        } else if (arg == QLatin1String("--format")) {
            const auto text = takeValue();
            options.Format = text ? PictureFormatFromName(*text) : std::nullopt;
            if (!options.Format) return QStringLiteral("--format must be png, bmp or jpg");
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
            if (text == QLatin1String("page"))
                options.ElementsArea = false;
            else if (text == QLatin1String("elements"))
                options.ElementsArea = true;
            else
                return QStringLiteral("--area must be page or elements");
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
    if (!options.Format) {
        options.Format = PictureFormatFromName(QFileInfo(options.Output).suffix());
        if (!options.Format)
            return QStringLiteral("cannot tell the picture format from '%1'; give --format")
                .arg(options.Output);
    }
    if (options.BlackAndWhite && *options.Format != TPictureFormat::Bmp)
        return QStringLiteral("--bw is only for bmp pictures");
    if (options.Transparent && *options.Format != TPictureFormat::Png)
        return QStringLiteral("--transparent is only for png pictures");
    return std::nullopt;
}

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

} // namespace

int RunExport(const QStringList& args) {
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
    if (options.Page > document.PageCount())
        return Fail(kVerb, QStringLiteral("the drawing has %1 page(s), not %2")
                               .arg(document.PageCount())
                               .arg(options.Page));
    TPage& page = document.Page(options.Page - 1);

    TExportArea area = PageExportArea(page);
    if (options.ElementsArea) {
        const auto elements = ElementsExportArea(page, false);
        if (!elements)
            return Fail(kVerb, QStringLiteral("page %1 has no elements").arg(options.Page));
        area = *elements;
    }
    TBitmapRequest request;
    request.AreaOrigin = area.Origin;
    request.Size = ExportPixelSize(area, options.Dpi);
    request.Dpi = options.Dpi;
    request.BlackAndWhite = options.BlackAndWhite;
    request.Background = options.Transparent ? kTransparentKey : kWhite;
    // Texts show their variables as the program would show them on that page; the clock of
    // "<DATE>" and "<TIME>" follows SOURCE_DATE_EPOCH when it is set.
    TTextVariables variables;
    variables.SetDocument(&document);
    variables.SetFileName(QFileInfo(options.Input).absoluteFilePath());
    variables.SetClock(BatchClock());
    request.ResolveTextVariables =
        variables.Resolver([index = options.Page - 1] { return TResolveScope{index, false}; });
    if (request.Size.isEmpty() ||
        qint64(request.Size.width()) * request.Size.height() > kMaxExportPixels)
        return Fail(kVerb,
                    QStringLiteral("the area gives no picture of a possible size (at most %1 "
                                   "pixels)")
                        .arg(kMaxExportPixels));
    const QImage image = RenderBitmap(page, request);
    if (image.isNull()) return Fail(kVerb, QStringLiteral("not enough memory for the picture"));
    const std::optional<int32_t> key =
        options.Transparent ? std::optional<int32_t>(kTransparentKey) : std::nullopt;
    if (!WritePicture(options.Output, image, *options.Format, key))
        return Fail(kVerb, QStringLiteral("cannot write '%1'").arg(options.Output));
    return 0;
}

} // namespace velto::cli
