// Qt Quick Test set-up for the day and week calendar: every test file's engine gets a real calendar
// manager over a new schedule file in the test's temporary folder, loaded as the window loads it, the
// window's command table behind a real menu handler, and `testHost` to set the window configuration
// late, change the first day of the week and reload.

#include "../../control/kvtestpalette.h"
#include "../../kvholidayname.h"
#include "../../kvoneday.h"
#include "kvactiontable.h"
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdefsqmltype.h"
#include "kvloadwatch.h"
#include "kvmenuhandler.h"
#include "kvqmlengine.h"
#include "kvquickwarnings.h"
#include "kvwindowconfig.h"

#include <QAction>
#include <QDir>
#include <QJSValue>
#include <QMetaEnum>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

class KvWeekTestHost : public QObject {
    Q_OBJECT
public:
    KvWeekTestHost(QQmlEngine* engine, const QString& schedulePath, QObject* parent = nullptr)
        : QObject(parent)
        , m_engine(engine)
    {
        const QMetaEnum actions = QMetaEnum::fromType<KvDefs::Actions>();
        for (int i = 0; i < actions.keyCount(); ++i) {
            auto* action = new QAction(QString::fromLatin1(actions.key(i)), this);
            m_actions.insert(static_cast<KvDefs::Actions>(actions.value(i)), action);
        }
        m_menuHandler.setActions(&m_actions);
        engine->rootContext()->setContextProperty(QStringLiteral("menuHandler"), &m_menuHandler);
        m_manager = new KvCalendarManager(engine, schedulePath, this);
        m_manager->setActions(&m_actions);
        engine->rootContext()->setContextProperty(QStringLiteral("testHost"), this);
        auto* loadWatch = new KvLoadWatch(m_manager, this);
        engine->rootContext()->setContextProperty(QStringLiteral("loadWatch"), loadWatch);
        loadWatch->load();
    }

    // The state of a window command, as the controller left it.
    Q_INVOKABLE bool actionEnabled(int id) const
    {
        QAction* action = m_actions.value(static_cast<KvDefs::Actions>(id));
        return action && action->isEnabled();
    }
    Q_INVOKABLE void setActionEnabled(int id, bool enabled)
    {
        if (QAction* action = m_actions.value(static_cast<KvDefs::Actions>(id)))
            action->setEnabled(enabled);
    }
    // Publishes a window configuration, as the main window does right after loading its document.
    Q_INVOKABLE QObject* publishWindowConfig(bool horizontalFlick)
    {
        m_windowConfig.reset(new KvWindowConfig);
        m_windowConfig->setMainViewHorizontalFlickEnabled(horizontalFlick);
        QJSEngine::setObjectOwnership(m_windowConfig.get(), QJSEngine::CppOwnership);
        m_engine->rootContext()->setContextProperty(QStringLiteral("wincfg"), m_windowConfig.get());
        return m_windowConfig.get();
    }
    Q_INVOKABLE void setFirstDayOfWeek(int day)
    {
        KvConfig::instance()->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(day), false);
    }
    // The application palette of the light or the dark theme (the palettes the controls read).
    Q_INVOKABLE void setDarkPalette(bool dark)
    {
        QGuiApplication::setPalette(dark ? KvTestPalette::darkPalette() : KvTestPalette::lightPalette());
    }
    // Where screenshots go (empty: none are written).
    Q_INVOKABLE QString outputPath(const QString& name) const
    {
        const QString dir = QString::fromLocal8Bit(qgetenv("KV_TEST_OUTPUT"));
        if (dir.isEmpty())
            return QString();
        QDir().mkpath(dir);
        return QDir(dir).filePath(name);
    }
    Q_INVOKABLE void setRootItem(QQuickItem* item) { m_manager->setRootItem(item); }
    // Shows another kind of day as the window's switch does and waits for the focus the model gives the
    // kind's date a moment later (a timer of the model's own), so that it cannot come in the middle of a
    // case and move its view. False when it did not come within `timeout` ms.
    Q_INVOKABLE bool showKind(int kind, int timeout = 3000)
    {
        KvCalendarModel* model = m_manager->getCalendarModel();
        const auto type = static_cast<KvDefs::DateInfoTypes>(kind);
        if (model->dateType() == type)
            return true;
        bool focused = false;
        const QMetaObject::Connection watch
            = connect(model, &KvCalendarModel::currentDateInfoChanged, this, [&focused] { focused = true; });
        model->changeMainViewModel(type, true);
        // A kind without rows has no date to focus.
        const bool done = model->dateType() == type
            && (model->rowCount() == 0 || QTest::qWaitFor([&focused] { return focused; }, timeout));
        disconnect(watch);
        return done;
    }
    // A holiday name as the holiday import brings it.
    Q_INVOKABLE void setHolidayName(QDate date, const QString& name)
    {
        kvSetHolidayName(m_manager->getDateInfoContainer(KvDefs::DIT_Date), date, name);
    }
    Q_INVOKABLE QString timeZone() const { return QString::fromUtf8(qgetenv("TZ")); }
    // Runs `probe` (a function in which the program reads the date, e.g. a move to today) again until the
    // date did not change while it ran, and returns that date: the day the program read.
    Q_INVOKABLE QDate onOneDay(const QJSValue& probe) const
    {
        return kvOnOneDay([&probe](QDate) { probe.call(); });
    }

private:
    QQmlEngine* m_engine;
    KvActionTable m_actions;
    KvMenuHandler m_menuHandler;
    KvCalendarManager* m_manager = nullptr;
    std::unique_ptr<KvWindowConfig> m_windowConfig;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        kvRegisterDefsType();
        QGuiApplication::setPalette(KvTestPalette::lightPalette());
        // Under a Japanese system locale the views speak Japanese, as the program does.
        if (QLocale::system().language() == QLocale::Japanese) {
            auto* translator = new QTranslator(QCoreApplication::instance());
            if (translator->load(QStringLiteral(":/OrvalumeScd_ja.qm")))
                QCoreApplication::installTranslator(translator);
        }
        KvConfig* config = KvConfig::instance();
        config->setAutoImportHolidays(false, false); // never the network
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        KorvantaControl::prepareEngine(engine);
        const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("week%1.orvad").arg(++m_files));
        new KvWeekTestHost(engine, path, engine);
    }

private:
    int m_files = 0;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kvweek, Setup)

#include "tst_kvweek.moc"
