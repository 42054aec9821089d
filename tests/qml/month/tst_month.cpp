// Qt Quick Test set-up for the month view and the calendar buttons: every test file gets its own engine
// with a real calendar manager over a fresh schedule file in a temporary folder (its models as the
// context properties the views read), plus a small fixture object for what a test needs from outside.
#include "../../kvholidayname.h"
#include "../../kvoneday.h"
#include "kvactiontable.h"
#include "kvcalendargridmodel.h"
#include "kvcalendarmanager.h"
#include "kvcalendarmonthmodel.h"
#include "kvcommonutils.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvloadwatch.h"
#include "kvqmlengine.h"
#include "kvquickwarnings.h"
#include "kvtestpalette.h"
#include "kvtimemodel.h"

#include <QAction>
#include <QHash>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

// What the month tests need besides the views: model-reset counting over the month model and every page,
// slot edits, holiday names and the settings' first day of the week.
class MonthFixture : public QObject {
    Q_OBJECT
public:
    MonthFixture(KvCalendarManager* manager, KvLoadWatch* loadWatch, KvCalendarMonthModel* month,
        QObject* parent = nullptr)
        : QObject(parent)
        , m_manager(manager)
        , m_loadWatch(loadWatch)
        , m_month(month)
    {
    }

    // Counts model resets of the month model and of the pages it has now, from zero.
    Q_INVOKABLE void watchResets()
    {
        for (const QMetaObject::Connection& c : std::as_const(m_watches))
            disconnect(c);
        m_watches.clear();
        m_resets = 0;
        KvCalendarMonthModel* month = monthModel();
        if (!month)
            return;
        auto count = [this] { ++m_resets; };
        m_watches << connect(month, &QAbstractItemModel::modelReset, this, count);
        for (int row = 0; row < month->rowCount(); ++row) {
            auto* grid = month->data(month->index(row, 0), KvCommonUtils::DateModelRole).value<QObject*>();
            if (auto* model = qobject_cast<QAbstractItemModel*>(grid))
                m_watches << connect(model, &QAbstractItemModel::modelReset, this, count);
        }
    }
    Q_INVOKABLE int resets() const { return m_resets; }

    // A URL slot through the calendar model (one undo step), as the views' edits make them.
    Q_INVOKABLE bool addSlot(QDate date, int fromHour, int toHour)
    {
        return m_manager->addTimeInfo(date, QTime(fromHour, 0), QTime(toHour, 0));
    }
    Q_INVOKABLE void undo() { m_manager->undo(); }
    // Removes the date's slots as the Delete command does (one undo step).
    Q_INVOKABLE bool removeSlotsWithUndo(QDate date)
    {
        KvDateInfo* info = dates() ? dates()->dateInfo(date) : nullptr;
        if (!info)
            return false;
        info->timeModel()->selectAllTimeItem();
        return info->timeModel()->removeTimeInfoWithUndo();
    }
    Q_INVOKABLE void redo() { m_manager->redo(); }
    // A holiday name as the holiday import brings it.
    Q_INVOKABLE void setHolidayName(QDate date, const QString& name)
    {
        kvSetHolidayName(dates(), date, name);
    }
    Q_INVOKABLE void setFirstDayOfWeek(int day)
    {
        KvConfig::instance()->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(day), false);
    }
    Q_INVOKABLE void setShift(bool pressed)
    {
        if (pressed)
            m_manager->onShiftKeyPressed();
        else
            m_manager->onShiftKeyReleased();
    }
    Q_INVOKABLE void setDarkPalette(bool dark)
    {
        QGuiApplication::setPalette(dark ? KvTestPalette::darkPalette() : KvTestPalette::lightPalette());
    }
    // The window's month-view commands, which follow the panel's previous and next buttons; `enabled`
    // gives them a state the panel has to correct.
    Q_INVOKABLE void installMonthActions(bool previousEnabled, bool nextEnabled)
    {
        if (m_actions.isEmpty()) {
            m_actions.insert(KvDefs::Act_MoveMonthViewToPrevious, new QAction(this));
            m_actions.insert(KvDefs::Act_MoveMonthViewToNext, new QAction(this));
            m_manager->setActions(&m_actions);
        }
        m_actions.value(KvDefs::Act_MoveMonthViewToPrevious)->setEnabled(previousEnabled);
        m_actions.value(KvDefs::Act_MoveMonthViewToNext)->setEnabled(nextEnabled);
    }
    Q_INVOKABLE bool actionEnabled(int id) const
    {
        QAction* action = m_actions.value(static_cast<KvDefs::Actions>(id));
        return action && action->isEnabled();
    }
    Q_INVOKABLE void showKindInMainView(int type)
    {
        m_manager->changeMainViewModel(static_cast<KvDefs::DateInfoTypes>(type), QDate());
    }
    Q_INVOKABLE int mainViewKind() const { return m_manager->calendarModelDateType(); }
    Q_INVOKABLE void reload() { m_loadWatch->load(); }
    // The view the main window takes a press at (x, y) of `root` to be in, by QML id.
    Q_INVOKABLE QString viewIdAt(QQuickItem* root, qreal x, qreal y) const
    {
        QQuickItem* found = KvCommonUtils::findItemAt(root, QPointF(x, y),
            { QStringLiteral("mainView"), QStringLiteral("kvMonthCalendar2"), QStringLiteral("sideView") });
        const QQmlContext* context = found ? qmlContext(found) : nullptr;
        return context ? context->nameForObject(found) : QString();
    }
    Q_INVOKABLE QDate focusedDate() const { return dates() ? dates()->focusedDate() : QDate(); }
    Q_INVOKABLE QString isoDate(QDate date) const { return date.toString(Qt::ISODate); }
    Q_INVOKABLE QDate today() const { return QDate::currentDate(); }
    // Runs `probe` (a function in which the program reads the date, e.g. to move to today) again until the
    // date did not change while it ran, and returns that date: the day the program read.
    Q_INVOKABLE QDate onOneDay(const QJSValue& probe) const
    {
        return kvOnOneDay([&probe](QDate) { probe.call(); });
    }
    Q_INVOKABLE QString outputDir() const { return qEnvironmentVariable("KV_TEST_OUTPUT"); }

