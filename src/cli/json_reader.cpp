/*
 * Parses UTF-8 JSON text into a TJsonValue tree by recursive descent in TParser. The parser tracks
 * a byte position, the current line and where that line starts, so every value records where it
 * begins. Each parsing method returns false on error; fail keeps only the first message, outer
 * calls just pass false upward, and Run copies the message into the result. Numbers keep their
 * text and objects keep their members in written order. Duplicate member names and nesting of
 * kMaxJsonDepth levels or more are refused.
 */
#include "cli/json_reader.h"

namespace velto::cli {
namespace {

class TParser {
public:
    explicit TParser(QByteArrayView text) : text_(text) {
        // Skips a UTF-8 byte-order mark. Setting lineStart_ as well keeps the first column at 1.
        if (text_.startsWith("\xEF\xBB\xBF")) pos_ = lineStart_ = 3;
    }

    TJsonParseResult Run() {
        TJsonParseResult result;
        skipSpace();
        if (!value(result.Value, 0)) {
            result.Error = error_;
            return result;
        }
        skipSpace();
        // A complete value followed by anything but whitespace is refused, e.g. "1 2".
        if (pos_ < text_.size()) {
            fail("text after the end of the JSON value");
            result.Error = error_;
        }
        return result;
    }

private:
    bool fail(const QString& what) {
        // Only the first message is kept. The column counts bytes from the line's start, so a
        // multi-byte UTF-8 character before the error adds more than one.
        if (error_.isEmpty())
            error_ = QStringLiteral("line %1, column %2: %3").arg(line_).arg(pos_ - lineStart_ + 1).arg(what);
        return false;
    }

    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool atEnd() const { return pos_ >= text_.size(); }

    // Lines are counted only here, because a raw newline inside a string is refused.
    void skipSpace() {
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                lineStart_ = pos_ + 1;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }

    bool literal(const char* word) {
        const QByteArrayView w(word);
        // Matches the whole word at pos_. A letter after it is left for the caller, so "truex"
        // fails at the x.
        if (text_.sliced(pos_).startsWith(w)) {
            pos_ += w.size();
            return true;
        }
        return fail(QStringLiteral("unexpected character"));
    }

    bool value(TJsonValue& out, int depth) {
        // Recorded before dispatch, so messages about this value point at its first character.
        out.Line = line_;
        out.Column = int(pos_ - lineStart_ + 1);
        switch (peek()) {
        case '{': return object(out, depth);
        case '[': return array(out, depth);
        case '"': out.Type = TJsonValue::TType::String; return string(out.Text);
        case 't': out.Type = TJsonValue::TType::Bool; out.BoolValue = true; return literal("true");
        case 'f': out.Type = TJsonValue::TType::Bool; return literal("false");
        case 'n': out.Type = TJsonValue::TType::Null; return literal("null");
        // peek gives '\0' both at the end of the text and for a NUL byte in it; atEnd tells the
        // two apart.
        case '\0':
            if (atEnd()) return fail(QStringLiteral("unexpected end of the text"));
            return fail(QStringLiteral("unexpected character"));
        default:
            // Anything else is tried as a number, which reports "unexpected character" when no
            // digit follows.
            out.Type = TJsonValue::TType::Number;
            return number(out.Text);
        }
    }

    bool object(TJsonValue& out, int depth) {
        // The root is depth 0, so an object or array at depth kMaxJsonDepth or deeper is refused,
        // which bounds the recursion.
        if (depth >= kMaxJsonDepth) return fail(QStringLiteral("nested deeper than %1").arg(kMaxJsonDepth));
        out.Type = TJsonValue::TType::Object;
        ++pos_;
        skipSpace();
        if (peek() == '}') return ++pos_, true;
        for (;;) {
            skipSpace();
            if (peek() != '"') return fail(QStringLiteral("a member name in double quotes expected"));
            QString key;
            const qsizetype keyPos = pos_;
            if (!string(key)) return false;
            // A linear check against the members read so far.
            if (out.Find(key)) {
                pos_ = keyPos; // the message points at the second one
                return fail(QStringLiteral("member \"%1\" given twice").arg(key));
            }
            skipSpace();
            if (peek() != ':') return fail(QStringLiteral("':' expected after the member name"));
            ++pos_;
            skipSpace();
            TJsonValue member;
            if (!value(member, depth + 1)) return false;
            out.Members.emplace_back(std::move(key), std::move(member));
            skipSpace();
            // A comma must be followed by another member, so {"a":1,} fails at the '}' for want of
            // a member name.
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == '}') return ++pos_, true;
            return fail(QStringLiteral("',' or '}' expected"));
        }
    }

