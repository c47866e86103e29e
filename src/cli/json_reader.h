#pragma once
// A small JSON reader for velto-cli make. It keeps what a hand-written description needs and
// QJsonDocument drops: the members in their written order, duplicate keys noticed, the text of
// each number (so a float is read as a float, not through a double), and the line and column of
// every value for messages.
#include <QByteArrayView>
#include <QString>
#include <utility>
#include <vector>

namespace velto::cli {

struct TJsonValue {
    enum class TType { Null, Bool, Number, String, Array, Object };

    TType Type = TType::Null;
    bool BoolValue = false;
    QString Text; // a string's characters, or a number as written
    std::vector<TJsonValue> Items;
    std::vector<std::pair<QString, TJsonValue>> Members;
    int Line = 1;   // where the value begins, counted from 1
    int Column = 1; // in bytes of its line, counted from 1

    bool IsObject() const { return Type == TType::Object; }
    bool IsArray() const { return Type == TType::Array; }
    bool IsString() const { return Type == TType::String; }
    bool IsNumber() const { return Type == TType::Number; }
    // The member's value; null when the object has none of that name.
    const TJsonValue* Find(const QString& key) const;
};

struct TJsonParseResult {
    TJsonValue Value;
    QString Error; // empty on success; else "line L, column C: what is wrong"
    bool Ok() const { return Error.isEmpty(); }
};

// Parses one JSON text (UTF-8; a byte-order mark is skipped). Objects and arrays nest at most
// kMaxJsonDepth deep; deeper input is refused rather than exhausting the stack.
inline constexpr int kMaxJsonDepth = 256;
TJsonParseResult ParseJson(QByteArrayView text);

} // namespace velto::cli
