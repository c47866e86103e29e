#include "cli/json_dump.h"

#include "cli/json_writer.h"

namespace velto::cli {
namespace {

void floatList(TJsonWriter& json, const char* key, const std::vector<float>& values) {
    json.Key(key);
    json.BeginArray();
    for (float v : values) json.Float(v);
    json.EndArray();
}

void zoneGrid(TJsonWriter& json, const TZoneGrid& grid) {
    json.Key("ZoneGrid");
    json.BeginObject();
    json.Key("ZoneWidth"); json.Float(grid.ZoneWidth);
    json.Key("ZoneHeight"); json.Float(grid.ZoneHeight);
    json.Key("XOffset"); json.Float(grid.XOffset);
    json.Key("YOffset"); json.Float(grid.YOffset);
    json.Key("ColumnCount"); json.Int(grid.ColumnCount);
    json.Key("RowCount"); json.Int(grid.RowCount);
    json.Key("FirstColumn"); json.Int(grid.FirstColumn);
    json.Key("FirstRow"); json.Int(grid.FirstRow);
    json.EndObject();
}

// The page fields in the order of the page block, then the elements.
void page(TJsonWriter& json, const TPage& p) {
    json.BeginObject();
    json.Key("PageName"); json.String(p.PageName);
    json.Key("PageHeight"); json.Int(p.PageHeight);
    json.Key("PageWidth"); json.Int(p.PageWidth);
    json.Key("GridStep"); json.Int(p.GridStep);
    json.Key("ScrollX"); json.Int(p.ScrollX);
    json.Key("ScrollY"); json.Int(p.ScrollY);
    json.Key("Zoom"); json.Float(p.Zoom);
    floatList(json, "MagnetLinesH", p.MagnetLinesH);
    floatList(json, "MagnetLinesV", p.MagnetLinesV);
    json.Key("Origin");
    json.BeginArray(true);
    json.Float(p.Origin.X);
    json.Float(p.Origin.Y);
    json.EndArray();
    json.Key("ScaleFactor"); json.Double(p.ScaleFactor);
    json.Key("LengthUnit"); json.Int(p.LengthUnit);
    json.Key("Memo"); json.String(p.Memo);
    // The print settings belong to the print preview: their 36 bytes as hexadecimal digits.
    json.Key("PrintSettings");
    json.String(QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(p.PrintSettings.Bytes.data()), TPrintSettings::kSize).toHex()));
    json.Key("Reserve"); json.Bool(p.Reserve);
    zoneGrid(json, p.ZoneGrid);
    json.Key("ZoneGridShown"); json.Bool(p.ZoneGridShown);
    json.Key("Elements");
    json.BeginArray();
    for (const TElementPtr& element : p.Elements()) WriteElementJson(json, *element);
    json.EndArray();
    json.EndObject();
}

} // namespace

QByteArray DumpDocumentJson(const TDocument& doc, const TDumpSource& source) {
    TJsonWriter json;
    json.BeginObject();
    json.Key("FileKind"); json.String(source.FileKind);
    json.Key("Version"); json.Int(source.Version);
    json.Key("UserVariables");
    json.BeginArray();
    for (const TUserVariable& variable : doc.UserVariables) {
        json.BeginObject();
        json.Key("Name"); json.String(variable.Name);
        json.Key("Value"); json.String(variable.Value);
        json.EndObject();
    }
    json.EndArray();
    json.Key("ComponentPageNumbers"); json.Bool(doc.ComponentPageNumbers);
    json.Key("PageNumbersOnTabs"); json.Bool(doc.PageNumbersOnTabs);
    json.Key("ComponentPageNumberPrefix"); json.String(doc.ComponentPageNumberPrefix);
    json.Key("PrintSelection"); json.String(doc.PrintSelection);
    json.Key("CurrentPage"); json.Int(doc.CurrentPageIndex());
    json.Key("Pages");
    json.BeginArray();
    for (const TPagePtr& p : doc.Pages()) page(json, *p);
    json.EndArray();
    json.EndObject();
    return json.TakeText();
}

} // namespace velto::cli
