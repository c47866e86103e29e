/*
 * Finds the topmost linked text under a pointer pixel and draws the mark of its link zone.
 * CollectTexts gathers visible texts in paint order, descending into groups. LinkedTextAt converts
 * the pixel to drawing units once and tests the texts from last to first, so the topmost wins.
 * LinkMarkPolygon maps a zone's outline into view pixels, and PaintLinkMark fills it in one of two
 * colours and outlines it.
 */
#include "editor/text_link_hover.h"

#include "base/colour.h"
#include "document/page.h"
#include "editor/edit_options.h"
#include "model/text.h"
#include "model/view_context.h"

#include <QPainter>

namespace velto {
namespace {

const QColor kLeadsColour(210, 255, 210);
const QColor kDeadEndColour(244, 244, 244);

// Texts a link can start from, topmost last.
void CollectTexts(const TElementList& list, bool formSheetEditing, bool topLevel,
                  std::vector<TText*>& texts) {
    for (const TElementPtr& element : list) {
        // Only top-level elements are tested against the current layer; group members go with
        // their group, and a hidden group hides all its members.
        if (topLevel && !InCurrentLayer(*element, formSheetEditing)) continue;
        if (!element->Visible) continue;
        if (element->Kind == kindText) {
            if (auto* text = dynamic_cast<TText*>(element.get())) texts.push_back(text);
        } else if (element->Kind == kindGruppe && element->Members()) {
            CollectTexts(*element->Members(), formSheetEditing, false, texts);
        }
    }
}

} // namespace

std::pair<TText*, TLinkZone> LinkedTextAt(const TPage& page, const TViewContext& ctx,
                                          QPoint pixel, bool formSheetEditing) {
    std::vector<TText*> texts;
    CollectTexts(page.Elements(), formSheetEditing, true, texts);
    const TRPoint at = ctx.View.ToDrawing(QPointF(pixel));
    // Reverse order: the last collected text is painted last, so it is the topmost.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        TText* text = *it;
        if (!text->IsLinked() && !HasExternalLink(*text)) continue;
        if (const TLinkZone zone = LinkZoneAt(*text, at); zone != TLinkZone::None)
            return {text, zone};
    }
    return {nullptr, TLinkZone::None};
}

QPolygonF LinkMarkPolygon(const TText& text, TLinkZone zone, const TViewTransform& view) {
    QPolygonF polygon;
    const auto add = [&](const auto& points) {
        for (const TRPoint& p : points)
            polygon << view.ToPixelF(p);
    };
    switch (zone) {
    case TLinkZone::Sources:
        add(SourcesNotch(text));
        break;
    case TLinkZone::Target:
        add(TargetPoint(text));
        break;
    case TLinkZone::External:
        add(text.TextCorners);
        break;
    // Any other zone gives an empty polygon.
    default:
        break;
    }
    return polygon;
}

void PaintLinkMark(TDrawContext& ctx, const THoveredLink& link) {
    if (!link || !ctx.Painter) return;
    QPainter& painter = *ctx.Painter;
    // save and restore keep the pen, brush and antialiasing from leaking into later painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor outline =
        ToQColor(link.Text->Selected ? ctx.SelectionColours.Colour1 : link.Text->Font.Color);
    painter.setPen(QPen(outline, 1));
    QColor fill = link.LeadsSomewhere ? kLeadsColour : kDeadEndColour;
    // The text block stays readable under its mark.
    if (link.Zone == TLinkZone::External) fill.setAlpha(110);
    painter.setBrush(fill);
    painter.drawPolygon(LinkMarkPolygon(*link.Text, link.Zone, ctx.View));
    painter.restore();
}

} // namespace velto
