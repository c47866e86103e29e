#pragma once
// The cross references of a drawing that a PDF turns into links: a place the reader clicks on
// one page and the place it leads to, on the same or another page, or a web address.
//
// Each kind of reference comes from one collector. Text links are collected here; the
// references of components to their parents and the entries of contact mirrors are collected
// by the schematic tools once they keep them: such a collector is one more function of the
// form TCrossReferenceCollector, added to the list in CollectCrossReferences.
#include "base/geometry.h"

#include <QString>
#include <functional>
#include <vector>

namespace velto {

class TDocument;

struct TCrossReference {
    int SourcePage = 0;
    TRRect SourceArea;   // drawing units on the source page: what the reader clicks
    int TargetPage = -1; // -1: no place in the drawing (see Uri)
    TRPoint TargetPoint; // drawing units on the target page
    QString Uri;         // a web address to open instead of a place
};

using TCrossReferenceCollector =
    std::function<void(const TDocument& document, std::vector<TCrossReference>& references)>;

// Texts that link to another text (the target named by its link id, on any page) lead to that
// text; texts with an external web address open it.
void CollectTextLinks(const TDocument& document, std::vector<TCrossReference>& references);

// Every cross reference of the drawing, from every collector, in page order.
std::vector<TCrossReference> CollectCrossReferences(const TDocument& document);

} // namespace velto
