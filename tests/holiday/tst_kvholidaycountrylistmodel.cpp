// The territory and language models over the holiday files: listing, the current territory, creating
// the default locale's file, adding and deleting territories and languages, the default language,
// every failure message, and the lookups the pages use.

#include "holidayfilefixture.h"
#include "kvholidaycountrylistmodel.h"
#include "kvholidaylanguagelistmodel.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace KvHoliday;
using HolidayTest::DataFolder;
using HolidayTest::RawFile;

namespace {

// Reads one role from the rows in order, so a single comparison with a literal list checks the
// number of rows, their contents and their order. A row without a value for the role gives an
// empty string instead of being skipped.
QStringList codes(const QAbstractItemModel& model, int role)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, 0).data(role).toString();
    return list;
}

// A country model with testers around it and its language model.
struct Models {
    // The testers watch both models from here on, through the loads, insertions and resets a test
    // causes later. With the QtTest reporting mode, a broken model contract counts as a failure of
    // the running test.
    Models()
        : countries(std::make_unique<CountryListModel>())
        , countryTester(countries.get(), QAbstractItemModelTester::FailureReportingMode::QtTest)
        , languageTester(countries->languageModel(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    // The language model is reached through the country model, so tests see the rows that
    // setCurrentCode() and addLanguage() on the country model change.
    LanguageListModel* languages() const { return countries->languageModel(); }

    // Keep this member first: members are built in declaration order and destroyed in reverse, so
    // the models exist before the testers take their pointers and outlive them.
    std::unique_ptr<CountryListModel> countries;
    QAbstractItemModelTester countryTester;
    QAbstractItemModelTester languageTester;
};

} // namespace

// Runs the two models against real holiday files. A test sets up a data folder, writes the files
// it needs and then builds the models, which read the folder on construction, so files written
// later need a reload. Changes go through the country model, and the language model follows its
// current territory. Signal spies count the notifications, and RawFile looks at the file itself
// where the models' rows would not prove what was stored.
class TestKvHolidayCountryListModel : public QObject {
    Q_OBJECT
private slots:
    // The default locale is shared by the whole process, and some tests switch it to Japanese or
    // French. Setting it before each test function and data row keeps that from leaking, and gives
    // "US" as the default territory and English names.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The current code comes from the default locale even when no file backs it, so "US" is
    // current while lookups of the same code give -1. Asking for row 0 of an empty model must give
    // an invalid value.
    void noHolidayFileGivesEmptyModels()
    {
        DataFolder folder;
        Models models;
        QCOMPARE(models.countries->rowCount(), 0);
        QCOMPARE(models.languages()->rowCount(), 0);
        QCOMPARE(models.countries->currentCode(), QStringLiteral("US"));
        QCOMPARE(models.countries->getIndexFromSystemLocale(), -1);
        QCOMPARE(models.countries->codeToIndex(QStringLiteral("US")), -1);
        QVERIFY(!models.countries->dataFromRoleName(0, QStringLiteral("code")).isValid());
    }

    // Follows the lists from the initial load through three changes of the current territory. The
    // first language passed to makeHolidayFile() becomes the file's default, so Japan's default is
    // Japanese although English sorts before it.
    void listsFilesWithTheirLanguages()
    {
        DataFolder folder;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese, QLocale::English }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Models models;
        QCOMPARE(codes(*models.countries, CountryListModel::CodeRole), QStringList({ "JP", "US" }));
        QCOMPARE(codes(*models.countries, CountryListModel::DisplayTextRole),
            QStringList({ "Japan", "United States" }));
        QCOMPARE(
            codes(*models.countries, CountryListModel::NameRole), QStringList({ "Japan", "United States" }));
        // The creation time depends on when the test runs, so only its validity can be checked.
        QVERIFY(models.countries->index(0).data(CountryListModel::CreatedRole).toDateTime().isValid());
        // The rows are JP, US, so the default locale's territory is found at row 1.
        QCOMPARE(models.countries->getIndexFromSystemLocale(), 1);
        QCOMPARE(models.countries->codeToIndex(QStringLiteral("JP")), 0);
        // Codes are matched case-sensitively: "jp" finds nothing although "JP" is row 0.
        QCOMPARE(models.countries->codeToIndex(QStringLiteral("jp")), -1);
        QVERIFY(models.countries->countryExists(QStringLiteral("JP")));
        QVERIFY(!models.countries->countryExists(QStringLiteral("jp")));

