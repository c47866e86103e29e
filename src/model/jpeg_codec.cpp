// libjpeg ends the process on errors unless told otherwise: the error manager here jumps back
// to the decoding or encoding call instead, which then cleans up and reports the failure.
// Only plain C data and objects owned by the state structs live across setjmp, so a jump never
// skips a C++ destructor.
#include "model/jpeg_codec.h"

#include "model/picture_limits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
#include <jerror.h> // message codes: the premature-end warning
#include <memory>
#include <vector>

namespace velto {
namespace {

// libjpeg's own working memory (coefficient buffers of progressive images) stays below this.
constexpr long kMaxJpegWorkingMemory = 256L * 1024 * 1024;
// Progressive images with absurd numbers of scans take minutes to decode: refuse them.
constexpr int kMaxJpegScans = 1000;

struct TJpegErrorManager {
    jpeg_error_mgr Base; // first member: libjpeg hands out its address
    std::jmp_buf Jump;
    bool Truncated = false;
};

extern "C" void JpegErrorExit(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    std::longjmp(manager->Jump, 1);
}

// Warnings are silent; a premature end of the data is remembered, because libjpeg would
// otherwise fill the missing part with grey and report success.
extern "C" void JpegEmitMessage(j_common_ptr cinfo, int level) {
    auto* manager = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    if (level < 0) {
        manager->Base.num_warnings++;
        if (manager->Base.msg_code == JWRN_JPEG_EOF) manager->Truncated = true;
    }
}

extern "C" void JpegOutputMessage(j_common_ptr) {}

extern "C" void JpegProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
        cinfo->err->error_exit(cinfo);
}

void InstallErrorManager(TJpegErrorManager& manager) {
    jpeg_std_error(&manager.Base);
    manager.Base.error_exit = JpegErrorExit;
    manager.Base.emit_message = JpegEmitMessage;
    manager.Base.output_message = JpegOutputMessage;
}

struct TDecodeState {
    jpeg_decompress_struct Info{};
    TJpegErrorManager Errors;
    jpeg_progress_mgr Progress{};
    QImage Image;
    std::vector<JSAMPLE> CmykLine; // lives here, not on the stack, because errors jump
    TJpegError Error = TJpegError::None;
};

// CMYK scan lines to RGB. Adobe writers store the inks inverted.
void CmykLineToRgb(const JSAMPLE* cmyk, uchar* rgb, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[0] = uchar(c * k / 255);
        rgb[1] = uchar(m * k / 255);
        rgb[2] = uchar(y * k / 255);
    }
}

// Returns false when the header is refused; the caller then reports state.Error.
bool StartDecompress(TDecodeState& state) {
    jpeg_decompress_struct& info = state.Info;
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        state.Error = TJpegError::NotJpeg;
        return false;
    }
    if (!PictureSizeAllowed(int64_t(info.image_width), int64_t(info.image_height))) {
        state.Error = TJpegError::TooLarge;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    const int components = cmyk ? 4 : 3;
    if (info.output_components != components) {
        state.Error = TJpegError::Damaged;
        return false;
    }
    state.Image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (state.Image.isNull()) {
        state.Error = TJpegError::TooLarge;
        return false;
    }
    return true;
}

void ReadScanLines(TDecodeState& state) {
    jpeg_decompress_struct& info = state.Info;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    if (cmyk) state.CmykLine.resize(size_t(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        uchar* target = state.Image.scanLine(int(info.output_scanline));
        JSAMPROW row = cmyk ? state.CmykLine.data() : target;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
        if (cmyk) CmykLineToRgb(row, target, int(info.output_width), info.saw_Adobe_marker);
    }
}

// The steps that may jump back here. Nothing with a destructor is created in this frame.
void DecodeSteps(TDecodeState& state, QByteArrayView data) {
    jpeg_decompress_struct& info = state.Info;
    info.err = &state.Errors.Base;
    if (setjmp(state.Errors.Jump)) {
        if (state.Error == TJpegError::None) state.Error = TJpegError::Damaged;
        state.Image = QImage();
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegWorkingMemory;
    state.Progress.progress_monitor = JpegProgress;
    info.progress = &state.Progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    if (!StartDecompress(state)) {
        state.Image = QImage();
        jpeg_destroy_decompress(&info);
        return;
    }
    ReadScanLines(state);
    if (state.Errors.Truncated || info.output_scanline < info.output_height) {
        state.Error = TJpegError::Truncated;
        state.Image = QImage();
        jpeg_destroy_decompress(&info);
        return;
    }
    jpeg_finish_decompress(&info);
    if (state.Errors.Truncated) {
        state.Error = TJpegError::Truncated;
        state.Image = QImage();
    }
    jpeg_destroy_decompress(&info);
}

// A destination that collects the output in a QByteArray owned by the state, so an error in
// the middle of encoding leaves nothing to free by hand.
constexpr size_t kEncodeChunk = 64 * 1024;

struct TEncodeState {
    jpeg_compress_struct Info{};
    TJpegErrorManager Errors;
    jpeg_destination_mgr Destination{};
    std::vector<JOCTET> Chunk = std::vector<JOCTET>(kEncodeChunk);
    QByteArray Output;
    bool Ok = false;
};

TEncodeState& EncodeStateOf(j_compress_ptr info) {
    return *static_cast<TEncodeState*>(info->client_data);
}

extern "C" void JpegInitDestination(j_compress_ptr info) {
    TEncodeState& state = EncodeStateOf(info);
    state.Destination.next_output_byte = state.Chunk.data();
    state.Destination.free_in_buffer = state.Chunk.size();
}

extern "C" boolean JpegEmptyOutput(j_compress_ptr info) {
    TEncodeState& state = EncodeStateOf(info);
    state.Output.append(reinterpret_cast<const char*>(state.Chunk.data()),
                        qsizetype(state.Chunk.size()));
    JpegInitDestination(info);
    return TRUE;
}

extern "C" void JpegTermDestination(j_compress_ptr info) {
    TEncodeState& state = EncodeStateOf(info);
    const size_t used = state.Chunk.size() - state.Destination.free_in_buffer;
    state.Output.append(reinterpret_cast<const char*>(state.Chunk.data()), qsizetype(used));
}

void EncodeSteps(TEncodeState& state, const QImage& rgb, int quality) {
    jpeg_compress_struct& info = state.Info;
    info.err = &state.Errors.Base;
    if (setjmp(state.Errors.Jump)) {
        state.Ok = false;
        jpeg_destroy_compress(&info);
        return;
    }
    jpeg_create_compress(&info);
    info.client_data = &state;
    state.Destination.init_destination = JpegInitDestination;
    state.Destination.empty_output_buffer = JpegEmptyOutput;
    state.Destination.term_destination = JpegTermDestination;
    info.dest = &state.Destination;
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    state.Ok = true;
}

} // namespace

QImage DecodeJpeg(QByteArrayView data, TJpegError* error) {
    auto report = [error](TJpegError e) {
        if (error) *error = e;
    };
    const bool startMarker = data.size() >= 3 && uchar(data[0]) == 0xFF &&
                             uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
    if (!startMarker) {
        report(TJpegError::NotJpeg);
        return {};
    }
    auto state = std::make_unique<TDecodeState>();
    InstallErrorManager(state->Errors);
    DecodeSteps(*state, data);
    report(state->Error);
    return state->Error == TJpegError::None ? state->Image : QImage();
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return {};
    auto state = std::make_unique<TEncodeState>();
    InstallErrorManager(state->Errors);
    EncodeSteps(*state, rgb, std::clamp(quality, 1, 100));
    return state->Ok ? state->Output : QByteArray();
}

} // namespace velto
