#pragma once
// The document-wide corrections after elements were inserted into a page (paste, duplicate,
// library drop): pasted components find their parents and children, and pasted texts keep
// identities of their own.
#include "model/record_context.h"

#include <vector>

namespace velto {

class TPage;

// On a component-editor page the inserted texts lose their link data (LinkTargetReleased off,
// LinkTargetId null, ExternalLink empty). On other pages an inserted text whose LinkId a text of
// the document outside the inserted ones already uses gets a new LinkId, and every inserted text
// whose LinkTargetId named the old value names the new one (copied links stay among the copies).
void RenewPastedTextLinks(const std::vector<TPage*>& documentPages,
                          const std::vector<TElement*>& insertedTexts, bool componentEditorPage);

// Everything the main window does with the loaded components and texts of a paste: parent
// relations (a component whose ComponentId is taken gets a new one, ResolveParentRelations), then
// RenewPastedTextLinks. Empties loaded afterwards.
void FixUpPastedElements(const std::vector<TPage*>& documentPages, TLoadedElements& loaded,
                         bool componentEditorPage);

} // namespace velto
