// Records of the junction point and the picture, and the picture payload forms.
#include "document/record_picture_data.h"
#include "document/records_support.h"
#include "model/pixel_bitmap.h"
#include "model/jpeg_codec.h"
#include "model/lpunkt.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>
#include <zlib.h>

using namespace velto;
using namespace velto::test;

namespace {

// The frame corners have fractions, so a reader that rounds them would fail the version 60 and
// later cases. The pre-60 case writes its own whole-number frame instead.
const std::array<TRPoint, 4> kFrame = {TRPoint{10.25f, 20}, TRPoint{110, 20.5f}, TRPoint{110, 90},
                                       TRPoint{10, 90}};

// Red grows with x, green with y and blue with their product, so swapped rows, columns or channels
// change some pixel. For the default 5 x 3 image, pixel (4, 2) is qRgb(160, 140, 104).
QImage TestImage(int width = 5, int height = 3) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 * x, 70 * y, (x * y * 13) % 256));
    return image;
}

// A BMP file image as another program writes it (Qt's writer, not ours).
QByteArray ForeignBmp(const QImage& image) {
    // Qt's encoder writes into the byte array through the buffer, which must be opened for writing
    // before save() can use it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A zlib stream (level 6) of the given content.
QByteArray Zlib(const QByteArray& content) {
    // compressBound gives the worst-case packed size. compress2 then lowers length to the bytes it
    // used, and resize trims the rest.
    uLongf length = compressBound(uLong(content.size()));
    QByteArray packed(qsizetype(length), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
              reinterpret_cast<const Bytef*>(content.constData()), uLong(content.size()), 6);
    packed.resize(qsizetype(length));
    return packed;
}

// size is the expected inflated length and the only room uncompress gets. A stream that inflates
// to more fails the Z_OK check instead of being cut silently.
QByteArray Inflate(QByteArrayView packed, qsizetype size) {
    QByteArray out(size, '\0');
    uLongf length = uLongf(size);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                         reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())),
              Z_OK);
    out.resize(qsizetype(length));
    return out;
}

// The bytes come out little-endian on any host, so 1 becomes 01 00 00 00, matching what the
// records store.
QByteArray Int32Bytes(int32_t v) {
    const int32_t le = qToLittleEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&le), 4);
}

// int32 m, then the m bytes: the content of a version-70 picture stream.
QByteArray Payload(const QByteArray& bmp) {
    return Int32Bytes(int32_t(bmp.size())) + bmp;
}

// The id 123456789 is the value the round-trip test later finds in the record's last 4 bytes.
TPixelBitmap SamplePicture(const QImage& image = TestImage()) {
    TPixelBitmap picture;
    SetCommonFields(picture);
    picture.PictureCorners = kFrame;
    picture.SetPicture(image);
    picture.PictureId = 123456789;
    return picture;
}

// The reader is local, so bytes left after the zlib stream are not checked here.
QImage ReadZlib(const QByteArray& bytes) {
    TByteReader in(bytes);
    return ReadZlibPicture(in);
}

} // namespace

// ---- Junction points ----

TEST(JunctionRecordTest, RoundTripCarriesSizeClassAndDotSizeInTheCommonRecord) {
    // Size mode true with class 2 must come back as IsAutoSize() and SizeClass() 2 through the
    // common record, since a junction point stores only that record and its position.
    TLoetpunkt dot({12.5f, 7.25f});
    dot.SetSizeMode(true, 2);
    dot.DotSize = 20;
    dot.FillColor = 0x0000FF;
    dot.SetFormSheet(true);
    const QByteArray bytes = StoreRecord(dot);
    // 31 bytes are the 23-byte common record plus the 8-byte position.
    EXPECT_EQ(bytes.size(), 31);       // common record and position
    EXPECT_EQ(uint8_t(bytes[10]), 20); // the LineStyle byte holds the dot size
    const auto read = RoundTrip(dot);
    EXPECT_EQ(read->Position, dot.Position);
    EXPECT_EQ(read->DotSize, 20);
    EXPECT_TRUE(read->IsAutoSize());
    EXPECT_EQ(read->SizeClass(), 2);
    EXPECT_EQ(read->FillColor, 0x0000FF);
    EXPECT_TRUE(read->FormSheet);
}

