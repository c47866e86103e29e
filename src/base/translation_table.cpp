#include "base/translation_table.h"

#include "base/text_file.h"
#include "base/translation_data.h"

#include <QFileInfo>
#include <limits>
#include <utility>

namespace velto {
namespace {

// After every ";" the rest of a line is cut to this length, so a field never exceeds it.
constexpr qsizetype kMaxRestLength = 2000;
constexpr int kFieldCount = 5;
constexpr QChar kSeparator = u';';

// What the line search makes of one line.
struct TLineKey {
    enum Kind { Skip, End, Number } kind = Skip;
    int number = 0;
};

// The text before the first ";" converted to an integer (base 10, optional sign; QStringView
// ignores surrounding blanks). A line without ";" or starting with ";" is skipped; a first field
// that is not an integer ends the search.
TLineKey ReadLineKey(const QString& line) {
    const qsizetype p = line.indexOf(kSeparator);
    if (p <= 0) return {TLineKey::Skip};
    bool ok = false;
    const int number = QStringView(line).left(p).toInt(&ok, 10);
    if (!ok) return {TLineKey::End};
    return {TLineKey::Number, number};
}

// Position of the fourth ";", where an own translation begins; -1 when there are fewer.
qsizetype OwnTranslationSeparator(const QString& line) {
    qsizetype p = -1;
    for (int i = 0; i < 4; ++i) {
        p = line.indexOf(kSeparator, p + 1);
        if (p < 0) return -1;
    }
    return p;
}

// Message number of a table line for the merge; 0 when the line carries none.
int MergeNumber(const TTextFields& fields) {
    if (!IsMessageNumber(fields[0])) return 0;
    const qlonglong n = fields[0].toLongLong();
    return n > 0 && n <= std::numeric_limits<int>::max() ? static_cast<int>(n) : 0;
}

struct TCurrentTranslation {
    std::unique_ptr<TTranslationTable> table;
    int language = kLanguageGerman;
};

TCurrentTranslation& Current() {
    static TCurrentTranslation current;
    return current;
}

} // namespace

TTextFields SplitTextLine(const QString& line) {
    TTextFields fields;
    QString rest = line;
    for (int i = 0; i < kFieldCount && !rest.isEmpty(); ++i) {
        const qsizetype p = i < kFieldCount - 1 ? rest.indexOf(kSeparator) : -1;
        if (p > 0) {
            fields[i] = rest.left(p);
            rest = rest.mid(p + 1, kMaxRestLength);
        } else {
            // No ";" left, an empty field, or the last field: the whole rest.
            fields[i] = rest;
            rest.clear();
        }
    }
    return fields;
}

bool IsMessageNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 10) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

int FindTextLine(const QStringList& lines, int number) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TLineKey key = ReadLineKey(lines[i]);
        if (key.kind == TLineKey::End) return -1;
        if (key.kind == TLineKey::Number && key.number == number) return static_cast<int>(i);
    }
    return -1;
}

TTextLineIndex::TTextLineIndex(const QStringList& lines) {
    firstLine_.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TLineKey key = ReadLineKey(lines[i]);
        if (key.kind == TLineKey::End) break;
        // The first line with a number wins, as in the plain search.
        if (key.kind == TLineKey::Number && !firstLine_.contains(key.number))
            firstLine_.insert(key.number, static_cast<int>(i));
    }
}

std::unique_ptr<TTranslationTable> TTranslationTable::Build() {
    const auto data = BuiltInTranslationLines();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(data.size()));
    for (const char16_t* line : data)
        lines.append(QString::fromUtf16(line));
    return std::make_unique<TTranslationTable>(std::move(lines));
}

TTranslationTable::TTranslationTable(QStringList lines)
    : lines_(std::move(lines)), index_(lines_) {}

bool TTranslationTable::Check() const {
    for (const QString& line : lines_) {
        const TTextFields f = SplitTextLine(line);
        if (!IsMessageNumber(f[0])) continue;
        if (f[1].isEmpty() || f[2].isEmpty() || f[3].isEmpty()) return false;
    }
    return true;
}

void TTranslationTable::MergeOwnTranslations(const QString& path) {
    if (!QFileInfo::exists(path)) return;
    const std::optional<QStringList> fileLines = ReadTextLines(path);
    if (!fileLines) return;
    // The file is searched once per table line; the index keeps that linear overall.
    const TTextLineIndex fileIndex(*fileLines);
    for (QString& line : lines_) {
        const int number = MergeNumber(SplitTextLine(line));
        if (number <= 0) continue;
        const int found = fileIndex.Find(number);
        if (found < 0) continue;
        const QString own = SplitTextLine(fileLines->at(found))[4];
        if (own.isEmpty()) continue;
        const qsizetype previous = OwnTranslationSeparator(line);
        if (previous >= 0) line.truncate(previous);
        line += kSeparator + own;
    }
    index_ = TTextLineIndex(lines_);
}

void TTranslationTable::SaveTranslationFile(const QString& path) const {
    // A read-only settings folder must not stop the start: the result is ignored on purpose.
    (void)WriteUtf16Lines(path, lines_);
}

QString TTranslationTable::Text(int number, int language) const {
    const int i = index_.Find(number);
    if (i < 0) return {};
    const TTextFields f = SplitTextLine(lines_[i]);
    if (!f[4].isEmpty()) return f[4];
    if (language < kLanguageGerman || language > kLanguageFrench) return {};
    return f[1 + language];
}

void SetTranslation(std::unique_ptr<TTranslationTable> table, int language) {
    Current().table = std::move(table);
    Current().language = language;
}

int CurrentLanguage() {
    return Current().language;
}

QString GetText(int number) {
    const TCurrentTranslation& current = Current();
    return current.table ? current.table->Text(number, current.language) : QString();
}

} // namespace velto
