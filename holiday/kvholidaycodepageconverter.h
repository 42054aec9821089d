#pragma once
// Converts text from a code page that the C library's iconv knows (for example "CP932") to UTF-8.
// One converter serves a whole import: it is opened once and its shift state reset before every line.

#include <QByteArray>
#include <QString>

namespace KvHoliday {

class CodePageConverter {
public:
    explicit CodePageConverter(const QString& encoding);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // False when the code page is unknown to iconv.
    bool isValid() const;
    // Converts `input` as one independent piece of text; false when it holds an invalid or incomplete
    // sequence (then `output` is left empty).
    bool convert(const QByteArray& input, QByteArray* output);

private:
    void* m_handle;
};

} // namespace KvHoliday
