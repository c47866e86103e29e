#pragma once
// What element records are read and written with: the version being read, the undo mode, and
// where a load records its components and texts.
#include "base/byte_stream.h"
#include "model/view_context.h"

#include <QString>
#include <array>
#include <vector>

namespace velto {

class TElement;

// The components (kind 7) and texts (kind 3) one load or paste brought in, at every depth, in
// reading order. The element stream reader fills them; the fix-ups after reading use them.
// The pointers do not own: the elements belong to their lists.
struct TLoadedElements {
    std::vector<TElement*> Components;
    std::vector<TElement*> Texts;
};

// The short texts a reading met lately, by a hash of their characters: a text equal to the one
// in its slot shares its characters; another one takes the slot.
struct TSharedTexts {
    std::array<QString, 4096> Recent;
};

// What element readers consult: the version being read (older files lack fields) and whether an
// undo snapshot is being read (pictures come from the cache instead of the stream). Each reader
// makes its own context, so the version is 80 again as soon as a reading ends.
struct TReadContext {
    int Version = 80;
    bool UndoMode = false;
    // Where the element stream reader records components and texts; may be null.
    TLoadedElements* Loaded = nullptr;
    // Expands the variables of texts read without their display text; empty shows them as typed.
    TTextVariableResolver ResolveTextVariables;
    // Short texts read lately (see SharedText); null: every text keeps its own copy.
    TSharedTexts* SharedTexts = nullptr;
};

struct TWriteContext {
    bool UndoMode = false;
    bool CompressPictures = true;   // setting BMPZLib: zlib level 1 when on, level 0 when off
    // Texts are refitted with it before they are written, so that the stored corners belong to
    // the stored display text; empty keeps the text they show now.
    TTextVariableResolver ResolveTextVariables;
    // Written only to compare with an earlier state (has the drawing changed?): texts whose shown
    // text follows their variables (the clock, the page order) leave out what showing them
    // changes, their shown text and their width, and are not refitted.
    bool Fingerprint = false;
};

} // namespace velto
