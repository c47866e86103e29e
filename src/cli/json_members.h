#pragma once
// Reading the members of one JSON object of a make description: each call takes one member by
// name and converts it to the field's type, and Finish refuses members nobody asked for, so a
// misspelt key is an error instead of a silently kept default. Every error names the place in
// the description ("line 12, column 9, Pages[0].Elements[3]: ...") and is thrown as TMakeError.
#include "base/geometry.h"
#include "cli/json_reader.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <cstdint>
#include <limits>
#include <vector>

namespace velto::cli {

struct TMakeError {
    QString Message;
};

// "line L, column C, path: message", thrown.
[[noreturn]] void ThrowAt(const TJsonValue& value, const QString& path, const QString& message);

// Conversions of single values; `path` names the value in messages.
int64_t JsonInteger(const TJsonValue& value, const QString& path, int64_t min, int64_t max);
float JsonFloat(const TJsonValue& value, const QString& path);
double JsonDouble(const TJsonValue& value, const QString& path);
QString JsonString(const TJsonValue& value, const QString& path);
TRPoint JsonPoint(const TJsonValue& value, const QString& path);

class TMembers {
public:
    // Throws unless value is an object.
    TMembers(const TJsonValue& value, QString path);

    const QString& Path() const { return path_; }
    const TJsonValue& Object() const { return object_; }
    // The path of a member ("Pages[0].PageName").
    QString PathOf(const char* key) const;

    bool Has(const char* key) const { return object_.Find(QLatin1String(key)) != nullptr; }
    // The member's value, marked as used; null when absent.
    const TJsonValue* Take(const char* key);

    // Each sets out when the member is present and leaves it as it is when absent.
    void Bool(const char* key, bool& out);
    template <typename T> void Int(const char* key, T& out) {
        if (const TJsonValue* v = Take(key))
            out = T(JsonInteger(*v, PathOf(key), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }
    // A colour 0x00BBGGRR; up to 0xFFFFFFFF, kept as the int32 of the same bits.
    void Colour(const char* key, int32_t& out);
    void Float(const char* key, float& out);
    void Double(const char* key, double& out);
    void String(const char* key, QString& out);
    // Braces form; "{00000000-0000-0000-0000-000000000000}" is the null GUID.
    void Guid(const char* key, QUuid& out);
    void Point(const char* key, TRPoint& out);
    void Points(const char* key, std::vector<TRPoint>& out);
    void Floats(const char* key, std::vector<float>& out);
    void Strings(const char* key, QStringList& out);

    // Throws for the first member that was never taken.
    void Finish() const;

private:
    const TJsonValue& object_;
    QString path_;
    std::vector<bool> used_;
};

} // namespace velto::cli
