#pragma once
// Hand-made drawing-file bytes for the container tests, built field by field from the layout
// tables (not with the writers under test), for every version the readers distinguish.
#include "model/record_context.h"
#include "base/geometry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace velto::test {

// 11 header bytes: length byte 7, "VELTO" and the two version characters, three free bytes.
inline QByteArray HeaderBytes(const QByteArray& versionChars, const QByteArray& letters = "VELTO",
                              char lengthByte = 7) {
    QByteArray header;
    header.append(lengthByte);
    header.append(letters + versionChars);
    header.append(QByteArray(11 - header.size(), 'x')); // the free bytes mean nothing
    return header;
}
inline QByteArray HeaderBytes(int version) {
    return HeaderBytes(QByteArray::number(version).rightJustified(2, '0'));
}

struct TFixturePage {
    QString Name = QStringLiteral("Blatt");
    int32_t Height = 210;
    int32_t Width = 297;
    int32_t Grid = 10;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    float Zoom = 0.2f;
    QByteArray Elements = QByteArray("\xFF\xFF\xFF\xFF", 4); // the empty element stream
    std::vector<float> MagnetH;
    std::vector<float> MagnetV;
    TRPoint Origin;
    double Scale = 1.0;
    int32_t Unit = 1;
    QString Memo;
    QByteArray PrintSettings = QByteArray(36, '\0');
    bool Reserve = false;
    QByteArray ZoneGrid; // 32 bytes in version 80
    bool ZoneGridShown = false;
};

inline void WriteFixtureMagnets(TByteWriter& out, const std::vector<float>& lines) {
    out.WriteInt32(static_cast<int32_t>(lines.size()) - 1);
    for (float position : lines)
        out.WriteFloat(position);
}

// A page block in the layout of the given version.
inline void WriteFixturePage(TByteWriter& out, const TFixturePage& page, int version,
                             bool library = false) {
    if (version >= 80)
        out.WriteWideString(page.Name);
    else
        out.WriteFixedShortString(page.Name, 30);
    out.WriteInt32(page.Height);
    out.WriteInt32(page.Width);
    if (version < 80) out.WriteBytes(QByteArrayView("\x12\x34", 2)); // two bytes without meaning
    out.WriteInt32(page.Grid);
    out.WriteInt32(page.ScrollX);
    out.WriteInt32(page.ScrollY);
    out.WriteFloat(page.Zoom);
    out.WriteBytes(page.Elements);
    if (library) return;
    WriteFixtureMagnets(out, page.MagnetH);
    WriteFixtureMagnets(out, page.MagnetV);
    if (version >= 60) out.WritePoint(page.Origin);
    if (version >= 70) {
        out.WriteDouble(page.Scale);
        out.WriteInt32(page.Unit);
        if (version >= 80) {
            out.WriteWideString(page.Memo);
        } else {
            out.WriteAnsiText(page.Memo);
        }
    }
    if (version >= 80) {
        out.WriteBytes(page.PrintSettings);
        out.WriteBool(page.Reserve);
        out.WriteBytes(page.ZoneGrid.isEmpty() ? QByteArray(32, '\0') : page.ZoneGrid);
        out.WriteBool(page.ZoneGridShown);
    }
}

// The user-variable block with raw entries.
inline void WriteFixtureVariables(TByteWriter& out, const QStringList& entries, int version) {
    out.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const QString& entry : entries) {
        if (version >= 80)
            out.WriteWideString(entry);
        else
            out.WriteCountedShortString(entry);
    }
}

struct TFixtureDrawing {
    QStringList Variables;
    bool ComponentPageNumbers = false;
    bool PageNumbersOnTabs = true;
    QString Prefix;
    QString PrintSelection;
    int32_t CurrentPage = 0;
    std::vector<TFixturePage> Pages{TFixturePage{}};
    int32_t StoredPageCountMinusOne = -2; // -2: pages.size() - 1
    // Versions 50 to 60: the switches behind the pages (none written when absent).
    std::vector<bool> TrailingSwitches;
};

// A drawing file in the layout of the given version.
inline QByteArray FixtureDrawing(const TFixtureDrawing& d, int version) {
    TByteWriter out;
    out.WriteBytes(HeaderBytes(version));
    if (version >= 60) WriteFixtureVariables(out, d.Variables, version);
    if (version >= 61) {
        out.WriteBool(d.ComponentPageNumbers);
        out.WriteBool(d.PageNumbersOnTabs);
    }
    if (version >= 80) {
        out.WriteWideString(d.Prefix);
        out.WriteWideString(d.PrintSelection);
    }
    out.WriteInt32(d.CurrentPage);
    out.WriteInt32(d.StoredPageCountMinusOne == -2 ? static_cast<int32_t>(d.Pages.size()) - 1
                                                   : d.StoredPageCountMinusOne);
    for (const TFixturePage& page : d.Pages)
        WriteFixturePage(out, page, version);
    for (bool on : d.TrailingSwitches)
        out.WriteBool(on);
    return out.TakeData();
}

} // namespace velto::test
