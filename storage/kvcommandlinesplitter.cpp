#include "kvcommandlinesplitter.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

namespace KvCommandLineSplitter {

QStringList split(const QString& commandLine)
{
    QStringList args;
    const qsizetype n = commandLine.size();
    if (n == 0)
        return args;

    const QChar quote = QLatin1Char('"');
    const QChar backslash = QLatin1Char('\\');
    qsizetype i = 0;

    // The program name: up to the closing quote when it starts with one (what follows that quote
    // starts the next argument), else up to the first blank, quotes kept as they are.
    QString program;
    if (commandLine.at(0) == quote) {
        i = 1;
        while (i < n && commandLine.at(i) != quote)
            program += commandLine.at(i++);
        if (i < n)
            ++i;
    } else {
        while (i < n && !isBlank(commandLine.at(i)))
            program += commandLine.at(i++);
    }
    args << program;

    for (;;) {
        while (i < n && isBlank(commandLine.at(i)))
            ++i;
        if (i >= n)
            break;

        QString arg;
        int quotes = 0; // 1 while a quoted part is open
        int backslashes = 0; // run of backslashes just copied
        while (i < n) {
            const QChar c = commandLine.at(i);
            if (isBlank(c) && quotes == 0)
                break;
            if (c == backslash) {
                arg += c;
                ++backslashes;
                ++i;
                continue;
            }
            if (c != quote) {
                arg += c;
                backslashes = 0;
                ++i;
                continue;
            }
            if (backslashes % 2 == 0) {
                // 2n backslashes and a quote: n backslashes, and the quote opens or closes quoting.
                arg.chop(backslashes / 2);
                ++quotes;
            } else {
                // 2n+1 backslashes and a quote: n backslashes and a literal quote.
                arg.chop(backslashes / 2 + 1);
                arg += quote;
            }
            backslashes = 0;
            ++i;
            // A run of quotes: every third one is literal; a pair closes quoting again.
            while (i < n && commandLine.at(i) == quote) {
                if (++quotes == 3) {
                    arg += quote;
                    quotes = 0;
                }
                ++i;
            }
            if (quotes == 2)
                quotes = 0;
        }
        args << arg;
    }
    return args;
}

} // namespace KvCommandLineSplitter
