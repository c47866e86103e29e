#pragma once
// The places where reading meets element kinds that the document code does not know by type.
// Each function is called by the readers at the stated moment; the bodies in load_hooks.cpp are
// filled in by the element kinds they concern (marked there).
#include "model/element.h"

#include <vector>

namespace velto {

class TPage;

// Right after an element's Load, in the element stream: the element that takes its place in the
// list. A legacy line (kind 0) is replaced by the equivalent polyline; every other element is
// returned unchanged.
TElementPtr ReplaceLegacyElement(TElementPtr element);

// Right after the replacement above: true for figures that cannot be drawn and are dropped
// (freed) while reading: a circle without frame points, a polyline with fewer than 2 nodes,
// a polygon with fewer than 3 nodes. Bezier curves are never dropped.
bool IsDegenerateAfterLoad(const TElement& element);

// After a drawing, page, library or form-sheet file has been read: a component read whose
// ComponentId another component of the document already holds gets a new random id (and the
// components read naming the old id as ParentId follow); then every component read with a
// ParentId above 0 is attached to its parent in the document, and every parent read collects its
// children. documentPages are all pages of the document (the library page for a library file).
void ResolveParentRelations(const std::vector<TPage*>& documentPages,
                            const std::vector<TElement*>& componentsRead);

// After a file below version 80: every text of the document holding an old link name is linked to
// the first other text whose SourceText equals that name, laid out again, and the name cleared.
void UpgradeTextLinks(const std::vector<TPage*>& documentPages);

// After a page of a drawing or page file has been read: every component whose symbol holds no
// element is selected, so that the user sees it.
void SelectEmptyComponents(const std::vector<TElement*>& componentsRead);

} // namespace velto
