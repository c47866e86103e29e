/*
 * Keeps a whole INI file in memory as an ordered list of sections, each an ordered list of
 * name/value keys. The constructor reads and decodes the file and hands its lines to SetStrings,
 * which rebuilds the lists. The Read and Write methods look names up case-insensitively through
 * findSection and findKey. UpdateFile or SaveToFile turn the lists back into lines with GetStrings
 * and write them in one go, so nothing reaches the disk between loading and saving.
 */
#include "base/ini_file.h"

#include "base/text_file.h"

#include <QFile>
#include <QStringDecoder>

namespace velto {
namespace {

// A settings file is a few kilobytes; anything far larger is not one and counts as junk.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasByteOrderMark(const QByteArray& data) {
    return data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") ||
           data.startsWith("\xEF\xBB\xBF");
}

// Pure ASCII gives false, so such text takes the default path, which reads ASCII bytes the same
// way; only data with a byte of 0x80 or above is test-decoded.
bool isValidUtf8WithNonAscii(const QByteArray& data) {
    bool nonAscii = false;
    for (char c : data)
        if (static_cast<unsigned char>(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    if (!nonAscii) return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data); // the error flag is set while converting
    return !decoder.hasError();
}

// Files with a byte-order mark are read by it; without one, text that is valid UTF-8 (written by
// a Linux editor) is read as UTF-8, anything else as Windows-1252.
QStringList decodeIniLines(const QByteArray& data) {
    // The prepended UTF-8 mark makes DecodeTextLines read the data as UTF-8 by its mark-driven
    // rule.
    if (!hasByteOrderMark(data) && isValidUtf8WithNonAscii(data))
        return DecodeTextLines(QByteArray("\xEF\xBB\xBF") + data);
    return DecodeTextLines(data);
}

// CR and LF each become one blank, so a CR LF pair turns into two blanks.
QString withoutLineBreaks(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Surrounding blanks are dropped, and a "0x" or "$" prefix means base 16, so " 0x1F " and "$1f"
// both give 31 and "42" gives 42. Text such as "1.5", a bare "0x" or a number outside the int
// range leaves ok false, and the caller then uses its default.
bool parseInteger(QString text, int& value) {
    text = text.trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

TMemIniFile::TMemIniFile(const QString& fileName) : fileName_(fileName) {
    QFile f(fileName);
    // The size is checked before anything is read. A missing file reports size 0 and then fails to
    // open, so both cases return with no sections while fileName_ still names the file.
    if (f.size() > kMaxFileSize || !f.open(QIODevice::ReadOnly)) return;
    SetStrings(decodeIniLines(f.readAll()));
}

void TMemIniFile::SetStrings(const QStringList& lines) {
    Clear();
    // Stays null until the first section header, so key lines above it are dropped by the check
    // below.
    TSection* current = nullptr;
    for (const QString& raw : lines) {
        // A NUL character only appears in binary junk (or UTF-16 without byte-order mark).
        if (raw.contains(QChar(0))) continue;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // section() returns the existing section for a repeated header, so later keys merge
            // into it. "[ Main ]" names the section "Main", and "[]" gives a section with an empty
            // name.
            current = &section(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        // The first '=' splits the line, so "a=b=c" stores key "a" with value "b=c"; a line
        // without '=' is dropped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        if (findKey(*current, key)) continue;
        current->Keys.push_back({key, line.mid(eq + 1).trimmed()});
    }
}

QStringList TMemIniFile::GetStrings() const {
    QStringList lines;
    for (const TSection& s : sections_) {
        lines.append(QLatin1Char('[') + s.Name + QLatin1Char(']'));
        for (const TKey& k : s.Keys)
            lines.append(k.Name + QLatin1Char('=') + k.Value);
        lines.append(QString());
    }
    return lines;
}

const TMemIniFile::TSection* TMemIniFile::findSection(const QString& name) const {
    for (const TSection& s : sections_)
        if (sameName(s.Name, name)) return &s;
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::findSection(const QString& name) {
    return const_cast<TSection*>(std::as_const(*this).findSection(name));
}

// push_back can reallocate sections_, so pointers or references from earlier calls must not be
// kept across this call; SetStrings and WriteString each use only the latest result.
TMemIniFile::TSection& TMemIniFile::section(const QString& name) {
    if (TSection* s = findSection(name)) return *s;
    sections_.push_back({name, {}});
    return sections_.back();
}

const TMemIniFile::TKey* TMemIniFile::findKey(const TSection& s, const QString& name) {
    for (const TKey& k : s.Keys)
        if (sameName(k.Name, name)) return &k;
    return nullptr;
}

TMemIniFile::TKey* TMemIniFile::findKey(TSection& s, const QString& name) {
    return const_cast<TKey*>(findKey(std::as_const(s), name));
}

QString TMemIniFile::ReadString(const QString& section, const QString& key,
                                const QString& def) const {
    const TSection* s = findSection(section);
    const TKey* k = s ? findKey(*s, key) : nullptr;
    return k ? k->Value : def;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const TSection* s = findSection(section);
    const TKey* k = s ? findKey(*s, key) : nullptr;
    int value = 0;
    return k && parseInteger(k->Value, value) ? value : def;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // The default goes in as 1 or 0, and any non-zero result is true. So "2" or "-1" read as true,
    // while "yes" is no integer and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const QString& sectionName, const QString& key,
                              const QString& value) {
    TSection& s = section(sectionName);
    const QString clean = withoutLineBreaks(value);
    // An existing key keeps its stored spelling and position and only its value changes, so
    // writing "WIDTH" over "Width" still saves as "Width".
    if (TKey* k = findKey(s, key)) {
        k->Value = clean;
        return;
    }
    s.Keys.push_back({withoutLineBreaks(key), clean});
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::EraseSection(const QString& section) {
    std::erase_if(sections_, [&](const TSection& s) { return sameName(s.Name, section); });
}

void TMemIniFile::DeleteKey(const QString& section, const QString& key) {
    if (TSection* s = findSection(section))
        std::erase_if(s->Keys, [&](const TKey& k) { return sameName(k.Name, key); });
}

bool TMemIniFile::SectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString& section, const QString& key) const {
    const TSection* s = findSection(section);
    return s && findKey(*s, key);
}

QStringList TMemIniFile::ReadSection(const QString& section) const {
    QStringList names;
    if (const TSection* s = findSection(section))
        for (const TKey& k : s->Keys)
            names.append(k.Name);
    return names;
}

QStringList TMemIniFile::ReadSections() const {
    QStringList names;
    for (const TSection& s : sections_)
        names.append(s.Name);
    return names;
}

void TMemIniFile::Clear() {
    sections_.clear();
}

bool TMemIniFile::UpdateFile() const {
    return SaveToFile(fileName_);
}

bool TMemIniFile::SaveToFile(const QString& path) const {
    // An empty path, as in a TMemIniFile built without a file name, gives false without touching
    // the disk.
    if (path.isEmpty()) return false;
    return WriteUtf16Lines(path, GetStrings());
}

} // namespace velto