// DotSize must fit the one LineStyle byte and stay at least 1. Out-of-range values are clamped: 0
// and -7 read back as 1, and 256 reads back as 255.
TEST(JunctionRecordTest, DotSizesOutsideTheByteAreStoredWithinIt) {
    struct Case {
        int32_t dotSize;
        int32_t read;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{255, 255}, Case{256, 255}, Case{-7, 1}}) {
        TLoetpunkt dot;
        dot.DotSize = c.dotSize;
        EXPECT_EQ(LoadRecord<TLoetpunkt>(StoreRecord(dot), 80)->DotSize, c.read) << c.dotSize;
    }
}

// LineColor carries kAutoSizeMarker + 4. From version 80 that marker is decoded as auto size with
// class 4, and a zero style byte gives dot size 12. Older versions do not decode the marker: they
// read line colour 3 and class 3, not auto size, and always dot size 12.
TEST(JunctionRecordTest, VersionBranches) {
    for (int version : {49, 50, 70, 79, 80}) {
        for (uint8_t styleByte : {uint8_t(0), uint8_t(30)}) {
            SCOPED_TRACE(testing::Message() << version << " style " << int(styleByte));
            TCommonFields common;
            common.NoLine = true;
            common.LineColor = TLoetpunkt::kAutoSizeMarker + 4;
            common.LineStyle = styleByte;
            TByteWriter out;
            WriteCommonFields(out, common);
            out.WritePoint({3, 4});
            const auto read = LoadRecord<TLoetpunkt>(out.Data(), version);
            EXPECT_EQ(read->Position, (TRPoint{3, 4}));
            if (version >= 80) {
                EXPECT_EQ(read->DotSize, styleByte ? styleByte : 12);
                EXPECT_TRUE(read->IsAutoSize());
                EXPECT_EQ(read->SizeClass(), 4);
            } else {
                EXPECT_EQ(read->DotSize, 12);
                EXPECT_EQ(read->LineColor, 3);
                EXPECT_FALSE(read->IsAutoSize());
                EXPECT_EQ(read->SizeClass(), 3);
            }
        }
    }
}

// ---- Picture payload ----

TEST(PicturePayloadTest, BmpImageKeepsEveryPixel) {
    // 54 bytes of headers (14 file + 40 info) precede 4 rows of 24 bytes, which is 150 bytes in
    // all.
    const QImage image = TestImage(7, 4);  // rows of 21 bytes padded to 24
    const QByteArray bmp = EncodePictureRecordBmp(image);
    EXPECT_EQ(bmp.size(), 54 + 24 * 4);
    QImage decoded;
    decoded.loadFromData(bmp, "BMP"); // a standard reader accepts it
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB888), image);
    // An image without pixels encodes to no bytes at all rather than a header-only BMP.
    EXPECT_TRUE(EncodePictureRecordBmp(QImage()).isEmpty());
}

// The payload is 4 + 54 + 600 * 100 = 60058 bytes, since 200 pixels * 3 bytes = 600 needs no row
// padding. A uniform white image should compress to under a tenth of that.
TEST(PicturePayloadTest, WrittenAtLevelOneOrZeroAroundLengthAndBmp) {
    QImage white(200, 100, QImage::Format_RGB888);
    white.fill(Qt::white);
    const QByteArray payload = Payload(EncodePictureRecordBmp(white));
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        TByteWriter out;
        WriteZlibPicture(out, white, compress);
        const QByteArray& stream = out.Data();
        EXPECT_EQ(uint8_t(stream[0]), 0x78); // deflate, 32 KiB window
        EXPECT_EQ(Inflate(stream, payload.size()), payload);
        if (compress) {
            EXPECT_LT(stream.size(), payload.size() / 10);
        } else {
            // Stored blocks: the payload lies in the stream as it is, a few headers around it.
            EXPECT_GE(stream.size(), payload.size());
            EXPECT_TRUE(stream.contains(payload.first(1000)));
            // Bit 0 of the first block header is the final-block flag and bits 1 and 2 are the
            // type, hence the mask 0x06.
            EXPECT_EQ(uint8_t(stream[2]) & 0x06, 0); // first block type 00: stored
        }
        // Both compression settings must read back to the same pixels, so the reader cannot depend
        // on the level.
        EXPECT_EQ(ReadZlib(stream), white);
    }
}

