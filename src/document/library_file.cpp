/*
 * Writes and reads library files, which use the drawing header and page blocks, and peeks at their
 * headers for the library list. ReadLibraryFile reads every page block into one temporary page. It
 * moves that page over the caller's only when all blocks were read. ReadLibraryHeader parses only
 * the fixed fields in front of the elements and quietly stops on short data.
 */
#include "document/library_file.h"

#include "document/file_header.h"
#include "document/load_hooks.h"
#include "document/multi_language.h"
#include "document/page_block.h"

#include <QFile>

namespace velto {

QByteArray WriteLibraryFile(const TPage& page, const TWriteContext& ctx) {
    TByteWriter out;
    WriteFileHeader(out);
    out.WriteInt32(0); // current page index
    out.WriteInt32(0); // page count - 1
    WritePageBlock(out, page, true, ctx);
    return out.TakeData();
}

TLoadResult ReadLibraryFile(QByteArrayView data, TPage& page) {
    TLoadResult result;
    TByteReader in(data);
    TReadContext ctx;
    ctx.Loaded = &result.Loaded;
    // A temporary page keeps the caller's page intact until the read has fully succeeded; it takes
    // the page's name.
    TPage read(page.PageName);
    try {
        const THeaderInfo header = ReadFileHeader(in);
        result.Version = header.Version;
        if (header.Kind == THeaderKind::Foreign)
            return result.Status = TLoadStatus::Foreign, result;
        if (header.Kind == THeaderKind::Newer) return result.Status = TLoadStatus::Newer, result;
        ctx.Version = header.Version;
        in.ReadInt32(); // current page index
        // The stored value is count - 1 and must be at least 0, so at least one page block is
        // read.
        const int64_t announced = int64_t(in.ReadCount(0, INT32_MAX - 1)) + 1;
        result.PagesAnnounced = announced;
        // Every page block of the file goes into the one library page.
        for (int64_t i = 0; i < announced; ++i) {
            ReadPageBlock(in, ctx, read, true);
            // Counts the whole blocks read so far for the result.
            result.PagesRead = static_cast<int>(i + 1);
        }
    } catch (const TFileFormatError& e) {
        result.Status = TLoadStatus::Damaged;
        result.Detail = QString::fromStdString(e.what());
        // Loaded is cleared because its pointers refer to elements of read, which is destroyed on
        // return.
        result.Loaded = {};
        return result;
    }
    page = std::move(read);
    ResolveParentRelations({&page}, result.Loaded.Components);
    if (result.Version < 80) UpgradeTextLinks({&page});
    return result;
}

QString CorruptedLibraryName(int language) {
    switch (language) {
    case 0:
        return QStringLiteral("* Defekt *");
    case 2:
        return QStringLiteral("* Corrompu *");
    // Every language index other than 0 and 2 gets the English text.
    default:
        return QStringLiteral("* Corrupted *");
    }
}

TLibraryHeader ReadLibraryHeader(QByteArrayView data, int language, bool multiLanguageDisplay) {
    TLibraryHeader header{CorruptedLibraryName(language), 0};
    TByteReader in(data);
    try {
        const THeaderInfo info = ReadFileHeader(in);
        // A Newer header is not rejected here: it is read with the version-80 layout.
        if (info.Kind == THeaderKind::Foreign) return header;
        in.Skip(8); // current page index, page count - 1
        QString name = header.Name;
        bool named = true;
        if (info.Version < 80) {
            // Below version 80 the name is a fixed 30-character short string; from 80 it is an
            // int32 length followed by that many UTF-16 units.
            name = in.ReadFixedShortString(30);
        } else {
            const int32_t n = in.ReadInt32();
            if (n >= 0 && n < 100) {
                name = in.ReadUtf16(n);
            } else {
                // The placeholder name then stays and is not localised.
                named = false;
            }
        }
        header.Name = named ? LocalizedName(name, language, multiLanguageDisplay) : name;
        // Skips 24 bytes, or 26 below version 80, to reach the element count.
        in.Skip(8 + (info.Version < 80 ? 2 : 0) + 4 + 8 + 4); // size, grid, scroll, zoom
        const int32_t lastIndex = in.ReadInt32(); // count - 1, where INT32_MAX would overflow
        // Example: a stored -1 gives 0 elements, and 4 gives 5.
        header.ElementCount = lastIndex < INT32_MAX ? lastIndex + 1 : INT32_MAX;
    } catch (const TFileFormatError&) {
        // What was read so far stands.
    }
    return header;
}

TLibraryHeader ReadLibraryHeaderFile(const QString& fileName, int language,
                                     bool multiLanguageDisplay) {
    // The header fields lie within the first 260 bytes; the elements are not needed.
    constexpr qint64 kHeaderBytes = 512;
    QFile file(fileName);
    // A file that cannot be opened gets the same placeholder as a foreign one.
    if (!file.open(QIODevice::ReadOnly)) return {CorruptedLibraryName(language), 0};
    // A file shorter than 512 bytes just gives less data, which ReadLibraryHeader handles by
    // stopping.
    return ReadLibraryHeader(file.read(kHeaderBytes), language, multiLanguageDisplay);
}

} // namespace velto
