/*
 * Writes and reads the user-variable block: a count, then one "name|value" string per variable.
 * The writer keeps within the limits the reader enforces, and the reader splits each entry at its
 * first bar.
 */
#include "document/user_variables_block.h"

#include <string>

namespace velto {

void WriteUserVariables(TByteWriter& out, const TUserVariables& variables) {
    std::vector<QString> entries;
    for (const TUserVariable& variable : variables) {
        if (variable.Name.isEmpty()) continue;
        // Unnamed variables are skipped before this check, so the limit counts only written
        // entries.
        if (static_cast<int>(entries.size()) == kMaxUserVariables) break;
        // Example: a 10-character name and a 300-character value give 311 characters, which are
        // cut to 250.
        QString entry = (variable.Name + u'|' + variable.Value).left(kMaxUserVariableEntry);
        // When the cut falls between the two halves of a surrogate pair, the entry ends at 249
        // characters.
        if (!entry.isEmpty() && entry.back().isHighSurrogate()) entry.chop(1); // no half character
        entries.push_back(entry);
    }
    // The count is the number of kept entries, not the size of the table.
    out.WriteInt32(static_cast<int32_t>(entries.size()));
    for (const QString& entry : entries)
        out.WriteWideString(entry);
}

namespace {

// Wide strings from version 80 on, counted short strings before. The reader bounds every length
// by the remaining data before it allocates.
QString readEntry(TByteReader& in, int version) {
    QString entry = in.ReadString(version);
    if (entry.size() > kMaxUserVariableEntry)
        throw TFileFormatError("user variable over 250 characters");
    return entry;
}

} // namespace

TUserVariables ReadUserVariables(TByteReader& in, const TReadContext& ctx) {
    // The count is read with the bounds 0 and kMaxUserVariables, so the loop runs at most 30000
    // times.
    const int32_t count = in.ReadCount(0, kMaxUserVariables);
    TUserVariables variables;
    for (int32_t i = 0; i < count; ++i) {
        const QString entry = readEntry(in, ctx.Version);
        const qsizetype bar = entry.indexOf(u'|');
        // A skipped entry makes the returned table shorter than the stored count.
        if (bar < 0) continue;
        // Example: "a|b|c" splits at its first bar into the name "a" and the value "b|c".
        variables.push_back({entry.left(bar), entry.mid(bar + 1).left(kMaxUserVariableEntry)});
    }
    return variables;
}

} // namespace velto
