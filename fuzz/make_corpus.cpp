// Writes the seed corpus of the reader fuzz target: small files of every kind Velto writes
// (drawings, page, form-sheet and library files, undo snapshots), one drawing per element kind,
// a drawing with every kind, and files of older versions in their own layouts.
// Usage: velto_make_fuzz_corpus FOLDER (tests/data/fuzz-corpus)
#include "document/drawing_file.h"
#include "document/formsheet_file.h"
#include "document/library_file.h"
#include "document/page_file.h"
#include "document/undo_snapshot.h"
#include "model/bemassung.h"
#include "model/bezier.h"
#include "model/gruppe.h"
#include "model/kontakt.h"
#include "model/kreis.h"
#include "model/pixel_bitmap.h"
#include "model/polyline.h"
#include "model/rechteck.h"
#include "model/text_rect.h"
#include "model/bauteil.h"
#include "model/lpunkt.h"
#include "model/polygon.h"
#include "old_files.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <functional>

using namespace velto;

namespace {

using TMaker = std::function<TElementPtr(int variant)>;

// Each maker builds one element whose properties depend on the variant v, and the modulo keeps
// each byte inside its cycle; for example, v = 3 gives EndStyle 3, StartStyle 15 % 12 = 3,
// ArrowSize 3, LineStyle 3, TwoColor true and InnerLine true.
TElementPtr polyline(int v) {
    auto e = std::make_unique<TPolyLine>();
    e->Points = {{float(10 * v), 20}, {30.5f, 40.25f}, {60, float(5 * v)}};
    e->EndStyle = uint8_t(v % 12);
    e->StartStyle = uint8_t((v * 5) % 12);
    e->ArrowSize = v % 6;
    e->LineStyle = uint8_t(v % 7);
    e->TwoColor = v % 2;
    e->InnerLine = v % 3 == 0;
    return e;
}

TElementPtr polygon(int v) {
    auto e = std::make_unique<TPolygon>();
    // The second and fourth points move with v, so variant 0 gives (0,0), (100,0), (50,80),
    // (0,40); odd variants turn fill off, and v % 3 == 1 sets CrossStrokes.
    e->Points = {{0, 0}, {100, float(v)}, {50, 80}, {float(-v), 40}};
    e->NoFill = v % 2;
    e->FillStyle = uint8_t(v % 8);
    e->CrossStrokes = v % 3 == 1;
    return e;
}

TElementPtr bezier(int v) {
    auto e = std::make_unique<TBezier>();
    e->Points = {{0, 0}, {10, float(10 + v)}, {20, 10}, {30, 0}, {40, -10}, {50, 0}, {60, 5}};
    e->EndStyle = uint8_t(v % 12);
    return e;
}

TElementPtr circle(int v) {
    auto e = TKreis::FromCentre({500, 400}, 50 + float(v), 30);
    // Odd variants also get explicit angles 0.5 and 2.5, and ArcMode cycles through 0, 1 and 2.
    if (v % 2) e->SetAngles(0.5, 2.5);
    e->ArcMode = v % 3;
    return e;
}

TElementPtr rectangle(int v) {
    // The width is 100 + v and the second value is 5 * v, so variant 0 passes 0; the rotation of
    // 0.3 * v about the origin leaves variant 0 unrotated.
    auto e = std::make_unique<TRechteck>(TRRect{0, 0, 100 + float(v), 50}, float(5 * v));
    e->CornerStyle = v % 2;
    e->Rotate({0, 0}, 0.3 * v);
    return e;
}

TElementPtr text(int v) {
    auto e = std::make_unique<TText>();
    // Odd variants carry <Project>, the name of the user variable that documentWith sets; even
    // ones carry a non-ASCII character and a link instead.
    e->SetText(v % 2 ? QStringLiteral("Pump <Project> %1").arg(v)
                     : QStringLiteral("Text \u00e9 %1").arg(v));
    e->Alignment = v % 3;
    e->ExternalLink = v % 2 ? QString() : QStringLiteral("https://example.org");
    return e;
}

TElementPtr textFrame(int v) {
    auto e = std::make_unique<TTextRect>();
    e->SetLines({QStringLiteral("first line"), QStringLiteral("second %1").arg(v)});
    e->VCentre = v % 2;
    return e;
}

TElementPtr contact(int v) {
    auto e = std::make_unique<TKontakt>();
    e->ContactName = QStringLiteral("%1-%2").arg(v).arg(v + 1);
    return e;
}

TElementPtr junction(int v) {
    auto e = std::make_unique<TLoetpunkt>(TRPoint{float(10 * v), 5});
    e->SetSizeMode(v % 2, v % 5);
    return e;
}

TElementPtr picture(int v) {
    auto e = std::make_unique<TPixelBitmap>();
    // The image grows with v (4 + v by 3 pixels) and its red channel is 20 * v, so each variant
    // stores different picture bytes on the same 40 by 30 corners.
    QImage image(4 + v, 3, QImage::Format_RGB888);
    image.fill(QColor(20 * v, 100, 200));
    e->SetPicture(image);
    e->PictureCorners = {TRPoint{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    return e;
}

TElementPtr dimension(int v) {
    // The tool number cycles 0 to 3; RecalcDimension comes after the points, line position and
    // prefix are set, so the stored dimension matches them.
    auto e = TBemassung::NewForTool(v % 4, {0, 0});
    e->DimPoint2 = {100, float(10 * v)};
    e->DimPoint3 = {50, 50};
    e->SetDimLineThrough({50, 40});
    e->Prefix = QStringLiteral("L=");
    e->RecalcDimension();
    return e;
}

TElementPtr group(int v) {
    // Two levels of nesting: an outer group holds a polyline and an inner group, so readers meet
    // groups inside groups.
    auto e = std::make_unique<TGruppe>();
    e->Add(polyline(v));
    auto inner = std::make_unique<TGruppe>();
    inner->Add(junction(v));
    inner->Add(polygon(v));
    e->Add(std::move(inner));
    return e;
}

TElementPtr component(int v) {
    // Variant 0 is the parent with ComponentId 1000; every other variant gets ID 1000 + v and
    // points to it through ParentId 1000.
    auto e = std::make_unique<TBauteil>();
    e->Symbol.Add(rectangle(v));
    e->Symbol.Add(polyline(v));
    e->Symbol.Add(contact(v));
    e->SetIdentifier(QStringLiteral("K"));
    e->SetAutoNumber(true);
    e->SetNumber(v + 1);
    e->LibraryName = QStringLiteral("Relais\rRelay\rRelais");
    e->PartsListTexts = {QStringLiteral("24 V"), QStringLiteral("Maker"), QString(),
                         QStringLiteral("No. 1")};
    e->IsParent = v == 0;
    e->ComponentId = 1000 + v;
    e->ParentId = v == 0 ? 0 : 1000;
    return e;
}

// Pairs a file-name part with its maker; kMakers lists each of the thirteen element kinds once,
// and main and everything walk it in this order.
struct TKindMaker {
    const char* Name;
    TMaker Make;
};

const TKindMaker kMakers[] = {
    {"circle", circle},       {"rectangle", rectangle}, {"text", text},
    {"polyline", polyline},   {"polygon", polygon},     {"group", group},
    {"component", component}, {"junction", junction},   {"picture", picture},
    {"textframe", textFrame}, {"contact", contact},     {"bezier", bezier},
    {"dimension", dimension},
};

void fillPage(TPage& page, const TMaker& make, int count) {
    for (int v = 0; v < count; ++v)
        page.Append(make(v));
}

// Builds a one-page document with count elements of one kind (variants 0 to count - 1), one user
// variable and two horizontal magnet lines.
TDocument documentWith(const TMaker& make, int count) {
    TDocument doc;
    doc.UserVariables = {{QStringLiteral("Project"), QStringLiteral("Pump")}};
    fillPage(doc.Page(0), make, count);
    doc.Page(0).MagnetLinesH = {100, 250.5f};
    return doc;
}

// Page 0 gets one polyline and then variant 1 of every kind; a second page holds variant 2 of
// every kind marked as form sheet; a third page stays empty; index 1 (the second page) becomes the
// current page.
TDocument everything() {
    TDocument doc = documentWith(polyline, 1);
    doc.ComponentPageNumbers = true;
    doc.ComponentPageNumberPrefix = QStringLiteral("/");
    doc.PrintSelection = QStringLiteral("1-3");
    for (const TKindMaker& m : kMakers)
        doc.Page(0).Append(m.Make(1));
    TPage& second = doc.AddPage();
    second.PageName = QStringLiteral("Second");
    second.PageWidth = 420;
    second.PageHeight = 297;
    second.Memo = QStringLiteral("memo\r\nline");
    second.Reserve = true;
    second.ZoneGridShown = true;
    for (const TKindMaker& m : kMakers) {
        TElementPtr e = m.Make(2);
        e->SetFormSheet(true);
        second.Append(std::move(e));
    }
    doc.AddPage().PageName = QStringLiteral("Empty");
    doc.SetCurrentPageIndex(1);
    return doc;
}

// Prints the path and returns false on failure, so main keeps writing the remaining files and
// still exits with 1.
bool save(const QDir& dir, const QString& name, const QByteArray& data) {
    if (WriteFileBytes(dir.filePath(name), data)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The GUI application must exist before any element is built, because texts are laid out with
    // glyph outlines.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velto_make_fuzz_corpus FOLDER\n");
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath of "." creates the folder and any missing parents; failure ends the run before any
    // file is written.
    if (!dir.mkpath(QStringLiteral("."))) return 1;
    bool ok = true;
    // One drawing per kind, each with variants 0 to 2, named kind-NAME.spl8.
    for (const TKindMaker& m : kMakers)
        ok &= save(dir, QStringLiteral("kind-%1.spl8").arg(QLatin1String(m.Name)),
                   WriteDrawing(documentWith(m.Make, 3)));

    // One document feeds the full drawing, the page file, the form-sheet file and both undo
    // snapshots: page 0 for the page file and the first snapshot, and page 1 (the form-sheet page)
    // for the form sheet and the second snapshot.
    const TDocument all = everything();
    const QByteArray drawing = WriteDrawing(all);
    ok &= save(dir, QStringLiteral("all-kinds.spl8"), drawing);
    // These versions hit each threshold at which OldDrawing changes its layout (50, 60, 61, 62,
    // 70) and also take values in between.
    for (int version : {50, 55, 60, 61, 62, 63, 65, 70, 79})
        ok &= save(dir, QStringLiteral("old-%1.spl").arg(version), corpus::OldDrawing(version));
    ok &= save(dir, QStringLiteral("old-60.blt"), corpus::OldPageFile(60));
    ok &= save(dir, QStringLiteral("old-70.blt"), corpus::OldPageFile(70));
    ok &= save(dir, QStringLiteral("old-40.sbk"), corpus::OldFormSheet(40));
    ok &= save(dir, QStringLiteral("old-70.sbk"), corpus::OldFormSheet(70));
    ok &= save(dir, QStringLiteral("old-60.lib"), corpus::OldLibrary(60));
    ok &= save(dir, QStringLiteral("page.blt"), WritePageFile(all, 0));
    ok &= save(dir, QStringLiteral("formsheet.sbk"), WriteFormSheetFile(all, all.Page(1)));
    // The library is a bare page with the same name as the component's LibraryName, holding the
    // parent component (variant 0).
    TPage library(QStringLiteral("Relais\rRelay\rRelais"));
    library.Append(component(0));
    ok &= save(dir, QStringLiteral("library.lib"), WriteLibraryFile(library));
    // The page-0 snapshot is written with true and the form-sheet page with false, so both values
    // of the flag are covered.
    ok &= save(dir, QStringLiteral("undo.bin"), WriteUndoSnapshot(all.Page(0), true));
    ok &= save(dir, QStringLiteral("undo-formsheet.bin"), WriteUndoSnapshot(all.Page(1), false));
    return ok ? 0 : 1;
}
