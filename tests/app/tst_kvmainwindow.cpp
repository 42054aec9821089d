// Main windows with the real calendar manager and real schedule files: the action table, titles and
// the modified marker, Window menus, stored geometry, theme, the file commands' already-open checks and
// the close decision, and the start-up window's sequence.
#include "kvcalendarmanager.h"
#include "kvdateinfocontainer.h"
#include "kvholidaydatabase.h"
#include "kvidletesting.h"
#include "kvsettingswindow.h"
#include "kvcolorscheme.h"
#include "kvdateinfo.h"
#include "kvconfig.h"
#include "kvexecutableinfo.h"
#include "kvexecutableinfomodel.h"
#include "kvprocesslauncher.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"
#include "kvundo.h"
#include "kvmainwindow.h"
#include "kvmenuhandler.h"
#include "kvshelldialogs.h"
#include "kvsplashwindow.h"
#include "kvwindowconfig.h"
#include "kvwindowlist.h"
#include "kvwindowmanager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>

// The settings window's own engine loads these modules.
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)

using namespace KvDefs;

namespace {
// Answers the manager's questions with a button role chosen by the test, recording their titles.
struct DialogAnswerer {
    QStringList titles;
    int role = QDialogButtonBox::RejectRole;
    QMap<QString, int> roleByTitle; // answers that differ from `role`
    QMetaObject::Connection connection;

    void attach(KvCalendarManager* manager)
    {
        connection = QObject::connect(manager, &KvCalendarManager::requestToOpenDialog, manager,
            [this, manager](const QString& title, const QString&, QDialogButtonBox::StandardButtons, const QString&,
                ulong id, int) {
                titles << title;
                const int answer = roleByTitle.value(title, role);
                QTimer::singleShot(0, manager, [manager, id, answer] { manager->onDialogResultRecieved(id, answer); });
            });
    }
};

// Waits until the window has run its start step (schedule loaded).
bool startWindow(KvMainWindow* window, bool show = true)
{
    QSignalSpy initialized(window, &KvMainWindow::initialized);
    if (!initialized.wait(15000))
        return false;
    if (show) {
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }
    return true;
}
// Writes a holiday into the holiday file the windows' controllers read (the system locale's territory
// and language), or takes it out again with an empty title.
bool setHoliday(QDate date, const QString& title)
{
    KvHoliday::Database db;
    db.setLanguage(QLocale::system().language());
    db.setTerritory(QLocale::system().territory());
    const QString table = db.holidaysTableName();
    if (table.isEmpty() || !db.verify() || !db.open())
        return false;
    QSqlQuery query(db.database());
    const bool done = title.isEmpty()
        ? query.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE date = :date").arg(table))
        : query.prepare(QStringLiteral("INSERT INTO \"%1\" (date, title) VALUES (:date, :title)").arg(table));
    if (!done)
        return false;
    query.bindValue(QStringLiteral(":date"), date.toString(Qt::ISODate));
    if (!title.isEmpty())
        query.bindValue(QStringLiteral(":title"), title);
    const bool executed = query.exec();
    query.finish();
    db.database().close();
    return executed;
}

QList<TavikScheduler::SettingsWindow*> settingsWindows()
{
    QList<TavikScheduler::SettingsWindow*> found;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* settings = qobject_cast<TavikScheduler::SettingsWindow*>(window))
            found << settings;
    }
    return found;
}
// Answers the save dialog of a file command once: as the user does, by typing the name into the name field
// of the real dialog, in `folder`, or by a stand-in that gives the name in `folder`. A question the real
// dialog asks itself is recorded in `shown` and answered Yes.
class SaveDialogTypist {
public:
    SaveDialogTypist(bool realDialog, const QString& folder, const QString& typed, QStringList* shown)
        : m_folder(folder)
        , m_typed(typed)
        , m_shown(shown)
    {
        if (realDialog) {
            // The real dialog is answered from the event loop its exec() runs.
            QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { answerRealDialog(); });
            m_timer.start(20);
        } else {
            const QString chosen = QDir(folder).filePath(typed);
            KvShellDialogs::setSaveFileDialog(
                [chosen, this](QWidget*, const QString&, const QString&, const QString&) {
                    ++m_answered;
                    return chosen;
                });
        }
    }
    ~SaveDialogTypist() { KvShellDialogs::setSaveFileDialog({}); }

    int answered() const { return m_answered; }

private:
    void answerRealDialog()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            *m_shown << QStringLiteral("File dialog: ") + box->text();
            box->button(QMessageBox::Yes)->click();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (m_answered > 0 || !edit || !dialog->isVisible())
            return;
        if (!m_typing.isValid())
            m_typing.start();
        // Never got there: the test fails on the count, not in a hung dialog.
        if (m_typing.hasExpired(10000)) {
            dialog->reject();
            return;
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QAbstractButton* save = nullptr;
        for (QAbstractButton* button : buttons ? buttons->buttons() : QList<QAbstractButton*>()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                save = button;
        }
        if (!save)
            return;
        // As the user does: the dialog active, the name typed into its focused name field in the folder.
        if (!edit->hasFocus()) {
            dialog->activateWindow();
            edit->setFocus();
            return;
        }
        if (dialog->directory() != QDir(m_folder)) {
            dialog->setDirectory(m_folder);
            return;
        }
        edit->selectAll();
        QTest::keyClicks(edit, m_typed);
        ++m_answered;
        // From a call of its own, so that this timer answers the question the click may bring up.
        QTimer::singleShot(0, save, [save] { save->click(); });
    }

    QString m_folder;
    QString m_typed;
    QStringList* m_shown;
    QTimer m_timer;
    QElapsedTimer m_typing;
    int m_answered = 0;
};
} // namespace

class TestKvMainWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_closeRows = 0;
    int m_typedRows = 0;
    int m_ownFileRows = 0;

    QString schedulePath(const QString& name) const { return m_dir.filePath(name); }

    void closeAll()
    {
        for (const KvMainWindow* window : KvWindowList::instance()->windows()) {
            auto* w = const_cast<KvMainWindow*>(window);
            w->calendarManager()->setClosing(true);
            w->close();
        }
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
        QTest::qWait(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);
    }

    void cleanup()
    {
        KvShellDialogs::setOpenFileDialog({});
        KvShellDialogs::setSaveFileDialog({});
        KvShellDialogs::setMessageBox({});
        closeAll();
    }

    void actionTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("enabled");
        using K = QKeySequence;
        const struct {
            Actions id;
            const char* text;
            QKeySequence shortcut;
            bool enabled;
        } rows[] = {
            { Act_AddTimeSchedule, "Add &Timed Schedule...", K(K::New), true },
            { Act_AddTrigger, "Add Tri&gger...", K(Qt::CTRL | Qt::Key_G), true },
            { Act_NewScheduleFile, "&New Schedule File...", K(Qt::CTRL | Qt::SHIFT | Qt::Key_N), true },
            { Act_OpenFile, "&Open...", K(K::Open), true },
            { Act_OpenFileWithNewWindow, "Open in New &Window...", K(Qt::CTRL | Qt::SHIFT | Qt::Key_O), true },
            { Act_OpenDefaultSchdule, "Open &Default Schedule", K(), true }, // a non-default file is shown
            { Act_SaveFile, "&Save", K(K::Save), false },
            { Act_SaveFileAs, "Save &As...", K(K::SaveAs), true },
            { Act_ShowFilePath, "S&how File Path...", K(Qt::Key_F4), true },
            { Act_CheckStoredSchedule, "Ch&eck Stored Schedule...", K(Qt::Key_F7), true },
            { Act_RunOrvalume, "&Run Orvalume", K(Qt::Key_F5), true },
            { Act_Close, "&Close", K(K::Close), true },
            { Act_Quit, "&Quit", K(Qt::CTRL | Qt::Key_Q), true },
            { Act_EditTimeSchedule, "&Edit Selected Item...", K(Qt::CTRL | Qt::Key_Return), false },
            { Act_Remove, "&Delete", K(K::Delete), false },
            { Act_Undo, "&Undo", K(K::Undo), false },
            { Act_Redo, "&Redo", K(K::Redo), false },
            { Act_Cut, "Cu&t", K(K::Cut), false },
            { Act_Copy, "&Copy", K(K::Copy), false },
            { Act_Paste, "&Paste", K(K::Paste), false },
            { Act_PasteAsIs, "Paste &As Is", K(Qt::CTRL | Qt::SHIFT | Qt::Key_V), false },
            { Act_SelectAll, "&Select All", K(K::SelectAll), false },
            { Act_DeselectAll, "Dese&lect All", K(Qt::CTRL | Qt::SHIFT | Qt::Key_A), false },
            { Act_Find, "&Find...", K(K::Find), true },
            { Act_RemoveAllSchedules, "Delete &All Schedules...", K(), true },
            { Act_RemoveDateSpecificSchedules, "Delete &Date Schedules...", K(), true },
            { Act_RemoveHolidaySchedules, "Delete &Holiday Schedules...", K(), true },
            { Act_RemoveWeeklySchedules, "Delete Day of &Week Schedules...", K(), true },
            { Act_RemoveDefaultSchedules, "Delete De&fault Schedules...", K(), true },
            { Act_Preferences, "Setti&ngs...", K(K::Preferences), true },
            { Act_DateView, "D&ate Specific", K(Qt::CTRL | Qt::Key_1), false },
            { Act_HolidayView, "H&oliday", K(Qt::CTRL | Qt::Key_2), true },
            { Act_DaysOfWeekView, "Day of Wee&k", K(Qt::CTRL | Qt::Key_3), true },
            { Act_DefaultView, "Defa&ult", K(Qt::CTRL | Qt::Key_4), true },
            { Act_Day, "&Day", K(Qt::CTRL | Qt::Key_8), true },
            { Act_Week, "&Week", K(Qt::CTRL | Qt::Key_9), false },
            { Act_MoveMainViewToPrevious, "&Previous in Main View", K(Qt::CTRL | Qt::ALT | Qt::Key_Left), true },
            { Act_MoveMainViewToNext, "&Next in Main View", K(Qt::CTRL | Qt::ALT | Qt::Key_Right), true },
            { Act_MoveMainViewToStart, "Go to &Start of Main View", K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Left), true },
            { Act_MoveMainViewToEnd, "Go to &End of Main View", K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Right), true },
            { Act_MoveMonthViewToPrevious, "P&revious in Month View", K(Qt::CTRL | Qt::ALT | Qt::Key_Up), true },
            { Act_MoveMonthViewToNext, "N&ext in Month View", K(Qt::CTRL | Qt::ALT | Qt::Key_Down), true },
            { Act_MoveMonthViewToStart, "Go to S&tart of Month View", K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Up), true },
            { Act_MoveMonthViewToEnd, "Go to En&d of Month View", K(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Down), true },
            { Act_ShowEffectiveSchedule, "Show Effect&ive Schedule for This Date", K(Qt::CTRL | Qt::Key_J), true },
            { Act_ReturnToOriginalSchedule, "&Return to Original Schedule View", K(Qt::CTRL | Qt::Key_B), false },
            { Act_MoveToFocusedDate, "&Go to Selected Date", K(Qt::CTRL | Qt::SHIFT | Qt::Key_J), true },
            { Act_MoveToToday, "Go to &Today", K(Qt::CTRL | Qt::Key_T), true },
            { Act_MoveTo, "Go to Dat&e...", K(Qt::CTRL | Qt::SHIFT | Qt::Key_T), true },
            { Act_MoveToSelectedTime, "Go to Se&lected Time", K(Qt::CTRL | Qt::SHIFT | Qt::Key_L), false },
            { Act_MoveToCurrentTime, "Go to &Current Time", K(Qt::CTRL | Qt::SHIFT | Qt::Key_C), true },
            { Act_ToggleSideViewPosition, "Dock &Side View to Right", K(), true },
            { Act_ToggleMainViewHorizontalFlickEnabled, "Horizontal &Flick Enabled", K(), true },
            { Act_MinWindow, "&Minimize", K(Qt::CTRL | Qt::Key_M), true },
            { Act_FullScreen, "Enter &Full Screen", K(K::FullScreen), true },
            { Act_ReadManual, "&Read Manual...", K(), true },
            { Act_About, "&About...", K(), true },
        };
        for (const auto& row : rows)
            QTest::newRow(row.text) << int(row.id) << QString::fromLatin1(row.text) << row.shortcut << row.enabled;
        for (Actions absent : { Act_openDefautlScheduleWithNewWindow, Act_Next, Act_Previous, Act_NewWindow,
                 Act_MaxWindow, Act_Edit, Act_New, Act_Add, Act_MoveUp, Act_MoveDown, Act_MoveToTop, Act_MoveToBottom })
            QTest::newRow(qPrintable(QStringLiteral("absent %1").arg(int(absent)))) << int(absent) << QString()
                                                                                 << QKeySequence() << false;
    }

    void actionTable()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("table.orvad")));
        QVERIFY(startWindow(window, false));
        QAction* action = window->menuHandler()->getAction(Actions(id));
        if (text.isEmpty()) {
            QVERIFY(!action);
            return;
        }
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), shortcut);
        // The previous/next states follow the views' lists, which report them once loaded (their own
        // tests check them); every other state is the window's own from the start.
        const bool setByViews = id == Act_MoveMainViewToPrevious || id == Act_MoveMainViewToNext
            || id == Act_MoveMonthViewToPrevious || id == Act_MoveMonthViewToNext;
        if (!setByViews)
            QCOMPARE(action->isEnabled(), enabled);
        QVERIFY(action->icon().isNull());
        // The actions live in the never-shown menus only: added to the window, their shortcuts would
        // collide with the document's menus.
        QVERIFY(window->QWidget::actions().isEmpty());
        QVERIFY(window->actionTable().size() == 57);
        QCOMPARE(QQmlEngine::objectOwnership(action), QQmlEngine::CppOwnership);
    }

    void titleFollowsFileAndModifiedState()
    {
        auto* window = new KvMainWindow(QString());
        QVERIFY(startWindow(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Default Schedule - Orvalume Scheduler"));
        QVERIFY(!window->action(Act_OpenDefaultSchdule)->isEnabled());

        KvCalendarManager* manager = window->calendarManager();
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Default Schedule* - Orvalume Scheduler"));
        QVERIFY(window->action(Act_SaveFile)->isEnabled());
        manager->undoStack()->undo();
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Default Schedule - Orvalume Scheduler"));
        QVERIFY(!window->action(Act_SaveFile)->isEnabled());

        // After Save As the title is the path; the marker goes at its end.
        const QString target = schedulePath(QStringLiteral("saved.orvad"));
        KvShellDialogs::setSaveFileDialog([target](QWidget*, const QString&, const QString&, const QString&) { return target; });
        window->saveAs();
        QTRY_COMPARE(window->windowTitle(), target);
        QVERIFY(window->action(Act_OpenDefaultSchdule)->isEnabled());
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        QTRY_COMPARE(window->windowTitle(), target + QLatin1Char('*'));
        QCOMPARE(window->creationPath(), KvConfig::instance()->getDefaultScheduleFilePath());
    }

    void windowMenusListEveryWindow()
    {
        auto* first = new KvMainWindow(schedulePath(QStringLiteral("one.orvad")));
        QVERIFY(startWindow(first));
        auto* second = new KvMainWindow(schedulePath(QStringLiteral("two.orvad")));
        QVERIFY(startWindow(second));
        for (KvMainWindow* window : { first, second }) {
            const QList<QAction*> entries = window->getWindowMenuActions();
            QCOMPARE(entries.size(), 2);
            // In the order the windows opened, numbered as their underlined letters.
            const QStringList texts { entries.at(0)->text(), entries.at(1)->text() };
            QCOMPARE(texts, (QStringList { "&1 one.orvad", "&2 two.orvad" }));
        }
        QPointer<KvMainWindow> closing(second);
        second->close();
        QTRY_COMPARE(first->getWindowMenuActions().size(), 1);
        QCOMPARE(first->getWindowMenuActions().at(0)->text(), QStringLiteral("&1 one.orvad"));
        QVERIFY(!KvWindowList::instance()->contains(second));
        QTRY_VERIFY(closing.isNull()); // a closed window is deleted
    }

    void storedGeometryIsRestored_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("applied");
        QTest::newRow("on screen") << QRect(40, 30, 960, 640) << true;
        QTest::newRow("off every screen") << QRect(20000, 20000, 500, 400) << false;
        QTest::newRow("not positive") << QRect(40, 30, 0, -5) << false;
    }

    void storedGeometryIsRestored()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, applied);
        const QString path = schedulePath(QStringLiteral("geometry.orvad"));
        auto config = QSharedPointer<KvWindowConfig>::create();
        config->setUrl(path);
        config->setLeft(stored.x());
        config->setTop(stored.y());
        config->setWidth(stored.width());
        config->setHeight(stored.height());
        config->setState(int(Qt::WindowMinimized));
        KvConfig::instance()->addWindowConfig(config);
        auto* window = new KvMainWindow(path);
        QVERIFY(window->configurationFound());
        QVERIFY(startWindow(window));
        if (applied) {
            QCOMPARE(window->size(), stored.size());
            QCOMPARE(window->pos(), stored.topLeft());
        } else {
            QCOMPARE(window->size(), QGuiApplication::primaryScreen()->availableSize());
        }
        QVERIFY(!(window->windowState() & Qt::WindowMinimized));
        window->showMinimized();
        QTRY_COMPARE(window->windowConfig()->state(), 0);
    }

    void newWindowRecordsItsGeometryAtFirstShow()
    {
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("fresh.orvad")));
        QVERIFY(!window->configurationFound());
        QVERIFY(startWindow(window));
        QCOMPARE(window->windowConfig()->width(), double(window->width()));
        window->resize(1020, 733);
        QTRY_COMPARE(window->windowConfig()->height(), 733.0);
    }

    void themeFollowsTheSetting()
    {
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("theme.orvad")));
        QVERIFY(startWindow(window));
        KvConfig::instance()->setTheme(QStringLiteral("Dark"), false);
        QTRY_COMPARE(KvColorScheme::instance()->scheme(), KvColorScheme::Dark);
        KvConfig::instance()->setTheme(QStringLiteral("Light"), false);
        QTRY_COMPARE(KvColorScheme::instance()->scheme(), KvColorScheme::Light);
        QVERIFY(KvMainWindow::isDarkThemeName(QStringLiteral("dark")));
        QVERIFY(!KvMainWindow::isDarkThemeName(QStringLiteral("Light")));
    }

    void dockSideViewAlternates()
    {
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("dock.orvad")));
        QVERIFY(startWindow(window, false));
        QAction* dock = window->action(Act_ToggleSideViewPosition);
        dock->trigger();
        QCOMPARE(window->windowConfig()->sideViewPosition(), 2);
        QCOMPARE(dock->text(), QStringLiteral("Dock &Side View to Left"));
        dock->trigger();
        QCOMPARE(window->windowConfig()->sideViewPosition(), 0);
        QCOMPARE(dock->text(), QStringLiteral("Dock &Side View to Right"));
    }

    void alreadyOpenFileActivatesItsWindow()
    {
        const QString path = schedulePath(QStringLiteral("shared.orvad"));
        auto* first = new KvMainWindow(path);
        QVERIFY(startWindow(first));
        QVERIFY(QFileInfo::exists(path));
        auto* second = new KvMainWindow(schedulePath(QStringLiteral("another.orvad")));
        QVERIFY(startWindow(second));

        // The same file by another spelling (a link) opens no second window.
        const QString link = schedulePath(QStringLiteral("link.orvad"));
        QVERIFY(QFile::link(path, link));
        QCOMPARE(KvWindowManager::openScheduleWindow(link), first);
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(2));

        // Open in the second window: the first is brought forward, the second keeps its file.
        KvShellDialogs::setOpenFileDialog([link](QWidget*, const QString&, const QString&, const QString&) { return link; });
        second->openFile(false);
        QTest::qWait(400);
        QCOMPARE(second->currentSchedulePath(), schedulePath(QStringLiteral("another.orvad")));
        second->openFileWithNewWindow();
        QTest::qWait(400);
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(2));

        // Open Default Schedule while another window shows the default file: that window comes forward.
        auto* defaultWindow = new KvMainWindow(KvConfig::instance()->getDefaultScheduleFilePath());
        QVERIFY(startWindow(defaultWindow));
        int asked = 0;
        QObject guard;
        connect(second->calendarManager(), &KvCalendarManager::requestToOpenDialog, &guard, [&asked] { ++asked; });
        second->calendarManager()->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        second->openDefaultSchedule();
        QTest::qWait(400);
        QCOMPARE(asked, 0); // nothing to ask: the file is not opened here
        QCOMPARE(second->currentSchedulePath(), schedulePath(QStringLiteral("another.orvad")));
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(3));
        second->calendarManager()->undoStack()->undo();

        // Save As onto the file the first window shows is refused, without first asking to overwrite it.
        QStringList messages;
        KvShellDialogs::setSaveFileDialog([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        KvShellDialogs::setMessageBox([&messages](QWidget*, const KvShellDialogs::Message& message) {
            messages << message.title;
            return QMessageBox::Yes;
        });
        second->saveAs();
        QTRY_COMPARE(messages, QStringList { "Change File Error" });
        QCOMPARE(second->currentSchedulePath(), schedulePath(QStringLiteral("another.orvad")));
    }

    // With an edit that can be undone, Open and Open Default Schedule ask first (Cancel keeps everything);
    // Open in New Window never asks about this window's edits.
    void fileCommandsAskBeforeDroppingEdits()
    {
        const QString path = schedulePath(QStringLiteral("ask.orvad"));
        auto* window = new KvMainWindow(path);
        QVERIFY(startWindow(window, false));
        KvCalendarManager* manager = window->calendarManager();
        DialogAnswerer answerer;
        answerer.role = QDialogButtonBox::RejectRole;
        answerer.attach(manager);
        int fileDialogs = 0;
        KvShellDialogs::setOpenFileDialog([&fileDialogs](QWidget*, const QString&, const QString&, const QString&) {
            ++fileDialogs;
            return QString();
        });
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));

        window->openFile(false);
        QTRY_COMPARE(answerer.titles, QStringList { "Confirm Save" });
        QTest::qWait(300);
        QCOMPARE(fileDialogs, 0);

        window->openFileWithNewWindow();
        QTRY_COMPARE(fileDialogs, 1);
        QCOMPARE(answerer.titles.size(), 1);

        window->openDefaultSchedule();
        QTRY_COMPARE(answerer.titles.size(), 2);
        QCOMPARE(answerer.titles.last(), QStringLiteral("Confirm Save"));
        QTest::qWait(300);
        QCOMPARE(window->currentSchedulePath(), path);
        QVERIFY(manager->hasUnsavedChanges());
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(1));
    }

    void newScheduleFileProposesTheNextFreeName()
    {
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("proposal.orvad")));
        QVERIFY(startWindow(window, false));
        const QString folder = KvMainWindow::defaultDialogFolder();
        QVERIFY(folder.endsWith(QLatin1String("/Orvalume/schedule")));
        for (const char* name : { "schedule_new.orvad", "schedule_new1.orvad" }) {
            QFile file(QDir(folder).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString proposed;
        KvShellDialogs::setSaveFileDialog([&proposed](QWidget*, const QString&, const QString& path, const QString&) {
            proposed = path;
            return QString();
        });
        QString chosen;
        QVERIFY(!window->askScheduleFileName(chosen, true));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("schedule_new2.orvad"));

        QStringList messages;
        KvShellDialogs::setSaveFileDialog([folder](QWidget*, const QString&, const QString&, const QString&) {
            return QDir(folder).filePath(QStringLiteral("schedule_new.orvad"));
        });
        KvShellDialogs::setMessageBox([&messages](QWidget*, const KvShellDialogs::Message& message) {
            messages << message.text;
            return QMessageBox::Ok;
        });
        window->createNewScheduleFile();
        QCOMPARE(messages, (QStringList { "Since file \"schedule_new.orvad\" already exists, a new file with the same name cannot be created." }));
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(1));
    }

    // A name typed without an extension is completed to "name.orvad" by both commands, through a stand-in
    // for the dialog as through the real one, before the commands look for an existing file: Open lists
    // the file, and the title names it. A name with an extension of its own stays as typed.
    void typedNameGetsTheScheduleSuffix_data()
    {
        QTest::addColumn<bool>("newFile"); // New Schedule File, else Save As
        QTest::addColumn<bool>("realDialog"); // typed into the real save dialog, else given by a stand-in
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("existing"); // an empty file there before, or ""
        QTest::addColumn<int>("answer"); // to "File Exists"
        QTest::addColumn<QString>("written"); // the file written or opened, or "" for none
        QTest::addColumn<QStringList>("messages");

        const int yes = QMessageBox::Yes;
        const int no = QMessageBox::No;
        const QStringList none;
        const QStringList exists { "File Exists" };
        const QStringList refused { "Schedule Creation Error" };
        for (const bool newFile : { false, true }) {
            const char* command = newFile ? "new" : "save as";
            const QStringList asked = newFile ? refused : exists;
            const bool standIn = false;
            const bool dialog = true;
            // Typed, existing before, answer, written, messages.
            QTest::addRow("%s, no extension", command)
                << newFile << standIn << "plan" << "" << yes << "plan.orvad" << none;
            QTest::addRow("%s, typed into the dialog", command)
                << newFile << dialog << "plan" << "" << yes << "plan.orvad" << none;
            QTest::addRow("%s, schedule suffix", command)
                << newFile << standIn << "plan.orvad" << "" << yes << "plan.orvad" << none;
            QTest::addRow("%s, suffix of its own", command)
                << newFile << standIn << "plan.db" << "" << yes << "plan.db" << none;
            QTest::addRow("%s, dot inside the name", command)
                << newFile << standIn << "my.plan" << "" << yes << "my.plan" << none;
            QTest::addRow("%s, trailing dot", command)
                << newFile << standIn << "plan." << "" << yes << "plan.orvad" << none;
            // The file with the suffix exists, the typed name does not: the commands see the real name.
            QTest::addRow("%s, schedule file exists", command)
                << newFile << standIn << "plan" << "plan.orvad" << no << "" << asked;
            // The dialog itself asks nothing about an existing file: Save As asks once, in its own words, and
            // New Schedule File refuses without first offering to replace the file.
            QTest::addRow("%s, schedule file exists, typed into the dialog", command)
                << newFile << dialog << "plan"
                << "plan.orvad" << no << "" << asked;
            // Only a file of the typed name exists: nothing to ask, the schedule file is made beside it.
            QTest::addRow("%s, file of the typed name exists", command)
                << newFile << standIn << "plan" << "plan" << no << "plan.orvad" << none;
        }
        QTest::newRow("save as, schedule file exists, overwrite")
            << false << false << "plan" << "plan.orvad" << yes << "plan.orvad" << exists;
        QTest::newRow("save as, schedule file exists, overwrite, typed into the dialog")
            << false << true << "plan"
            << "plan.orvad" << yes << "plan.orvad" << exists;
    }

    void typedNameGetsTheScheduleSuffix()
    {
        QFETCH(bool, newFile);
        QFETCH(bool, realDialog);
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(int, answer);
        QFETCH(QString, written);
        QFETCH(QStringList, messages);

        QTemporaryDir dir; // the folder the name is typed in
        QVERIFY(dir.isValid());
        const QString current = schedulePath(QStringLiteral("typed-%1.orvad").arg(++m_typedRows));
        auto* window = new KvMainWindow(current);
        QVERIFY(startWindow(window, false));
        if (!existing.isEmpty()) {
            QFile file(dir.filePath(existing));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QStringList shown;
        QString refusal;
        KvShellDialogs::setMessageBox([&](QWidget*, const KvShellDialogs::Message& message) {
            shown << message.title;
            if (message.title == QLatin1String("Schedule Creation Error"))
                refusal = message.text;
            return QMessageBox::StandardButton(answer);
        });
        SaveDialogTypist typist(realDialog, dir.path(), typed, &shown);

        if (newFile)
            window->createNewScheduleFile();
        else
            window->saveAs();
        // The command has run to its end once its dialog was answered: the rest follows in the same call.
        QTRY_COMPARE_WITH_TIMEOUT(typist.answered(), 1, 15000);
        QCOMPARE(shown, messages);
        const QString path = written.isEmpty() ? QString() : dir.filePath(written);
        if (newFile) {
            QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(written.isEmpty() ? 1 : 2));
            if (!path.isEmpty()) {
                auto* opened = const_cast<KvMainWindow*>(KvWindowList::instance()->windows().last());
                QCOMPARE(opened->creationPath(), path);
                QCOMPARE(opened->windowTitle(), written + QStringLiteral(" - Orvalume Scheduler"));
                QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 15000); // made by its load
            }
            if (!existing.isEmpty() && written.isEmpty())
                QCOMPARE(refusal, QStringLiteral("Since file \"%1\" already exists, a new file with the same name "
                                                 "cannot be created.").arg(existing));
        } else if (!path.isEmpty()) {
            QTRY_COMPARE(window->windowTitle(), path);
            QCOMPARE(window->currentSchedulePath(), path);
            QVERIFY(QFileInfo(path).size() > 0);
        } else {
            QCOMPARE(window->currentSchedulePath(), current);
            QCOMPARE(window->windowTitle(), QFileInfo(current).fileName() + QStringLiteral(" - Orvalume Scheduler"));
        }
        // The folder holds the file written (under the name Open's filter lists, when it was typed without an
        // extension) and what was there before, and nothing else; the existing file is left empty unless it was
        // the one written.
        QStringList files { existing, written };
        files.removeAll(QString());
        files.removeDuplicates();
        files.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        if (!existing.isEmpty() && existing != written)
            QCOMPARE(QFileInfo(dir.filePath(existing)).size(), qint64(0));
    }

    // Save As onto the file the window already has, however the name reaches it (typed with or without the
    // extension, through the real dialog or a stand-in, by another spelling or a link), is a Save: no
    // question, the changes are written into the file, the window stays on it and its title loses the
    // marker. A file that cannot take the schedule is reported as Save reports it, and kept.
    void saveAsOntoTheWindowsOwnFileSaves_data()
    {
        QTest::addColumn<bool>("realDialog"); // typed into the real save dialog, else given by a stand-in
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("link"); // a symbolic link of this name to the window's file, or ""
        QTest::addColumn<bool>("schedule"); // the window's file is a schedule file, else a text file

        QTest::newRow("name, typed into the dialog") << true << "plan"
                                                     << "" << true;
        QTest::newRow("full name, typed into the dialog") << true << "plan.orvad"
                                                          << "" << true;
        QTest::newRow("name") << false << "plan"
                              << "" << true;
        QTest::newRow("full name") << false << "plan.orvad"
                                   << "" << true;
        QTest::newRow("through the folder itself") << false << "./plan.orvad"
                                                   << "" << true;
        QTest::newRow("link") << false << "link.orvad"
                              << "link.orvad" << true;
        QTest::newRow("link, typed into the dialog") << true << "link"
                                                     << "link.orvad" << true;
        QTest::newRow("no schedule file") << false << "plan"
                                          << "" << false;
        QTest::newRow("no schedule file, typed into the dialog") << true << "plan.orvad"
                                                                 << "" << false;
    }

    void saveAsOntoTheWindowsOwnFileSaves()
    {
        QFETCH(bool, realDialog);
        QFETCH(QString, typed);
        QFETCH(QString, link);
        QFETCH(bool, schedule);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plan.orvad"));
        const QByteArray text = "Notes for the shop window\n";
        if (!schedule) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(text), qint64(text.size()));
        }
        auto* window = new KvMainWindow(path);
        QVERIFY(startWindow(window, false));
        KvCalendarManager* manager = window->calendarManager();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(manager->scheduleFileError().isEmpty(), schedule);
        if (!link.isEmpty())
            QVERIFY(QFile::link(path, dir.filePath(link)));
        QSignalSpy savingFailed(manager, &KvCalendarManager::savingScheduleFailed);
        QVERIFY(savingFailed.isValid());

        // A slot of its own, so that the file shows whether it was written.
        const QString slotUrl = QStringLiteral("/media/saved-by-save-as-%1").arg(++m_ownFileRows);
        KvDateInfo* today = manager->getDateInfo(QDate::currentDate(), DIT_Date);
        QVERIFY(today);
        QVERIFY(today->createDefaultTimeInfo(slotUrl));
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        const QString title = QStringLiteral("plan.orvad - Orvalume Scheduler");
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("plan.orvad* - Orvalume Scheduler"));
        // The slots' URLs the file holds, or nothing when it cannot be read as a schedule file.
        auto storedUrls = [path]() -> std::optional<QStringList> {
            std::optional<QStringList> urls;
            {
                QSqlDatabase db
                    = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
                db.setDatabaseName(path);
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
                if (db.open()) {
                    QSqlQuery query(db);
                    if (query.exec(QStringLiteral("SELECT url FROM schedule_tbl"))) {
                        urls.emplace();
                        while (query.next())
                            *urls << query.value(0).toString();
                    }
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("reader"));
            return urls;
        };
        if (schedule) {
            const std::optional<QStringList> before = storedUrls();
            QVERIFY(before && !before->contains(slotUrl));
        }

        QStringList shown;
        KvShellDialogs::setMessageBox([&shown](QWidget*, const KvShellDialogs::Message& message) {
            shown << message.title;
            return QMessageBox::Yes;
        });
        SaveDialogTypist typist(realDialog, dir.path(), typed, &shown);
        window->saveAs();
        // The command has run to its end once its dialog was answered: the rest follows in the same call.
        QTRY_COMPARE_WITH_TIMEOUT(typist.answered(), 1, 15000);
        QCOMPARE(shown, QStringList());
        if (schedule) {
            const std::optional<QStringList> after = storedUrls();
            QVERIFY(after && after->contains(slotUrl));
            QTRY_COMPARE(window->windowTitle(), title);
            QVERIFY(!manager->hasUnsavedChanges());
            QVERIFY(!manager->undoStack()->canUndo() && !manager->undoStack()->canRedo()); // cleared
            QCOMPARE(savingFailed.count(), 0);
        } else {
            // Reported by the manager as for Save; the file keeps its text and the window its changes.
            QCOMPARE(savingFailed.count(), 1);
            QCOMPARE(savingFailed.first().first().toString(), manager->scheduleFileError());
            QCOMPARE(window->windowTitle(), QStringLiteral("plan.orvad* - Orvalume Scheduler"));
            QVERIFY(manager->hasUnsavedChanges());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), text);
        }
        QCOMPARE(window->currentSchedulePath(), path);
        QStringList files { QStringLiteral("plan.orvad"), link };
        files.removeAll(QString());
        files.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    }

    // A trigger test-run saves the file in the middle of an editor session; the session's list becomes its
    // undo step only when the editor closes. The modified mark and the question on closing follow what the
    // file holds: nothing after the close, an undo back past the save differs, a redo matches again.
    void triggerRunInEditorSessionKeepsTheSavedStep()
    {
        const QString path = schedulePath(QStringLiteral("trigger-run.orvad"));
        const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
        QVERIFY(!program.isEmpty());
        const QDate day = QDate::currentDate();
        auto echo = [&program](const QString& name) {
            KvExecutableInfo info = KvExecutableInfo::predefinedInfo(TRG_UserDefined);
            info.setName(name);
            info.setPath(program);
            return info;
        };
        {
            KvCalendarManager writer(nullptr, path);
            writer.createDateInfoContainers();
            QString error;
            writer.getCalendarModel()->verifyScheduleFile(&error);
            QVERIFY(writer.getCalendarModel()->resetDateRange(true));
            KvDateInfo* info = writer.getDateInfoContainer(DIT_Date)->dateInfo(day);
            QVERIFY(info);
            KvTimeInfo trigger(QDate(), 720, 720, TIT_Trigger, DIT_Date);
            trigger.setName(QStringLiteral("evening"));
            trigger.setExecutableInfo({ echo(QStringLiteral("Echo B")), echo(QStringLiteral("Echo A")) });
            QVERIFY(info->timeModel()->insertInStartOrder(trigger));
            QVERIFY(writer.getCalendarModel()->saveAll());
        }
        // The program names the file's trigger slot lists.
        auto stored = [path]() -> QStringList {
            QStringList names;
            {
                QSqlDatabase db
                    = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
                db.setDatabaseName(path);
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
                QSqlQuery query(db);
                if (db.open() && query.exec(QStringLiteral("SELECT extra FROM schedule_tbl"))) {
                    while (query.next()) {
                        const QJsonObject root
                            = QJsonDocument::fromJson(query.value(0).toByteArray()).object();
                        for (const QJsonValue& entry : root.value(QStringLiteral("executableInfo")).toArray())
                            names << entry.toObject().value(QStringLiteral("name")).toString();
                    }
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("reader"));
            return names;
        };
        const QStringList before { QStringLiteral("Echo B"), QStringLiteral("Echo A") };
        const QStringList renamed { QStringLiteral("Echo B3"), QStringLiteral("Echo A") };
        QCOMPARE(stored(), before);

        QStringList started;
        KvProcessLauncher::setStartDetached([&started](const QString& p, const QStringList&, const QString&) {
            started << p;
            return true;
        });
        auto noLauncher = qScopeGuard([] { KvProcessLauncher::setStartDetached({}); });
        auto* window = new KvMainWindow(path);
        QVERIFY(startWindow(window));
        KvCalendarManager* manager = window->calendarManager();
        QTRY_VERIFY(!manager->isBusy());
        DialogAnswerer answerer;
        answerer.roleByTitle.insert(QStringLiteral("Before You Proceed"), QDialogButtonBox::YesRole);
        answerer.attach(manager);
        const QString clean = QStringLiteral("trigger-run.orvad - Orvalume Scheduler");
        const QString modified = QStringLiteral("trigger-run.orvad* - Orvalume Scheduler");
        QCOMPARE(window->windowTitle(), clean);

        KvDateInfo* info = manager->getDateInfo(day, DIT_Date);
        QVERIFY(info);
        QTRY_COMPARE(info->timeModel()->timeInfoList().size(), qsizetype(1));
        KvTimeInfo* slot = info->timeModel()->timeInfoList().first();
        auto names = [slot] {
            QStringList list;
            for (const KvExecutableInfo& program : slot->executableInfo())
                list << program.name();
            return list;
        };
        QCOMPARE(names(), before);

        // The slot's editor: its first program renamed, as the program's box hands it back.
        emit manager->showTimeItemEditorRequested(slot, QPoint(), false);
        KvTriggerEditorManager* triggers = manager->triggerEditorManager();
        QTRY_VERIFY(manager->isTimeItemEditorShown());
        QTRY_COMPARE(triggers->timeInfo(), slot);
        auto* copy = new KvExecutableInfo(echo(QStringLiteral("Echo B3")));
        triggers->setModifiedInfo(copy, 0);
        QCOMPARE(names(), renamed);

        // The test-run: Yes saves, then starts the program.
        const KvExecutableInfo run = *triggers->model()->infoAt(0);
        manager->runTrigger(&run);
        QTRY_COMPARE_WITH_TIMEOUT(started, QStringList { program }, 10000);
        QCOMPARE(stored(), renamed);

        // The editor closes: its session becomes one undo step, whose result the file holds.
        manager->hideTimeItemEditor();
        QTRY_VERIFY(!manager->isTimeItemEditorShown());
        QTRY_VERIFY(manager->undoStack()->canUndo());
        QCOMPARE(names(), renamed);
        QCOMPARE(window->windowTitle(), clean);
        QVERIFY(!manager->hasUnsavedChanges());

        // Undo goes back past the save: the window differs from the file, and closing asks.
        window->action(Act_Undo)->trigger();
        QTRY_COMPARE(names(), before);
        QTRY_COMPARE(window->windowTitle(), modified);
        QVERIFY(manager->hasUnsavedChanges());
        QTRY_VERIFY(window->action(Act_SaveFile)->isEnabled());
        answerer.titles.clear();
        window->action(Act_Quit)->trigger();
        QTRY_COMPARE(answerer.titles, QStringList { QStringLiteral("Confirm Save") });
        QTRY_VERIFY(!manager->isModalDialogOpen());
        QVERIFY(window->isVisible());
        QCOMPARE(stored(), renamed);

        // Redo matches the file again: closing asks nothing.
        window->action(Act_Redo)->trigger();
        QTRY_COMPARE(names(), renamed);
        QTRY_COMPARE(window->windowTitle(), clean);
        QVERIFY(!manager->hasUnsavedChanges());
        answerer.titles.clear();
        QSignalSpy closed(window, &KvMainWindow::closed);
        window->action(Act_Quit)->trigger();
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(answerer.titles, QStringList());
        QCOMPARE(stored(), renamed);
    }

    void closeDecision_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("removedAll");
        QTest::addColumn<bool>("holidaysDiffer");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        const int cancel = QDialogButtonBox::RejectRole;
        const int discard = QDialogButtonBox::DestructiveRole;
        const int save = QDialogButtonBox::AcceptRole;
        const int yes = QDialogButtonBox::YesRole;
        const QStringList asksSave { "Confirm Save" };
        const QStringList asksUpdate { "Confirm Update" };
        QTest::newRow("unchanged") << false << false << false << cancel << QStringList {} << true << false;
        QTest::newRow("edited, cancel") << true << false << false << cancel << asksSave << false << false;
        QTest::newRow("edited, discard") << true << false << false << discard << asksSave << true << false;
        QTest::newRow("edited, save") << true << false << false << save << asksSave << true << true;
        // A remove-all leaves nothing to undo, yet the file still differs: it asks to save, not to update.
        QTest::newRow("removed all, cancel") << false << true << false << cancel << asksSave << false << false;
        QTest::newRow("removed all, save") << false << true << false << save << asksSave << true << true;
        // Only the holiday database differs from the holidays the file stores: Yes writes them into the file.
        QTest::newRow("holidays differ, cancel") << false << false << true << cancel << asksUpdate << false << false;
        QTest::newRow("holidays differ, yes") << false << false << true << yes << asksUpdate << true << true;
        // With edits it asks to save, and saving stores the holidays too.
        QTest::newRow("edited, holidays differ, save") << true << false << true << save << asksSave << true << true;
    }

    void closeDecision()
    {
        QFETCH(bool, edited);
        QFETCH(bool, removedAll);
        QFETCH(bool, holidaysDiffer);
        QFETCH(int, answer);
        QFETCH(QStringList, questions);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        // A file of its own per row: a row that saves must not leave the next one a different file.
        const QString name = QStringLiteral("close-%1.orvad").arg(++m_closeRows);
        auto* window = new KvMainWindow(schedulePath(name));
        QVERIFY(startWindow(window));
        KvCalendarManager* manager = window->calendarManager();
        QVERIFY(manager->isMatchHolidays());
        const QDate holiday = QDate::currentDate().addDays(40);
        auto takeHolidayOut = qScopeGuard([holiday, holidaysDiffer] {
            if (holidaysDiffer)
                setHoliday(holiday, QString());
        });
        if (holidaysDiffer) {
            QVERIFY(setHoliday(holiday, QStringLiteral("Neuer Feiertag")));
            QVERIFY(!manager->isMatchHolidays());
        }
        DialogAnswerer answerer;
        answerer.role = answer;
        answerer.roleByTitle.insert(QStringLiteral("Confirm Deletion"), QDialogButtonBox::YesRole);
        answerer.attach(manager);
        if (edited)
            manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        if (removedAll) {
            KvDateInfo* info = manager->getDateInfo(QDate::currentDate(), DIT_Date);
            QVERIFY(info);
            QVERIFY(info->createDefaultTimeInfo(QStringLiteral("/data")));
            manager->removeAllScheduleByType(DIT_All);
            QTRY_VERIFY(manager->removeAllProceeded());
            QTRY_VERIFY(!manager->isModalDialogOpen() && !manager->isBusy());
            QVERIFY(window->windowTitle().startsWith(name + QLatin1Char('*')));
            QTRY_VERIFY(window->action(Act_SaveFile)->isEnabled());
            answerer.titles.clear();
        }
        QSignalSpy closed(window, &KvMainWindow::closed);
        bool changesLeftAtClose = true;
        QObject guard; // ends the connection with this test
        connect(window, &KvMainWindow::closed, &guard,
            [&] {
                changesLeftAtClose = manager->hasUnsavedChanges() || manager->removeAllProceeded()
                    || !manager->isMatchHolidays();
            });
        window->close();
        if (closes) {
            // Save and Yes close after the slot editor's 200 ms and the save: wait for the close itself.
            QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 20000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(answerer.titles, questions, 20000);
            QTRY_VERIFY(!manager->isModalDialogOpen());
            // Nothing may close the window after a Cancel: give a late close the time it would take.
            QTest::qWait(600);
        }
        QCOMPARE(answerer.titles, questions);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        if (!closes) {
            QVERIFY(!manager->isModalDialogOpen());
            QVERIFY(window->isVisible());
        } else if (edited || removedAll || holidaysDiffer) {
            QCOMPARE(!changesLeftAtClose, saved);
        }
    }

    // "Settings..." opens one modal settings window, however often it is chosen while one is open; its
    // close makes the main window read the holiday names again.
    void settingsOpensOneModalWindowWhoseCloseRereadsHolidayNames()
    {
        TavikScheduler::SettingsWindow::install();
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("settings.orvad")));
        QVERIFY(startWindow(window));
        KvCalendarManager* manager = window->calendarManager();
        KvDateInfoContainer* dates = manager->getDateInfoContainer(DIT_Date);
        QVERIFY(dates);
        QAction* settings = window->action(Act_Preferences);
        settings->trigger();
        settings->trigger();
        QTRY_COMPARE(settingsWindows().size(), 1);
        QTest::qWait(400); // past both requests' delay: the second raised the open window
        QCOMPARE(settingsWindows().size(), 1);
        TavikScheduler::SettingsWindow* open = settingsWindows().first();
        QCOMPARE(open->modality(), Qt::ApplicationModal);
        QTRY_VERIFY(open->isVisible());

        // A holiday stored while the settings window is open shows once it closes.
        const QDate date = QDate::currentDate().addDays(3);
        auto takeHolidayOut = qScopeGuard([date] { setHoliday(date, QString()); });
        QVERIFY(setHoliday(date, QStringLiteral("Tag der Prüfung")));
        QTest::qWait(50);
        QCOMPARE(dates->holidayName(date), QString());
        open->close();
        QTRY_COMPARE(settingsWindows().size(), 0);
        QTRY_COMPARE(dates->holidayName(date), QStringLiteral("Tag der Prüfung"));
    }

    void secondCloseWhileAskingDoesNothing()
    {
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("twice.orvad")));
        QVERIFY(startWindow(window));
        KvCalendarManager* manager = window->calendarManager();
        int asked = 0;
        QObject guard;
        connect(manager, &KvCalendarManager::requestToOpenDialog, &guard, [&asked] { ++asked; });
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        window->close();
        window->close();
        QCOMPARE(asked, 1);
        QVERIFY(manager->isModalDialogOpen());
        manager->setModalDialogOpen(false);
    }

    // A file that exists but is no schedule file, given on the command line (the first window, through the
    // start-up window) or by a later start (the open queue): its window reports it as Open does, and the
    // file is never written, neither by the load nor by Save nor on closing.
    void fileThatIsNoScheduleIsReportedAndKept_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("firstStart");

        const QString text = QStringLiteral("Notes for the shop window\nnot a schedule\n");
        QTest::newRow("text, first start") << text << false << true;
        QTest::newRow("text, later start") << text << false << false;
        QTest::newRow("unreadable, first start") << QStringLiteral("SQLite format 3") << true << true;
        QTest::newRow("unreadable, later start") << QStringLiteral("SQLite format 3") << true << false;
    }

    void fileThatIsNoScheduleIsReportedAndKept()
    {
        QFETCH(QString, content);
        QFETCH(bool, unreadable);
        QFETCH(bool, firstStart);

        const QString path
            = schedulePath(QStringLiteral("notes-%1.orvad").arg(QTest::currentDataTag()).replace(' ', '_'));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
        file.close();
        const QByteArray before = content.toUtf8();
        const QDateTime written = QFileInfo(path).lastModified();
        // What can be seen of the file without changing it: its size, its time and, when readable, its bytes.
        auto contents = [path, written] {
            const QFileInfo info(path);
            QFile read(path);
            const QByteArray bytes = read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
            return info.lastModified() == written ? bytes + QByteArray::number(info.size())
                                                  : QByteArray("touched");
        };
        if (unreadable) {
            QVERIFY(file.setPermissions(QFileDevice::Permissions()));
            // Permissions do not bind the superuser: for it the file stays readable.
            QFile probe(path);
            if (probe.open(QIODevice::ReadOnly)) {
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QSKIP("running as the superuser, for whom no file is unreadable");
            }
        }
        const QByteArray seen = contents();
        auto restore
            = qScopeGuard([&file] { file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner); });

        // The start-up window reads the stored settings again: stored off, no holiday import goes online.
        KvConfig::instance()->setAutoImportHolidays(false, true);
        // Every window's controller is watched from its creation on, so that no report is missed.
        QStringList opening;
        QStringList saving;
        QObject guard;
        connect(KvWindowList::instance(), &KvWindowList::appended, &guard, [&](const KvMainWindow* window) {
            KvCalendarManager* manager = window->calendarManager();
            connect(manager, &KvCalendarManager::openingScheduleFailed, &guard,
                [&](const QString& m) { opening << m; });
            connect(manager, &KvCalendarManager::savingScheduleFailed, &guard,
                [&](const QString& m) { saving << m; });
        });
        std::unique_ptr<KvSplashWindow> splash;
        if (firstStart) {
            splash = std::make_unique<KvSplashWindow>(path);
            splash->show();
        } else {
            KvWindowManager::openScheduleWindows({ path });
        }
        QTRY_COMPARE_WITH_TIMEOUT(KvWindowList::instance()->count(), qsizetype(1), 15000);
        auto* window = const_cast<KvMainWindow*>(KvWindowList::instance()->windows().first());
        QCOMPARE(window->creationPath(), QFileInfo(path).absoluteFilePath());
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 15000);

        // Reported once, in the window's own warning dialog, as File > Open reports it.
        QTRY_COMPARE_WITH_TIMEOUT(opening.size(), 1, 15000);
        QVERIFY(!opening.first().isEmpty());
        QQuickItem* root = qobject_cast<QQuickItem*>(window->quickWidget()->rootObject());
        QVERIFY(root);
        QObject* dialog = nullptr;
        QTRY_VERIFY((dialog = root->findChild<QObject*>(QStringLiteral("warningDialog")))
            && dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Error Occurred while Opening"));
        QCOMPARE(dialog->property("message").toString(), opening.first());
        QCOMPARE(window->calendarManager()->scheduleFileError(), opening.first());
        QCOMPARE(contents(), seen);

        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!root->findChild<QObject*>(QStringLiteral("warningDialog")));

        // Saving says why the file cannot take the schedule, in the window's saving warning, and writes
        // nothing.
        QVERIFY(!window->calendarManager()->saveAll());
        QCOMPARE(saving, QStringList { opening.first() });
        QVERIFY(!saving.first().contains(QStringLiteral("holidays")));
        QTRY_VERIFY((dialog = root->findChild<QObject*>(QStringLiteral("warningDialog")))
            && dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Error Occurred while Saving"));
        QCOMPARE(dialog->property("message").toString(), opening.first());
        QCOMPARE(contents(), seen);

        // Nothing was edited: the window closes without asking to update the file's holidays.
        DialogAnswerer answerer;
        answerer.role = QDialogButtonBox::DestructiveRole;
        answerer.attach(window->calendarManager());
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!root->findChild<QObject*>(QStringLiteral("warningDialog")));
        window->close();
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
        QVERIFY2(answerer.titles.isEmpty(), qPrintable(answerer.titles.join(QStringLiteral(", "))));
        QCOMPARE(contents(), seen);
        QCOMPARE(opening.size(), 1);
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // The scroll to the current time is asked for before the window has its final size: when the view
    // then grows, the time is placed again for the new height, and the grid never stays scrolled past the
    // end of the day; a position of the user's own is only held within the grid.
    void timeGridFollowsTheFinalHeight_data()
    {
        QTest::addColumn<bool>("userScrolled");
        QTest::newRow("centred time") << false;
        QTest::newRow("scrolled by the user") << true;
    }

    void timeGridFollowsTheFinalHeight()
    {
        QFETCH(bool, userScrolled);
        // A file of its own per row: a window of a known file opens at the size it was left at.
        auto* window = new KvMainWindow(schedulePath(QStringLiteral("scroll-%1.orvad").arg(userScrolled)));
        QVERIFY(startWindow(window, false));
        window->resize(1000, 420);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem* root = qobject_cast<QQuickItem*>(window->quickWidget()->rootObject());
        QVERIFY(root);
        auto* grid = root->findChild<QQuickItem*>(QStringLiteral("flickable"));
        QVERIFY(grid);
        auto number = [grid](const char* name) { return grid->property(name).toReal(); };
        auto end = [&] { return number("contentHeight") - grid->height(); };
        QTRY_VERIFY(grid->height() > 0 && end() > 0);

        const QTime late(23, 30);
        window->calendarManager()->moveToVerticalCenter(late);
        QTRY_COMPARE(number("contentY"), end());
        const qreal smallEnd = end();
        if (userScrolled) {
            grid->setProperty("contentY", smallEnd - 1);
            QCOMPARE(number("contentY"), smallEnd - 1);
        }

        window->resize(1000, 900);
        QTRY_VERIFY(end() < smallEnd - 300);
        // Wherever the view stood, it ends within the day.
        QTRY_VERIFY2(number("contentY") <= end(),
            qPrintable(QString("scrolled to %1, the day ends at %2").arg(number("contentY")).arg(end())));
        QTRY_COMPARE(number("contentY"), end());
        if (!userScrolled) {
            // The asked time stays in sight.
            auto* labels = root->findChild<QQuickItem*>(QStringLiteral("timeLabels"));
            QVERIFY(labels);
            const qreal at = labels->property("timeStartY").toReal() + late.hour() * 60 + late.minute();
            QVERIFY(at >= number("contentY") && at <= number("contentY") + grid->height());
        }
    }

    void splashFollowsTheFirstWindow()
    {
        KvSplashWindow splash(schedulePath(QStringLiteral("missing-folder/none.orvad")));
        QStringList order;
        connect(&splash, &KvSplashWindow::startSequenceChanged, this,
            [&] { order << QStringLiteral("sequence %1").arg(splash.startSequence()); });
        connect(&splash, &KvSplashWindow::animationEnabledChanged, this,
            [&] { order << QStringLiteral("animation %1").arg(splash.animationEnabled()); });
        connect(&splash, &KvSplashWindow::windowHidden, this, [&] { order << QStringLiteral("hidden"); });
        splash.show();
        QTRY_VERIFY_WITH_TIMEOUT(order.contains(QStringLiteral("hidden")), 20000);
        QCOMPARE(order, (QStringList { "sequence 1", "animation 1", "sequence 2", "animation 0", "hidden" }));
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(1));
        const KvMainWindow* window = KvWindowList::instance()->windows().first();
        QVERIFY(window->isVisible());
        // A missing first path opens the default schedule.
        QCOMPARE(window->creationPath(), KvConfig::instance()->getDefaultScheduleFilePath());
        splash.show();
        QTest::qWait(200);
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(1));
    }

    // Once the start-up window has closed, nothing of it animates where no one can see it: it is gone, and
    // the program with a main window and nothing to do wakes only for its own timers, a few times a
    // second, instead of with every frame of an animation driver.
    void closedSplashLeavesTheProgramIdle()
    {
        const QPointer<KvSplashWindow> splash
            = KvSplashWindow::showSelfDeleting(schedulePath(QStringLiteral("idle.orvad")));
        QVERIFY(splash);
        QSignalSpy hidden(splash.data(), &KvSplashWindow::windowHidden);
        QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 20000);
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(KvWindowList::instance()->count(), qsizetype(1));
        QVERIFY(KvWindowList::instance()->windows().first()->isVisible());
        expectIdle();
    }
};

QTEST_MAIN(TestKvMainWindow)
#include "tst_kvmainwindow.moc"
