// Saving with the window's key (xdotool) in a real main window whose file changed after the open: another
// file renamed over it makes Save ask, once for each save, before replacing it; Escape answers No (the
// window keeps its changes), Return Yes (the window's schedule replaces the file). A file that may not
// grow says that the disk is full, and Return closes the warning. Run in English and Japanese, light and
// dark (KV_TEST_THEME), with pictures of the question and the warning (KV_TEST_OUTPUT).
#include "kvcalendarmanager.h"
#include "kvdateinfo.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvschedulefiles.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>

using namespace KvRealWindow;
using namespace KvScheduleFiles;

namespace {
constexpr int kWait = 30000;
} // namespace

class TestKvWindowFileChange : public MainWindowTest {
    Q_OBJECT

private:
    QDate m_date;
    QString m_own;
    int m_edits = 0;

    // The picture's name, with the locale and the theme it was taken in.
    static QString pictureName(const QString& what)
    {
        return QStringLiteral("%1_%2_%3")
            .arg(what, QLocale().name(),
                qEnvironmentVariable("KV_TEST_THEME", QStringLiteral("Light")).toLower());
    }

    static bool japanese() { return QLocale().language() == QLocale::Japanese; }

    // An edit the file does not hold yet: a slot of today, `size` characters long in its folder.
    QString edit(int size = 20)
    {
        KvCalendarManager* manager = m_window->calendarManager();
        KvDateInfo* today = manager->getDateInfo(m_date, KvDefs::DIT_Date);
        if (!today)
            return QString();
        const QString url
            = QStringLiteral("/media/edit-%1/").arg(++m_edits) + QString(size, QLatin1Char('x'));
        KvTimeInfo slot(
            m_date, QTime(8 + m_edits, 0), QTime(8 + m_edits, 30), KvDefs::TIT_Url, KvDefs::DIT_Date);
        slot.setUrl(url);
        if (!today->timeModel()->insertInStartOrder(slot))
            return QString();
        manager->pushUndoCommand(new QUndoCommand(QStringLiteral("edit")));
        return url;
    }

    bool modifiedMark() const { return m_window->windowTitle().contains(QLatin1Char('*')); }

    QObject* warning() const
    {
        return KvRealWindow::shownDialog(widget(), QStringLiteral("warningDialog"));
    }

    // The question box once it is on screen and has the keyboard.
    static QMessageBox* activeQuestion()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return nullptr;
        if (!box->isActiveWindow())
            box->activateWindow(); // what a window manager does for a new dialog
        return box->isActiveWindow() ? box : nullptr;
    }

    void pictureOf(QWidget* box, const QString& what) const
    {
        const QString folder = qEnvironmentVariable("KV_TEST_OUTPUT");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            box->grab().save(QDir(folder).filePath(pictureName(what) + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        m_date = QDate::currentDate(); // the day of the slots, read once
        openWindow(QStringLiteral("plan.orvad"));
        m_own = m_dir.filePath(QStringLiteral("plan.orvad"));
    }

    void cleanupTestCase()
    {
        if (m_window)
            m_window->calendarManager()->setClosing(true);
        QVERIFY(closeMainWindow(m_window));
    }

    void replacedFileAsksBeforeEachSave()
    {
        const QString first = edit();
        QVERIFY(!first.isEmpty());
        QTRY_VERIFY(modifiedMark());
        const QString other = m_dir.filePath(QStringLiteral("other.orvad"));
        QVERIFY(writeWholeDaySchedule(other, m_date, QStringLiteral("/media/other")));
        QVERIFY(QFile::remove(m_own));
        QVERIFY(QFile::rename(other, m_own));
        const QByteArray replacing = contentOf(m_own);

        // The question runs its own event loop inside the save: it is looked at and answered from there.
        QStringList asked;
        QString answerKey;
        QTimer answerer;
        answerer.setInterval(20);
        connect(&answerer, &QTimer::timeout, this, [&] {
            QMessageBox* box = activeQuestion();
            if (!box || answerKey.isEmpty())
                return;
            asked << box->text();
            if (asked.size() == 1)
                pictureOf(box, QStringLiteral("file-replaced-question"));
            const QString key = answerKey;
            answerKey.clear();
            xdo({ QStringLiteral("key"), key });
        });
        answerer.start();
        const QString file = QDir::toNativeSeparators(m_own);
        const QString question = japanese()
            ? QStringLiteral("ファイル「%1」は、開いた後に別のファイルに置き換えられました。"
                             "このウインドウのスケジュールで置き換えますか？")
                  .arg(file)
            : QStringLiteral("The file \"%1\" was replaced by another file since it was opened. Replace it "
                             "with this window's schedule?")
                  .arg(file);

        // No, by Escape: nothing written, the changes and their mark kept, nothing more said.
        answerKey = QStringLiteral("Escape");
        QVERIFY(key(QStringLiteral("ctrl+s")));
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, kWait);
        QCOMPARE(asked.first(), question);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWait);
        m_window->activateWindow(); // a window manager gives the window back its focus
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
        QVERIFY(m_window->calendarManager()->hasUnsavedChanges());
        QVERIFY(modifiedMark());
        QCOMPARE(contentOf(m_own), replacing);
        QVERIFY(!warning());

        // Asked again at the next save; Yes, by Return: the window's schedule, all of it and only it.
        answerKey = QStringLiteral("Return");
        QVERIFY(key(QStringLiteral("ctrl+s")));
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 2, kWait);
        QCOMPARE(asked.last(), question);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->calendarManager()->hasUnsavedChanges(), kWait);
        QTRY_VERIFY(!modifiedMark());
        QCOMPARE(urlsOf(m_own), QStringList { first });
        QVERIFY(!warning());
    }

    void fullDiskIsSaidInPlainWords()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWait);
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kWait);
        const QByteArray before = contentOf(m_own);
        // The file may not grow by a page: SQLite's answer is the one a full disk gives.
        QSqlQuery query(QSqlDatabase::database(m_own, false));
        QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
        const int pages = query.value(0).toInt();
        QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)) && query.next());
        QVERIFY(!edit(8000).isEmpty());
        QTRY_VERIFY(modifiedMark());

        QVERIFY(key(QStringLiteral("ctrl+s")));
        QPointer<QObject> shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown = warning()) && shown->property("opened").toBool(), kWait);
        const QString message = shown->property("message").toString();
        const QString file = QDir::toNativeSeparators(m_own);
        const QString folder = QDir::toNativeSeparators(m_dir.path());
        if (japanese()) {
            QCOMPARE(message,
                QStringLiteral("「%1」には何も保存されていません。ディスクまたはフォルダ「%"
                               "2」のファイルシステムがいっぱいです。")
                    .arg(file, folder));
        } else {
            QCOMPARE(message,
                QStringLiteral(
                    "Nothing was saved to \"%1\": the disk or the file system of the folder \"%2\" is full.")
                    .arg(file, folder));
        }
        picture(pictureName(QStringLiteral("save-disk-full")));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull() || !shown->property("visible").toBool(), kWait);
        QCOMPARE(contentOf(m_own), before);
        QVERIFY(m_window->calendarManager()->hasUnsavedChanges());
        QVERIFY(modifiedMark());
        QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
    }
};

QTEST_MAIN(TestKvWindowFileChange)
#include "tst_kvwindowfilechange.moc"
