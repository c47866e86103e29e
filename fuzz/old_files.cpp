/*
 * Builds drawings, page files, form sheets and libraries of older versions byte by byte with
 * TByteWriter, each record in the order and width its version used. header writes the version tag,
 * userVariables writes the variable list from version 60 on, and page writes the page fields
 * followed by elements, which emits a fixed sequence of records: six below version 50 and ten from
 * 50 on. Every helper takes the version v and adds or drops fields at thresholds such as 50, 60,
 * 61, 62 and 70. The order of writes in each helper is the file layout itself, so moving a call
 * shifts every later field.
 */
#include "old_files.h"

#include "model/record_context.h"

#include <QBuffer>
#include <QImage>
#include <cmath>

namespace velto::corpus {
namespace {

// "string" of the records and containers: counted short strings before version 80.
void string(TByteWriter& out, const QString& s, int v) {
    if (v >= 80)
        out.WriteWideString(s);
    else
        out.WriteCountedShortString(s);
}

// These are the properties in front of the shape data of every record here except the junction:
// two flags, an integer, the line colour, a byte padded with three zeros, another integer, another
// padded byte and the form-sheet flag.
void common(TByteWriter& out, int lineColor = 0, bool noFill = true) {
    out.WriteBool(false); // NoLine
    out.WriteBool(noFill);
    out.WriteInt32(3);
    out.WriteInt32(lineColor);
    out.WriteByte(1);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteInt32(0x80FF80);
    out.WriteByte(2);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteBool(false); // FormSheet
}

void points(TByteWriter& out, std::initializer_list<TRPoint> list) {
    // The stored count is one less than the number of points, so three points are written as 2.
    out.WriteInt32(int32_t(list.size()) - 1);
    for (TRPoint p : list)
        out.WritePoint(p);
}

void closedOutline(TByteWriter& out, int v) {
    // From version 70 on, closed figures carry three more fields; below 70 nothing is written.
    if (v < 70) return;
    out.WriteBool(true); // TwoColor
    out.WriteInt32(255);
    out.WriteInt32(1); // ClosedLineStyle
}

void polyline(TByteWriter& out, int v) {
    // The first byte of each record is its kind: 4 for this polyline, 0 for the legacy line, 5
    // polygon, 1 circle, 2 rectangle, 3 text, 10 text frame, 8 junction and 9 picture.
    out.WriteByte(4);
    common(out, 0x0000FF);
    points(out, {{10.4f, 20.6f}, {100, 20}, {100, 90.5f}});
    // Each threshold appends fields, so a version 55 polyline has the second colour and flag but
    // no styles, while a version 60 one has both.
    if (v >= 50) {
        out.WriteInt32(0xFF0000); // Color2
        out.WriteBool(true);      // TwoColor
    }
    if (v >= 60) {
        out.WriteByte(2);  // StartStyle
        out.WriteByte(5);  // EndStyle
        out.WriteInt32(1); // ArrowSize, upgraded below 80
    }
}

// A two-point line with default common properties, written first by elements for every version.
void legacyLine(TByteWriter& out) {
    out.WriteByte(0);
    common(out);
    out.WritePoint({5.5f, 5.5f});
    out.WritePoint({55.4f, 5.5f});
}

void polygon(TByteWriter& out, int v) {
    out.WriteByte(5);
    common(out, 0, false);
    points(out, {{0, 0}, {50, 0}, {25, 40.7f}});
    closedOutline(out, v);
}

void circle(TByteWriter& out, int v) {
    out.WriteByte(1);
    common(out, 0, v % 2);
    // Below 60 the circle is four floats; from 60 on it is a 32-point outline (stored count 31)
    // around (150, 130), followed by the centre point.
    if (v < 60) {
        for (float f : {100.2f, 100.0f, 200.0f, 160.6f})
            out.WriteFloat(f);
    } else {
        out.WriteInt32(31);
        for (int i = 0; i < 32; ++i) {
            // The angle steps by 2π/32, one point every 11.25 degrees, on an ellipse with radii 50
            // and 30.
            const double a = i * 2 * 3.14159265358979 / 32;
            out.WritePoint({float(150 + 50 * std::cos(a)), float(130 - 30 * std::sin(a))});
        }
        out.WritePoint({150, 130});
    }
    out.WriteFloat(0.5f);
    out.WriteFloat(2.0f);
    closedOutline(out, v);
}

void rectangle(TByteWriter& out, int v) {
    out.WriteByte(2);
    common(out);
    // Below 60 a rectangle is four floats and one more float; from 60 on it is four corners plus
    // one more point.
    if (v < 60) {
        for (float f : {300.0f, 260.4f, 220.0f, 200.0f})
            out.WriteFloat(f); // not normalised
        out.WriteFloat(12);
    } else {
        for (TRPoint p : {TRPoint{220, 200}, {300, 200}, {300, 260}, {220, 260}})
            out.WritePoint(p);
        out.WritePoint({220, 206});
    }
    closedOutline(out, v);
}

void fontName(TByteWriter& out, int v) {
    // Font names are a fixed 20-character string below 60 and a counted string from 60 on.
    if (v < 60)
        out.WriteFixedShortString(QStringLiteral("Arial"), 20);
    else
        out.WriteCountedShortString(QStringLiteral("Arial"));
}

// The text fields form a chain of thresholds: below 60 one point, a turn value and a zero height;
// from 50 an alignment flag, replaced from 70 by an integer; from 60 four corners, a flag and the
// link name; from 70 a second string; and from 62 a source holding both < and > is followed by one
// more string.
void text(TByteWriter& out, int v, const QString& source, const QString& linkName) {
    out.WriteByte(3);
    common(out);
    if (v >= 60) {
        for (TRPoint p : {TRPoint{400, 300}, {480, 300}, {480, 340}, {400, 340}})
            out.WritePoint(p);
    } else {
        out.WritePoint({400.4f, 300});
    }
    string(out, source, v);
    if (v < 60) out.WriteInt32(1); // a quarter turn
    fontName(out, v);
    out.WriteByte(1); // bold
    out.WriteInt32(0x0000C0);
    out.WriteInt32(v < 60 ? 0 : 35); // a height of 0 reads as 1
    if (v >= 70)
        out.WriteInt32(1);
    else if (v >= 50)
        out.WriteBool(true); // right-aligned
    if (v >= 60) {
        out.WriteBool(false);
        out.WriteCountedShortString(linkName);
    }
    if (v >= 70) string(out, QStringLiteral("https://example.org"), v);
    if (v >= 62 && source.contains(QLatin1Char('<')) && source.contains(QLatin1Char('>')))
        string(out, QStringLiteral("expanded"), v);
}

void textFrame(TByteWriter& out, int v) {
    out.WriteByte(10);
    common(out);
    if (v >= 60) {
        for (TRPoint p : {TRPoint{500, 100}, {700, 100}, {700, 180}, {500, 180}})
            out.WritePoint(p);
    } else {
        for (float f : {500.0f, 100.0f, 700.0f, 180.0f})
            out.WriteFloat(f);
        out.WriteInt32(2); // direction: turned twice
    }
    out.WriteByte(2); // centred
    fontName(out, v);
    out.WriteByte(2);
    out.WriteInt32(0);
    out.WriteInt32(30);
    out.WriteInt32(1);
    string(out, QStringLiteral("first line"), v);
    string(out, QStringLiteral("second \u00e9"), v);
}

void junction(TByteWriter& out) {
    out.WriteByte(8);
    out.WriteBool(true);
    out.WriteBool(false);
    out.WriteInt32(1);
    out.WriteInt32(1209252); // automatic size, class 2: the reader sets class 3 below 80
    out.WriteByte(20);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteInt32(0x00FF00);
    out.WriteByte(0);
    out.WriteBytes(QByteArrayView("\0\0\0", 3));
    out.WriteBool(false);
    out.WritePoint({120, 120});
}

// Encodes a solid 6 by 4 image in the given format in memory; the bytes become the picture
// payload.
QByteArray imageBytes(const char* format) {
    QImage image(6, 4, QImage::Format_RGB888);
    image.fill(QColor(200, 40, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void picture(TByteWriter& out, int v) {
    out.WriteByte(9);
    common(out);
    if (v >= 60) {
        for (TRPoint p : {TRPoint{0, 0}, {60, 0}, {60, 40}, {0, 40}})
            out.WritePoint(p);
    } else {
        for (float f : {0.0f, 0.0f, 60.0f, 40.0f})
            out.WriteFloat(f);
    }
    // Only the odd versions 61 to 69 store a JPEG; versions 60 to 69 write the flag that says
    // which format follows, and versions from 70 on always use a compressed BMP.
    const bool jpeg = v >= 60 && v < 70 && v % 2 == 1;
    if (v >= 60 && v < 70) out.WriteBool(jpeg);
    if (v >= 70) {
        const QByteArray bmp = imageBytes("BMP");
        QByteArray payload;
        TByteWriter inner;
        // The inner stream holds the BMP length and then its bytes, and the whole is compressed at
        // level 1.
        inner.WriteInt32(int32_t(bmp.size()));
        inner.WriteBytes(bmp);
        out.WriteBytes(qCompress(inner.Data(), 1).mid(4)); // qCompress puts the size in front
        out.WriteInt32(123456);                            // PictureId
    } else if (jpeg) {
        const QByteArray bytes = imageBytes("JPG");
        out.WriteInt32(int32_t(bytes.size()));
        out.WriteBytes(bytes);
    } else {
        // Below 60, and for even versions 60 to 68, the raw BMP follows with no length in front.
        out.WriteBytes(imageBytes("BMP"));
    }
}

void elements(TByteWriter& out, int v) {
    // Versions below 50 get only the first six records, up to the junction; the count is stored
    // minus one.
    const int count = v < 50 ? 6 : 10;
    out.WriteInt32(count - 1);
    legacyLine(out);
    polyline(out, v);
    polygon(out, v);
    circle(out, v);
    rectangle(out, v);
    junction(out);
    if (count == 6) return;
    text(out, v, QStringLiteral("Target"), QString());
    text(out, v, QStringLiteral("Pump <Project>"), QStringLiteral("Target"));
    textFrame(out, v);
    picture(out, v);
}

void header(TByteWriter& out, int v) {
    // The tag is VELTO followed by the version in two digits, for example VELTO55, in a fixed
    // 10-character field.
    out.WriteFixedShortString(QStringLiteral("VELTO%1").arg(v, 2, 10, QLatin1Char('0')), 10);
}

void userVariables(TByteWriter& out, int v) {
    if (v < 60) return;
    // One entry has a bar between name and value and one has no bar.
    out.WriteInt32(2);
    string(out, QStringLiteral("Project|Pump"), v);
    string(out, QStringLiteral("no bar"), v);
}

void page(TByteWriter& out, int v, const QString& name, bool library = false) {
    // A 30-character name and fixed page values, 210 by 297 among them, come before the elements;
    // library pages stop right after the elements.
    out.WriteFixedShortString(name, 30);
    out.WriteInt32(210);
    out.WriteInt32(297);
    out.WriteBytes(QByteArrayView("\x12\x34", 2));
    out.WriteInt32(10);
    out.WriteInt32(5);
    out.WriteInt32(7);
    out.WriteFloat(0.25f);
    elements(out, v);
    if (library) return;
    out.WriteInt32(0); // one horizontal magnet line
    out.WriteFloat(100.5f);
    out.WriteInt32(-1);
    if (v >= 60) out.WritePoint({10, 20});
    if (v >= 70) {
        out.WriteDouble(2.5);
        out.WriteInt32(10);
        out.WriteAnsiText(QStringLiteral("memo \u00e4"));
    }
}

} // namespace

QByteArray OldDrawing(int v) {
    TByteWriter out;
    header(out, v);
    userVariables(out, v);
    // Versions 61 and later put two flags here, while 50 to 60 put their two flags after the pages
    // instead.
    if (v >= 61) {
        out.WriteBool(true);
        out.WriteBool(false);
    }
    out.WriteInt32(1); // current page
    out.WriteInt32(1); // two pages
    page(out, v, QStringLiteral("Erstes Blatt"));
    page(out, v, QStringLiteral("Zweites"));
    if (v >= 50 && v <= 60) {
        out.WriteBool(true);
        out.WriteBool(false);
    }
    return out.TakeData();
}

QByteArray OldPageFile(int v) {
    TByteWriter out;
    header(out, v);
    userVariables(out, v);
    // Two zeros stand where a drawing stores the current page and the page count minus one, so
    // exactly one page follows.
    out.WriteInt32(0);
    out.WriteInt32(0);
    page(out, v, QStringLiteral("Blatt"));
    if (v >= 50 && v <= 60) {
        out.WriteBool(false);
        out.WriteBool(true);
    }
    return out.TakeData();
}

QByteArray OldFormSheet(int v) {
    TByteWriter out;
    // From 50 on the file starts with the negated version, for example -70; version 40 has no
    // header and no variables, so the element stream starts at once.
    if (v >= 50) out.WriteInt32(-v);
    userVariables(out, v);
    // Every version below 50 uses element layout 40 (six records); versions from 50 on use their
    // own layout.
    elements(out, v < 50 ? 40 : v);
    if (v >= 60) {
        // From 60 on, four floats and four integers follow the elements.
        for (float f : {2000.0f, 1500.0f, 50.0f, 60.0f})
            out.WriteFloat(f);
        for (int32_t i : {8, 6, 1, 0})
            out.WriteInt32(i);
    }
    return out.TakeData();
}

QByteArray OldLibrary(int v) {
    TByteWriter out;
    header(out, v);
    // These are the same two zeros as in the page file, and the page ends after its elements
    // because the library flag is set.
    out.WriteInt32(0);
    out.WriteInt32(0);
    page(out, v, QStringLiteral("Relais\rRelay"), true);
    return out.TakeData();
}

} // namespace velto::corpus
