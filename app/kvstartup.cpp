/*
 * Turns the command line into a locale option and file paths, then sets the application up from
 * that option. kvApplyLocaleAndFont fixes the default locale that kvInstallTranslators reads, so
 * it has to run first.
 */
#include "kvstartup.h"
#include "kvplatformfont.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

static bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

KvCommandLine kvParseArguments(const QStringList& arguments)
{
    KvCommandLine result;
    // For "--locale -x a b", "-x" is consumed and dropped, locale stays empty and files becomes a,
    // b. With several locale options the last accepted value wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.compare(QLatin1String("--locale"), Qt::CaseInsensitive) == 0
            || argument.compare(QLatin1String("-lc"), Qt::CaseInsensitive) == 0) {
            if (++i >= arguments.size())
                break;
            // The value is consumed even when it looks like a switch; then it is dropped.
            if (!arguments.at(i).startsWith(QLatin1Char('-')))
                result.locale = arguments.at(i);
            continue;
        }
        QString path = argument;
        if (!path.isEmpty() && isQuote(path.front()))
            path.remove(0, 1);
        // Checked for empty again because an argument of one lone quote has just lost its only
        // character.
        if (!path.isEmpty() && isQuote(path.back()))
            path.chop(1);
        result.files.append(path);
    }
    return result;
}

void kvApplyLocaleAndFont(const QString& localeOption)
{
    if (localeOption.isEmpty()) {
        // Going through the name gives Qt's own data for that locale, without the user's system
        // format settings.
        QLocale::setDefault(QLocale(QLocale::system().name()));
    } else {
        QLocale::setDefault(QLocale(localeOption));
        if (localeOption.startsWith(QLatin1String("en_"), Qt::CaseInsensitive))
            QApplication::setFont(QFont(KvPlatformFont::englishInterfaceFamily()));
    }
    // Read back from the application so that a family set above is kept and only the size changes.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
}

std::vector<std::unique_ptr<QTranslator>> kvInstallTranslators()
{
    const QString name = QLocale().name();
    const QString sources[][2] = {
        { QStringLiteral("qt_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath) },
        { QStringLiteral("app_"), QStringLiteral(":/") },
        { QStringLiteral("OrvalumeScd_"), QStringLiteral(":/") },
    };
    std::vector<std::unique_ptr<QTranslator>> translators;
    for (const auto& source : sources) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(source[0] + name, source[1])) {
            // Qt searches the translator installed last first, so "OrvalumeScd_" takes precedence
            // over "app_", and that over "qt_".
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(std::move(translator));
        }
    }
    return translators;
}

