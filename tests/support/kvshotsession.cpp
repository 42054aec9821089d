/*
 * Turns the command line into a folder, a theme flag and a locale, which the later calls rely on.
 * The one flag picks the palette, the theme setting and the word in the file name, so the three
 * agree. Waits run a nested event loop, so timers and repaints go on meanwhile.
 */
#include "kvshotsession.h"

#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvstartup.h"
#include "kvtestprograms.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

KvShotSession::KvShotSession(int& argc, char** argv)
{
    // Qt Quick Controls reads the variable when it first loads, so it is set before anything else.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    m_app = std::make_unique<QApplication>(argc, argv);
    m_arguments = m_app->arguments().mid(1);
    m_folder = argument(0).isEmpty() ? QStringLiteral(".") : argument(0);
    // Only the exact word "dark" gives the dark theme; a missing or different word gives light.
    m_dark = argument(1) == QLatin1String("dark");
    kvApplyLocaleAndFont(argument(2).isEmpty() ? QStringLiteral("en_US") : argument(2));
    m_translators = kvInstallTranslators();
}

KvShotSession::~KvShotSession()
{
    // A QTranslator takes itself out of the application when destroyed, so they go while m_app
    // still exists.
    m_translators.clear();
}

void KvShotSession::applyStyle() const
{
    if (m_dark)
        KvConfig::applyDarkStyle();
    else
        KvConfig::applyLightStyle();
}

void KvShotSession::prepareSettings() const
{
    KvConfig::instance()->load();
    KvConfig::instance()->setAutoImportHolidays(false, false);
    KvConfig::instance()->setTheme(m_dark ? QStringLiteral("Dark") : QStringLiteral("Light"), false);
}

QString KvShotSession::filePath(const QString& name, const QString& extra) const
{
    // The name "month" in the dark theme with extra "_2" gives month_dark_en_US_2.png.
    const QString file
        = QStringLiteral("%1_%2_%3%4.png")
              .arg(name, m_dark ? QStringLiteral("dark") : QStringLiteral("light"), QLocale().name(), extra);
    return QDir(m_folder).filePath(file);
}

bool KvShotSession::save(const QImage& image, const QString& name, const QString& extra) const
{
    const QString path = filePath(name, extra);
    if (image.save(path))
        return true;
    qWarning().noquote() << "could not save" << path;
    return false;
}

void KvShotSession::wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool KvShotSession::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // turning the event loop.
    while (!condition()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        wait(20);
    }
    return true;
}

void KvShotSession::addSlot(KvDateInfo* info, double from, double to, int type, const QString& name,
    const QString& url, const QStringList& programs, bool selected)
{
    KvTimeInfo slot(info->date(), from, to, KvDefs::TimeInfoTypes(type), KvDefs::DIT_Date);
    slot.setName(name);
    slot.setUrl(url);
    slot.setExecutableInfo(kvUserDefinedPrograms(programs));
    info->timeModel()->insertInStartOrder(slot);
    // Selection goes by name: an earlier slot of that date with the same name is changed too.
    for (KvTimeInfo* added : info->timeModel()->timeInfoList())
        if (added->name() == name)
            added->setSelected(selected);
}
