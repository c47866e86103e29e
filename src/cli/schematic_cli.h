#pragma once
// What the schematic verbs of velto-cli (partslist, renumber, search) share: reading options,
// loading the file with its pages and text variables.
#include "cli/drawing_kind.h"
#include "tools/text_variables.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velto::cli {

// Options of one verb: flags without a value, options with one, and the file arguments.
struct TParsedArgs {
    QStringList Files;
    std::map<QString, QString> Values;
    QStringList Flags;
    bool Has(const char* flag) const { return Flags.contains(QLatin1String(flag)); }
    std::optional<QString> Value(const char* name) const {
        const auto it = Values.find(QLatin1String(name));
        if (it == Values.end()) return std::nullopt;
        return it->second;
    }
};

// Reads args: names in valueOptions take the next argument (or "=value"), names in flags none.
std::optional<QString> ParseArgs(const QStringList& args, const QStringList& valueOptions,
                                 const QStringList& flags, TParsedArgs& out);

// A loaded file with its text variables and the chosen pages.
struct TSchematicFile {
    TLoadedFile File;
    std::unique_ptr<TTextVariables> Variables;
    std::vector<int> Pages;
    QString PageName(int page) const;
};

// Loads path and chooses the pages of pageList (all when empty). Returns the exit code on
// failure (the message printed with the verb), nothing on success.
std::optional<int> LoadSchematicFile(const char* verb, const QString& path,
                                     const std::optional<QString>& pageList, TSchematicFile& out);

} // namespace velto::cli
