#pragma once
// A small streaming JSON writer with one fixed layout, so that the same document always gives
// the same bytes: two-space indentation, one member per line, and "inline" arrays (points) on
// one line. Floats are written in the shortest form that reads back to the same float.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velto::cli {

class TJsonWriter {
public:
    QByteArray TakeText();

    void BeginObject();
    void EndObject();
    // An inline array keeps its items on one line (meant for short lists of numbers).
    void BeginArray(bool inlineItems = false);
    void EndArray();
    // The member name of the next value inside an object.
    void Key(std::string_view key);

    void Bool(bool value);
    void Int(int64_t value);
    // Not-a-number and infinities have no JSON number: they are written as the strings "NaN",
    // "Infinity" and "-Infinity".
    void Float(float value);
    void Double(double value);
    void String(const QString& value);
    void Null();

    // Shortest round-trip text of a finite value ("0.2", "100", "1e+20", "-0").
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    // The JSON string literal, quotes included. Characters below 0x20, '"' and '\' are escaped;
    // surrogate code units that do not form a pair are kept as \uXXXX escapes.
    static QByteArray QuoteString(const QString& value);

private:
    struct TLevel {
        bool Array = false;
        bool Inline = false;
        int Count = 0;
    };
    // Separator and indentation before a value or a key.
    void BeforeItem();
    void Newline();
    void Raw(std::string_view text) {
        text_.append(text.data(), static_cast<qsizetype>(text.size()));
    }

    QByteArray text_;
    std::vector<TLevel> levels_;
    bool afterKey_ = false;
};

} // namespace velto::cli
