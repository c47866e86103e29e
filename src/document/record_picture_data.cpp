#include "document/record_picture_data.h"

#include "model/jpeg_codec.h"
#include "model/picture_io.h"

#include <QtEndian>
#include <algorithm>
#include <zlib.h>

namespace velto {
namespace {

constexpr qsizetype kBmpFileHeaderBytes = 14;
constexpr qsizetype kBmpInfoHeaderBytes = 40;
constexpr int32_t kBmpPixelsPerMetre = 2835; // 72 dots per inch
// The first piece of an inflated payload; it doubles as real data arrives.
constexpr qsizetype kFirstPayloadPiece = qsizetype(1) << 20;
// zlib counts input in 32 bits: longer data is handed over in pieces.
constexpr qsizetype kMaxInflateInput = qsizetype(1) << 30;

template <typename T> void Append(QByteArray& out, T value) {
    const T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

[[noreturn]] void Damaged(const char* what) {
    throw TFileFormatError(std::string("picture data: ") + what);
}

QImage DecodeBmpOrThrow(QByteArrayView bytes) {
    QImage image;
    if (DecodeBmp(bytes, image) != TPictureError::None) Damaged("the BMP image cannot be decoded");
    return image;
}

// Inflates a zlib stream from the front of the data, piece by piece into buffers the caller
// owns, and knows how many input bytes the stream took.
class TInflater {
public:
    explicit TInflater(QByteArrayView data) : data_(data) {
        if (inflateInit(&stream_) != Z_OK) Damaged("zlib cannot start");
    }
    ~TInflater() { inflateEnd(&stream_); }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    // Exactly n bytes of output; the stream ending first, breaking or running out of input
    // is damage.
    void Read(char* out, size_t n) {
        stream_.next_out = reinterpret_cast<Bytef*>(out);
        stream_.avail_out = static_cast<uInt>(n);
        while (stream_.avail_out > 0) {
            if (ended_) Damaged("the stream holds less than its length says");
            Step();
        }
    }

    // The end of the stream, trailer included, with no further output.
    void Finish() {
        char extra = 0;
        while (!ended_) {
            stream_.next_out = reinterpret_cast<Bytef*>(&extra);
            stream_.avail_out = 1;
            Step();
            if (stream_.avail_out == 0) Damaged("the stream holds more than its length says");
        }
    }

    qsizetype Consumed() const { return qsizetype(stream_.total_in); }

private:
    void Step() {
        if (stream_.avail_in == 0 && fed_ < data_.size()) {
            const qsizetype piece = std::min(data_.size() - fed_, kMaxInflateInput);
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data_.data() + fed_));
            stream_.avail_in = static_cast<uInt>(piece);
            fed_ += piece;
        }
        const uLong inBefore = stream_.total_in, outBefore = stream_.total_out;
        const int result = inflate(&stream_, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            ended_ = true;
            return;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) Damaged("the stream is broken");
        const bool progress = stream_.total_in != inBefore || stream_.total_out != outBefore;
        if (!progress && stream_.avail_in == 0 && fed_ == data_.size())
            Damaged("the data ends inside the stream");
        if (!progress && stream_.avail_in != 0) Damaged("the stream is broken");
    }

    QByteArrayView data_;
    qsizetype fed_ = 0;
    z_stream stream_{};
    bool ended_ = false;
};

} // namespace

QByteArray EncodeBmp(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = PictureFormat(image);
    const int32_t width = rgb.width(), height = rgb.height();
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    const qsizetype pixelBytes = stride * height;
    const qsizetype offset = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
    QByteArray bmp;
    bmp.reserve(offset + pixelBytes);
    bmp.append("BM", 2);
    Append<uint32_t>(bmp, uint32_t(offset + pixelBytes));
    Append<uint32_t>(bmp, 0); // two reserved words
    Append<uint32_t>(bmp, uint32_t(offset));
    Append<uint32_t>(bmp, uint32_t(kBmpInfoHeaderBytes));
    Append<int32_t>(bmp, width);
    Append<int32_t>(bmp, height); // positive: rows bottom-up
    Append<uint16_t>(bmp, 1);     // planes
    Append<uint16_t>(bmp, 24);    // bits per pixel
    Append<uint32_t>(bmp, 0);     // no compression
    Append<uint32_t>(bmp, uint32_t(pixelBytes));
    Append<int32_t>(bmp, kBmpPixelsPerMetre);
    Append<int32_t>(bmp, kBmpPixelsPerMetre);
    Append<uint32_t>(bmp, 0); // colours used
    Append<uint32_t>(bmp, 0); // important colours
    QByteArray row(stride, '\0');
    for (int y = height - 1; y >= 0; --y) {
        const uchar* source = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) { // RGB in memory, BGR in the file
            row[3 * x] = char(source[3 * x + 2]);
            row[3 * x + 1] = char(source[3 * x + 1]);
            row[3 * x + 2] = char(source[3 * x]);
        }
        bmp.append(row);
    }
    return bmp;
}

void WriteZlibPicture(TByteWriter& out, const QImage& image, bool compress) {
    const QByteArray bmp = EncodeBmp(image);
    QByteArray content;
    content.reserve(4 + bmp.size());
    Append<int32_t>(content, int32_t(bmp.size()));
    content.append(bmp);
    uLongf length = compressBound(uLong(content.size()));
    QByteArray packed(qsizetype(length), Qt::Uninitialized);
    const int level = compress ? 1 : 0;
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length,
                  reinterpret_cast<const Bytef*>(content.constData()), uLong(content.size()),
                  level) != Z_OK)
        throw std::bad_alloc(); // only memory can fail with a buffer of compressBound
    packed.resize(qsizetype(length));
    out.WriteBytes(packed);
}

QImage ReadZlibPicture(TByteReader& in) {
    TInflater inflater(in.RemainingData());
    char lengthBytes[4];
    inflater.Read(lengthBytes, sizeof lengthBytes);
    const int32_t length = qFromLittleEndian<int32_t>(lengthBytes);
    if (length < 0 || length > kMaxPicturePayloadBytes) Damaged("impossible length");
    // The buffer grows with the data that really arrives, never to a length merely claimed.
    QByteArray bmp;
    qsizetype done = 0;
    while (done < length) {
        const qsizetype target =
            std::min<qsizetype>(length, std::max(done * 2, kFirstPayloadPiece));
        bmp.resize(target);
        inflater.Read(bmp.data() + done, size_t(target - done));
        done = target;
    }
    inflater.Finish();
    in.Skip(inflater.Consumed());
    if (length == 0) return {};
    return DecodeBmpOrThrow(bmp);
}

QImage ReadJpegPicture(TByteReader& in) {
    const int32_t length = in.ReadInt32();
    if (length < 0) Damaged("negative JPEG length");
    const QByteArrayView jpeg = in.ReadBytes(length);
    TJpegError error = TJpegError::None;
    const QImage image = DecodeJpeg(jpeg, &error);
    if (image.isNull()) Damaged("the JPEG image cannot be decoded");
    return PictureFormat(image);
}

QImage ReadBmpPicture(TByteReader& in) {
    const QByteArrayView rest = in.RemainingData();
    if (rest.size() < kBmpFileHeaderBytes || !rest.startsWith("BM")) Damaged("no BMP image");
    const uint32_t size = qFromLittleEndian<uint32_t>(rest.data() + 2);
    if (size < kBmpFileHeaderBytes || size > uint64_t(rest.size()))
        Damaged("impossible BMP length");
    return DecodeBmpOrThrow(in.ReadBytes(qsizetype(size)));
}

} // namespace velto
