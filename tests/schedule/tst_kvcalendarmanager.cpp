// The members of the calendar manager that the data model relies on: the dialog protocol, the CBOR reader
// of the clipboard data, the holiday names of the window's holiday file and the schedule type in force.
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <limits>
#include <memory>
#include <qfloat16.h>

namespace {
class CountingCommand : public QUndoCommand {
public:
    explicit CountingCommand(int* redos)
        : m_redos(redos)
    {
    }
    void redo() override { ++*m_redos; }
    void undo() override { }

private:
    int* m_redos;
};
} // namespace

class TestKvCalendarManager : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void dialogCallbackRunsOnceForTheRoleAnswered()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("d.orvad"));
        QSignalSpy request(&manager, &KvCalendarManager::requestToOpenDialog);
        int yes = 0;
        int rejected = 0;
        {
            KvCallbackInfo info;
            info.setCallback(QDialogButtonBox::YesRole, [&yes] { ++yes; });
            info.setCallback(QDialogButtonBox::RejectRole, [&rejected] { ++rejected; });
            manager.openDialogWithCallback(QStringLiteral("Title"), QStringLiteral("Message"),
                QDialogButtonBox::Yes | QDialogButtonBox::Cancel, KvDefs::ICT_Question, info, 1);
        }
        QCOMPARE(request.count(), 1);
        const ulong id = request.first().at(4).value<ulong>();
        QVERIFY(id != 0);
        QCOMPARE(request.first().at(3).toString(), QStringLiteral("question"));
        QCOMPARE(request.first().at(5).toInt(), 1);
        manager.onDialogResultRecieved(id, QDialogButtonBox::NoRole); // no callback for No
        manager.onDialogResultRecieved(id, QDialogButtonBox::YesRole); // the entry is gone already
        QCOMPARE(yes, 0);
        QCOMPARE(rejected, 0);

        KvCallbackInfo second;
        second.setCallback(QDialogButtonBox::RejectRole, [&rejected] { ++rejected; });
        manager.openDialogWithCallback({}, {}, QDialogButtonBox::Ok, KvDefs::ICT_Warning, second);
        manager.onDialogResultRecieved(second.id(), QDialogButtonBox::RejectRole);
        manager.onDialogResultRecieved(second.id(), QDialogButtonBox::RejectRole);
        QCOMPARE(rejected, 1);
    }

    void pushedCommandsRunTheirRedo()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("u.orvad"));
        manager.createDateInfoContainers();
        int redos = 0;
        KvDateInfoContainer* dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        emit dates->pushCommandToUndoStack(QDate(), new CountingCommand(&redos));
        emit manager.getCalendarModel()->pushCommandToUndoStack(new CountingCommand(&redos));
        QCOMPARE(redos, 2);
        QVERIFY(!manager.getDateInfoContainer(KvDefs::DIT_UserDefined));
    }

    void cborToVariant()
    {
        QByteArray bytes;
        {
            QCborStreamWriter writer(&bytes);
            writer.startMap();
            writer.append(QLatin1String("Date"));
            writer.append(QLatin1String("2026-03-01"));
            writer.append(QLatin1String("TimeInfo"));
            writer.startArray();
            writer.startMap();
            writer.append(QLatin1String("FromMinutes"));
            writer.append(90.5);
            writer.append(QLatin1String("IsDefault"));
            writer.append(false);
            writer.append(QLatin1String("Type"));
            writer.append(qint64(2));
            writer.append(QLatin1String("Skipped"));
            writer.append(QCborSimpleType(99));
            writer.endMap();
            writer.endArray();
            writer.append(qint64(5)); // an integer key is passed over with its value
            writer.append(QLatin1String("ignored"));
            writer.endMap();
        }
        QCborStreamReader reader(bytes);
        const QVariantMap root = KvCalendarManager::cborToVariant(reader).toMap();
        QCOMPARE(root.value("Date").toString(), QStringLiteral("2026-03-01"));
        QCOMPARE(root.size(), 2);
        const QVariantMap slot = root.value("TimeInfo").toList().first().toMap();
        QCOMPARE(slot.value("FromMinutes").toDouble(), 90.5);
        QCOMPARE(slot.value("IsDefault").typeId(), QMetaType::Bool);
        QCOMPARE(slot.value("Type").typeId(), QMetaType::LongLong);
        QVERIFY(!slot.contains("Skipped"));

        // A stream cut short gives what was read, no crash.
        QCborStreamReader cut(bytes.left(bytes.size() / 2));
        const QVariant partial = KvCalendarManager::cborToVariant(cut);
        QVERIFY(partial.toMap().value("Date").toString() == QStringLiteral("2026-03-01"));
    }

    void cborNumbers()
    {
        // Every width of integer and floating-point number is read by value; integers that a 64-bit signed
        // number cannot hold are skipped instead of wrapping round.
        QByteArray bytes;
        {
            QCborStreamWriter writer(&bytes);
            writer.startArray();
            writer.append(qint64(-5));
            writer.append(std::numeric_limits<qint64>::min());
            writer.append(std::numeric_limits<quint64>::max());
            writer.append(QCborNegativeInteger(0)); // -2^64
            writer.append(QCborNegativeInteger(quint64(1) << 63 | 1)); // -(2^63 + 1)
            writer.append(std::numeric_limits<qint64>::max());
            writer.append(qfloat16(1.5));
            writer.append(-0.25f);
            writer.append(2.75);
            writer.endArray();
        }
        QCborStreamReader reader(bytes);
        const QVariantList list = KvCalendarManager::cborToVariant(reader).toList();
        const QVariantList expected { qint64(-5), std::numeric_limits<qint64>::min(),
            std::numeric_limits<qint64>::max(), 1.5, -0.25, 2.75 };
        QCOMPARE(list, expected);
        for (qsizetype i = 0; i < list.size(); ++i)
            QCOMPARE(list.at(i).typeId(), i < 3 ? QMetaType::LongLong : QMetaType::Double);
    }

    void holidayNamesOfTheHolidayFile()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("h.orvad"));
        QVERIFY(manager.getHolidayNames(QDate(2024, 1, 1), QDate(2025, 12, 31)).isEmpty()); // no file yet
        KvHoliday::Database& db = manager.holidayDatabase();
        db.setLanguage(QLocale::Japanese);
        db.setTerritory(QLocale::Japan);
        QVERIFY2(db.verify(), qPrintable(db.errorString()));
        QSqlQuery q(db.database());
        for (const auto& [date, title] : { std::pair { "2023-12-31", "Old" }, { "2024-01-01", "New Year" },
                 { "2025-05-05", "Children" }, { "2026-01-01", "Next" }, { "2025-06-01", "" } }) {
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (:d, :t)")
                                  .arg(db.holidaysTableName())));
            q.bindValue(":d", QString::fromLatin1(date));
            q.bindValue(":t", QString::fromUtf8(title));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        const QMap<QDate, QString> years = manager.getHolidayNames(QDate(2024, 12, 1), QDate(2025, 1, 31));
        QCOMPARE(years.keys(), QList<QDate>({ QDate(2024, 1, 1), QDate(2025, 5, 5) }));
        QVERIFY(manager.getHolidayNames(QDate(2025, 3, 1), QDate(2024, 3, 1)).isEmpty());
        QCOMPARE(manager.getHolidayNamesAfterDate(QDate(2025, 5, 5)).size(), 2);
        QCOMPARE(manager.getHolidayNamesAfterDate(QDate(2025, 5, 5), false).size(), 1);
    }

    void scheduleTypeInForce()
    {
        KvCalendarManager manager(nullptr, m_dir.filePath("s.orvad"));
        manager.createDateInfoContainers();
        QVERIFY(manager.getCalendarModel()->resetDateRange(true));
        KvDateInfoContainer* dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
        const QDate day = dates->firstDate().addDays(9);
        dates->setHolidayNames({ { day, QStringLiteral("Feast") } });
        KvDateInfo* info = dates->dateInfo(day);
        manager.updateScheduleType(nullptr);
        QCOMPARE(info->scheduleType(), KvDefs::SCT_Blank);
        manager.getDateInfoContainer(KvDefs::DIT_DayOfWeek)
            ->dateInfo(QDate(2006, 7, 9).addDays(day.dayOfWeek()))
            ->createDefaultTimeInfo(QStringLiteral("/w"), false);
        QCOMPARE(info->scheduleType(), KvDefs::SCT_DayOfWeek);
        // The holiday schedule outranks the weekly one on a date with a holiday title.
        manager.getDateInfoContainer(KvDefs::DIT_Holiday)
            ->firstDateInfo()
            ->createDefaultTimeInfo(QStringLiteral("/h"), false);
        QCOMPARE(info->scheduleType(), KvDefs::SCT_Holiday);
        QCOMPARE(dates->dateInfo(day.addDays(7))->scheduleType(), KvDefs::SCT_DayOfWeek);
    }
};

QTEST_MAIN(TestKvCalendarManager)
#include "tst_kvcalendarmanager.moc"
