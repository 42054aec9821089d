// KorvantaCommon::Translator: one translator per file-name prefix and folder, the most specific file
// for the locale, names without a prefix ignored, missing folders harmless, and what gets installed.

#include "kvtranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// Lookups must use the context the fixtures were compiled with; with any other, translate()
// returns the English source text.
const char Context[] = "KvHoliday::LocaleListModel";

// Copies the compiled fixtures into `dir` under the given names; "ja" and "ja_JP" name the source.
bool placeQm(const QString& dir, const QList<QPair<QString, QString>>& files)
{
    // The first of each pair picks the fixture's content and the second the name it is stored
    // under, so Japanese text can sit in a file called "qt_de.qm". QFile::copy never overwrites,
    // so a repeated target name makes this return false.
    for (const auto& file : files) {
        const QString source = QStringLiteral(KV_TEST_QM_DIR "/kvholidaytest_%1.qm").arg(file.first);
        if (!QFile::copy(source, dir + QLatin1Char('/') + file.second)) {
            qWarning() << "cannot copy" << source;
            return false;
        }
    }
    return true;
}

QStringList prefixesOf(const QList<QTranslator*>& translators)
{
    QStringList names;
    for (QTranslator* translator : translators)
        names << (translator->isEmpty() ? QStringLiteral("<not loaded>")
                                        : QFileInfo(translator->filePath()).fileName());
    // Sorting makes the comparison independent of the order in which the translators were created.
    names.sort();
    return names;
}

} // namespace

// Installed translators belong to the application, not to one test, so they carry over between
// slots, which Qt Test runs in declaration order. Tests that install some remove them again before
// the next lookup test. The last slot leaves its translator installed, so a slot added after it
// would see "Japan" already translated.
class TestKvTranslator : public QObject {
    Q_OBJECT
private slots:
    void searchFoldersAreBesideTheProgramAndInTheResources()
    {
        KorvantaCommon::Translator translator;
        QCOMPARE(translator.searchFolders(),
            QStringList({ QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                QStringLiteral(":/translations") }));
        QCOMPARE(translator.locale(), QLocale());
    }

    void oneTranslatorPerPrefixAndFolder_data()
    {
        QTest::addColumn<QString>("locale");
        // Runs parallel to names: entry i is the fixture copied to names[i], so both lists need
        // the same length.
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("loaded");

        // The prefix ends at the first underscore: "qt_ja.qm" and "qt_help_ja.qm" both give "qt",
        // while "qtbase_ja.qm" gives "qtbase". Three files therefore make two translators.
        QTest::newRow("qt, qt_help and qtbase give two families")
            << "ja_JP" << QStringList { "ja", "ja", "ja" }
            << QStringList { "qt_ja.qm", "qt_help_ja.qm", "qtbase_ja.qm" } << true
            << QStringList { "qt_help_ja.qm|qt_ja.qm", "qtbase_ja.qm" };
        // The prefix "qt" still gets a translator, but it stays empty and load() returns false.
        QTest::newRow("a file for another locale loads nothing")
            << "ja_JP" << QStringList { "ja" } << QStringList { "qt_de.qm" } << false
            << QStringList { "<not loaded>" };
        // Unlike the row above, no translator is created at all, not even an empty one.
        QTest::newRow("names without a prefix are ignored")
            << "ja_JP" << QStringList { "ja", "ja" } << QStringList { "_ja.qm", "ja.qm" } << false
            << QStringList {};
        QTest::newRow("the territory's file comes before the language's")
            << "ja_JP" << QStringList { "ja", "ja_JP" } << QStringList { "app_ja.qm", "app_ja_JP.qm" } << true
            << QStringList { "app_ja_JP.qm" };
        QTest::newRow("the language's file serves the locale without its own")
            << "ja_JP" << QStringList { "ja", "ja" } << QStringList { "app_ja.qm", "app_de.qm" } << true
            << QStringList { "app_ja.qm" };
    }
    void oneTranslatorPerPrefixAndFolder()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, names);
        QFETCH(bool, installed);
        QFETCH(QStringList, loaded);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QList<QPair<QString, QString>> files;
        for (qsizetype i = 0; i < names.size(); ++i)
            files << qMakePair(sources.at(i), names.at(i));
        QVERIFY(placeQm(dir.path(), files));

        KorvantaCommon::Translator translator;
        const QLocale qlocale(locale);
        QCOMPARE(translator.load(qlocale, { dir.path() }), installed);
        // The folder and the locale are kept even in the rows where load() returns false.
        QCOMPARE(translator.extraFolders(), QStringList { dir.path() });
        QCOMPARE(translator.locale(), qlocale);

        // "qt_help_ja.qm|qt_ja.qm": the family "qt" is served by whichever of the two the folder lists first.
        const QStringList actual = prefixesOf(translator.translators());
        // The sizes must match before the loop indexes both lists. Each row lists its expected
        // names in sorted order, because prefixesOf() sorts: "qt_" comes before "qtb".
        QCOMPARE(actual.size(), loaded.size());
        for (qsizetype i = 0; i < loaded.size(); ++i)
            QVERIFY2(loaded.at(i).split(QLatin1Char('|')).contains(actual.at(i)),
                qPrintable(QStringLiteral("expected %1, got %2").arg(loaded.at(i), actual.at(i))));
        for (QTranslator* t : translator.translators()) {
            if (!t->isEmpty())
                QCoreApplication::removeTranslator(t);
        }
    }

    void aPrefixInTwoFoldersGivesTwoTranslators()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(placeQm(first.path(), { { "ja", "app_ja.qm" } }));
        QVERIFY(placeQm(second.path(), { { "ja_JP", "app_ja_JP.qm" } }));
        KorvantaCommon::Translator translator;
        QVERIFY(translator.load(QLocale(QStringLiteral("ja_JP")), { first.path(), second.path() }));
        QCOMPARE(translator.translators().size(), 2);
        // Installed later means asked first: the second folder's text wins.
        QCOMPARE(QCoreApplication::translate(Context, "Japan"), QString::fromUtf8("日本国"));
        QCOMPARE(QCoreApplication::translate(Context, "Germany"), QString::fromUtf8("ドイツ"));
        for (QTranslator* t : translator.translators())
            QCoreApplication::removeTranslator(t);
        // With no translator left to answer, translate() returns the source text, which shows that
        // both were removed.
        QCOMPARE(QCoreApplication::translate(Context, "Japan"), QStringLiteral("Japan"));
    }

    void missingFoldersGiveNothing()
    {
        KorvantaCommon::Translator translator;
        QVERIFY(!translator.load(
            QLocale(QStringLiteral("ja_JP")), { QStringLiteral("/nonexistent/kv/translations") }));
        QVERIFY(translator.translators().isEmpty());
    }

    void translatorsOutliveTheirOwner()
    {
        QTemporaryDir dir;
        QVERIFY(placeQm(dir.path(), { { "ja", "app_ja.qm" } }));
        {
            // The inner block destroys the owner before the lookup, while the folder, declared
            // outside, still exists.
            KorvantaCommon::Translator translator;
            QVERIFY(translator.load(QLocale(QStringLiteral("ja_JP")), { dir.path() }));
        }
        QCOMPARE(QCoreApplication::translate(Context, "Japan"), QString::fromUtf8("日本"));
    }
};

// Supplies a QCoreApplication without a GUI, which the application path and the installed
// translators depend on.
QTEST_GUILESS_MAIN(TestKvTranslator)
#include "tst_kvtranslator.moc"
