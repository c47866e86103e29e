#pragma once
// What the document and element parts of velto-cli make share: the options, the templates of
// the description and the identities derived from places in it.
#include "cli/json_make.h"
#include "cli/json_members.h"
#include "model/element.h"

#include <QUuid>
#include <map>

namespace velto::cli {

struct TMakeContext {
    const TMakeOptions& Options;
    std::map<QString, const TJsonValue*> Templates;

    // Derived from the path, the same on every run: a text's LinkId, a component's
    // ComponentId (1 to 0x7FFFFFF7) and a picture's PictureId (0 to 999999998).
    QUuid LinkId(const QString& path) const;
    int32_t ComponentId(const QString& path) const;
    int32_t PictureId(const QString& path) const;
};

// The element object with its "Template" replaced by the template's members, the element's own
// members winning (objects are merged member by member, everything else is replaced).
TJsonValue WithTemplate(const TJsonValue& element, const TMakeContext& ctx, const QString& path);

// One element with its members (groups and components nest).
TElementPtr ElementFromJson(const TJsonValue& value, const TMakeContext& ctx, const QString& path);

} // namespace velto::cli
