/*
 * Converts values of the parsed JSON tree into model field types and reports any mismatch as a
 * TMakeError. The message begins with the value's line and column and its path. Free functions
 * convert single values. TMembers wraps one object and marks each member as it is taken by name;
 * Finish then throws for the first member no call took, so callers take every known key before
 * calling Finish. Paths grow like "Pages[0].Elements[3].Name" through PathOf and the [i] suffixes
 * added for array items.
 */
#include "cli/json_members.h"

#include <charconv>
#include <cmath>

namespace velto::cli {
namespace {

// Supplies the "not ..." half of messages such as "a string expected, not a number".
QString typeName(const TJsonValue& value) {
    switch (value.Type) {
    case TJsonValue::TType::Null: return QStringLiteral("null");
    case TJsonValue::TType::Bool: return QStringLiteral("a boolean");
    case TJsonValue::TType::Number: return QStringLiteral("a number");
    case TJsonValue::TType::String: return QStringLiteral("a string");
    case TJsonValue::TType::Array: return QStringLiteral("an array");
    case TJsonValue::TType::Object: return QStringLiteral("an object");
    }
    return {};
}

[[noreturn]] void wrongType(const TJsonValue& value, const QString& path, const char* wanted) {
    ThrowAt(value, path, QStringLiteral("%1 expected, not %2").arg(QLatin1String(wanted), typeName(value)));
}

// The dump writes values that are not numbers as these strings.
template <typename T> bool specialValue(const TJsonValue& value, T& out) {
    // Only these three spellings count; any other string returns false, and the caller then
    // reports a wrong type.
    if (!value.IsString()) return false;
    if (value.Text == QLatin1String("NaN")) out = std::numeric_limits<T>::quiet_NaN();
    else if (value.Text == QLatin1String("Infinity")) out = std::numeric_limits<T>::infinity();
    else if (value.Text == QLatin1String("-Infinity")) out = -std::numeric_limits<T>::infinity();
    else return false;
    return true;
}

// Converts the number's text directly to T, so a float written in its shortest form reads back
// as the same float (no detour through a double) and the locale plays no part.
template <typename T> T floating(const TJsonValue& value, const QString& path) {
    T out{};
    // Checked before the number type, because these values arrive as strings.
    if (specialValue(value, out)) return out;
    if (!value.IsNumber()) wrongType(value, path, "a number");
    const QByteArray text = value.Text.toLatin1();
    // from_chars reads the text straight into T; e.g. 1e40 read as a float gives
    // result_out_of_range.
    const auto [end, error] = std::from_chars(text.constData(), text.constData() + text.size(), out);
    if (error == std::errc::result_out_of_range)
        ThrowAt(value, path, QStringLiteral("%1 is out of range").arg(value.Text));
    // Also refuses text that converts only in part, so the whole number text must be consumed.
    if (error != std::errc() || end != text.constData() + text.size())
        ThrowAt(value, path, QStringLiteral("%1 is not a number").arg(value.Text));
    return out;
}

} // namespace

void ThrowAt(const TJsonValue& value, const QString& path, const QString& message) {
    // Line and column are where the value starts. The path is left out when empty, as it is for
    // the root object.
    QString where = QStringLiteral("line %1, column %2").arg(value.Line).arg(value.Column);
    if (!path.isEmpty()) where += QStringLiteral(", ") + path;
    throw TMakeError{where + QStringLiteral(": ") + message};
}

int64_t JsonInteger(const TJsonValue& value, const QString& path, int64_t min, int64_t max) {
    // toLongLong accepts only plain integers within int64, so "1.5", "1e3" and 9223372036854775808
    // all fail as "a whole number expected".
    if (!value.IsNumber()) wrongType(value, path, "a whole number");
    bool ok = false;
    const qlonglong n = value.Text.toLongLong(&ok);
    if (!ok) ThrowAt(value, path, QStringLiteral("a whole number expected, not %1").arg(value.Text));
    // Applies the caller's bounds, e.g. Int into an int16_t given 40000 reports "40000 is outside
    // -32768 to 32767".
    if (n < min || n > max)
        ThrowAt(value, path, QStringLiteral("%1 is outside %2 to %3").arg(value.Text).arg(min).arg(max));
    return n;
}

float JsonFloat(const TJsonValue& value, const QString& path) {
    return floating<float>(value, path);
}

double JsonDouble(const TJsonValue& value, const QString& path) {
    return floating<double>(value, path);
}

QString JsonString(const TJsonValue& value, const QString& path) {
    if (!value.IsString()) wrongType(value, path, "a string");
    return value.Text;
}

TRPoint JsonPoint(const TJsonValue& value, const QString& path) {
    // Exactly two items are required, each read by JsonFloat, so "NaN" strings are allowed as
    // coordinates. Errors in either coordinate carry the point's path without an [0] or [1]
    // suffix.
    if (!value.IsArray() || value.Items.size() != 2)
        ThrowAt(value, path, QStringLiteral("a point [x, y] expected"));
    return {JsonFloat(value.Items[0], path), JsonFloat(value.Items[1], path)};
}

TMembers::TMembers(const TJsonValue& value, QString path) : object_(value), path_(std::move(path)) {
    if (!value.IsObject()) wrongType(value, path_, "an object");
    // used_ runs parallel to Members, with one flag per member in written order.
    used_.assign(value.Members.size(), false);
}

QString TMembers::PathOf(const char* key) const {
    // The root object has an empty path, so its members read as "Pages" rather than ".Pages".
    return path_.isEmpty() ? QString::fromLatin1(key) : path_ + QLatin1Char('.') + QLatin1String(key);
}

const TJsonValue* TMembers::Take(const char* key) {
    // A linear search. The reader refuses duplicate names, so the first match is the only one;
    // taking the same key twice does no harm.
    for (size_t i = 0; i < object_.Members.size(); ++i) {
        if (object_.Members[i].first != QLatin1String(key)) continue;
        used_[i] = true;
        return &object_.Members[i].second;
    }
    return nullptr;
}

void TMembers::Bool(const char* key, bool& out) {
    const TJsonValue* v = Take(key);
    if (!v) return;
    if (v->Type != TJsonValue::TType::Bool) wrongType(*v, PathOf(key), "true or false");
    out = v->BoolValue;
}

void TMembers::Colour(const char* key, int32_t& out) {
    // Accepts the int32 minimum up to 0xFFFFFFFF and keeps the low 32 bits: 4294967295 and -1 both
    // become -1.
    if (const TJsonValue* v = Take(key))
        out = int32_t(uint32_t(JsonInteger(*v, PathOf(key), std::numeric_limits<int32_t>::min(), 0xFFFFFFFFLL)));
}

void TMembers::Float(const char* key, float& out) {
    if (const TJsonValue* v = Take(key)) out = JsonFloat(*v, PathOf(key));
}

void TMembers::Double(const char* key, double& out) {
    if (const TJsonValue* v = Take(key)) out = JsonDouble(*v, PathOf(key));
}

void TMembers::String(const char* key, QString& out) {
    if (const TJsonValue* v = Take(key)) out = JsonString(*v, PathOf(key));
}

void TMembers::Guid(const char* key, QUuid& out) {
    const TJsonValue* v = Take(key);
    if (!v) return;
    const QString text = JsonString(*v, PathOf(key));
    const QUuid id = QUuid::fromString(text);
    // Text that fromString cannot read and the null GUID both give a null QUuid, so the text
    // itself is compared to tell the two apart.
    if (id.isNull() && text != QLatin1String("{00000000-0000-0000-0000-000000000000}"))
        ThrowAt(*v, PathOf(key), QStringLiteral("a GUID in braces expected, not \"%1\"").arg(text));
    out = id;
}

void TMembers::Point(const char* key, TRPoint& out) {
    if (const TJsonValue* v = Take(key)) out = JsonPoint(*v, PathOf(key));
}

void TMembers::Points(const char* key, std::vector<TRPoint>& out) {
    const TJsonValue* v = Take(key);
    if (!v) return;
    if (!v->IsArray()) wrongType(*v, PathOf(key), "an array of points");
    // Clears first, so a present array replaces the default list entirely and [] empties it. Each
    // item's path carries its index, e.g. "Points[2]".
    out.clear();
    for (size_t i = 0; i < v->Items.size(); ++i)
        out.push_back(JsonPoint(v->Items[i], PathOf(key) + QStringLiteral("[%1]").arg(i)));
}

void TMembers::Floats(const char* key, std::vector<float>& out) {
    const TJsonValue* v = Take(key);
    if (!v) return;
    if (!v->IsArray()) wrongType(*v, PathOf(key), "an array of numbers");
    // Same as Points: a present array replaces the list, and item messages name "key[i]".
    out.clear();
    for (size_t i = 0; i < v->Items.size(); ++i)
        out.push_back(JsonFloat(v->Items[i], PathOf(key) + QStringLiteral("[%1]").arg(i)));
}

void TMembers::Strings(const char* key, QStringList& out) {
    const TJsonValue* v = Take(key);
    if (!v) return;
    if (!v->IsArray()) wrongType(*v, PathOf(key), "an array of strings");
    // A present array replaces the list. Each item must be a string.
    out.clear();
    for (size_t i = 0; i < v->Items.size(); ++i)
        out << JsonString(v->Items[i], PathOf(key) + QStringLiteral("[%1]").arg(i));
}

void TMembers::Finish() const {
    // Reports the first unused member in written order, at its value's position, with the object's
    // path and the member's name.
    for (size_t i = 0; i < used_.size(); ++i) {
        if (used_[i]) continue;
        const auto& [name, value] = object_.Members[i];
        ThrowAt(value, path_, QStringLiteral("unknown member \"%1\"").arg(name));
    }
}

} // namespace velto::cli
