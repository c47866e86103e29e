#pragma once
// The translation table: every text the user sees is looked up here by its message number.
// Lines have the form "ID;German;English;French", optionally followed by ";" and an own
// translation that the user wrote into "Translations.txt"; lines starting with "//" are comments
// and empty lines separate groups.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace velto {

// Language index: 0 German, 1 English, 2 French.
inline constexpr int kLanguageGerman = 0;
inline constexpr int kLanguageEnglish = 1;
inline constexpr int kLanguageFrench = 2;

// ID, German, English, French, own translation.
using TTextFields = std::array<QString, 5>;

// Splits a table line into five fields. The first four end at the next ";"; the fifth takes the
// whole rest, further semicolons included. An empty field in the middle (";;") takes the whole
// rest of the line, leaving the later fields empty. After every ";" only 2000 characters are kept.
TTextFields SplitTextLine(const QString& line);

// True for 1 to 10 characters, each a decimal digit.
bool IsMessageNumber(const QString& text);

// The line search the table and "Translations.txt" share, as a plain loop over the lines. Lines
// without ";" or starting with ";" are skipped; the first line whose first field is not an
// integer ends the search, so no line after it is ever found. Returns the index, or -1.
int FindTextLine(const QStringList& lines, int number);

// The same search answered from a hash built once: identical results, constant time.
class TTextLineIndex {
public:
    explicit TTextLineIndex(const QStringList& lines);
    int Find(int number) const { return firstLine_.value(number, -1); }

private:
    QHash<int, int> firstLine_;
};

class TTranslationTable {
public:
    // The table compiled into the program (BuildTranslationTable).
    static std::unique_ptr<TTranslationTable> Build();

    explicit TTranslationTable(QStringList lines);

    // CheckTranslationTable: every line whose first field is a message number has non-empty
    // German, English and French fields.
    bool Check() const;

    // Takes over the own translations (fifth fields) of the file's entry lines. A missing or
    // unreadable file merges nothing. A line keeps at most one own translation: merging again
    // replaces it instead of appending a second one.
    void MergeOwnTranslations(const QString& path);

    // Writes every line as UTF-16 LE with byte-order mark and CR LF; errors are ignored.
    void SaveTranslationFile(const QString& path) const;

    // The own translation when there is one, else the column of the language (0..2); empty when
    // the number is not in the table or the language has no column.
    QString Text(int number, int language) const;

    const QStringList& Lines() const { return lines_; }

private:
    QStringList lines_;
    TTextLineIndex index_;
};

// The program-wide table and language that GetText answers from.
void SetTranslation(std::unique_ptr<TTranslationTable> table, int language);
int CurrentLanguage();
// Text of a message in the current language; empty without a table or for an unknown number.
QString GetText(int number);

} // namespace velto
