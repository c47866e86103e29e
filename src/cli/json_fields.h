#pragma once
// Named members for the dump: one call per stored field, so that each element kind and the page
// read as their lists of fields.
#include "cli/json_writer.h"
#include "base/geometry.h"

#include <QString>
#include <QUuid>
#include <span>
#include <vector>

namespace velto::cli {

struct TJsonFields {
    TJsonWriter& Json;

    void Bool(const char* key, bool value);
    void Int(const char* key, int64_t value);
    void Float(const char* key, float value);
    void Double(const char* key, double value);
    void String(const char* key, const QString& value);
    // Braces form, lower case.
    void Guid(const char* key, const QUuid& value);
    // [x, y] on one line.
    void Point(const char* key, TRPoint value);
    void Points(const char* key, std::span<const TRPoint> values);
    void Floats(const char* key, std::span<const float> values);
    void Strings(const char* key, std::span<const QString> values);
};

} // namespace velto::cli
