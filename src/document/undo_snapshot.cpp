/*
 * Saves a whole page as an undo snapshot and restores it. WriteUndoSnapshot writes the component
 * page-number switch, then WritePageContent writes the elements in undo mode and the horizontal
 * and vertical magnet lines. ReadUndoSnapshot reads these back in the same order into a
 * TUndoSnapshot, and RestoreUndoSnapshot moves them onto the page.
 */
#include "document/undo_snapshot.h"

#include "document/element_stream.h"

namespace velto {

void WritePageContent(TByteWriter& out, const TPage& page, bool fingerprint) {
    TWriteContext ctx;
    ctx.UndoMode = true;
    ctx.Fingerprint = fingerprint;
    WriteElementStream(out, page.Elements(), ctx);
    WriteMagnetLines(out, page.MagnetLinesH);
    WriteMagnetLines(out, page.MagnetLinesV);
}

QByteArray WriteUndoSnapshot(const TPage& page, bool componentPageNumbers) {
    TByteWriter out;
    out.WriteBool(componentPageNumbers);
    WritePageContent(out, page);
    return out.TakeData();
}

TUndoSnapshot ReadUndoSnapshot(QByteArrayView data, TLoadedElements* loaded) {
    TByteReader in(data);
    TReadContext ctx;
    ctx.UndoMode = true;
    ctx.Loaded = loaded;
    TUndoSnapshot snapshot;
    // The sizes before the read let the catch block drop only the entries this read appended,
    // keeping whatever the caller had collected earlier.
    const size_t componentsBefore = loaded ? loaded->Components.size() : 0;
    const size_t textsBefore = loaded ? loaded->Texts.size() : 0;
    try {
        snapshot.ComponentPageNumbers = in.ReadBool();
        ReadElementStream(in, ctx, snapshot.Elements);
        ReadMagnetLines(in, snapshot.MagnetLinesH);
        ReadMagnetLines(in, snapshot.MagnetLinesV);
    } catch (const TFileFormatError&) {
        if (loaded) { // the elements read are freed with the snapshot
            // On damage the snapshot and its elements are destroyed when the exception leaves this
            // function, so pointers registered during the failed read must not stay in loaded.
            loaded->Components.resize(componentsBefore);
            loaded->Texts.resize(textsBefore);
        }
        throw;
    }
    return snapshot;
}

void RestoreUndoSnapshot(TUndoSnapshot&& snapshot, TPage& page) {
    // Old elements are cleared before the snapshot's are appended, so the page never holds both
    // sets.
    page.ClearElements();
    page.AppendAll(std::move(snapshot.Elements));
    page.MagnetLinesH = std::move(snapshot.MagnetLinesH);
    page.MagnetLinesV = std::move(snapshot.MagnetLinesV);
}

} // namespace velto