private:
    KvCalendarMonthModel* monthModel() const { return m_month; }
    KvDateInfoContainer* dates() const { return m_manager->getDateInfoContainer(KvDefs::DIT_Date); }

    QPointer<KvCalendarManager> m_manager;
    KvLoadWatch* m_loadWatch = nullptr;
    QPointer<KvCalendarMonthModel> m_month;
    QList<QMetaObject::Connection> m_watches;
    KvActionTable m_actions;
    int m_resets = 0;
};

// The window's commands as the month menu asks them of the menu handler: one QAction per id.
class MonthMenuHandler : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QAction* getAction(int id)
    {
        QAction*& action = m_actions[id];
        if (!action)
            action = new QAction(QStringLiteral("Command %1").arg(id), this);
        return action;
    }

private:
    QHash<int, QAction*> m_actions;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QGuiApplication::setPalette(KvTestPalette::lightPalette());
        // The views' Japanese texts under a Japanese system locale.
        if (QLocale::system().language() == QLocale::Japanese) {
            auto* translator = new QTranslator(QCoreApplication::instance());
            if (translator->load(QStringLiteral(":/i18n/month.qm")))
                QCoreApplication::installTranslator(translator);
        }
        // Nothing here reaches the web.
        KvConfig::instance()->setAutoImportHolidays(false, false);
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        KorvantaControl::prepareEngine(engine);
        auto* dir = new QTemporaryDir;
        connect(engine, &QObject::destroyed, [dir] { delete dir; });
        auto* manager = new KvCalendarManager(engine, dir->filePath(QStringLiteral("month.orvad")), engine);
        auto* loadWatch = new KvLoadWatch(manager, engine);
        loadWatch->load();
        engine->rootContext()->setContextProperty(QStringLiteral("loadWatch"), loadWatch);
        auto* month = qobject_cast<KvCalendarMonthModel*>(
            engine->rootContext()->contextProperty(QStringLiteral("kvcmonth")).value<QObject*>());
        auto* fixture = new MonthFixture(manager, loadWatch, month, engine);
        engine->rootContext()->setContextProperty(QStringLiteral("monthFixture"), fixture);
        engine->rootContext()->setContextProperty(QStringLiteral("menuHandler"), new MonthMenuHandler(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_month, Setup)

#include "tst_month.moc"
