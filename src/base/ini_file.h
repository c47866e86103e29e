#pragma once
// An INI file held in memory, with the semantics users of Windows INI files expect: sections and
// keys keep their file order, names compare case-insensitively, booleans are integers, and the
// file is written back in one piece as UTF-16 LE with byte-order mark and CR LF line ends.
#include <QString>
#include <QStringList>
#include <vector>

namespace velto {

class TMemIniFile {
public:
    TMemIniFile() = default;
    // Loads the file. A missing, unreadable or junk file gives an empty INI; the name is kept so
    // that UpdateFile writes there.
    explicit TMemIniFile(const QString& fileName);

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    // Replaces the content by the parsed lines: "[Section]", "key=value"; blank lines, comment
    // lines (";") and lines before the first section are ignored. Keys and values are trimmed,
    // values are not unquoted. A repeated key keeps its first value; a repeated section is merged
    // into the first one.
    void SetStrings(const QStringList& lines);
    // The file's lines: every section, its keys, then one blank line.
    QStringList GetStrings() const;

    // An existing key returns its value even when that is empty.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal (or "0x"/"$" hexadecimal) 32-bit integer; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Read as an integer: non-zero is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Creates the section (at the end) and the key (at the end of its section) when missing.
    // Line breaks in a value become blanks, so that a value can never break the file apart.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value); // 1 or 0

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const; // key names in file order
    QStringList ReadSections() const;                      // section names in file order
    void Clear();

    // Writes everything to FileName() / the given path through a temporary file, so a failed
    // write leaves an existing file as it was. False when anything fails.
    bool UpdateFile() const;
    bool SaveToFile(const QString& path) const;

private:
    struct TKey {
        QString Name;
        QString Value;
    };
    struct TSection {
        QString Name;
        std::vector<TKey> Keys;
    };

    const TSection* findSection(const QString& name) const;
    TSection* findSection(const QString& name);
    TSection& section(const QString& name); // found or appended
    static const TKey* findKey(const TSection& s, const QString& name);
    static TKey* findKey(TSection& s, const QString& name);

    QString fileName_;
    std::vector<TSection> sections_;
};

} // namespace velto
