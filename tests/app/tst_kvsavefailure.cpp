// Saves that the file system refuses, in a main window with the real document and calendar manager: Save
// As into a folder that is read-only or that the user may not open, Save of a read-only file, and the
// save before a trigger test-run of a read-only file. Each says that nothing was saved, which file and
// why, in the window's language; nothing is written or started, and the window keeps its changes. Save As
// onto a read-only schedule file, followed by Save into the window's own file. A file changed at the
// window's path after the open (removed, moved away, replaced by another file, rewritten in place, its
// permission changed, no room to grow): each save meets it as it is then. The permissions bind the
// test even when it runs as root.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfo.h"
#include "kvexecutableinfomodel.h"
#include "kvmainwindow.h"
#include "kvownerpermissions.h"
#include "kvprocesslauncher.h"
#include "kvrealwindowtesting.h"
#include "kvschedulefiles.h"
#include "kvshelldialogs.h"
#include "kvstartup.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"
#include "kvundo.h"
#include "kvwindowlist.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUndoCommand>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace KvDefs;
using namespace KvScheduleFiles;

class TestKvSaveFailure : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    int m_rows = 0;

    static bool japanese() { return QLocale().language() == QLocale::Japanese; }

    // A new empty folder for one case; empty when it could not be made.
    QString newCaseFolder()
    {
        const QString folder = m_dir.filePath(QStringLiteral("case-%1").arg(++m_rows));
        return QDir().mkpath(folder) ? folder : QString();
    }

    // A shown main window on `path`, loaded. Check QTest::currentTestFailed() after it.
    static void openWindow(const QString& path, KvMainWindow** window)
    {
        *window = new KvMainWindow(path);
        (*window)->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy initialized(*window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(120000)); // a start on a busy core under the sanitizers
        (*window)->show();
        QVERIFY(QTest::qWaitForWindowExposed(*window));
        QTRY_VERIFY_WITH_TIMEOUT(!(*window)->calendarManager()->isBusy(), 60000);
    }

    // Whether a warning dialog of the window's document is open, past its opening transition.
    static bool warningOpened(KvMainWindow* window)
    {
        QQuickItem* root = window->quickWidget()->rootObject();
        for (QObject* dialog : root->findChildren<QObject*>(QStringLiteral("warningDialog"))) {
            if (dialog->property("opened").toBool())
                return true;
        }
        return false;
    }

    // The warning dialogs the window's document shows, by their texts.
    static QStringList warningTexts(KvMainWindow* window)
    {
        QStringList texts;
        QQuickItem* root = window->quickWidget()->rootObject();
        for (QObject* dialog : root->findChildren<QObject*>(QStringLiteral("warningDialog"))) {
            if (dialog->property("visible").toBool())
                texts << dialog->property("message").toString();
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_translators = kvInstallTranslators();
        if (japanese())
            QVERIFY2(!m_translators.empty(), "the Japanese translation did not load");
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);
        KvRealWindow::applyTestTheme();
    }

    void cleanup()
    {
        KvShellDialogs::setSaveFileDialog({});
        KvShellDialogs::setMessageBox({});
        KvProcessLauncher::setStartDetached({});
        for (const KvMainWindow* window : KvWindowList::instance()->windows()) {
            auto* w = const_cast<KvMainWindow*>(window);
            w->calendarManager()->setClosing(true);
            w->calendarManager()->setModalDialogOpen(false); // a case's "Confirm Save" left unanswered
            w->close();
        }
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
    }

    void failureSaysWhatWasNotSavedAndWhy_data()
    {
        QTest::addColumn<QString>("command"); // "save as", "save" or "test-run"
        // What is blocked: "folder", the folder saved into; "folder above", the one above it; "file", the
        // window's own file.
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<int>("mode"); // of what is blocked
        QTest::addColumn<QString>("english"); // the whole message; %1 the file, %2 its folder
        QTest::addColumn<QString>("japaneseReason"); // the reason's part of the message

        const QString readOnlyFolder
            = QStringLiteral("Nothing was saved to \"%1\": the folder \"%2\" is read-only.");
        const QString closedFolder = QStringLiteral(
            "Nothing was saved to \"%1\": you have no permission to open the folder \"%2\".");
        const QString readOnlyFile = QStringLiteral("Nothing was saved to \"%1\": the file is read-only.");
        const QString readOnlyFolderJa = QStringLiteral("フォルダ「%2」は読み取り専用です");
        const QString closedFolderJa = QStringLiteral("フォルダ「%2」を開く権限がありません");
        const QString readOnlyFileJa = QStringLiteral("ファイルは読み取り専用です");
        QTest::newRow("Save As into a read-only folder")
            << "save as"
            << "folder" << 0555 << readOnlyFolder << readOnlyFolderJa;
        QTest::newRow("Save As into a folder the user cannot read")
            << "save as"
            << "folder" << 0000 << closedFolder << closedFolderJa;
        QTest::newRow("Save As into a folder the user cannot enter")
            << "save as"
            << "folder" << 0666 << closedFolder << closedFolderJa;
        QTest::newRow("Save As below a folder the user cannot read")
            << "save as"
            << "folder above" << 0000 << closedFolder << closedFolderJa;
        QTest::newRow("Save of a read-only file") << "save"
                                                  << "file" << 0444 << readOnlyFile << readOnlyFileJa;
        QTest::newRow("test-run of a read-only file") << "test-run"
                                                      << "file" << 0444 << readOnlyFile << readOnlyFileJa;
    }

    void failureSaysWhatWasNotSavedAndWhy()
    {
        QFETCH(QString, command);
        QFETCH(QString, blocked);
        QFETCH(int, mode);

        const QDate date = QDate::currentDate(); // the day of the slots, read once
        const QString folder = newCaseFolder();
        QVERIFY(!folder.isEmpty());
        const QString own = QDir(folder).filePath(QStringLiteral("plan.orvad"));
        QString target = own;
        if (blocked == QLatin1String("folder"))
            target = QDir(folder).filePath(QStringLiteral("closed/copy.orvad"));
        else if (blocked == QLatin1String("folder above"))
            target = QDir(folder).filePath(QStringLiteral("closed/inner/copy.orvad"));
        const QString targetFolder = QFileInfo(target).absolutePath();
        QVERIFY(QDir().mkpath(targetFolder));
        const QString blockedPath = blocked == QLatin1String("file") ? own
            : blocked == QLatin1String("folder")                     ? targetFolder
                                                                     : QFileInfo(targetFolder).absolutePath();
        {
            KvCalendarManager writer(nullptr, own);
            writer.createDateInfoContainers();
            QString error;
            QVERIFY(writer.getCalendarModel()->verifyScheduleFile(&error));
            QVERIFY(writer.getCalendarModel()->resetDateRange(true));
            // A trigger slot whose program is test-run from its box in the slot editor.
            KvDateInfo* day = writer.getDateInfoContainer(DIT_Date)->dateInfo(date);
            QVERIFY(day);
            KvTimeInfo trigger(QDate(), 720, 720, TIT_Trigger, DIT_Date);
            trigger.setName(QStringLiteral("evening"));
            KvExecutableInfo program = KvExecutableInfo::predefinedInfo(TRG_UserDefined);
            program.setName(QStringLiteral("shell"));
            program.setPath(QStringLiteral("/bin/sh"));
            trigger.setExecutableInfo({ program });
            QVERIFY(day->timeModel()->insertInStartOrder(trigger));
            QVERIFY(writer.getCalendarModel()->saveAll());
        }
        const QByteArray ownBefore = contentOf(own);
        QVERIFY(!ownBefore.isEmpty());

        // Blocked before the window opens its file, as the user finds it.
        QVERIFY(::chmod(QFile::encodeName(blockedPath).constData(), mode_t(mode)) == 0);
        auto unblock = [blockedPath] { ::chmod(QFile::encodeName(blockedPath).constData(), 0755); };
        auto unblockAtEnd = qScopeGuard(unblock);
        // The permissions hold for this process: what the save meets is what a user meets.
        if (blocked == QLatin1String("file"))
            QVERIFY(!QFile(own).open(QIODevice::ReadWrite));
        else
            QVERIFY(!QFile(target).open(QIODevice::WriteOnly));

        KvMainWindow* window = nullptr;
        openWindow(own, &window);
        if (QTest::currentTestFailed())
            return;
        KvCalendarManager* manager = window->calendarManager();
        QVERIFY(QFileInfo::exists(own));

        // An edit the file does not hold yet.
        KvDateInfo* today = manager->getDateInfo(date, DIT_Date);
        QVERIFY(today);
        QVERIFY(today->createDefaultTimeInfo(QStringLiteral("/media/not-saved")));
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        QTRY_VERIFY(window->windowTitle().contains(QLatin1Char('*')));
        const QString titleBefore = window->windowTitle();

        QStringList boxes;
        KvShellDialogs::setMessageBox([&boxes](QWidget*, const KvShellDialogs::Message& message) {
            boxes << message.text;
            return QMessageBox::Ok;
        });
        QList<QString> started;
        KvProcessLauncher::setStartDetached(
            [&started](const QString& program, const QStringList&, const QString&) {
                started << program;
                return true;
            });
        QString shown;
        if (command == QLatin1String("save as")) {
            KvShellDialogs::setSaveFileDialog(
                [target](QWidget*, const QString&, const QString&, const QString&) { return target; });
            window->saveAs();
            QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 15000);
            shown = boxes.first();
            QCOMPARE(window->currentSchedulePath(), own);
        } else {
            if (command == QLatin1String("save")) {
                QTRY_VERIFY(window->action(Act_SaveFile)->isEnabled());
                window->action(Act_SaveFile)->trigger();
            } else {
                // The slot editor open on the trigger slot, the program's box open, its run button's call.
                KvTimeInfo* slot = nullptr;
                for (KvTimeInfo* candidate : today->timeModel()->timeInfoList()) {
                    if (candidate->name() == QLatin1String("evening"))
                        slot = candidate;
                }
                QVERIFY(slot);
                emit manager->showTimeItemEditorRequested(slot, QPoint(), false);
                QTRY_VERIFY(manager->isTimeItemEditorShown());
                KvTriggerEditorManager* triggers = manager->triggerEditorManager();
                QTRY_COMPARE(triggers->timeInfo(), slot);
                triggers->model()->setSelection(0);
                triggers->openTriggerInfoEditor(false);
                QObject* editor = window->quickWidget()
                                      ->rootObject()
                                      ->property("timeItemEditorInstance")
                                      .value<QObject*>();
                QObject* list = editor ? editor->property("triggerEditor").value<QObject*>() : nullptr;
                QVERIFY(list);
                QTRY_VERIFY(list->property("infoEditor").value<QObject*>());
                QObject* box = list->property("infoEditor").value<QObject*>();
                QTRY_VERIFY(box->property("opened").toBool());
                auto* program = box->property("info").value<KvExecutableInfo*>();
                QVERIFY(program);
                QCOMPARE(program->path(), QStringLiteral("/bin/sh"));
                QSignalSpy asked(manager, &KvCalendarManager::requestToOpenDialog);
                manager->runTrigger(program);
                QCOMPARE(asked.count(), 1);
                QCOMPARE(asked.first().at(0).toString(), manager->tr("Before You Proceed"));
                const ulong id = asked.first().at(4).value<ulong>();
                manager->onDialogResultRecieved(id, QDialogButtonBox::YesRole);
            }
            // The document's warning shows the message.
            QTRY_COMPARE_WITH_TIMEOUT(warningTexts(window).size(), 1, 15000);
            shown = warningTexts(window).first();
            QCOMPARE(boxes, QStringList());
            // A picture of the window for looking at, when KV_TEST_OUTPUT names a folder.
            const QString pictures = qEnvironmentVariable("KV_TEST_OUTPUT");
            if (!pictures.isEmpty() && QDir().mkpath(pictures)) {
                QTRY_VERIFY(warningOpened(window)); // past its opening transition
                window->quickWidget()->grabFramebuffer().save(QDir(pictures).filePath(
                    QStringLiteral("save-failure-%1.png")
                        .arg(QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))));
            }
        }

        const QString file = QDir::toNativeSeparators(target);
        const QString place
            = QDir::toNativeSeparators(blocked == QLatin1String("file") ? targetFolder : blockedPath);
        if (japanese()) {
            QFETCH(QString, japaneseReason);
            QVERIFY2(shown.contains(japaneseReason.replace(QLatin1String("%2"), place)), qPrintable(shown));
            QVERIFY2(shown.contains(QStringLiteral("「%1」には何も保存されていません").arg(file)),
                qPrintable(shown));
        } else {
            QFETCH(QString, english);
            QCOMPARE(shown, english.arg(file, place));
        }

        // Nothing was written or started (the warning comes from the run's own save, the run's last step);
        // the window keeps its changes and still counts as modified.
        QCOMPARE(started, QList<QString>());
        unblock();
        QCOMPARE(contentOf(own), ownBefore);
        QVERIFY(!QFileInfo::exists(target) || target == own);
        QCOMPARE(window->windowTitle(), titleBefore);
        QVERIFY(manager->hasUnsavedChanges());
        QVERIFY(manager->undoStack()->canUndo());
        const KvDateInfo* kept = manager->getDateInfo(date, DIT_Date);
        QVERIFY(kept && kept->defaultTimeInfo());
        QCOMPARE(kept->defaultTimeInfo()->url(), QStringLiteral("/media/not-saved"));
    }

    // The file at the window's path changes after the window opened it; each save meets it as it is then.
    void saveFollowsTheFileAtThePath_data()
    {
        // What happens to the file after the window opened it: "remove", "move away", "replace" (another
        // file renamed over it), "rewrite in place", "writable later" (read-only at the open),
        // "read-only later", "full" (the file may grow no more).
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("command"); // "save" or "save as" (onto the window's own path)
        QTest::addColumn<QString>("answer"); // to the question before replacing another file: "yes" or "no"
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("english"); // the warning of a refused save; %1 the file, %2 its folder
        QTest::addColumn<QString>("japaneseReason");

        const QString readOnlyFile = QStringLiteral("Nothing was saved to \"%1\": the file is read-only.");
        const QString full = QStringLiteral(
            "Nothing was saved to \"%1\": the disk or the file system of the folder \"%2\" is full.");
        QTest::newRow("removed, Save") << "remove"
                                       << "save"
                                       << "" << true << ""
                                       << "";
        QTest::newRow("removed, Save As onto its path") << "remove"
                                                        << "save as"
                                                        << "" << true << ""
                                                        << "";
        QTest::newRow("moved away, Save") << "move away"
                                          << "save"
                                          << "" << true << ""
                                          << "";
        QTest::newRow("moved away, Save As onto its path") << "move away"
                                                           << "save as"
                                                           << "" << true << ""
                                                           << "";
        QTest::newRow("replaced, Yes") << "replace"
                                       << "save"
                                       << "yes" << true << ""
                                       << "";
        QTest::newRow("replaced, No") << "replace"
                                      << "save"
                                      << "no" << false << ""
                                      << "";
        QTest::newRow("replaced, Save As onto its path, Yes") << "replace"
                                                              << "save as"
                                                              << "yes" << true << ""
                                                              << "";
        QTest::newRow("rewritten in place") << "rewrite in place"
                                            << "save"
                                            << "" << true << ""
                                            << "";
        QTest::newRow("read-only at the open, writable later") << "writable later"
                                                               << "save"
                                                               << "" << true << ""
                                                               << "";
        QTest::newRow("made read-only while open")
            << "read-only later"
            << "save"
            << "" << false << readOnlyFile << QStringLiteral("ファイルは読み取り専用です");
        QTest::newRow("disk full") << "full"
                                   << "save"
                                   << "" << false << full
                                   << QStringLiteral(
                                          "ディスクまたはフォルダ「%2」のファイルシステムがいっぱいです");
    }

    void saveFollowsTheFileAtThePath()
    {
        QFETCH(QString, change);
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(bool, saved);

        const QDate date = QDate::currentDate(); // the day of the slots, read once
        const QString folder = newCaseFolder();
        QVERIFY(!folder.isEmpty());
        const QString own = QDir(folder).filePath(QStringLiteral("plan.orvad"));
        const QString other = QDir(folder).filePath(QStringLiteral("other.orvad"));
        const QString moved = QDir(folder).filePath(QStringLiteral("moved.orvad"));
        QVERIFY(writeWholeDaySchedule(own, date, QStringLiteral("/media/opened")));
        QVERIFY(writeWholeDaySchedule(other, date, QStringLiteral("/media/other")));
        auto writable = qScopeGuard([own] { ::chmod(QFile::encodeName(own).constData(), 0644); });
        if (change == QLatin1String("writable later"))
            QVERIFY(::chmod(QFile::encodeName(own).constData(), 0444) == 0);

        KvMainWindow* window = nullptr;
        openWindow(own, &window);
        if (QTest::currentTestFailed())
            return;
        KvCalendarManager* manager = window->calendarManager();

        // Every question and message box is a real one, answered from the keyboard: Return takes Yes,
        // Escape No.
        const QString pictures = qEnvironmentVariable("KV_TEST_OUTPUT");
        QStringList questions;
        QStringList boxes;
        QTimer answerer;
        answerer.setInterval(20);
        connect(&answerer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            (box->icon() == QMessageBox::Question ? questions : boxes) << box->text();
            if (!pictures.isEmpty() && QDir().mkpath(pictures))
                box->grab().save(QDir(pictures).filePath(QStringLiteral("file-replaced-question.png")));
            QTest::keyClick(box, answer == QLatin1String("yes") ? Qt::Key_Return : Qt::Key_Escape);
        });
        answerer.start();
        KvShellDialogs::setSaveFileDialog(
            [own](QWidget*, const QString&, const QString&, const QString&) { return own; });

        // An edit the file does not hold yet: a slot too large for the pages the file has.
        KvDateInfo* today = manager->getDateInfo(date, DIT_Date);
        QVERIFY(today && today->defaultTimeInfo());
        const QString edited = QStringLiteral("/media/edited/") + QString(8000, QLatin1Char('x'));
        KvTimeInfo slot(date, QTime(9, 0), QTime(9, 30), TIT_Url, DIT_Date);
        slot.setUrl(edited);
        QVERIFY(today->timeModel()->insertInStartOrder(slot));
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        QTRY_VERIFY(window->windowTitle().contains(QLatin1Char('*')));
        const QString titleBefore = window->windowTitle();
        auto save = [&] {
            if (command == QLatin1String("save as")) {
                window->saveAs();
            } else {
                QTRY_VERIFY(window->action(Act_SaveFile)->isEnabled());
                window->action(Act_SaveFile)->trigger();
            }
        };

        const QString file = QDir::toNativeSeparators(own);
        if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(own));
        } else if (change == QLatin1String("move away")) {
            QVERIFY(QFile::rename(own, moved));
        } else if (change == QLatin1String("replace")) {
            QVERIFY(QFile::remove(own));
            QVERIFY(QFile::rename(other, own)); // as mv does: the file's name, another file's rows
        } else if (change == QLatin1String("rewrite in place")) {
            const QString name = QStringLiteral("rewriter");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(own);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY2(query.exec(QStringLiteral("UPDATE schedule_tbl SET name = 'rewritten'")),
                    qPrintable(query.lastError().text()));
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        } else if (change == QLatin1String("writable later")) {
            // Refused while read-only, as at the open; then the file may be written.
            save();
            QTRY_COMPARE_WITH_TIMEOUT(warningTexts(window).size(), 1, 15000);
            const QString refused = warningTexts(window).first();
            QVERIFY2(refused.contains(japanese() ? QStringLiteral("ファイルは読み取り専用です")
                                                 : QStringLiteral("the file is read-only")),
                qPrintable(refused));
            QTRY_VERIFY(warningOpened(window));
            QMetaObject::invokeMethod(
                window->quickWidget()->rootObject()->findChild<QObject*>(QStringLiteral("warningDialog")),
                "close");
            QTRY_COMPARE(warningTexts(window), QStringList());
            QVERIFY(manager->hasUnsavedChanges());
            writable.dismiss();
            QVERIFY(::chmod(QFile::encodeName(own).constData(), 0644) == 0);
        } else if (change == QLatin1String("read-only later")) {
            QVERIFY(::chmod(QFile::encodeName(own).constData(), 0444) == 0);
            QVERIFY(!QFile(own).open(QIODevice::ReadWrite)); // the permission binds this process
        } else if (change == QLatin1String("full")) {
            // The file may not grow by a page: SQLite's answer is the one a full disk gives.
            QSqlQuery query(QSqlDatabase::database(own, false));
            QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
            const int pages = query.value(0).toInt();
            QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)) && query.next());
            QCOMPARE(query.value(0).toInt(), pages);
        }
        const QByteArray atPathBefore = contentOf(own);
        const QByteArray movedBefore = contentOf(moved);

        save();
        if (!answer.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(questions.size(), 1, 15000);
        if (saved) {
            QTRY_VERIFY_WITH_TIMEOUT(!manager->hasUnsavedChanges(), 15000);
            QTRY_VERIFY(!window->windowTitle().contains(QLatin1Char('*')));
            // The window's schedule, all of it and only it.
            QCOMPARE(urlsOf(own), QStringList({ edited, QStringLiteral("/media/opened") }));
            QCOMPARE(contentOf(moved), movedBefore); // the file moved away is left as it is
            // The next save writes into the file this one left, as a normal save does.
            KvTimeInfo later(date, QTime(10, 0), QTime(10, 30), TIT_Url, DIT_Date);
            later.setUrl(QStringLiteral("/media/later"));
            QVERIFY(today->timeModel()->insertInStartOrder(later));
            manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
            QTRY_VERIFY(window->action(Act_SaveFile)->isEnabled());
            window->action(Act_SaveFile)->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!manager->hasUnsavedChanges(), 15000);
            QCOMPARE(urlsOf(own),
                QStringList({ edited, QStringLiteral("/media/later"), QStringLiteral("/media/opened") }));
            QCOMPARE(warningTexts(window), QStringList());
        } else if (!answer.isEmpty()) {
            // No: nothing more is said, nothing written.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(warningTexts(window), QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(warningTexts(window).size(), 1, 15000);
            const QString shown = warningTexts(window).first();
            const QString place = QDir::toNativeSeparators(folder);
            if (japanese()) {
                QFETCH(QString, japaneseReason);
                QVERIFY2(
                    shown.contains(japaneseReason.replace(QLatin1String("%2"), place)), qPrintable(shown));
                QVERIFY2(shown.contains(QStringLiteral("「%1」には何も保存されていません").arg(file)),
                    qPrintable(shown));
            } else {
                QFETCH(QString, english);
                QCOMPARE(shown, english.arg(file, place));
            }
            if (!pictures.isEmpty() && QDir().mkpath(pictures)) {
                QTRY_VERIFY(warningOpened(window));
                window->quickWidget()->grabFramebuffer().save(QDir(pictures).filePath(
                    QStringLiteral("save-%1.png")
                        .arg(QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')))));
            }
        }
        if (change == QLatin1String("replace")) {
            const QString asked = questions.value(0);
            if (japanese()) {
                QVERIFY2(asked.contains(
                             QStringLiteral("ファイル「%1」は、開いた後に別のファイルに置き換えられました")
                                 .arg(file)),
                    qPrintable(asked));
            } else {
                QCOMPARE(asked,
                    QStringLiteral(
                        "The file \"%1\" was replaced by another file since it was opened. Replace it "
                        "with this window's schedule?")
                        .arg(file));
            }
        }
        QCOMPARE(questions.size(), answer.isEmpty() ? 0 : 1);
        QCOMPARE(boxes, QStringList());
        if (saved)
            return;

        // Nothing written; the window keeps its changes, and closing it asks about them.
        ::chmod(QFile::encodeName(own).constData(), 0644);
        QCOMPARE(contentOf(own), atPathBefore);
        QCOMPARE(window->windowTitle(), titleBefore);
        QVERIFY(manager->hasUnsavedChanges());
        const KvDateInfo* kept = manager->getDateInfo(date, DIT_Date);
        QVERIFY(kept);
        QStringList urls;
        for (const KvTimeInfo* shown : kept->timeModel()->timeInfoList())
            urls << shown->url();
        QCOMPARE(urls, QStringList { edited });
        answerer.stop();
        window->close();
        QTRY_VERIFY(manager->isModalDialogOpen()); // "Confirm Save"
        QVERIFY(window->isVisible());
    }

    // Save As onto a schedule file that can be read but not written: the write fails after the slots gave
    // up their ids for the new file. Then Save: the window's own file holds each slot the window shows
    // once, and the rows it held before keep their ids.
    void saveAsOntoAReadOnlyFileThenSaveKeepsTheRows()
    {
        const QDate date = QDate::currentDate(); // the day of the slots, read once
        const QString folder = m_dir.filePath(QStringLiteral("read-only-target"));
        QVERIFY(QDir().mkpath(folder));
        const QString own = QDir(folder).filePath(QStringLiteral("plan.orvad"));
        const QString target = QDir(folder).filePath(QStringLiteral("other.orvad"));
        for (const QString& path : { own, target }) {
            KvCalendarManager writer(nullptr, path);
            writer.createDateInfoContainers();
            QString error;
            QVERIFY(writer.getCalendarModel()->verifyScheduleFile(&error));
            QVERIFY(writer.getCalendarModel()->resetDateRange(true));
            if (path != own)
                continue;
            KvDateInfo* day = writer.getDateInfoContainer(DIT_Date)->dateInfo(date);
            QVERIFY(day);
            QVERIFY(day->createDefaultTimeInfo(QStringLiteral("/media/whole-day")));
            for (const int hour : { 9, 14 }) {
                KvTimeInfo slot(date, QTime(hour, 0), QTime(hour, 30), TIT_Url, DIT_Date);
                slot.setUrl(QStringLiteral("/media/at-%1").arg(hour));
                QVERIFY(day->timeModel()->insertInStartOrder(slot));
            }
            QVERIFY(writer.getCalendarModel()->saveAll());
        }
        const QStringList ownRows = rowsOf(own);
        QCOMPARE(ownRows.size(), 3);
        const QByteArray targetBefore = contentOf(target);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
        auto unblock = qScopeGuard([target] { ::chmod(QFile::encodeName(target).constData(), 0644); });
        QVERIFY(!QFile(target).open(QIODevice::ReadWrite));

        KvMainWindow* window = nullptr;
        openWindow(own, &window);
        if (QTest::currentTestFailed())
            return;
        KvCalendarManager* manager = window->calendarManager();
        KvDateInfo* today = manager->getDateInfo(date, DIT_Date);
        QVERIFY(today && today->defaultTimeInfo());
        QCOMPARE(today->timeInfoCount(), 2);
        // An edit the file does not hold yet.
        KvTimeInfo added(date, QTime(18, 0), QTime(18, 30), TIT_Url, DIT_Date);
        added.setUrl(QStringLiteral("/media/added"));
        QVERIFY(today->timeModel()->insertInStartOrder(added));
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        QTRY_VERIFY(window->windowTitle().contains(QLatin1Char('*')));

        // The user confirms replacing the file; the failure is reported after it.
        QStringList questions;
        QStringList boxes;
        KvShellDialogs::setMessageBox([&](QWidget*, const KvShellDialogs::Message& message) {
            if (message.icon == QMessageBox::Question) {
                questions << message.text;
                return QMessageBox::Yes;
            }
            boxes << message.text;
            return QMessageBox::Ok;
        });
        KvShellDialogs::setSaveFileDialog(
            [target](QWidget*, const QString&, const QString&, const QString&) { return target; });
        window->saveAs();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 15000);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(boxes.first().contains(QDir::toNativeSeparators(target)), qPrintable(boxes.first()));
        QCOMPARE(window->currentSchedulePath(), own);
        QCOMPARE(contentOf(target), targetBefore);
        QCOMPARE(rowsOf(own), ownRows);

        QTRY_VERIFY(window->action(Act_SaveFile)->isEnabled());
        window->action(Act_SaveFile)->trigger();
        QTRY_VERIFY(!manager->hasUnsavedChanges());
        QCOMPARE(warningTexts(window), QStringList());
        QStringList expected = ownRows;
        QStringList rows = rowsOf(own);
        QCOMPARE(rows.size(), 4);
        for (const QString& stored : std::as_const(rows)) {
            if (stored.endsWith(QLatin1String("|/media/added")))
                expected << stored;
        }
        expected.sort();
        QCOMPARE(rows, expected);
    }
};

int main(int argc, char** argv)
{
    // First of all: the threads started later keep the capabilities of this one.
    if (!KvOwnerPermissions::bindRoot()) {
        std::fprintf(stderr, "The file permissions cannot be made to bind this process.\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestKvSaveFailure test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kvsavefailure.moc"
