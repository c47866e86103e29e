#pragma once
// What the parent-child and text-link categories ask of the drawing around the shown elements:
// the page an element lies on, the target and the sources of a text link, and the link
// operations their buttons start. The main window fills them in; the categories only read.
#include <QString>
#include <functional>
#include <vector>

namespace velto {

class TElement;
class TText;

struct TLinkLookups {
    // The display name of the page that holds the element (empty when unknown).
    std::function<QString(const TElement& element)> PageName;
    // The text a text links to (null when its target is missing).
    std::function<const TText*(const TText& text)> LinkTarget;
    // The texts that use a published text as their target, in page and list order.
    std::function<std::vector<const TText*>(const TText& text)> LinkSources;
    // The link operations of the categories' buttons ("SetNewParent", "SelectLinkTarget", ...)
    // for the shown elements; false when the operation is not known (the main window then
    // does what it can itself).
    std::function<bool(const QString& operation)> Operation;
};

// One for the program.
TLinkLookups& LinkLookups();

} // namespace velto
