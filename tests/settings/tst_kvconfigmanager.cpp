// The settings window's clipboard and file-system services: the kind of entry a path names, which URLs
// count as local files or folders, local paths from URLs, data URLs of pictures, the folder handed to
// the file browser, and whether the clipboard holds text.

#include "kvconfigmanager.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Records the URLs handed to the desktop's file browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // A list rather than the last URL, so that a second call for the same folder would fail the
    // comparison.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot of this name: QDesktopServices finds it at run time by the string "open".
    void open(const QUrl& url) { urls << url; }
};

// The cases share one temporary folder that initTestCase() fills once, and they only read it. Each
// builds its own KvConfigManager, so no clipboard flag is carried over.
class TestKvConfigManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the other cases, so they can rely on
        // these entries being there.
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("Data/Shows"));
        QFile file(m_dir.filePath("Data/a.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg/>");
        file.close();
        // The target is never created, so the link itself exists but leads nowhere.
        QVERIFY(QFile::link(m_dir.filePath("Data/nowhere"), m_dir.filePath("Data/dangling")));
    }

    void fileExists_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("expected");
        // The codes: 1 is a file, 2 a folder, 0 a free name in an existing folder, -1 a name whose
        // folder is missing too, and 3 an entry that is there but is neither file nor folder.
        QTest::newRow("file") << "Data/a.txt" << 1;
        QTest::newRow("folder") << "Data/Shows" << 2;
        QTest::newRow("folder with a trailing slash") << "Data/Shows/" << 2;
        QTest::newRow("missing file in an existing folder") << "Data/b.txt" << 0;
        QTest::newRow("path inside a missing folder") << "Nothing/b.txt" << -1;
        QTest::newRow("dangling link") << "Data/dangling" << 3;
    }
    void fileExists()
    {
        QFETCH(QString, relative);
        QFETCH(int, expected);
        KvConfigManager manager;
        QCOMPARE(manager.fileExists(m_dir.filePath(relative)), expected);
    }

    // An empty path has no parent folder to look in, so it counts as -1 and not as 0.
    void fileExistsWithoutAParent() { QCOMPARE(KvConfigManager().fileExists(QString()), -1); }

    void localUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<QString>("localPath"); // relative to the test folder, "" for the text itself
        const QString base = QUrl::fromLocalFile(m_dir.path()).toString();
        // Replaces just the four letters of "file"; the colon, the slashes and the path stay as
        // they are.
        const QString upper = QString(base).replace(0, 4, QStringLiteral("FILE"));
        QTest::newRow("file URL") << base + "/Data/a.txt" << true << false << "Data/a.txt";
        QTest::newRow("folder URL") << base + "/Data/Shows" << false << true << "Data/Shows";
        QTest::newRow("missing file") << base + "/Data/b.txt" << false << false << "Data/b.txt";
        // isFile() and isDirectory() accept the scheme in small letters only, although the entry
        // exists, while getLocalPathFromUrl() still turns the same text into a path.
        QTest::newRow("scheme in capitals") << upper + "/Data/a.txt" << false << false << "Data/a.txt";
        QTest::newRow("folder, scheme in capitals") << upper + "/Data/Shows" << false << false << "Data/Shows";
        // A path without a scheme is not a file URL even when the file exists, and it comes back
        // unchanged.
        QTest::newRow("plain path") << m_dir.filePath("Data/a.txt") << false << false << "";
        QTest::newRow("web URL") << "https://example.com/a.txt" << false << false << "";
        QTest::newRow("empty") << "" << false << false << "";
    }
    void localUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, isFile);
        QFETCH(bool, isDirectory);
        QFETCH(QString, localPath);
        KvConfigManager manager;
        QCOMPARE(manager.isFile(url), isFile);
        QCOMPARE(manager.isDirectory(url), isDirectory);
        QCOMPARE(manager.getLocalPathFromUrl(url),
            localPath.isEmpty() ? url : QDir::toNativeSeparators(m_dir.filePath(localPath)));
    }

    void imageToDataUrl_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QFile icon(":/images/info.svg");
        QVERIFY(icon.open(QIODevice::ReadOnly));
        // The expected bytes come from the resource itself, so the rows stay right when the
        // picture is edited.
        const QByteArray iconBytes = icon.readAll();
        // The type is image/svg+xml even for a .txt name; the six bytes <svg/> become PHN2Zy8+
        // after the comma.
        QTest::newRow("file") << m_dir.filePath("Data/a.txt") << QByteArray("<svg/>");
        QTest::newRow("resource URL") << "qrc:/images/info.svg" << iconBytes;
        QTest::newRow("resource URL, scheme in capitals") << "QRC:/images/info.svg" << iconBytes;
        // What cannot be read as a file still gives the full prefix with nothing after the comma,
        // not an empty string.
        QTest::newRow("missing file") << m_dir.filePath("Data/b.svg") << QByteArray();
        QTest::newRow("folder") << m_dir.filePath("Data") << QByteArray();
    }
    void imageToDataUrl()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QCOMPARE(KvConfigManager().imageToDataUrl(path),
            QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(bytes.toBase64()));
    }

    void folderForTheFileBrowser_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("folder");
        // Everything after the last slash is cut off, whether it names a folder, a file or
        // nothing: Data/Shows opens Data. With a trailing slash only the empty part goes, so
        // Data/Shows/ opens Data/Shows.
        QTest::newRow("folder") << "Data/Shows" << "Data";
        QTest::newRow("file") << "Data/a.txt" << "Data";
        QTest::newRow("missing") << "Data/Gone" << "Data";
        QTest::newRow("trailing slash names the folder") << "Data/Shows/" << "Data/Shows";
    }
    void folderForTheFileBrowser()
    {
        QFETCH(QString, relative);
        QFETCH(QString, folder);
        UrlRecorder recorder;
        // Takes over file URLs for this process, so that no real file browser opens during the
        // test.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        KvConfigManager().openFolderWithFileBrowser(m_dir.filePath(relative));
        // Unset before the comparison, because a failing QCOMPARE returns at once and would leave
        // the handler pointing at a recorder that is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(recorder.urls, QList<QUrl> { QUrl::fromLocalFile(m_dir.filePath(folder)) });
    }

    // Text already on the clipboard does not count; the next change that leaves text does.
    void clipboardTextFollowsTheNextChange()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Set before the manager exists, so the manager sees no change for this text and its flag
        // starts as false.
        clipboard->setText(QStringLiteral("before"));
        KvConfigManager manager;
        QSignalSpy changed(&manager, &KvConfigManager::hasClipboardTextChanged);
        QVERIFY(!manager.hasClipboardText());
        manager.copyToClipboard(QStringLiteral("/path/schedule.orvad"));
        QCOMPARE(clipboard->text(), QStringLiteral("/path/schedule.orvad"));
        QVERIFY(manager.hasClipboardText());
        manager.copyToClipboard(QStringLiteral("again"));
        // The signal follows the flag, not the clipboard: the second copy leaves it true, so the
        // count stays at 1.
        QCOMPARE(changed.size(), 1);
        manager.clearClipboard();
        QVERIFY(!manager.hasClipboardText());
        QCOMPARE(changed.size(), 2);
        // The flag is already false after the clearing, so setting it again must not signal.
        manager.setHasClipboardText(false);
        QCOMPARE(changed.size(), 2);
    }

private:
    // Deletes the folder and all it holds when the test object goes.
    QTemporaryDir m_dir;
};

// Creates the application object before the cases run; QGuiApplication::clipboard() needs one.
QTEST_MAIN(TestKvConfigManager)
#include "tst_kvconfigmanager.moc"
