#pragma once
// The link marks of the select tool: with nothing dragged, the pointer over the notch of a
// published text, the point of a linking text or the block of a text with an external link
// marks that part (light green when it leads somewhere, light grey when not) and shows a hint
// next to it; a double click then follows it. Which texts a link reaches is the document's
// business: the page editor asks the main window through a hook.
#include "model/element.h"
#include "tools/text_links.h"

#include <QPoint>
#include <QPolygonF>
#include <QString>
#include <functional>

namespace velto {

class TPage;
class TText;
struct TDrawContext;
struct TViewContext;
struct TViewTransform;

// What the main window says about a zone of a linked text.
struct TLinkDescription {
    bool LeadsSomewhere = false;
    QString Hint;
};
using TDescribeLink = std::function<TLinkDescription(const TText& text, TLinkZone zone)>;

// The mark under the pointer (none while Text is null). A mark counts only while no element was
// made or freed since it was set: its text may be gone.
struct THoveredLink {
    TText* Text = nullptr;
    TLinkZone Zone = TLinkZone::None;
    bool LeadsSomewhere = false;
    QString Hint;
    uint64_t Epoch = 0; // TElementLifetime::Epoch() when set
    explicit operator bool() const {
        return Text && Zone != TLinkZone::None && Epoch == TElementLifetime::Epoch();
    }
};

// The topmost text of the page (kind 3, also inside groups, not inside components; the current
// layer only) with a link zone under the pixel, and that zone.
std::pair<TText*, TLinkZone> LinkedTextAt(const TPage& page, const TViewContext& ctx,
                                          QPoint pixel, bool formSheetEditing);
// The outline of the mark of a zone, in pixels of view.
QPolygonF LinkMarkPolygon(const TText& text, TLinkZone zone, const TViewTransform& view);
// Fills and outlines the mark (outline in the font colour, the selection colour when selected).
void PaintLinkMark(TDrawContext& ctx, const THoveredLink& link);

} // namespace velto
