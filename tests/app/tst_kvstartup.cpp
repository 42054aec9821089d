// Start-up before any window: the command line, the default locale and font, the translations.
#include "kvstartup.h"

#include <QApplication>
#include <QFont>
#include <QTest>
#include <QTranslator>

// Feeds tables of arguments to kvParseArguments and of locale options to kvApplyLocaleAndFont,
// then counts and tries out the translators kvInstallTranslators returns. Qt Test runs a test once
// per row of the _data method that shares its name. The default locale and the application font
// belong to the whole process, so the tests that depend on them set them first and take nothing
// from an earlier test.
class TestKvStartup : public QObject {
    Q_OBJECT

private slots:
    void parseArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("nothing") << QStringList {} << QString() << QStringList {};
        QTest::newRow("locale and file") << QStringList { "--locale", "ja_JP", "a.orvad" } << "ja_JP"
                                         << QStringList { "a.orvad" };
        QTest::newRow("upper-case switch") << QStringList { "--LOCALE", "en_US" } << "en_US" << QStringList {};
        // Case is ignored in the switch but kept in its value: "en_us" comes back as typed, not as
        // en_US.
        QTest::newRow("short switch, mixed case") << QStringList { "-Lc", "en_us", "b" } << "en_us"
                                                  << QStringList { "b" };
        QTest::newRow("switch last") << QStringList { "a", "--locale" } << QString() << QStringList { "a" };
        // The argument after the switch is used up even when it is no locale, so "-x" lands
        // neither in locale nor in files.
        QTest::newRow("dash value consumed") << QStringList { "--locale", "-x", "a.orvad" } << QString()
                                             << QStringList { "a.orvad" };
        QTest::newRow("later locale wins") << QStringList { "-lc", "de_DE", "-lc", "ja_JP" } << "ja_JP"
                                           << QStringList {};
        QTest::newRow("double quotes") << QStringList { "\"/a b/c.orvad\"" } << QString()
                                       << QStringList { "/a b/c.orvad" };
        QTest::newRow("single quotes") << QStringList { "'c.orvad'" } << QString() << QStringList { "c.orvad" };
        // The two ends are stripped independently: the quotes need not match, and in the next row
        // a lone one goes too.
        QTest::newRow("mixed quotes") << QStringList { "\"c.orvad'" } << QString() << QStringList { "c.orvad" };
        QTest::newRow("leading quote only") << QStringList { "'c.orvad" } << QString() << QStringList { "c.orvad" };
        // This character is both first and last, so it can be removed just once; the empty string
        // left over still counts as a file.
        QTest::newRow("one quote character") << QStringList { "\"" } << QString() << QStringList { "" };
        QTest::newRow("two quotes") << QStringList { "''" } << QString() << QStringList { "" };
        QTest::newRow("empty argument kept") << QStringList { "", "x" } << QString() << QStringList { "", "x" };
        QTest::newRow("inner quotes stay") << QStringList { "a\"b" } << QString() << QStringList { "a\"b" };
        QTest::newRow("only one pair removed") << QStringList { "\"\"a\"\"" } << QString()
                                               << QStringList { "\"a\"" };
    }

    void parseArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QStringList, files);
        // The program name goes in front, as in argv; the expected files never contain it, so the
        // parser has to skip it.
        const KvCommandLine result = kvParseArguments(QStringList { "OrvalumeScd" } + arguments);
        QCOMPARE(result.locale, locale);
        QCOMPARE(result.files, files);
    }

    void localeAndFont_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("englishFamily");
        QTest::newRow("system") << QString() << QLocale::system().name() << false;
        QTest::newRow("ja_JP") << "ja_JP" << "ja_JP" << false;
        QTest::newRow("en_US") << "en_US" << "en_US" << true;
        // QLocale corrects the case to en_GB, and the English font family must be chosen for this
        // spelling too.
        QTest::newRow("EN_gb in upper case") << "EN_gb" << "en_GB" << true;
        QTest::newRow("de_DE") << "de_DE" << "de_DE" << false;
    }

    void localeAndFont()
    {
        QFETCH(QString, option);
        QFETCH(QString, locale);
        QFETCH(bool, englishFamily);
        // Starting from 14 points proves that the 9 checked below was set by the call; the family
        // is remembered because non-English locales must leave it alone.
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 14));
        const QString before = QApplication::font().family();
        kvApplyLocaleAndFont(option);
        QCOMPARE(QLocale().name(), locale);
        QCOMPARE(QApplication::font().pointSize(), 9);
        QCOMPARE(QApplication::font().family(), englishFamily ? QStringLiteral("DejaVu Sans") : before);
    }

    void translationsFollowTheDefaultLocale()
    {
        QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
        {
            // The returned container owns the translators. Leaving the block destroys them, and a
            // destroyed QTranslator removes itself from the application, so the source text is
            // back afterwards.
            const auto translators = kvInstallTranslators();
            QCOMPARE(translators.size(), size_t(3)); // qt_ja, app_ja, OrvalumeScd_ja
            QCOMPARE(translators.at(1)->language(), QStringLiteral("ja_JP"));
            QCOMPARE(QCoreApplication::translate("KvMainWindow", "&Open..."), QStringLiteral("開く(&O)..."));
        }
        QCOMPARE(QCoreApplication::translate("KvMainWindow", "&Open..."), QStringLiteral("&Open..."));
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        const auto german = kvInstallTranslators();
        QCOMPARE(german.size(), size_t(1)); // Qt's own only: the program has no German
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // The German set is still installed here, but the size counts just what this call
        // returned.
        QCOMPARE(kvInstallTranslators().size(), size_t(1)); // Qt's own English file only
    }
};

QTEST_MAIN(TestKvStartup)
#include "tst_kvstartup.moc"
