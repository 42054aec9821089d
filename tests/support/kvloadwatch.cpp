#include "kvloadwatch.h"

#include "kvcalendarmanager.h"

#include <QCoreApplication>
#include <QTest>

KvLoadWatch::KvLoadWatch(KvCalendarManager* manager, QObject* parent)
    : QObject(parent)
    , m_manager(manager)
{
    // The load's move comes from its timer, after whatever the test did meanwhile: the first move after a
    // load is the load's own.
    connect(manager, &KvCalendarManager::moveToToday, this, [this] {
        if (m_pending)
            m_movedOn = QDate::currentDate();
        m_pending = false;
    });
}

void KvLoadWatch::load()
{
    if (!m_manager)
        return;
    m_pending = true;
    m_startedOn = QDate::currentDate();
    m_movedOn = QDate();
    m_manager->reset();
}

bool KvLoadWatch::waitForTodayMove(int timeout)
{
    if (!QTest::qWaitFor([this] { return !m_pending || !m_manager; }, timeout) || !m_manager)
        return false;
    // The views take the move in a later turn of the event loop (queued calls), and position their lists
    // on the turn after.
    for (int turn = 0; turn < 2; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return true;
}

bool kvLoadAndWaitForToday(KvCalendarManager* manager, int timeout)
{
    KvLoadWatch watch(manager);
    watch.load();
    return watch.waitForTodayMove(timeout);
}
