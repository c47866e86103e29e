// Record of the picture (kind 9): the common record, the frame, the picture data in the form
// of its version, and the picture identifier. Undo snapshots leave the picture data out; the
// undo machinery finds the pixels by PictureId.
#include "document/record_fields.h"
#include "document/record_picture_data.h"
#include "model/pixel_bitmap.h"

namespace velto {

void TPixelBitmap::Store(TByteWriter& out, const TWriteContext& ctx) const {
    StoreCommon(out, ctx);
    for (const TRPoint& corner : PictureCorners)
        out.WritePoint(corner);
    if (!ctx.UndoMode) WriteZlibPicture(out, Bitmap, ctx.CompressPictures);
    out.WriteInt32(PictureId);
}

void TPixelBitmap::Load(TByteReader& in, TReadContext& ctx) {
    const int v = ctx.Version;
    LoadCommon(in, ctx);
    if (v >= kVersion60) {
        for (TRPoint& corner : PictureCorners)
            corner = in.ReadPoint();
    } else {
        PictureCorners = RectCorners(ReadRoundedRect(in));
    }
    const bool jpeg = v >= kVersion60 && v < kVersion70 && in.ReadBool();
    if (!ctx.UndoMode) {
        if (v >= kVersion70) {
            Bitmap = ReadZlibPicture(in);
        } else if (jpeg) {
            Bitmap = ReadJpegPicture(in);
        } else {
            Bitmap = ReadBmpPicture(in);
        }
    }
    // Older files keep the random identifier the constructor drew.
    if (v >= kVersion70) PictureId = in.ReadInt32();
}

} // namespace velto