// In a record the zlib stream is followed by more fields. The reader must stop right after the
// Adler-32 trailer and leave "next" for the next read.
TEST(PicturePayloadTest, ReadingContinuesAfterTheTrailer) {
    const QImage image = TestImage();
    QByteArray bytes = Zlib(Payload(ForeignBmp(image))) + QByteArray("next", 4);
    TByteReader in(bytes);
    EXPECT_EQ(ReadZlibPicture(in), image);
    EXPECT_EQ(in.RemainingData(), QByteArrayView("next"));
}

TEST(PicturePayloadTest, DamagedStreamsAreDamageNotAllocations) {
    const QByteArray bmp = ForeignBmp(TestImage());
    QByteArray badAdler = Zlib(Payload(bmp));
    // The last 4 bytes of a zlib stream are the Adler-32 checksum of the inflated data, so
    // flipping bits there breaks only the check.
    badAdler[badAdler.size() - 1] = char(badAdler[badAdler.size() - 1] ^ 0x55);
    QByteArray badHeader = Zlib(Payload(bmp));
    // A zlib header is valid only if its first two bytes, read as a big-endian number, divide by
    // 31. Flipping the lowest bit of the second byte breaks that.
    badHeader[1] = char(badHeader[1] ^ 0x01); // header check fails
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        // A length no real picture has: refused before anything is allocated.
        {"length beyond the limit", Zlib(Int32Bytes(INT32_MAX) + bmp)},
        {"negative length", Zlib(Int32Bytes(-1) + bmp)},
        // A length within the limit that the stream does not hold: the buffer only grows with
        // the data that arrives, so the lie costs no more than the real data.
        {"length the stream does not hold", Zlib(Int32Bytes(250 * 1024 * 1024) + bmp)},
        {"length shorter than the stream", Zlib(Int32Bytes(int32_t(bmp.size()) - 1) + bmp)},
        {"stream shorter than the length", Zlib(Int32Bytes(int32_t(bmp.size()) + 1) + bmp)},
        {"not even a length", Zlib(QByteArray("\x01\x02", 2))},
        {"broken Adler-32", badAdler},
        {"broken header", badHeader},
        {"not zlib at all", QByteArray("BM not compressed at all")},
        {"no data", QByteArray()},
        {"undecodable BMP", Zlib(Payload(QByteArray(60, 'x')))},
    };
    // Every damaged form must end in TFileFormatError, not in a crash, a huge allocation or a
    // half-read image.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadZlib(c.bytes), TFileFormatError);
    }
    // A declared length of zero is not damage: it is how a picture without pixels is stored.
    EXPECT_TRUE(ReadZlib(Zlib(Int32Bytes(0))).isNull()); // an empty picture
}

// ---- Pictures ----

TEST(PictureRecordTest, RoundTripAtBothCompressionLevels) {
    const TPixelBitmap picture = SamplePicture();
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress);
        TWriteContext ctx;
        ctx.CompressPictures = compress;
        const auto read = RoundTrip(picture, ctx);
        ExpectCommonFields(*read);
        EXPECT_EQ(read->PictureCorners, kFrame);
        EXPECT_EQ(read->Bitmap, picture.Bitmap);
        EXPECT_EQ(read->PictureId, 123456789);
        // Common record, corners, then the whole zlib stream before the last 4 bytes.
        const QByteArray bytes = StoreRecord(picture, ctx);
        const QByteArray payload = Payload(EncodePictureRecordBmp(picture.Bitmap));
        // The zlib stream starts after 23 bytes of common record and 32 bytes of corners, which is
        // 55. It ends before the 4-byte PictureId, so 55 + 4 = 59 bytes are framing.
        EXPECT_EQ(Inflate(bytes.sliced(55, bytes.size() - 59), payload.size()), payload);
        EXPECT_EQ(bytes.last(4), Int32Bytes(123456789));
    }
    // A picture without pixels stores an empty payload and comes back empty.
    TPixelBitmap empty;
    // A default picture stores an empty payload and comes back with a null Bitmap.
    EXPECT_TRUE(RoundTrip(empty)->Bitmap.isNull());
}

