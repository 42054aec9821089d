/*
 * Chooses an importer by territory and language and lets it work on another thread, while this
 * object stays behind as the relay for its signals. importHolidays() configures the importer, and
 * runImporter() connects it before starting it. An unsupported locale gets an error, then the
 * finished signal, and ends in the same deferred self-deletion.
 */
#include "kvholidayholidayimporter.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"

#include <QThread>
#include <QTimer>

namespace KvHoliday {

HolidayImporter::HolidayImporter(QObject* parent)
    : QObject(parent)
    , m_locale(QLocale::system())
{
}

void HolidayImporter::importHolidays()
{
    const QLocale::Territory territory = m_locale.territory();
    const QLocale::Language language = m_locale.language();

    AbstractImportHolidays* importer = nullptr;
    // Both parts must match: ja_JP and en_US get an importer, while en_JP falls through to the
    // error below.
    if (territory == QLocale::Japan && language == QLocale::Japanese)
        importer = new ImportHolidaysJP;
    else if (territory == QLocale::UnitedStates && language == QLocale::English)
        importer = new ImportHolidaysUS;

    if (importer) {
        importer->setOverwrite(m_overwrite);
        runImporter(importer);
        return;
    }

    emit importingHolidaysErrorOccurred(
        tr("The locale \"%1\" is not supported for holiday import from the web at this time.")
            .arg(m_locale.name()));
    emit importingHolidaysFinished();
    // Deletion waits for the event loop, so the caller can still use this object when the call
    // returns.
    if (m_autoDelete)
        QTimer::singleShot(1, this, &QObject::deleteLater);
}

void HolidayImporter::runImporter(AbstractImportHolidays* importer)
{
    // Forwards are queued with this object as context: once it is gone, they are dropped.
    connect(importer, &AbstractImportHolidays::started, this, &HolidayImporter::importingHolidaysStarted,
        Qt::QueuedConnection);
    connect(importer, &AbstractImportHolidays::errorOccurred, this,
        &HolidayImporter::importingHolidaysErrorOccurred, Qt::QueuedConnection);
    connect(importer, &AbstractImportHolidays::completed, this, &HolidayImporter::importingHolidaysCompleted,
        Qt::QueuedConnection);
    connect(importer, &AbstractImportHolidays::finished, this, &HolidayImporter::importingHolidaysFinished,
        Qt::QueuedConnection);

    // Started after the connections above, so that no early signal of the importer is lost.
    QThread* thread = AbstractImportHolidays::runOnWorkerThread(importer);
    connect(
        thread, &QObject::destroyed, this,
        [this]() {
            if (m_autoDelete)
                deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace KvHoliday
