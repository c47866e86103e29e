/*
 * Implements delete, copy, cut, paste and duplicate for a page's selection. Copy writes the
 * selected elements as an element stream under the private MIME type. Paste reads such a stream
 * back, or builds a text or a picture element from the clipboard, or takes a pending element.
 * Pasted elements are appended to the page and selected. Paste must keep the "before" state first,
 * so that an empty result can drop it again.
 */
#include "editor/clipboard.h"

#include "document/element_stream.h"
#include "document/page.h"
#include "editor/pasted_text.h"
#include "editor/undo_recorder.h"
#include "model/kontakt.h"

#include <QMimeData>
#include <unordered_set>

namespace velto {
namespace {

// A copied stream of no element is the 4-byte count alone; one element needs its kind byte too.
constexpr qsizetype kMinCopyBytes = 6;
// Streams shorter than this are not parsed at all.
constexpr qsizetype kMinPasteBytes = 6;

// ---- Delete ----

// Removes the listed elements from a list and from the groups in it (components are not
// entered: their symbol is never selected on its own).
void removeFrom(TElementList& list, const std::unordered_set<const TElement*>& doomed) {
    // Top-level matches go in one pass; the loop below then visits the groups that remain and
    // removes matches among their members.
    std::erase_if(list, [&](const TElementPtr& e) { return doomed.count(e.get()) > 0; });
    for (const TElementPtr& e : list)
        if (e->Kind == kindGruppe && e->Members()) removeFrom(*e->Members(), doomed);
}

// ---- Paste ----

void clearSelection(TPage& page) {
    // Only the selection flags are reset; elements stay on the page.
    for (TElement* e : page.SelectedElements())
        e->SetSelected(false);
}

// Contacts nested in groups are reached by recursing into each group's members.
void showContactNames(TElementList& list) {
    for (const TElementPtr& e : list) {
        if (e->Kind == kindKontakt) {
            if (auto* contact = dynamic_cast<TKontakt*>(e.get())) contact->SetShowContactName(true);
        } else if (e->Kind == kindGruppe && e->Members()) {
            showContactNames(*e->Members());
        }
    }
}

TElementList readPastedStream(const QByteArray& data, const TPasteOptions& options,
                              TLoadedElements& loaded) {
    TElementList list;
    // Example: a 4-byte stream, a count with no element, yields an empty list without being read.
    if (data.size() < kMinPasteBytes) return list;
    TByteReader in(data);
    TReadContext ctx;
    ctx.ComponentPageNumbers = options.ComponentPageNumbers;
    ctx.Loaded = &loaded;
    try {
        ReadElementStream(in, ctx, list);
    } catch (const TFileFormatError&) {
        list.clear(); // the reader has already taken its records out of loaded
    }
    return list;
}

TElementPtr pastedPicture(const QImage& image, const TPasteOptions& options,
                          const TClipboardEnv& env) {
    auto picture = std::make_unique<TPixelBitmap>();
    // On failure message 5460 is shown and null is returned, so the caller adds nothing.
    if (picture->PastePicture(image, options.PictureView) != TPictureError::None) {
        env.Show(kMsgPictureFailed);
        return nullptr;
    }
    return picture;
}

// Reads what the clipboard offers, in the order private format, text, picture.
TElementList fromClipboard(TPage& page, TUndoRecorder& recorder, const TClipboardEnv& env,
                           const TPasteOptions& options, TPastedContent& content) {
    // Returns an empty list when the clipboard cannot be opened or offers no content;
    // content.Source stays Nothing in those cases.
    TElementList list;
    TBusyCursor busy;
    TOpenClipboard clipboard(env);
    if (!clipboard.IsOpen()) return list;
    const QMimeData* mime = clipboard.Access().MimeData();
    if (!mime) return list;
    // The private format wins even when the clipboard also offers text or an image.
    if (mime->hasFormat(QLatin1String(kVeltoMimeType))) {
        content.Source = TPasteSource::Elements;
        list = readPastedStream(mime->data(QLatin1String(kVeltoMimeType)), options, content.Loaded);
    } else if (mime->hasText()) {
        content.Source = TPasteSource::Text;
        if (TElementPtr text = MakePastedText(mime->text(), page, options.Language)) {
            recorder.RecordUndo();
            // Only plain text elements are registered for the text fix-ups; other kinds returned
            // by MakePastedText are not added to Texts.
            if (text->Kind == kindText) content.Loaded.Texts.push_back(text.get());
            list.push_back(std::move(text));
        }
    } else if (mime->hasImage()) {
        content.Source = TPasteSource::Picture;
        recorder.RecordUndo();
        if (TElementPtr picture =
                pastedPicture(qvariant_cast<QImage>(mime->imageData()), options, env))
            list.push_back(std::move(picture));
    }
    return list;
}

} // namespace

QByteArray SelectionStream(const TPage& page, bool compressPictures) {
    const std::vector<TElement*> selected = page.SelectedElements();
    TByteWriter out;
    TWriteContext ctx;
    ctx.CompressPictures = compressPictures;
    // The writer takes const pointers, so the selection is copied into a vector of that type.
    WriteElementStream(out, std::vector<const TElement*>(selected.begin(), selected.end()), ctx);
    return out.TakeData();
}

bool CopySelection(const TPage& page, const TClipboardEnv& env) {
    TBusyCursor busy;
    TOpenClipboard clipboard(env);
    if (!clipboard.IsOpen()) return false;
    // The clipboard is emptied first, so a selection too small to write still leaves it empty.
    clipboard.Access().SetMimeData(nullptr);
    QByteArray stream = SelectionStream(page, env.CompressPictures);
    // Example: an empty selection writes only the 4-byte count, below 6 bytes, so nothing is put
    // on the clipboard and the call still succeeds.
    if (stream.size() < kMinCopyBytes) return true;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QLatin1String(kVeltoMimeType), stream);
    clipboard.Access().SetMimeData(std::move(mime));
    return true;
}