TEST(PictureRecordTest, UndoModeLeavesThePictureDataOut) {
    const TPixelBitmap picture = SamplePicture();
    TWriteContext undo;
    undo.UndoMode = true;
    const QByteArray bytes = StoreRecord(picture, undo);
    // 59 bytes are the 23-byte common record, 32 bytes of corners and the 4-byte PictureId, with
    // no picture stream between them.
    EXPECT_EQ(bytes.size(), 59);
    const auto read = RoundTrip(picture, undo);
    EXPECT_TRUE(read->Bitmap.isNull()); // the undo machinery supplies it by PictureId
    EXPECT_EQ(read->PictureId, 123456789);
    EXPECT_EQ(read->PictureCorners, kFrame);
}

// Three layouts are built by hand. Before 60 a frame of four floats is followed by a raw BMP. From
// 60 to 69 come corner points, a JPEG flag and either a raw BMP or a length-prefixed JPEG. From 70
// a zlib stream follows, then a PictureId.
TEST(PictureRecordTest, VersionBranches) {
    const QImage image = TestImage(16, 8);
    const QByteArray jpeg = EncodeJpeg(image, 95);
    ASSERT_FALSE(jpeg.isEmpty());
    enum Form { Bmp, Jpeg, Zlib70 };
    struct Case {
        int version;
        Form form;
    };
    const Case cases[] = {{49, Bmp},  {50, Bmp},    {59, Bmp},    {60, Bmp},    {63, Jpeg},
                          {69, Jpeg}, {69, Bmp},    {70, Zlib70}, {79, Zlib70}, {80, Zlib70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TByteWriter out;
        WriteCommonFields(out);
        if (c.version >= 60) {
            for (TRPoint p : kFrame)
                out.WritePoint(p);
        } else {
            for (float v : {10.5f, 20.5f, 110.4f, 89.5f})
                out.WriteFloat(v);
        }
        // Version 69 appears with both flag values, so the flag alone must choose the decoder.
        if (c.version >= 60 && c.version < 70) out.WriteBool(c.form == Jpeg);
        switch (c.form) {
        case Bmp:
            out.WriteBytes(ForeignBmp(image));
            break;
        case Jpeg:
            out.WriteInt32(int32_t(jpeg.size()));
            out.WriteBytes(jpeg);
            break;
        case Zlib70:
            out.WriteBytes(Zlib(Payload(ForeignBmp(image))));
            break;
        }
        if (c.version >= 70) out.WriteInt32(777);
        const auto read = LoadRecord<TPixelBitmap>(out.Data(), c.version);
        ExpectCommonFields(*read);
        if (c.version >= 60) {
            EXPECT_EQ(read->PictureCorners, kFrame);
        } else {
            // The pre-60 floats are rounded half to even: 10.5 to 10, 20.5 to 20, 110.4 to 110 and
            // 89.5 to 90.
            EXPECT_EQ(read->PictureCorners,
                      (std::array<TRPoint, 4>{TRPoint{10, 20}, TRPoint{110, 20}, TRPoint{110, 90},
                                              TRPoint{10, 90}}));
        }
        EXPECT_EQ(read->Bitmap.format(), QImage::Format_RGB888);
        // JPEG is lossy, so only the size is compared there. BMP and zlib forms must keep every
        // pixel.
        if (c.form == Jpeg)
            EXPECT_EQ(read->Bitmap.size(), image.size());
        else
            EXPECT_EQ(read->Bitmap, image);
        if (c.version >= 70)
            EXPECT_EQ(read->PictureId, 777);
        else
            EXPECT_TRUE(read->PictureId >= 0 && read->PictureId < 999999999);
    }
}

TEST(PictureRecordTest, ThirtyTwoBitPicturesBecomeTwentyFourBit) {
    // A 4 x 4 BMP of 32 bits per pixel (blue, green, red, unused), all pixels alike.
    TByteWriter bmp;
    // The six ints are file size 54 + 64 (sixteen 4-byte pixels), reserved, pixel offset 54, info
    // header size 40, width 4 and height 4. The later six are compression 0, image size 64, two
    // resolutions and two palette counts of 0.
    bmp.WriteBytes("BM");
    for (int32_t v : {54 + 64, 0, 54, 40, 4, 4})
        bmp.WriteInt32(v);
    bmp.WriteBytes(QByteArrayView("\x01\0\x20\0", 4)); // one plane, 32 bits
    for (int32_t v : {0, 64, 2835, 2835, 0, 0})
        bmp.WriteInt32(v);
    for (int i = 0; i < 16; ++i)
        bmp.WriteBytes(QByteArrayView("\x1E\x14\x0A\0", 4));
    TByteWriter out;
    WriteCommonFields(out);
    for (float v : {0.f, 0.f, 4.f, 4.f})
        out.WriteFloat(v);
    out.WriteBytes(bmp.Data());
    // Version 50 has no JPEG flag, so the BMP follows the four frame floats directly.
    const auto read = LoadRecord<TPixelBitmap>(out.Data(), 50);
    EXPECT_EQ(read->Bitmap.format(), QImage::Format_RGB888);
    // The fourth byte of each 32-bit pixel is dropped; blue 30, green 20 and red 10 must land as
    // qRgb(10, 20, 30).
    EXPECT_EQ(read->Bitmap.pixel(2, 2), qRgb(10, 20, 30));
}

TEST(PictureRecordTest, OldPictureLengthsMustFitTheData) {
    QByteArray bmp = ForeignBmp(TestImage());
    QByteArray longer = bmp;
    // Offset 2 of a BMP holds its total size. Here it claims one byte more than is present.
    qToLittleEndian<uint32_t>(uint32_t(bmp.size() + 1), longer.data() + 2);
    QByteArray tiny = bmp;
    // A size of 3 is smaller than the BMP header itself.
    qToLittleEndian<uint32_t>(3, tiny.data() + 2);
    // The third payload replaces the "BM" signature, so it is not a BMP at all.
    for (const QByteArray& payload : {longer, tiny, QByteArray("XX") + bmp.sliced(2)}) {
        TByteWriter out;
        WriteCommonFields(out);
        for (float v : {0.f, 0.f, 4.f, 4.f})
            out.WriteFloat(v);
        out.WriteBytes(payload);
        TPixelBitmap picture;
        TByteReader in(out.Data());
        TReadContext ctx = ReadContextOf(50);
        EXPECT_THROW(picture.Load(in, ctx), TFileFormatError);
    }
    TByteWriter jpeg;
    WriteCommonFields(jpeg);
    for (TRPoint p : kFrame)
        jpeg.WritePoint(p);
    // At version 65 the flag selects JPEG, and a negative length must be refused before any bytes
    // are read.
    jpeg.WriteBool(true);
    jpeg.WriteInt32(-5);
    TPixelBitmap picture;
    TByteReader in(jpeg.Data());
    TReadContext ctx = ReadContextOf(65);
    EXPECT_THROW(picture.Load(in, ctx), TFileFormatError);
}

TEST(PictureRecordsTest, EveryTruncationIsDamage) {
    const TPixelBitmap picture = SamplePicture();
    TWriteContext ctx;
    // Each stored form is cut at every length, and each cut must fail: compressed, stored-block
    // and undo-mode records, an old JPEG record and a junction point.
    ExpectEveryTruncationFails<TPixelBitmap>(StoreRecord(picture, ctx), 80);
    ctx.CompressPictures = false;
    ExpectEveryTruncationFails<TPixelBitmap>(StoreRecord(picture, ctx), 80);
    ctx.UndoMode = true;
    ExpectEveryTruncationFails<TPixelBitmap>(StoreRecord(picture, ctx), 80, true);

    TByteWriter old;
    WriteCommonFields(old);
    for (TRPoint p : kFrame)
        old.WritePoint(p);
    old.WriteBool(true);
    const QByteArray jpeg = EncodeJpeg(TestImage(), 90);
    old.WriteInt32(int32_t(jpeg.size()));
    old.WriteBytes(jpeg);
    ExpectEveryTruncationFails<TPixelBitmap>(old.Data(), 65);

    TLoetpunkt dot;
    ExpectEveryTruncationFails<TLoetpunkt>(StoreRecord(dot), 80);
}
