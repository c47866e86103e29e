/*
 * Writes one named member per call into a TJsonWriter: each method emits the key, then the value
 * in the writer's form, so a page or element is dumped as a plain sequence of these calls between
 * the writer's BeginObject and EndObject. Every point goes through pointValue.
 */
#include "cli/json_fields.h"

namespace velto::cli {
namespace {

// The true keeps x and y on one line, e.g. [1.5, 2], even inside a multi-line array; the writer
// supplies the comma before it.
void pointValue(TJsonWriter& json, TRPoint p) {
    json.BeginArray(true);
    json.Float(p.X);
    json.Float(p.Y);
    json.EndArray();
}

} // namespace

void TJsonFields::Bool(const char* key, bool value) {
    Json.Key(key);
    Json.Bool(value);
}

void TJsonFields::Int(const char* key, int64_t value) {
    Json.Key(key);
    Json.Int(value);
}

void TJsonFields::Float(const char* key, float value) {
    Json.Key(key);
    Json.Float(value);
}

void TJsonFields::Double(const char* key, double value) {
    Json.Key(key);
    Json.Double(value);
}

void TJsonFields::String(const char* key, const QString& value) {
    Json.Key(key);
    Json.String(value);
}

void TJsonFields::Guid(const char* key, const QUuid& value) {
    Json.Key(key);
    // The braces form that TMembers::Guid reads back.
    Json.String(value.toString(QUuid::WithBraces));
}

void TJsonFields::Point(const char* key, TRPoint value) {
    Json.Key(key);
    pointValue(Json, value);
}

void TJsonFields::Points(const char* key, std::span<const TRPoint> values) {
    Json.Key(key);
    // The outer list is multi-line, one inline point per line.
    Json.BeginArray();
    for (TRPoint p : values)
        pointValue(Json, p);
    Json.EndArray();
}

void TJsonFields::Floats(const char* key, std::span<const float> values) {
    Json.Key(key);
    Json.BeginArray();
    for (float v : values)
        Json.Float(v);
    Json.EndArray();
}

void TJsonFields::Strings(const char* key, std::span<const QString> values) {
    Json.Key(key);
    Json.BeginArray();
    for (const QString& s : values)
        Json.String(s);
    Json.EndArray();
}

} // namespace velto::cli
