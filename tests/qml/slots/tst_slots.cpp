// The Qt Quick Test program of the week view's slot blocks, day columns and schedule-type icon: every
// test file runs against the real calendar controller over a schedule file in the test's temporary
// folder, with `slotsTest` for fixtures (slots written through the data model, the schedule file's rows,
// undo, theme and first day of the week).

#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdatainfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvloadwatch.h"
#include "kvquickwarnings.h"
#include "kvtestpalette.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvundo.h"

#include <QCursor>
#include <QDir>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

class KvSlotsTest : public QObject {
    Q_OBJECT
public:
    explicit KvSlotsTest(QQmlEngine* engine, QObject* parent = nullptr)
        : QObject(parent)
        , m_engine(engine)
    {
        m_path = m_dir.filePath(QStringLiteral("schedule.orvad"));
        m_manager = new KvCalendarManager(engine, m_path, this);
        m_loadWatch = new KvLoadWatch(m_manager, this);
        m_loadWatch->load();
        connect(m_manager, &KvCalendarManager::showTimeItemEditorRequested, this,
            [this](KvTimeInfo* timeInfo, QPoint, bool withoutTimeMode) {
                ++m_editorRequests;
                m_editorTimeInfo = timeInfo;
                m_editorWithoutTime = withoutTimeMode;
            });
    }

    // The editor requests seen: how many, and the slot and mode of the last one.
    Q_INVOKABLE int editorRequests() const { return m_editorRequests; }
    Q_INVOKABLE KvTimeInfo* editorTimeInfo() const { return m_editorTimeInfo; }
    Q_INVOKABLE bool editorWithoutTime() const { return m_editorWithoutTime; }

    KvCalendarManager* manager() const { return m_manager; }
    KvLoadWatch* loadWatch() const { return m_loadWatch; }

    Q_INVOKABLE QDate today() const { return QDate::currentDate(); }
    // A date of the given weekday (1 Monday .. 7 Sunday) at least `weeks` weeks after today.
    Q_INVOKABLE QDate futureDate(int dayOfWeek, int weeks = 1) const
    {
        const QDate today = QDate::currentDate();
        return today.addDays(7 * weeks + (dayOfWeek - today.dayOfWeek() + 7) % 7);
    }
    Q_INVOKABLE QDate addDays(QDate date, int days) const { return date.addDays(days); }
    Q_INVOKABLE int dayOfWeek(QDate date) const { return date.dayOfWeek(); }
    // The stored date of a weekday, holiday or default schedule.
    Q_INVOKABLE QDate templateDate(int kind, int dayOfWeek = 1) const
    {
        switch (kind) {
        case KvDefs::DIT_DayOfWeek:
            return QDate(2006, 7, 9 + dayOfWeek);
        case KvDefs::DIT_Holiday:
            return QDate(2006, 7, 2);
        case KvDefs::DIT_Default:
            return QDate(2006, 7, 1);
        }
        return QDate();
    }

    Q_INVOKABLE KvDateInfo* dateInfo(int kind, QDate date) const
    {
        KvDateInfoContainer* container = m_manager->getDateInfoContainer(static_cast<KvDefs::DateInfoTypes>(kind));
        return container ? container->dateInfo(date) : nullptr;
    }

    // A slot of `type` from `from` to `to` (minutes) on a date of a kind; null when the model refused it.
    Q_INVOKABLE KvTimeInfo* addSlot(int kind, QDate date, double from, double to, const QString& name = QString(),
        const QString& url = QString(), int type = KvDefs::TIT_Url)
    {
        KvDateInfo* info = dateInfo(kind, date);
        if (!info)
            return nullptr;
        KvTimeInfo slot(date, from, to, static_cast<KvDefs::TimeInfoTypes>(type),
            static_cast<KvDefs::DateInfoTypes>(kind));
        slot.setName(name);
        slot.setUrl(url);
        if (!info->timeModel()->addTimeInfo(slot, true))
            return nullptr;
        for (KvTimeInfo* added : info->timeModel()->timeInfoList()) {
            if (qFuzzyCompare(added->fromTimeToMinutes() + 1, from + 1) && added->name() == name)
                return added;
        }
        return nullptr;
    }

    // A whole-day slot of a date, without undo.
    Q_INVOKABLE KvTimeInfo* addWholeDaySlot(int kind, QDate date, const QString& url = QString())
    {
        KvDateInfo* info = dateInfo(kind, date);
        if (!info || info->defaultTimeInfo())
            return nullptr;
        auto* slot = new KvTimeInfo(date, -1.0, -1.0, KvDefs::TIT_Url, static_cast<KvDefs::DateInfoTypes>(kind), info);
        slot->setIsDefault(true);
        slot->setUrl(url);
        info->setDefaultTimeInfo(slot);
        return slot;
    }

