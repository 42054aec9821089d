#include "kvholidaycodepageconverter.h"

#include <iconv.h>

namespace {

const iconv_t InvalidHandle = reinterpret_cast<iconv_t>(-1);
const size_t ConversionFailed = static_cast<size_t>(-1);

// POSIX declares iconv's input as char**, some GNU libiconv builds as const char**.
template <typename Input>
size_t convertWith(size_t (*function)(iconv_t, Input, size_t*, char**, size_t*), iconv_t handle, char** in,
    size_t* inLeft, char** out, size_t* outLeft)
{
    return function(handle, const_cast<Input>(in), inLeft, out, outLeft);
}

} // namespace

namespace KvHoliday {

CodePageConverter::CodePageConverter(const QString& encoding)
    : m_handle(iconv_open("UTF-8", encoding.toLatin1().constData()))
{
}

CodePageConverter::~CodePageConverter()
{
    if (isValid())
        iconv_close(static_cast<iconv_t>(m_handle));
}

bool CodePageConverter::isValid() const
{
    return static_cast<iconv_t>(m_handle) != InvalidHandle;
}

bool CodePageConverter::convert(const QByteArray& input, QByteArray* output)
{
    output->clear();
    if (!isValid())
        return false;
    const auto handle = static_cast<iconv_t>(m_handle);
    convertWith(&iconv, handle, nullptr, nullptr, nullptr, nullptr);

    // Four output bytes per input byte cover every code page to UTF-8; a few more for a closing sequence.
    QByteArray buffer(input.size() * 4 + 8, '\0');
    QByteArray source = input;
    char* in = source.data();
    size_t inLeft = static_cast<size_t>(source.size());
    char* out = buffer.data();
    size_t outLeft = static_cast<size_t>(buffer.size());
    if (convertWith(&iconv, handle, &in, &inLeft, &out, &outLeft) == ConversionFailed)
        return false;
    if (convertWith(&iconv, handle, nullptr, nullptr, &out, &outLeft) == ConversionFailed)
        return false;
    buffer.truncate(buffer.size() - static_cast<qsizetype>(outLeft));
    *output = buffer;
    return true;
}

} // namespace KvHoliday
