#pragma once
// The element stream (int32 n - 1, then per element its kind byte and record) shared by pages,
// library pages, form sheets, the clipboard, undo snapshots and the members of groups and
// components; and the magnet-line lists of a page.
#include "model/record_context.h"
#include "model/element.h"

#include <vector>

namespace velto {

void WriteElementStream(TByteWriter& out, const TElementList& elements, const TWriteContext& ctx);
void WriteElementStream(TByteWriter& out, const std::vector<const TElement*>& elements,
                        const TWriteContext& ctx);

// Reads one element stream and appends its elements to list, after the post-processing of each
// element (legacy lines replaced, undrawable figures dropped; see load_hooks.h). Components and
// texts are recorded in ctx.Loaded. On damage (short data, impossible count, unknown kind)
// TFileFormatError is thrown, list is left as it was and ctx.Loaded loses what this call added.
void ReadElementStream(TByteReader& in, TReadContext& ctx, TElementList& list);

// int32 n - 1 (-1 for none), then n float32 positions.
void WriteMagnetLines(TByteWriter& out, const std::vector<float>& positions);
// Adds the positions read to positions.
void ReadMagnetLines(TByteReader& in, std::vector<float>& positions);

} // namespace velto