    // Removes every slot of every kind, without undo, and empties the undo stack.
    Q_INVOKABLE void clearAll()
    {
        for (int kind : { KvDefs::DIT_Date, KvDefs::DIT_DayOfWeek, KvDefs::DIT_Holiday, KvDefs::DIT_Default }) {
            KvDateInfoContainer* container = m_manager->getDateInfoContainer(static_cast<KvDefs::DateInfoTypes>(kind));
            if (!container)
                continue;
            for (KvDateInfo* info : container->dateInfos()) {
                if (info->timeModel() && info->timeModel()->rowCount() > 0)
                    info->timeModel()->clearTimeInfoList();
                if (KvTimeInfo* whole = info->defaultTimeInfo()) {
                    info->setDefaultTimeInfo(nullptr);
                    whole->deleteLater();
                }
            }
        }
        m_manager->undoStack()->clear();
    }

    // The controller's record of the activated item ("itemType", "dateProp", "minutesAtLastPressed" ...).
    Q_INVOKABLE QVariantMap activatedItem() const { return m_manager->activatedItem(); }
    Q_INVOKABLE bool contextMenuPending() const { return m_manager->contextMenuRequestPending(); }
    Q_INVOKABLE void clearContextMenuPending() { m_manager->setContextMenuRequestPending(false); }

    Q_INVOKABLE int undoCount() const { return m_manager->undoStack()->stack().count(); }
    Q_INVOKABLE int undoIndex() const { return m_manager->undoStack()->stack().index(); }
    Q_INVOKABLE void undo() { m_manager->undoStack()->undo(); }
    Q_INVOKABLE void redo() { m_manager->undoStack()->redo(); }
    Q_INVOKABLE bool save() { return m_manager->saveAll(); }

    // "start-end|url" of the rows of `date` in the schedule file, sorted.
    Q_INVOKABLE QStringList storedRows(QDate date) const
    {
        const QString name = QStringLiteral("slots-test-reader");
        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path);
            if (!db.open())
                return { QStringLiteral("error: ") + db.lastError().text() };
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT start_time, end_time, url FROM schedule_tbl WHERE date = :date"));
            query.bindValue(QStringLiteral(":date"), date.toString(QStringLiteral("yyyy-MM-dd")));
            if (!query.exec())
                return { QStringLiteral("error: ") + query.lastError().text() };
            while (query.next())
                rows.append(QStringLiteral("%1-%2|%3")
                                .arg(query.value(0).toDouble())
                                .arg(query.value(1).toDouble())
                                .arg(query.value(2).toString()));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        rows.sort();
        return rows;
    }

    Q_INVOKABLE void setFirstDayOfWeek(int day) { KvConfig::instance()->setFirstDayOfWeek(Qt::DayOfWeek(day), false); }
    Q_INVOKABLE void useLight() { KvTestPalette().useLight(); }
    Q_INVOKABLE void useDark() { KvTestPalette().useDark(); }
    Q_INVOKABLE void setCursorPos(QPointF global) { QCursor::setPos(global.toPoint()); }

    // Loads the program's Japanese texts of these views ("" goes back to English).
    Q_INVOKABLE bool useLanguage(const QString& name)
    {
        QCoreApplication::removeTranslator(&m_translator);
        bool ok = true;
        if (!name.isEmpty()) {
            ok = m_translator.load(QStringLiteral(":/i18n/slots.qm"));
            if (ok)
                QCoreApplication::installTranslator(&m_translator);
        }
        m_engine->retranslate();
        return ok;
    }

    Q_INVOKABLE QString outputPath(const QString& file) const
    {
        // One folder per window system: the offscreen and the Xvfb runs may go side by side.
        const QString dir = QStringLiteral(KV_SLOTS_SHOTS) + QLatin1Char('/') + QGuiApplication::platformName();
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + file;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QQmlEngine* m_engine = nullptr;
    KvCalendarManager* m_manager = nullptr;
    KvLoadWatch* m_loadWatch = nullptr;
    QTranslator m_translator;
    int m_editorRequests = 0;
    QPointer<KvTimeInfo> m_editorTimeInfo;
    bool m_editorWithoutTime = false;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        KvConfig::instance()->setAutoImportHolidays(false, false);
        KvTestPalette().useLight();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        auto* test = new KvSlotsTest(engine, engine);
        engine->rootContext()->setContextProperty(QStringLiteral("slotsTest"), test);
        engine->rootContext()->setContextProperty(QStringLiteral("loadWatch"), test->loadWatch());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_slots, Setup)

#include "tst_slots.moc"