    bool array(TJsonValue& out, int depth) {
        if (depth >= kMaxJsonDepth) return fail(QStringLiteral("nested deeper than %1").arg(kMaxJsonDepth));
        out.Type = TJsonValue::TType::Array;
        ++pos_;
        skipSpace();
        if (peek() == ']') return ++pos_, true;
        for (;;) {
            skipSpace();
            TJsonValue item;
            if (!value(item, depth + 1)) return false;
            out.Items.push_back(std::move(item));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == ']') return ++pos_, true;
            return fail(QStringLiteral("',' or ']' expected"));
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // A string; \u escapes may name single surrogates, which the dump writes for texts that
    // hold one, so they are kept as they are.
    bool string(QString& out) {
        ++pos_;
        QByteArray raw;
        for (;;) {
            if (atEnd()) return fail(QStringLiteral("string not closed"));
            const char c = text_[pos_];
            if (c == '"') break;
            // Raw bytes below 0x20, including newlines and tabs, must be written as escapes.
            if (static_cast<unsigned char>(c) < 0x20) return fail(QStringLiteral("control character in a string"));
            if (c != '\\') {
                raw.append(c);
                ++pos_;
                continue;
            }
            ++pos_;
            // At the end of the text peek gives '\0', which falls through to the unknown-escape
            // error.
            const char e = peek();
            ++pos_;
            switch (e) {
            case '"': raw.append('"'); break;
            case '\\': raw.append('\\'); break;
            case '/': raw.append('/'); break;
            case 'b': raw.append('\b'); break;
            case 'f': raw.append('\f'); break;
            case 'n': raw.append('\n'); break;
            case 'r': raw.append('\r'); break;
            case 't': raw.append('\t'); break;
            case 'u': {
                if (pos_ + 4 > text_.size()) return fail(QStringLiteral("\\u needs four hex digits"));
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int d = hexDigit(text_[pos_ + i]);
                    if (d < 0) return fail(QStringLiteral("\\u needs four hex digits"));
                    code = code * 16 + d;
                }
                pos_ += 4;
                out += QString::fromUtf8(raw);
                raw.clear();
                out += QChar(char16_t(code));
                break;
            }
            default:
                return fail(QStringLiteral("unknown escape in a string"));
            }
        }
        ++pos_;
        out += QString::fromUtf8(raw);
        return true;
    }

    // JSON's number grammar; the text is kept for the caller to convert.
    bool number(QString& out) {
        // Follows JSON's grammar: an optional minus, then a lone 0 or digits not starting with 0,
        // then an optional fraction and exponent. "01" stops after the 0 and the caller fails at
        // the 1; "+1" and ".5" fail here.
        const qsizetype start = pos_;
        auto digits = [this] {
            const qsizetype from = pos_;
            while (peek() >= '0' && peek() <= '9') ++pos_;
            return pos_ > from;
        };
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
        } else if (!digits()) {
            return fail(QStringLiteral("unexpected character"));
        }
        if (peek() == '.') {
            ++pos_;
            if (!digits()) return fail(QStringLiteral("digits expected after '.'"));
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) return fail(QStringLiteral("digits expected in the exponent"));
        }
        // Only ASCII bytes can have been consumed, so the Latin-1 conversion is exact.
        out = QString::fromLatin1(text_.sliced(start, pos_ - start));
        return true;
    }

    QByteArrayView text_;
    qsizetype pos_ = 0;
    qsizetype lineStart_ = 0;
    int line_ = 1;
    QString error_;
};

} // namespace

const TJsonValue* TJsonValue::Find(const QString& key) const {
    // A linear search in written order.
    for (const auto& [name, value] : Members)
        if (name == key) return &value;
    return nullptr;
}

TJsonParseResult ParseJson(QByteArrayView text) {
    return TParser(text).Run();
}

} // namespace velto::cli