int DeleteSelection(TPage& page, const TDeleteOptions& options) {
    // The step is taken before the magnet lines go too, so that undo brings them back.
    if (options.RecordUndo) options.RecordUndo();
    // Magnet lines are deleted even when no element ends up removed.
    if (options.MagnetMarks) DeleteHighlightedMagnetLines(page, *options.MagnetMarks, {});
    std::unordered_set<const TElement*> doomed;
    for (const TElement* e : page.SelectedElements())
        if (!e->Locked) doomed.insert(e);
    // Without removable elements the element list is left as it is; the undo step and magnet-line
    // removal above have already happened.
    if (doomed.empty()) return 0;
    // The page's list is filtered in one pass; the layers keep their order.
    TElementList elements = page.TakeElements();
    // Elements are taken out of the page, filtered, and appended back.
    removeFrom(elements, doomed);
    page.AppendAll(std::move(elements));
    return int(doomed.size());
}

bool CutSelection(TPage& page, const TClipboardEnv& env, const TDeleteOptions& options) {
    if (!CopySelection(page, env)) return false;
    // The number of removed elements is not reported to the caller.
    DeleteSelection(page, options);
    return true;
}

TPastedContent Paste(TPage& page, TUndoRecorder& recorder, const TClipboardEnv& env,
                     TPasteOptions options) {
    // Saved before anything changes, including the selection cleared next.
    recorder.SaveBeforeState();
    clearSelection(page);
    TPastedContent content;
    TElementList list;
    if (options.PendingGenerated) {
        content.Source = TPasteSource::Generated;
        list.push_back(std::move(options.PendingGenerated));
    } else if (!options.PendingStream.isEmpty()) {
        content.Source = TPasteSource::Elements;
        list = readPastedStream(options.PendingStream, options, content.Loaded);
    } else {
        list = fromClipboard(page, recorder, env, options, content);
    }
    if (list.empty()) {
        // The cleared selection is not restored; only the "before" state and the loaded records
        // are dropped.
        recorder.ClearBeforeState();
        content.Loaded = {};
        return content;
    }
    if (options.ComponentEditor) showContactNames(list);
    for (const TElementPtr& e : list) {
        e->SetFormSheet(options.FormSheetEditing);
        e->SetVisible(true);
        e->SetSelected(true);
        content.Elements.push_back(e.get());
    }
    // All new elements share one layer, so they keep their order in it.
    page.AppendAll(std::move(list));
    // Example: bounds with Left 10, Right 30, Top 0 and Bottom 40 give the reference point (20,
    // 20).
    content.Bounds = ElementsBounds(content.Elements, options.View);
    content.Reference = {(content.Bounds.Left + content.Bounds.Right) / 2,
                         (content.Bounds.Top + content.Bounds.Bottom) / 2};
    return content;
}

TPastedContent Duplicate(TPage& page, TUndoRecorder& recorder, const TClipboardEnv& env,
                         TPasteOptions options) {
    // On copy failure nothing is pasted and an empty content is returned. A pending element or
    // stream in options is still taken by Paste instead of the new clipboard content.
    if (!CopySelection(page, env)) return {};
    return Paste(page, recorder, env, std::move(options));
}

TRRect ElementsBounds(const std::vector<TElement*>& elements, const TViewContext& view) {
    if (elements.empty()) return {};
    // The first element's bounds start the union; including it again in the loop changes nothing.
    TRRect bounds = NormalizedRect(elements.front()->GetBounds(view));
    for (const TElement* e : elements)
        bounds = UniteRects(bounds, NormalizedRect(e->GetBounds(view)));
    return bounds;
}

} // namespace velto
