#pragma once
// The page block: a page's name, size, grid, view, elements and, except in library files, its
// magnet lines and the fields later versions added.
#include "model/record_context.h"
#include "document/page.h"

namespace velto {

// Writes the version-80 page block; the library variant stops after the element stream.
void WritePageBlock(TByteWriter& out, const TPage& page, bool library, const TWriteContext& ctx);

// Reads a page block of ctx.Version into page: the fields read are overwritten, the elements and
// magnet lines are added to the page's lists, fields the version lacks keep their values.
// Throws TFileFormatError on damage; the page is then half filled and should be discarded.
void ReadPageBlock(TByteReader& in, TReadContext& ctx, TPage& page, bool library);

} // namespace velto
