#pragma once
// A calendar load as the tests make it. KvCalendarManager::reset() focuses today and moves the views there
// a moment after it returns (a timer of the load's own); a case that runs meanwhile has its focused date and
// its page taken away when that move comes. Fixtures load through this watch and let no case start before
// the move has landed.

#include <QDate>
#include <QObject>
#include <QPointer>

class KvCalendarManager;

class KvLoadWatch : public QObject {
    Q_OBJECT
public:
    explicit KvLoadWatch(KvCalendarManager* manager, QObject* parent = nullptr);

    // Loads the manager's schedule (KvCalendarManager::reset()); its move to today is awaited from here on.
    Q_INVOKABLE void load();
    // Whether the last load's move to today has come.
    Q_INVOKABLE bool movedToToday() const { return !m_pending; }
    // Waits until the last load's move to today has come and the moves it asked of the views have run;
    // false when it did not come within `timeout` ms.
    Q_INVOKABLE bool waitForTodayMove(int timeout = 10000);
    // Whether `date` is a day the last load can have taken as today: the day it started on, or the day its
    // move to today came on (the date may change in between).
    Q_INVOKABLE bool isDayOfLoad(QDate date) const
    {
        return date.isValid() && (date == m_startedOn || date == m_movedOn);
    }

private:
    QPointer<KvCalendarManager> m_manager;
    bool m_pending = false;
    QDate m_startedOn;
    QDate m_movedOn;
};

// Loads `manager` and waits for the load's move to today (see KvLoadWatch): false when it never came.
bool kvLoadAndWaitForToday(KvCalendarManager* manager, int timeout = 10000);
