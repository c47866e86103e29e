/*
 * Builds indented JSON text in a byte buffer. Every value method calls BeforeItem, which places
 * the comma and newline the innermost open level needs, except right after Key, whose value stays
 * on the same line. levels_ holds one entry per open object or array, with its item count and
 * whether it is inline; inline arrays keep their items on one line separated by ", ". Non-finite
 * numbers are written as the strings "NaN", "Infinity" and "-Infinity", which the make reader
 * accepts.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>

namespace velto::cli {
namespace {

template <typename Number> std::string shortest(Number value) {
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back as the same value, e.g.
    // 0.1f becomes "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename Number> const char* nonFiniteName(Number value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

void appendEscape(QByteArray& out, char16_t unit) {
    static const char hex[] = "0123456789abcdef";
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(hex[(unit >> shift) & 0xF]);
}

} // namespace

QByteArray TJsonWriter::TakeText() {
    text_.append('\n');
    return std::move(text_);
}

void TJsonWriter::Newline() {
    text_.append('\n');
    // Indents by two spaces per open level.
    text_.append(QByteArray(2 * static_cast<qsizetype>(levels_.size()), ' '));
}

void TJsonWriter::BeforeItem() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    TLevel& level = levels_.back();
    // Puts a comma before every item but the first. Inline levels add a space and no newline.
    if (level.Count++ > 0) text_.append(level.Inline ? ", " : ",");
    if (!level.Inline) Newline();
}

void TJsonWriter::BeginObject() {
    BeforeItem();
    text_.append('{');
    levels_.push_back({false, false, 0});
}

void TJsonWriter::EndObject() {
    // The level is popped before Newline so the closing brace lines up with the line of the
    // opening one; an empty object stays "{}".
    const bool empty = levels_.back().Count == 0;
    levels_.pop_back();
    if (!empty) Newline();
    text_.append('}');
}

void TJsonWriter::BeginArray(bool inlineItems) {
    BeforeItem();
    text_.append('[');
    // Inside an inline array everything stays on the line.
    const bool outerInline = !levels_.empty() && levels_.back().Inline;
    levels_.push_back({true, inlineItems || outerInline, 0});
}

void TJsonWriter::EndArray() {
    const TLevel level = levels_.back();
    levels_.pop_back();
    if (level.Count > 0 && !level.Inline) Newline();
    text_.append(']');
}

void TJsonWriter::Key(std::string_view key) {
    BeforeItem();
    text_.append(QuoteString(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()))));
    text_.append(": ");
    // The value that follows skips BeforeItem's separator, so it sits right after ": ".
    afterKey_ = true;
}

void TJsonWriter::Bool(bool value) {
    BeforeItem();
    Raw(value ? "true" : "false");
}

void TJsonWriter::Int(int64_t value) {
    BeforeItem();
    Raw(shortest(value));
}

void TJsonWriter::Float(float value) {
    BeforeItem();
    if (std::isfinite(value))
        Raw(FormatFloat(value));
    else
        text_.append(QuoteString(QString::fromLatin1(nonFiniteName(value))));
}

void TJsonWriter::Double(double value) {
    BeforeItem();
    if (std::isfinite(value))
        Raw(FormatDouble(value));
    else
        text_.append(QuoteString(QString::fromLatin1(nonFiniteName(value))));
}

void TJsonWriter::String(const QString& value) {
    BeforeItem();
    text_.append(QuoteString(value));
}

void TJsonWriter::Null() {
    BeforeItem();
    Raw("null");
}

std::string TJsonWriter::FormatFloat(float value) {
    return shortest(value);
}

std::string TJsonWriter::FormatDouble(double value) {
    return shortest(value);
}

QByteArray TJsonWriter::QuoteString(const QString& value) {
    QByteArray out;
    out.reserve(value.size() + 2);
    out.append('"');
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = value.at(i).unicode();
        switch (unit) {
        case u'"':
            out.append("\\\"");
            continue;
        case u'\\':
            out.append("\\\\");
            continue;
        case u'\n':
            out.append("\\n");
            continue;
        case u'\r':
            out.append("\\r");
            continue;
        case u'\t':
            out.append("\\t");
            continue;
        default:
            break;
        }
        if (unit < 0x20) {
            appendEscape(out, unit);
        } else if (unit < 0x80) {
            out.append(static_cast<char>(unit));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < n && value.at(i + 1).isLowSurrogate()) {
            out.append(value.mid(i, 2).toUtf8());
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            appendEscape(out, unit); // a lone half of a pair has no UTF-8 form
        } else {
            out.append(QString(QChar(unit)).toUtf8());
        }
    }
    out.append('"');
    return out;
}

} // namespace velto::cli
