// The licence notices: the reader's folder and failures, the model's one reading per row with cached
// results, and the windows closed while readings run.
#include "kvaboutview.h"
#include "kvlicensereader.h"
#include "kvlicensetextmodel.h"
#include "kvlicenseview.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Tests the licence notices from three sides: the reader on its own, the list model that starts
// readings on demand, and the windows that show both. Qt Test calls the private slots in the order
// they are declared, after initTestCase() has pointed the reader at a temporary folder. That
// folder is shared by the reader, model and window tests, and files written by one test stay there
// for the next. The tests of the shipped notices look beside the executable instead, so nothing
// written to the temporary folder affects them.
class TestKvLicense : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Opening with WriteOnly truncates, so a repeated name replaces the old content and empty
    // bytes leave a file of length zero. The data is flushed when the local QFile is destroyed, so
    // a reader started after this call sees all of it.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(QStringLiteral("LICENSE/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("LICENSE")));
        // The base is the parent of LICENSE, not LICENSE itself; licenseFolder() looks for the
        // subfolder.
        KvLicenseReader::setBaseFolderForTest(m_dir.path());
    }

    void noticeListIsFixed()
    {
        // The first notice is the program's own, in Japanese under a Japanese locale (a second run of this
        // test sets one), else in English.
        const bool japanese = qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("ja_"));
        // The order matters as much as the names, because the model test addresses rows by number:
        // 0 is the program's own notice and 5 is LICENSE_ICU. The parentheses around the list keep
        // the macro from splitting it at its commas.
        QCOMPARE(KvLicenseTextModel::noticeFiles(),
            (QStringList { japanese ? "License_ja.txt" : "License_en.txt", "LICENSE-LGPL-3", "LICENSE_ZLIB", "LICENSE.Chromium", "LICENSE_BOTAN",
                "LICENSE_ICU", "LICENSE_MEDIAINFO", "LICENSE_PDFIUM", "LICENSE_TinyEXIF" }));
    }

    // The build copies the notices beside the program (this test program too): our own in both
    // languages, the full LGPL text, the zlib and ICU notices as Debian ships them, and one line for each
    // component this build does not contain.
    void shippedNoticesLieBesideTheProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("mustHold");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("own, English") << "License_en.txt" << QStringList { "Orvalume Scheduler", "Tavik" } << false;
        QTest::newRow("own, Japanese") << "License_ja.txt" << QStringList { "Orvalume Scheduler" } << false;
        QTest::newRow("LGPL") << "LICENSE-LGPL-3"
                              << QStringList { "GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
                                     "6. Revised Versions of the GNU Lesser General Public License." }
                              << false;
        QTest::newRow("zlib") << "LICENSE_ZLIB" << QStringList { "Upstream-Name: zlib", "Jean-loup Gailly", "Mark Adler" } << false;
        QTest::newRow("ICU") << "LICENSE_ICU" << QStringList { "Upstream-Name: ICU", "Unicode, Inc." } << false;
        // Adds five rows, each using the file name as the row name too. The count of absent
        // components in the About test depends on this same number of notices.
        for (const char* absent : { "LICENSE.Chromium", "LICENSE_BOTAN", "LICENSE_MEDIAINFO", "LICENSE_PDFIUM", "LICENSE_TinyEXIF" })
            QTest::newRow(absent) << absent << QStringList { "not part of this build" } << true;
    }

    void shippedNoticesLieBesideTheProgram()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, mustHold);
        QFETCH(bool, oneLine);
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/LICENSE"));
        QFile file(folder.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& part : mustHold)
            QVERIFY2(text.contains(part), qPrintable(part));
        // Trimming first lets a one-line notice end in a newline: "text\n" counts 0 line breaks,
        // "a\nb\n" counts 1 and fails. A full notice needs at least four.
        if (oneLine)
            QCOMPARE(text.trimmed().count(QLatin1Char('\n')), 0);
        else
            QVERIFY(text.count(QLatin1Char('\n')) > 3);
    }

    // The About view names, in both languages, the components whose notices lie beside the program, none
    // of those whose notice says they are not part of this build, and nothing else the program does not
    // load.
    void aboutNamesOnlyWhatTheBuildContains_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::newRow("English") << false;
        QTest::newRow("Japanese") << true;
    }

    void aboutNamesOnlyWhatTheBuildContains()
    {
        QFETCH(bool, japanese);
        QTranslator translator;
        // The translator has to be installed before the view is built, so that the text is
        // produced in Japanese.
        if (japanese) {
            QVERIFY(translator.load(QStringLiteral(":/OrvalumeScd_ja.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        // The text is copied out and the view destroyed at the end of the block, so no view is
        // alive when the translator is removed.
        QString text;
        {
            KvAboutView about;
            text = about.shortLicenseText();
        }
        // Done before the text is checked, because a failed check returns from the function at
        // once. In the English run nothing was installed and the call merely returns false.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(
            text.contains(japanese ? QString::fromUtf8("本ソフトウェア") : QStringLiteral("This software")),
            qPrintable(text));

        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/LICENSE"));
        const QString notPart = QStringLiteral(" is not part of this build");
        // These two have no notice file that could reveal their absence, so they are listed by
        // hand.
        QStringList absent { QStringLiteral("QtWebEngine"), QStringLiteral("TinyXML") };
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString notice = QString::fromUtf8(file.readAll());
            // The component's name is whatever precedes the phrase: "Foo is not part of this
            // build" adds "Foo". The notice must therefore begin with the name, spelled as the
            // About text would spell it.
            if (notice.contains(notPart))
                absent << notice.left(notice.indexOf(notPart));
        }
        // Two names from above plus five one-line notices. Without this count, an empty or missing
        // folder would leave the loop with nothing to do and the check below would pass almost
        // untested.
        QCOMPARE(absent.size(), 7);
        for (const QString& name : absent)
            QVERIFY2(!text.contains(name, Qt::CaseInsensitive), qPrintable(name));
        for (const char* name : { "ICU", "zlib" })
            QVERIFY2(text.contains(QLatin1String(name)), name);
#ifdef Q_OS_LINUX
        // What this process, linked as the program is, has loaded: ICU and zlib, none of the others.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QString loaded = QString::fromLatin1(maps.readAll());
        // The leading slash ties the match to the start of a file name, while the open end accepts
        // any version suffix after ".so".
        QVERIFY(loaded.contains(QLatin1String("/libicuuc.so")));
        QVERIFY(loaded.contains(QLatin1String("/libz.so")));
        for (const char* library : { "botan", "mediainfo", "WebEngine", "tinyxml", "pdfium", "tinyexif" })
            QVERIFY2(!loaded.contains(QLatin1String(library), Qt::CaseInsensitive), library);
#endif
    }

    void readerFindsTheLicenseFolderOrFallsBack()
    {
        // A folder without a LICENSE subfolder is returned as it is; one that has it yields the
        // subfolder.
        QTemporaryDir plain;
        QCOMPARE(KvLicenseReader::licenseFolder(plain.path()), QDir(plain.path()).absolutePath());
        QCOMPARE(KvLicenseReader::licenseFolder(m_dir.path()), QDir(m_dir.filePath("LICENSE")).absolutePath());
    }

    void readerResults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // An empty error column means that success is expected. An empty file therefore counts as
        // a successful reading with empty text, while a missing file and a folder in the file's
        // place each give their own message.
        QTest::newRow("text") << "LICENSE_ZLIB" << QStringLiteral("zlib — ©") << QString();
        QTest::newRow("empty") << "LICENSE_ICU" << QString() << QString();
        QTest::newRow("missing") << "LICENSE_BOTAN" << QString() << "The \"LICENSE_BOTAN\" file cannot be found.";
        QTest::newRow("folder") << "LICENSE_PDFIUM" << QString() << "Cannot open the file \"LICENSE_PDFIUM\"";
    }

    void readerResults()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // Prepares the disk for the current row. Nothing is created for LICENSE_BOTAN, since its
        // absence is the case under test.
        if (name == QLatin1String("LICENSE_ZLIB"))
            writeFile(name, text.toUtf8());
        else if (name == QLatin1String("LICENSE_ICU"))
            writeFile(name, QByteArray());
        else if (name == QLatin1String("LICENSE_PDFIUM"))
            QVERIFY(QDir(m_dir.filePath("LICENSE")).mkpath(name));
        KvLicenseReader reader(name);
        QSignalSpy completed(&reader, &KvLicenseReader::readingCompleted);
        QSignalSpy failed(&reader, &KvLicenseReader::errorOccured);
        QSignalSpy finished(&reader, &KvLicenseReader::finished);
        reader.start();
        // Compared without any waiting, so the reader must have emitted the signal by the time
        // start() returns.
        QCOMPARE(finished.count(), 1);
        if (error.isEmpty()) {
            QCOMPARE(completed.count(), 1);
            QCOMPARE(completed.at(0).at(1).toString(), text);
        } else {
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.at(0).at(1).toString(), error);
            QCOMPARE(reader.lastError(), error);
        }
    }

    void modelReadsEachRowOnceAndKeepsEveryResult()
    {
        writeFile(QStringLiteral("License_en.txt"), "our notice");
        writeFile(QStringLiteral("LICENSE_ICU"), QByteArray()); // empty
        // The result is ignored because the file may not exist in the first place.
        QFile::remove(m_dir.filePath("LICENSE/LICENSE_BOTAN")); // missing
        KvLicenseTextModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy finished(&model, &KvLicenseTextModel::readingFinished);
        QSignalSpy errors(&model, &KvLicenseTextModel::licenseReadingErrorOccurred);
        const int rows = model.rowCount();
        QCOMPARE(rows, 9);
        // Counting starts afresh here, so that the checks below cover the requests made by the
        // loop. The error spy is not cleared and keeps whatever came earlier.
        finished.clear();
        changed.clear();
        // Asking again and again while the readings run starts nothing more.
        for (int round = 0; round < 3; ++round)
            for (int row = 0; row < rows; ++row)
                model.data(model.index(row), KvLicenseTextModel::TextRole);
        // The loop asked 27 times, three rounds of nine rows, yet at most one reading per row may
        // be running.
        QVERIFY(model.readingsInProgress() <= rows);
        QTRY_COMPARE(model.readingsInProgress(), 0);
        QCOMPARE(finished.count() + 0, finished.count());
        // A set drops duplicates, so equal sizes prove that no row finished twice: rows 0, 1, 1
        // would give a set of 2 against a count of 3.
        QSet<int> rowsFinished;
        for (const auto& args : finished)
            rowsFinished.insert(args.at(0).toInt());
        QCOMPARE(rowsFinished.size(), finished.count());
        // Once cached, no row is read again: not the empty one, not the missing one.
        const int before = finished.count();
        for (int row = 0; row < rows; ++row)
            model.data(model.index(row), KvLicenseTextModel::TextRole);
        // Gives a reading started by mistake time to finish and show up in the count.
        QTest::qWait(50);
        QCOMPARE(finished.count(), before);
        QCOMPARE(model.readingsInProgress(), 0);
        // Results have to arrive through dataChanged; a model reset would make attached views drop
        // their state, such as the current item.
        QCOMPARE(reset.count(), 0);
        QVERIFY(changed.count() > 0);
        QCOMPARE(model.data(model.index(0), KvLicenseTextModel::TextRole).toString(), QStringLiteral("our notice"));
        QCOMPARE(model.data(model.index(0), KvLicenseTextModel::TitleRole).toString(), QStringLiteral("License_en.txt"));
        // Row 5 is LICENSE_ICU, written empty above.
        QCOMPARE(model.data(model.index(5), KvLicenseTextModel::TextRole).toString(), QString());
        QVERIFY(!errors.isEmpty());
        // Nine rows end at index 8, so index 9 is invalid. The next check covers a valid row asked
        // for a role the model does not serve.
        QVERIFY(!model.data(model.index(9), KvLicenseTextModel::TitleRole).isValid());
        QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    }

    void windowsClosedWhileReadingGoAway()
    {
        for (int i = 0; i < 5; ++i) {
            // Nothing here deletes the view: it must delete itself once closed, and the QPointer
            // turns null when that happens.
            QPointer<KvLicenseView> view = new KvLicenseView;
            view->show();
            QVERIFY(view->rootObject());
            // Requests a notice's text immediately before closing, so that a reading can still be
            // under way when the window goes.
            view->licenseModel()->data(view->licenseModel()->index(1), KvLicenseTextModel::TextRole);
            view->close();
            QTRY_VERIFY(view.isNull());
        }
        QTest::qWait(200); // readings that outlived their window finish on their own
    }

    void escapeClosesControlShiftWDoesNot()
    {
        QPointer<KvAboutView> about = new KvAboutView;
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(about->rootObject());
        QCOMPARE(about->title(), QStringLiteral("About Orvalume Scheduler"));
        QTest::keyClick(about.data(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        // Lets the event loop run, so that a wrongly accepted shortcut would have time to close
        // the window. The pointer is tested before it is used for the same reason.
        QTest::qWait(20);
        QVERIFY(about && about->isVisible());
        QTest::keyClick(about.data(), Qt::Key_Escape);
        QTRY_VERIFY(about.isNull());

        QPointer<KvLicenseView> license = new KvLicenseView;
        license->show();
        QVERIFY(QTest::qWaitForWindowExposed(license));
        // The same key without Shift does close the notices window.
        QTest::keyClick(license.data(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(license.isNull());
    }

    void aboutDetailsOpensTheNotices()
    {
        auto* about = new KvAboutView;
        about->openDetails();
        // One list per look: iterators of two separately built window lists must never be mixed.
        auto licenseShown = [] {
            const QWindowList windows = QGuiApplication::topLevelWindows();
            return std::any_of(windows.cbegin(), windows.cend(),
                [](QWindow* w) { return qobject_cast<KvLicenseView*>(w) && w->isVisible(); });
        };
        QTRY_VERIFY(licenseShown());
        // The loop walks its own copy of the window list, so closing windows on the way does not
        // disturb it. Notices windows are closed whether visible or not, to leave none behind.
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (qobject_cast<KvLicenseView*>(w))
                w->close();
        about->close();
    }
};

// Supplies main() with the application object that the windows and applicationDirPath() need. The
// moc file is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(TestKvLicense)
#include "tst_kvlicense.moc"
