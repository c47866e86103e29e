/*
 * Builds the JSON text of a whole document in one TJsonWriter, so keys and objects appear in the
 * exact order of the calls. DumpDocumentJson opens the root object with the source's file kind and
 * version, the user variables and the document settings, then writes one object per page in the
 * document's page order. Each page object holds the page fields, its zone grid as a nested object,
 * and an "Elements" array filled by WriteElementJson. The helpers take a TJsonFields by value,
 * which wraps the same writer, and TakeText hands back the finished text once the root object is
 * closed.
 */
#include "cli/json_dump.h"

#include "cli/json_fields.h"

namespace velto::cli {
namespace {

void zoneGrid(TJsonFields f, const TZoneGrid& grid) {
    f.Json.Key("ZoneGrid");
    f.Json.BeginObject();
    f.Float("ZoneWidth", grid.ZoneWidth);
    f.Float("ZoneHeight", grid.ZoneHeight);
    f.Float("XOffset", grid.XOffset);
    f.Float("YOffset", grid.YOffset);
    f.Int("ColumnCount", grid.ColumnCount);
    f.Int("RowCount", grid.RowCount);
    f.Int("FirstColumn", grid.FirstColumn);
    f.Int("FirstRow", grid.FirstRow);
    f.Json.EndObject();
}

// The print settings belong to the print preview: their 36 bytes as hexadecimal digits.
QString printSettingsHex(const TPrintSettings& settings) {
    // Settings.Bytes is read as exactly TPrintSettings::kSize raw chars, and toHex turns each byte
    // into two lowercase hexadecimal digits, so the string is always twice kSize long whatever the
    // bytes hold.
    const QByteArray bytes(reinterpret_cast<const char*>(settings.Bytes.data()),
                           TPrintSettings::kSize);
    return QString::fromLatin1(bytes.toHex());
}

// The page fields in the order of the page block, then the elements.
void page(TJsonFields f, const TPage& p) {
    f.Json.BeginObject();
    f.String("PageName", p.PageName);
    f.Int("PageHeight", p.PageHeight);
    f.Int("PageWidth", p.PageWidth);
    f.Int("GridStep", p.GridStep);
    f.Int("ScrollX", p.ScrollX);
    f.Int("ScrollY", p.ScrollY);
    f.Float("Zoom", p.Zoom);
    f.Floats("MagnetLinesH", p.MagnetLinesH);
    f.Floats("MagnetLinesV", p.MagnetLinesV);
    f.Point("Origin", p.Origin);
    f.Double("ScaleFactor", p.ScaleFactor);
    f.Int("LengthUnit", p.LengthUnit);
    f.String("Memo", p.Memo);
    f.String("PrintSettings", printSettingsHex(p.PrintSettings));
    f.Bool("Reserve", p.Reserve);
    // The zone grid becomes a nested object between Reserve and ZoneGridShown, so the page object
    // keeps the field order of the page block.
    zoneGrid(f, p.ZoneGrid);
    f.Bool("ZoneGridShown", p.ZoneGridShown);
    f.Json.Key("Elements");
    f.Json.BeginArray();
    // Each element goes through WriteElementJson, which gives it its own "kind" key; a page with
    // no elements still gets an empty "Elements" array.
    for (const TElementPtr& element : p.Elements())
        WriteElementJson(f.Json, *element);
    f.Json.EndArray();
    f.Json.EndObject();
}

void userVariables(TJsonFields f, const TUserVariables& variables) {
    f.Json.Key("UserVariables");
    f.Json.BeginArray();
    // One object per variable in container order, Name before Value; an empty set of variables
    // gives an empty array, not a missing key.
    for (const TUserVariable& variable : variables) {
        f.Json.BeginObject();
        f.String("Name", variable.Name);
        f.String("Value", variable.Value);
        f.Json.EndObject();
    }
    f.Json.EndArray();
}

} // namespace

QByteArray DumpDocumentJson(const TDocument& doc, const TDumpSource& source) {
    TJsonWriter json;
    TJsonFields f{json};
    json.BeginObject();
    f.String("FileKind", source.FileKind);
    f.Int("Version", source.Version);
    userVariables(f, doc.UserVariables);
    f.Bool("ComponentPageNumbers", doc.ComponentPageNumbers);
    f.Bool("PageNumbersOnTabs", doc.PageNumbersOnTabs);
    f.String("ComponentPageNumberPrefix", doc.ComponentPageNumberPrefix);
    f.String("PrintSelection", doc.PrintSelection);
    f.Int("CurrentPage", doc.CurrentPageIndex());
    json.Key("Pages");
    json.BeginArray();
    // Pages are written in the order Pages() yields them, so the position of a page in the array
    // matches the index CurrentPage refers to.
    for (const TPagePtr& p : doc.Pages())
        page(f, *p);
    json.EndArray();
    json.EndObject();
    return json.TakeText();
}

} // namespace velto::cli
