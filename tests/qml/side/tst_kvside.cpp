// Qt Quick Test set-up for the side view's documents (selected-schedule panel, side tool bar, date and
// time label): the real calendar manager and data model over a temporary schedule file on the test's
// engine, and a small host object through which the tests add slots, focus dates and read what the
// controller recorded. Only outside effects (the editor, the context menu, the main view) are observed
// through the controller's signals instead of being carried out.

#include <QDate>
#include <QDir>
#include <QJSValue>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTime>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "kvqmlengine.h"
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvloadwatch.h"
#include "kvquickwarnings.h"
#include "kvtestprograms.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "../../kvoneday.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

class KvSideTestHost : public QObject {
    Q_OBJECT
public:
    explicit KvSideTestHost(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    void attach(KvCalendarManager* manager)
    {
        m_manager = manager;
        m_loadWatch = new KvLoadWatch(manager, manager);
        clearEditorRequests();
        // The signal has a default argument: a QML SignalSpy may see only its first two.
        connect(manager, &KvCalendarManager::showTimeItemEditorRequested, this,
            [this](KvTimeInfo* timeInfo, QPoint pos, bool wholeDay) {
                ++m_editorRequests;
                m_editorTimeInfo = timeInfo;
                m_editorPos = pos;
                m_editorWholeDay = wholeDay;
            });
    }

    // The slot editor requests the controller made: how many, and the last one's slot, point and mode.
    Q_INVOKABLE int editorRequests() const { return m_editorRequests; }
    Q_INVOKABLE QObject* editorTimeInfo() const { return m_editorTimeInfo; }
    Q_INVOKABLE QPoint editorPos() const { return m_editorPos; }
    Q_INVOKABLE bool editorWholeDay() const { return m_editorWholeDay; }
    Q_INVOKABLE void clearEditorRequests()
    {
        m_editorRequests = 0;
        m_editorTimeInfo = nullptr;
        m_editorPos = QPoint();
        m_editorWholeDay = false;
    }

    // Loads the (empty) schedule file into the models; today is focused 200 ms later.
    Q_INVOKABLE void load()
    {
        if (m_loadWatch)
            m_loadWatch->load();
    }
    // Waits until the last load's move to today has landed (false when it never came).
    Q_INVOKABLE bool waitForTodayMove() { return m_loadWatch && m_loadWatch->waitForTodayMove(); }
    Q_INVOKABLE bool loaded() const
    {
        return m_manager && m_manager->getDateInfoContainer(KvDefs::DIT_Date) != nullptr;
    }

    Q_INVOKABLE KvDateInfo* dateInfo(int type, QDate date) const
    {
        KvDateInfoContainer* container = m_manager ? m_manager->getDateInfoContainer(KvDefs::DateInfoTypes(type)) : nullptr;
        return container ? container->dateInfo(date) : nullptr;
    }

    // Makes the date of a kind the only selected and the focused one, as a press in a view does.
    Q_INVOKABLE void focusDate(int type, QDate date)
    {
        if (KvDateInfoContainer* container = m_manager ? m_manager->getDateInfoContainer(KvDefs::DateInfoTypes(type)) : nullptr) {
            container->selectDate(date);
            container->focusDate(date);
        }
    }

    // A slot from fromMinutes to toMinutes; a trigger gets one program per name in `programs`.
    Q_INVOKABLE KvTimeInfo* addSlot(int type, QDate date, double fromMinutes, double toMinutes, int slotType,
        const QString& name, const QString& url, const QStringList& programs = {})
    {
        KvDateInfo* info = dateInfo(type, date);
        if (!info)
            return nullptr;
        KvTimeInfo slot(date, fromMinutes, toMinutes, KvDefs::TimeInfoTypes(slotType), KvDefs::DateInfoTypes(type));
        slot.setName(name);
        slot.setUrl(url);
        if (!programs.isEmpty())
            slot.setExecutableInfo(kvUserDefinedPrograms(programs));
        if (!info->timeModel()->insertInStartOrder(slot))
            return nullptr;
        for (KvTimeInfo* added : info->timeModel()->timeInfoList())
            if (added->fromTimeToMinutes() == fromMinutes && added->name() == name)
                return added;
        return nullptr;
    }

    // Stands in for the window's event filter: which view a press landed in last.
    Q_INVOKABLE void setLastPressedView(const QString& id)
    {
        if (m_manager)
            QMetaObject::invokeMethod(m_manager, "setLastPressedViewId", Q_ARG(QString, id));
    }

    Q_INVOKABLE bool contextMenuPending() const { return m_manager && m_manager->contextMenuRequestPending(); }
    Q_INVOKABLE void clearContextMenuPending()
    {
        if (m_manager)
            m_manager->setContextMenuRequestPending(false);
    }

    // What the controller recorded as the activated item: its item type, date ("yyyy-MM-dd") and object.
    Q_INVOKABLE QString activatedType() const
    {
        return m_manager ? m_manager->activatedItem().value(QStringLiteral("type")).toString() : QString();
    }
    Q_INVOKABLE QObject* activatedObject() const
    {
        return m_manager ? m_manager->activatedItem().value(QStringLiteral("object")).value<QQuickItem*>() : nullptr;
    }

    Q_INVOKABLE int undoCount() const { return m_manager ? m_manager->undoStack()->stack().count() : 0; }
    // A date as native code hands it to a view (it reaches QML at UTC midnight), and back as text.
    Q_INVOKABLE QDate nativeDate(int year, int month, int day) const { return QDate(year, month, day); }
    Q_INVOKABLE QString dateText(QDate date) const { return date.toString(Qt::ISODate); }
    Q_INVOKABLE QString timeText(QTime time) const { return time.toString(QStringLiteral("HH:mm")); }
    Q_INVOKABLE QDate today() const { return QDate::currentDate(); }
    Q_INVOKABLE QDate dayAfterToday(int days) const { return QDate::currentDate().addDays(days); }
    // Runs `probe` (a function in which the program reads the date, e.g. a load that focuses today) again
    // until the date did not change while it ran, and returns that date: the day the program read.
    Q_INVOKABLE QDate onOneDay(const QJSValue& probe) const
    {
        return kvOnOneDay([&probe](QDate) { probe.call(); });
    }
    Q_INVOKABLE QString nativeSeparators(const QString& path) const { return QDir::toNativeSeparators(path); }

private:
    QPointer<KvCalendarManager> m_manager;
    QPointer<KvLoadWatch> m_loadWatch;
    int m_editorRequests = 0;
    QPointer<KvTimeInfo> m_editorTimeInfo;
    QPoint m_editorPos;
    bool m_editorWholeDay = false;
};

class Setup : public QObject {
    Q_OBJECT
public:
    Setup()
    {
        // As the program's main does before the application exists.
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
        qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    }

public slots:
    void applicationAvailable()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // No download of holidays from a test.
        KvConfig::instance()->setAutoImportHolidays(false, false);
        m_host = new KvSideTestHost(this);
    }

    // One engine per test file: each gets its own controller over its own schedule file.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        KorvantaControl::prepareEngine(engine);
        const QString path = m_dir.filePath(QStringLiteral("side-%1.orvad").arg(++m_engines));
        auto* manager = new KvCalendarManager(engine, path, engine);
        m_host->attach(manager);
        engine->rootContext()->setContextProperty(QStringLiteral("testHost"), m_host);
    }

private:
    QTemporaryDir m_dir;
    KvSideTestHost* m_host = nullptr;
    int m_engines = 0;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kvside, Setup)

#include "tst_kvside.moc"
