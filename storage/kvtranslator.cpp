#include "kvtranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcTranslation, "orvalume.translation", QtInfoMsg)

namespace KorvantaCommon {

namespace {

    // The file of a family for the locale, most specific first: every UI language as a whole (ja_Jpan_JP,
    // ja_JP, ja) before any shortened form. Qt 6.4's own locale-based loading shortens "ja-Jpan-JP" to
    // "ja" before it tries "ja-JP", so a ja file would win over a ja_JP one.
    QString findTranslationFile(const QLocale& locale, const QDir& dir, const QString& prefix)
    {
        QStringList names;
        for (QString language : locale.uiLanguages()) {
            language.replace(QLatin1Char('-'), QLatin1Char('_'));
            names << language << language.toLower();
        }
        QStringList candidates = names;
        for (const QString& name : std::as_const(names)) {
            QString shortened = name;
            for (qsizetype cut = shortened.lastIndexOf(QLatin1Char('_')); cut > 0;
                 cut = shortened.lastIndexOf(QLatin1Char('_'))) {
                shortened.truncate(cut);
                candidates << shortened;
            }
        }
        candidates.removeDuplicates();
        for (const QString& candidate : std::as_const(candidates)) {
            const QString path
                = dir.absoluteFilePath(prefix + QLatin1Char('_') + candidate + QStringLiteral(".qm"));
            const QFileInfo info(path);
            if (info.isFile() && info.isReadable())
                return path;
        }
        return QString();
    }

} // namespace

Translator::Translator(QObject* parent)
    : QObject(parent)
{
    m_searchFolders
        << QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("translations"))
        << QStringLiteral(":/%1").arg(QStringLiteral("translations"));
}

bool Translator::load(const QLocale locale, const QStringList extraFolders)
{
    m_locale = locale;
    m_extraFolders = extraFolders;

    bool installed = false;
    for (const QString& folder : m_searchFolders + m_extraFolders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        QStringList handled;
        const QStringList names
            = dir.entryList({ QStringLiteral("*.qm") }, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& name : names) {
            // "<prefix>_<locale>.qm": a name without an underscore after its first character has no prefix.
            const qsizetype underscore = name.indexOf(QLatin1Char('_'));
            if (underscore < 1)
                continue;
            const QString prefix = name.left(underscore);
            if (handled.contains(prefix))
                continue;
            handled << prefix;

            // Owned by the application: installed, it stays in effect after this object goes, and it is
            // freed when the application ends.
            auto* translator = new QTranslator(QCoreApplication::instance());
            m_translators << translator;
            const QString file = findTranslationFile(locale, dir, prefix);
            if (!file.isEmpty() && translator->load(file)) {
                if (QCoreApplication::installTranslator(translator)) {
                    installed = true;
                    qCDebug(lcTranslation) << "Translation installed:" << translator->filePath();
                }
            }
        }
    }
    return installed;
}

} // namespace KorvantaCommon