        QCOMPARE(models.countries->dataFromRoleName(0, QStringLiteral("displayText")).toString(),
            QStringLiteral("Japan"));
        // An unknown role name and a row outside the model both give an invalid value. With two
        // rows, -1 and 2 are the nearest rows outside the range.
        QVERIFY(!models.countries->dataFromRoleName(0, QStringLiteral("noSuchRole")).isValid());
        QVERIFY(!models.countries->dataFromRoleName(-1, QStringLiteral("code")).isValid());
        QVERIFY(!models.countries->dataFromRoleName(2, QStringLiteral("code")).isValid());

        // The current territory is the default locale's: the US file's languages.
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), QStringList({ "en" }));

        // The spies are created after the initial load, so their counts cover just the
        // setCurrentCode() calls below. They are not cleared in between, so the counts add up.
        QSignalSpy current(models.countries.get(), &CountryListModel::currentCodeChanged);
        QSignalSpy reset(models.languages(), &LanguageListModel::dataReset);
        QSignalSpy defaultIndex(models.languages(), &LanguageListModel::defaultLanguageIndexChanged);
        models.countries->setCurrentCode(QStringLiteral("JP"));
        QCOMPARE(current.size(), 1);
        QCOMPARE(reset.size(), 1);
        // Rows in name order: English, Japanese; Japanese is the default.
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), QStringList({ "en", "ja" }));
        QCOMPARE(codes(*models.languages(), LanguageListModel::DisplayTextRole),
            QStringList({ "English", "Japanese" }));
        QCOMPARE(codes(*models.languages(), LanguageListModel::TableNameRole),
            QStringList({ "holidays_en_tbl", "holidays_ja_tbl" }));
        QCOMPARE(defaultIndex.size(), 1);
        // The signal carries the row of the default language: the rows are en, ja and Japanese is
        // the default, hence 1. The default was row 0 while the US file, with English alone, was
        // current.
        QCOMPARE(defaultIndex.first().first().toLongLong(), 1LL);
        QCOMPARE(models.languages()->defaultIndex(), 1LL);
        QCOMPARE(models.languages()->dataFromRoleName(1, QStringLiteral("isDefault")).toBool(), true);
        QCOMPARE(models.languages()->dataFromRoleName(1, QStringLiteral("nativeName")).toString(),
            QString::fromUtf8("日本語"));
        QVERIFY(models.languages()->languageExists(QStringLiteral("ja")));
        // Language codes are case-sensitive too, like the territory codes above.
        QVERIFY(!models.languages()->languageExists(QStringLiteral("JA")));

        // The same code again still reloads and notifies.
        models.countries->setCurrentCode(QStringLiteral("JP"));
        QCOMPARE(current.size(), 2);
        QCOMPARE(current.last().first().toString(), QStringLiteral("JP"));
        QCOMPARE(reset.size(), 2);

        // A code without a file leaves the language rows as they were.
        models.countries->setCurrentCode(QStringLiteral("DE"));
        // The code changes and is notified a third time, but without a file there is no reset. The
        // current code is then "DE" while the two language rows are still Japan's, so code using
        // both models must not assume that they match.
        QCOMPARE(current.size(), 3);
        QCOMPARE(reset.size(), 2);
        QCOMPARE(models.languages()->rowCount(), 2);
    }

    // Territories and languages in the order of the names the lists show, as the interface language sorts
    // them, not in the order of the files' and tables' codes.
    void rowsFollowTheShownNames_data()
    {
        // The last two columns hold the expected codes in display order, first for the territories
        // and then for the languages of the Japan file.
        QTest::addColumn<bool>("japanese");
        QTest::addColumn<QStringList>("territories");
        QTest::addColumn<QStringList>("languages");
        // The names behind these codes are Austria, Germany, Japan, Spain, Switzerland, United
        // States. Sorted by code, the list would be AT, CH, DE, ES, JP, US, so the two orders
        // cannot be confused.
        QTest::newRow("English") << false << QStringList { "AT", "DE", "JP", "ES", "CH", "US" }
                                 << QStringList { "en", "fr", "de", "ja" };
        // Names still in English first, then kana by their sounds, then kanji.
        QTest::newRow("Japanese") << true << QStringList { "AT", "ES", "CH", "US", "DE", "JP" }
                                  << QStringList { "fr", "de", "en", "ja" };
    }
    // Builds the same files for both interface languages, compares the initial order, then adds a
    // language and a territory to check that insertion follows the same order.
    void rowsFollowTheShownNames()
    {
        QFETCH(bool, japanese);
        QFETCH(QStringList, territories);
        QFETCH(QStringList, languages);
        QTranslator translator;
        // The guard also runs when a failed check returns early, so Japanese names cannot reach
        // later tests. It is declared after the translator and before the models, so the models go
        // first, then the translator is removed, then destroyed. In the English row nothing was
        // installed and the removal has no effect.
        auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        // The locale and the translator must be in place before the models are built, because the
        // names and their order are already needed for the first load.
        if (japanese) {
            QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
            QVERIFY(translator.load(QStringLiteral(KV_TEST_QM_DIR "/kvholidaytest_ja.qm")));
            QVERIFY(QCoreApplication::installTranslator(&translator));
        }
        DataFolder folder;
        // The files are made in an order that matches neither expected list, so rows left in
        // creation order would fail.
        for (const QLocale::Territory territory : { QLocale::Switzerland, QLocale::Austria,
                 QLocale::UnitedStates, QLocale::Spain, QLocale::Germany })
            QVERIFY(HolidayTest::makeHolidayFile(territory, { QLocale::English }));
        // Japanese comes first and so becomes the default language. The rest are also given out of
        // display order.
        QVERIFY(HolidayTest::makeHolidayFile(
            QLocale::Japan, { QLocale::Japanese, QLocale::German, QLocale::French, QLocale::English }));
        Models models;
        QCOMPARE(codes(*models.countries, CountryListModel::CodeRole), territories);
        // Needed in the English row, where US is current at first and its file has a single
        // language.
        models.countries->setCurrentCode(QStringLiteral("JP"));
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), languages);
        // The default row is that of the default language wherever the names put it.
        QCOMPARE(models.languages()->defaultIndex(), qlonglong(languages.indexOf(QStringLiteral("ja"))));
        // Checks that the translation is really in use; otherwise the Japanese row would say
        // little about sorting translated names.
        QCOMPARE(codes(*models.countries, CountryListModel::DisplayTextRole).at(territories.indexOf("JP")),
            japanese ? QString::fromUtf8("日本") : QStringLiteral("Japan"));

        // Added rows take their places among the others.
        QVERIFY(models.countries->addLanguage(QStringLiteral("es")));
        // In English, Spanish goes after English, French, German and Japanese, at row 4. In the
        // Japanese interface it goes after fr and de and before en, at row 2.
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole).indexOf(QStringLiteral("es")),
            japanese ? 2 : 4);
        QVERIFY(models.countries->addCountry(QStringLiteral("IT")));
        // In English, Italy falls between Germany and Japan, at row 2. In the Japanese interface
        // it falls between US and DE, at row 4.
        QCOMPARE(codes(*models.countries, CountryListModel::CodeRole).indexOf(QStringLiteral("IT")),
            japanese ? 4 : 2);
    }

    // The `preset` column tells whether defaultCountryIsEmpty is expected after the file is
    // created: for Japan and the United States it is, for France it is not.
    void initializeCreatesTheDefaultLocalesFile_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("territory");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("preset");
        QTest::newRow("Japan") << QLocale(QLocale::Japanese, QLocale::Japan) << "JP"
                               << "ja" << true;
        QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "US"
                                       << "en" << true;
        QTest::newRow("France") << QLocale(QLocale::French, QLocale::France) << "FR"
                                << "fr" << false;
    }
    // Starts from an empty folder, so initialize() has to create the file, list it, make it
    // current and give it the locale's language as default.
    void initializeCreatesTheDefaultLocalesFile()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, territory);
        QFETCH(QString, language);
        QFETCH(bool, preset);
        // Must come before the models are built, since they take the current territory from the
        // default locale.
        QLocale::setDefault(locale);
        DataFolder folder;
        Models models;
        QSignalSpy current(models.countries.get(), &CountryListModel::currentCodeChanged);
        QSignalSpy empty(models.countries.get(), &CountryListModel::defaultCountryIsEmpty);
        // Catches the selection of the language row that initialize() adds, which is expected
        // once.
        QSignalSpy added(models.languages(), &LanguageListModel::currentIndexChanged);

        models.countries->initialize();
        QVERIFY(QFile::exists(folder.file(territory)));
        QCOMPARE(codes(*models.countries, CountryListModel::CodeRole), QStringList { territory });
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), QStringList { language });
        QCOMPARE(models.languages()->index(0).data(LanguageListModel::IsDefaultRole).toBool(), true);
        QCOMPARE(current.size(), 1);
        QCOMPARE(current.first().first().toString(), territory);
        QCOMPARE(added.size(), 1);
        // The signal comes once for a territory with a preset and not at all otherwise. Its
        // arguments are the territory and the language, for example "JP" and "ja".
        QCOMPARE(empty.size(), preset ? 1 : 0);
        if (preset)
            QCOMPARE(empty.first(), QVariantList({ territory, language }));

        // With the file present it does nothing.
        models.countries->initialize();
        // The spies keep their earlier counts, so an unchanged number means that the second call
        // sent nothing.
        QCOMPARE(current.size(), 1);
        QCOMPARE(empty.size(), preset ? 1 : 0);
    }

    // Adding a territory also makes it current: DE replaces US, the territory of the default
    // locale, and the language rows become those of the new file.
    void addCountryCreatesAFileWithTheDefaultLanguage()
    {
        DataFolder folder;
        Models models;
        QSignalSpy current(models.countries.get(), &CountryListModel::currentCodeChanged);
        QSignalSpy reset(models.countries.get(), &CountryListModel::dataReset);
        // Starts with text in it to show that a successful call empties the message, so callers
        // may reuse one string for several calls.
        QString message = QStringLiteral("stale");
        QVERIFY(models.countries->addCountry(QStringLiteral("DE"), &message));
        QCOMPARE(message, QString());
        QCOMPARE(models.countries->currentCode(), QStringLiteral("DE"));
        QCOMPARE(codes(*models.countries, CountryListModel::CodeRole), QStringList { "DE" });
        QCOMPARE(codes(*models.countries, CountryListModel::DisplayTextRole), QStringList { "Germany" });
        QCOMPARE(current.size(), 1);
        QCOMPARE(current.first().first().toString(), QStringLiteral("DE"));
        // Only a lower bound: how many resets one addition takes is left open, but there must be
        // at least one for views to refresh.
        QVERIFY(reset.size() >= 1);
        // The new file holds the default locale's language as its default language.
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), QStringList { "en" });
        QCOMPARE(models.languages()->index(0).data(LanguageListModel::IsDefaultRole).toBool(), true);
        // Reads the stored territory code from the file itself, since the models' rows alone would
        // not show what was written to info_tbl.
        RawFile file(folder.file(QStringLiteral("DE")));
        QCOMPARE(file.rows(QStringLiteral("SELECT territory_code FROM info_tbl")), QStringList { "DE" });
    }

    // A row names the call to make, the territory that is current at the time, the argument and
    // the expected message. A message ending in "%1" stands for fixed text followed by details
    // that vary.
    void failuresReportAndChangeNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        QTest::newRow("add unknown territory") << "addCountry"
                                               << "US"
                                               << "ZZ"
                                               << "This country/region is not supported. (code: ZZ)";
        // The message names the current territory ZZ, not the argument: "de" is a usable language,
        // but there is no supported territory to add it to.
        QTest::newRow("add language, unknown current territory")
            << "addLanguage"
            << "ZZ"
            << "de"
            << "This country/region is not supported. (code: ZZ)";
        // Here the territory is fine and the language is not, so the message names the argument
        // instead.
        QTest::newRow("add unknown language") << "addLanguage"
                                              << "US"
                                              << "qqq"
                                              << "This language is not supported. (code: qqq)";
        QTest::newRow("default, unknown current territory")
            << "setDefaultLanguage"
            << "ZZ"
            << "en"
            << "This country/region is not supported. (code: ZZ)";
        QTest::newRow("default, unknown language") << "setDefaultLanguage"
                                                   << "US"
                                                   << "qqq"
                                                   << "This language is not supported. (code: qqq)";
        // Deleting an unsupported code has its own wording, different from that of addCountry for
        // the same code.
        QTest::newRow("delete unknown territory") << "deleteCountry"
                                                  << "US"
                                                  << "ZZ"
                                                  << "The specified code \"ZZ\" is not supported.";
        // DE is a supported territory but has no file here, so the failure is about the file and
        // not about the code.
        QTest::newRow("delete territory without file") << "deleteCountry"
                                                       << "US"
                                                       << "DE"
                                                       << "Unable to delete the country/region file.";
        // The US file holds English alone, so there is no such language to delete. The expected
        // text ends in "%1" and is compared as a prefix.
        QTest::newRow("delete unregistered language") << "deleteLanguage"
                                                      << "US"
                                                      << "C"
                                                      << "Unable to delete the language. %1";
    }
    // Runs one failing call per row against a folder with just a US file, then checks that the
    // call returned false with its message, sent none of the watched signals, and left the current
    // code and the territory rows alone.
    void failuresReportAndChangeNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, current);
        QFETCH(QString, argument);
        QFETCH(QString, message);
        DataFolder folder;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Models models;
        // Done before the spies exist, so its own notification is not counted. Even "ZZ" is taken
        // as the current code, which is how the rows with an unknown current territory are set up.
        models.countries->setCurrentCode(current);
        QSignalSpy currentSpy(models.countries.get(), &CountryListModel::currentCodeChanged);
        QSignalSpy countryReset(models.countries.get(), &CountryListModel::dataReset);
        QSignalSpy languageReset(models.languages(), &LanguageListModel::dataReset);

        QString error;
        bool ok = true;
        // The last branch takes whatever the others did not match, so a new operation needs its
        // own branch here or its row would run deleteLanguage().
        if (operation == QLatin1String("addCountry"))
            ok = models.countries->addCountry(argument, &error);
        else if (operation == QLatin1String("addLanguage"))
            ok = models.countries->addLanguage(argument, &error);
        else if (operation == QLatin1String("setDefaultLanguage"))
            ok = models.countries->setDefaultLanguage(argument, &error);
        else if (operation == QLatin1String("deleteCountry"))
            ok = models.countries->deleteCountry(argument, &error);
        else
            ok = models.countries->deleteLanguage(argument, &error);
        QVERIFY(!ok);
        if (message.endsWith(QLatin1String("%1"))) {
            // Dropping "%1" leaves a prefix of 31 characters, and the error must be longer than
            // that. The prefix without any details after it would fail.
            QVERIFY2(
                error.startsWith(message.chopped(2)) && error.size() > message.size() - 2, qPrintable(error));
        } else {
            QCOMPARE(error, message);
        }
        QCOMPARE(currentSpy.size(), 0);
        QCOMPARE(countryReset.size(), 0);
        QCOMPARE(languageReset.size(), 0);
        QCOMPARE(models.countries->currentCode(), current);
        QCOMPARE(codes(*models.countries, CountryListModel::CodeRole), QStringList { "US" });
    }

    // Follows one file through adding a language, making it the default and deleting the old
    // default, checking after each step which row counts as the default.
    void addLanguageSelectsItAndDefaultMovesTheDefaultRow()
    {
        DataFolder folder;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        Models models;
        QSignalSpy selected(models.languages(), &LanguageListModel::currentIndexChanged);
        QSignalSpy defaultIndex(models.languages(), &LanguageListModel::defaultLanguageIndexChanged);

        QVERIFY(models.countries->addLanguage(QStringLiteral("es")));
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), QStringList({ "en", "es" }));
        // The added language is selected by its sorted row: "es" follows "en", so the signal
        // carries 1.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().toLongLong(), 1LL);
        QCOMPARE(models.languages()->index(1).data(LanguageListModel::IsDefaultRole).toBool(), false);
        // Adding a language leaves the default where it was, at row 0. Taking the last signal
        // leaves the number of signals open but needs at least one.
        QCOMPARE(defaultIndex.last().first().toLongLong(), 0LL);

        QVERIFY(models.countries->setDefaultLanguage(QStringLiteral("es")));
        // The default moves from row 0 to row 1, and the flag of the old row must go, since one
        // language at a time is the default.
        QCOMPARE(defaultIndex.last().first().toLongLong(), 1LL);
        QCOMPARE(models.languages()->defaultIndex(), 1LL);
        QCOMPARE(models.languages()->index(0).data(LanguageListModel::IsDefaultRole).toBool(), false);

        QVERIFY(models.countries->deleteLanguage(QStringLiteral("en")));
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), QStringList { "es" });
        // Spanish is still the default but moves up from row 1 to row 0 when English goes, so the
        // index has to be announced again although the language did not change.
        QCOMPARE(defaultIndex.last().first().toLongLong(), 0LL);
        RawFile file(folder.file(QStringLiteral("US")));
        // The language's own table must be gone from the file, not just its row from the model.
        QVERIFY(!file.tables().contains(QStringLiteral("holidays_en_tbl")));
    }

    // Covers a file in which no language is marked as default, a state produced here by writing to
    // the database directly.
    void aReloadWithoutDefaultKeepsTheIndex()
    {
        DataFolder folder;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::Spanish, QLocale::English }));
        Models models;
        QCOMPARE(models.languages()->defaultIndex(), 1LL); // en, es: Spanish is the default
        {
            // The inner block ends this object's life before the models read the file again.
            RawFile file(folder.file(QStringLiteral("US")));
            QVERIFY(file.exec(QStringLiteral("UPDATE tables_tbl SET default_language = 0")));
        }
        QSignalSpy defaultIndex(models.languages(), &LanguageListModel::defaultLanguageIndexChanged);
        models.countries->reloadCountries();
        models.countries->reloadLanguages();
        // With no default to be found, the old index 1 stays and nothing is sent. After such a
        // reload defaultIndex() may therefore name a row whose language is not marked as default.
        QCOMPARE(defaultIndex.size(), 0);
        QCOMPARE(models.languages()->defaultIndex(), 1LL);

        // Writing the property always notifies.
        models.languages()->setDefaultIndex(1);
        // The value written equals the current one, and the signal is still sent, so handlers must
        // not write the property back unconditionally.
        QCOMPARE(defaultIndex.size(), 1);
    }

    // Deletes the current territory while the default locale's file still exists. The model must
    // fall back to that territory and load its languages instead of keeping a code whose file is
    // gone.
    void deleteCountryReturnsToTheDefaultTerritory()
    {
        DataFolder folder;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Japan, { QLocale::Japanese }));
        Models models;
        // Makes JP current before the spy is created, so the one signal counted below is the
        // return to US.
        models.countries->setCurrentCode(QStringLiteral("JP"));
        QSignalSpy current(models.countries.get(), &CountryListModel::currentCodeChanged);
        QVERIFY(models.countries->deleteCountry(QStringLiteral("JP")));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("JP"))));
        QCOMPARE(codes(*models.countries, CountryListModel::CodeRole), QStringList { "US" });
        QCOMPARE(models.countries->currentCode(), QStringLiteral("US"));
        QCOMPARE(current.size(), 1);
        QCOMPARE(current.first().first().toString(), QStringLiteral("US"));
        QCOMPARE(codes(*models.languages(), LanguageListModel::CodeRole), QStringList { "en" });
    }
};

QTEST_GUILESS_MAIN(TestKvHolidayCountryListModel)
#include "tst_kvholidaycountrylistmodel.moc"
