// A trigger's time set in the slot editor: start and end together, uncorrected, one undo step for a run of
// changes of one slot, the row kept in start order, and undo giving back both times and the row.
#include "kvtestwindow.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
QList<double> startsOf(const KvTimeModel* model)
{
    QList<double> starts;
    for (const KvTimeInfo* info : model->timeInfoList())
        starts.append(info->fromTimeToMinutes());
    return starts;
}
} // namespace

class TestKvTriggerTime : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    int m_files = 0;
    QString newFile() { return m_dir.filePath(QStringLiteral("t%1.orvad").arg(++m_files)); }

    // A URL slot 9:00-10:00, a trigger at 9:30 and one at 11:00.
    KvTimeModel* prepare(KvTestWindow& window, QDate date)
    {
        KvCalendarModel* model = window.manager.getCalendarModel();
        if (!window.manager.addTimeInfo(date, QTime(9, 0), QTime(10, 0)))
            return nullptr;
        for (const QTime time : { QTime(9, 30), QTime(11, 0) }) {
            if (!model->createNewTimeInfo(QDateTime(date, time), KvDefs::TIT_Trigger))
                return nullptr;
        }
        return window.timeModel(date);
    }

private slots:
    void oneStepPerRunInStartOrder()
    {
        KvTestWindow window(newFile());
        const QDate date = QDate::currentDate();
        KvTimeModel* model = prepare(window, date);
        QVERIFY(model);
        QCOMPARE(startsOf(model), (QList<double> { 540, 570, 660 }));
        KvUndo* undo = window.manager.undoStack();
        const int before = undo->stack().count();
        KvTimeInfo* trigger = model->timeInfo(1);

        // Past the other trigger, then on to 24:00: one step, the row moved behind 11:00.
        trigger->changeTriggerTimeWithUndo(700);
        trigger->changeTriggerTimeWithUndo(1440);
        QCOMPARE(undo->stack().count(), before + 1);
        QCOMPARE(model->indexOf(trigger), qsizetype(2));
        QCOMPARE(trigger->fromTimeToMinutes(), 1440.0);
        QCOMPARE(trigger->toTimeToMinutes(), 1440.0);
        QCOMPARE(startsOf(model), (QList<double> { 540, 660, 1440 }));

        // Uncorrected: inside the URL slot, at the same start as another row.
        trigger->changeTriggerTimeWithUndo(540);
        QCOMPARE(undo->stack().count(), before + 1);
        QCOMPARE(startsOf(model), (QList<double> { 540, 540, 660 }));
        QCOMPARE(model->indexOf(trigger), qsizetype(1));

        // The same time again makes nothing.
        trigger->changeTriggerTimeWithUndo(540);
        QCOMPARE(undo->stack().count(), before + 1);

        window.manager.undo();
        QCOMPARE(startsOf(model), (QList<double> { 540, 570, 660 }));
        trigger = model->timeInfo(1);
        QCOMPARE(trigger->fromTimeToMinutes(), 570.0);
        QCOMPARE(trigger->toTimeToMinutes(), 570.0);
        window.manager.redo();
        QCOMPARE(startsOf(model), (QList<double> { 540, 540, 660 }));
        QCOMPARE(model->timeInfo(1)->type(), KvDefs::TIT_Trigger);
    }

    // Another command between two changes ends the run; undo then goes back one run at a time.
    void anotherCommandEndsTheRun()
    {
        KvTestWindow window(newFile());
        const QDate date = QDate::currentDate();
        KvTimeModel* model = prepare(window, date);
        QVERIFY(model);
        KvUndo* undo = window.manager.undoStack();
        const int before = undo->stack().count();
        KvTimeInfo* trigger = model->timeInfo(2);
        trigger->changeTriggerTimeWithUndo(600);
        QCOMPARE(model->indexOf(trigger), qsizetype(2));
        trigger->renameWithUndo(QStringLiteral("Lights off"));
        trigger->changeTriggerTimeWithUndo(300);
        QCOMPARE(undo->stack().count(), before + 3);
        QCOMPARE(model->indexOf(trigger), qsizetype(0));
        window.manager.undo();
        QCOMPARE(startsOf(model), (QList<double> { 540, 570, 600 }));
        QCOMPARE(model->timeInfo(2)->name(), QStringLiteral("Lights off"));
        window.manager.undo();
        window.manager.undo();
        QCOMPARE(startsOf(model), (QList<double> { 540, 570, 660 }));
        QCOMPARE(model->timeInfo(2)->name(), QString());
    }

    // Values the box never gives are kept within the day; a slot in no model changes nothing.
    void outOfDayAndModelless()
    {
        KvTestWindow window(newFile());
        KvTimeModel* model = prepare(window, QDate::currentDate());
        QVERIFY(model);
        KvTimeInfo* trigger = model->timeInfo(1);
        trigger->changeTriggerTimeWithUndo(5000);
        QCOMPARE(trigger->fromTimeToMinutes(), 1440.0);
        trigger->changeTriggerTimeWithUndo(qQNaN());
        QCOMPARE(trigger->fromTimeToMinutes(), 1440.0);
        KvTimeInfo loose(QDate::currentDate(), QTime(8, 0), QTime(8, 0), KvDefs::TIT_Trigger, KvDefs::DIT_Date);
        loose.changeTriggerTimeWithUndo(100);
        QCOMPARE(loose.fromTimeToMinutes(), 480.0);
    }
};

QTEST_MAIN(TestKvTriggerTime)

#include "tst_kvtriggertime.moc"
