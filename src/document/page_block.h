#pragma once
// The page block: a page's name, size, grid, view, elements and, except in library files, its
// magnet lines and the fields later versions added.
#include "model/record_context.h"
#include "document/load_result.h"
#include "document/page.h"

namespace velto {

// Writes the version-80 page block; the library variant stops after the element stream.
// content, when given, receives where the elements and magnet lines were written.
void WritePageBlock(TByteWriter& out, const TPage& page, bool library, const TWriteContext& ctx,
                    TByteRange* content = nullptr);

// Reads a page block of ctx.Version into page: the fields read are overwritten, the elements and
// magnet lines are added to the page's lists, fields the version lacks keep their values.
// Throws TFileFormatError on damage; the page is then half filled and should be discarded.
// content, when given, receives where the elements and magnet lines stood in the data.
void ReadPageBlock(TByteReader& in, TReadContext& ctx, TPage& page, bool library,
                   TByteRange* content = nullptr);

} // namespace velto
