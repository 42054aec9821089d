// The locale list model and the name tables: the lists' contents and sizes, the roles, type-ahead over
// the English names, and the translated names before and after a translation is installed (which
// rebuilds the cached tables and announces the changed names).

#include "kvholidaylocalelistmodel.h"
#include "kvtranslator.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace KvHoliday;

namespace {

// Scans the rows from the top and returns the first whose DataRole holds the value, or -1 if none
// does. Tests use the -1 both as proof that a value is left out and as a row that yields an
// invalid index.
int rowOf(const LocaleListModel& model, int value)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data(LocaleListModel::DataRole).toInt() == value)
            return row;
    }
    return -1;
}

// Goes through rowOf(), so a value that is not listed becomes row -1, an invalid index, and comes
// back as an empty string. The result alone does not tell a missing row from a row without a name.
QString displayName(const LocaleListModel& model, int value)
{
    return model.index(rowOf(model, value)).data(LocaleListModel::DisplayNameRole).toString();
}

// Whether the rows' shown names are in the order the default locale sorts them, the empty ones last.
bool inNameOrder(const LocaleListModel& model)
{
    // The collator takes the default locale that initTestCase() sets, so the expected order
    // follows the system's language and is not plain code point order.
    const QCollator collator { QLocale() };
    for (int row = 1; row < model.rowCount(); ++row) {
        const QString before = model.index(row - 1).data(LocaleListModel::DisplayNameRole).toString();
        const QString name = model.index(row).data(LocaleListModel::DisplayNameRole).toString();
        // An empty name may follow anything, but a name after an empty one is out of order. "A",
        // "B", "", "" passes, while "A", "", "B" fails at row 2. Equal names pass too, because the
        // comparison allows 0.
        const bool ordered = name.isEmpty() || (!before.isEmpty() && collator.compare(before, name) <= 0);
        if (!ordered) {
            qWarning().noquote() << "row" << row << name << "after" << before;
            return false;
        }
    }
    return true;
}

} // namespace

// The slots run in the order they are declared and build their own models, but the name tables are
// static and shared by the whole process. The English expectations therefore hold only until the
// last slot loads a translation, so new tests that expect English names belong before it.
class TestKvHolidayLocaleListModel : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. The default locale decides both the collation in
    // inNameOrder() and the language the translator is asked for, so m_japanese is taken from the
    // same system locale.
    void initTestCase()
    {
        QLocale::setDefault(QLocale::system());
        m_japanese = QLocale::system().language() == QLocale::Japanese;
    }

    void nameTablesHaveEveryListedEntry()
    {
        const QMap<int, QString> territories = LocaleListModel::territoryDisplayNames();
        const QMap<int, QString> languages = LocaleListModel::languageDisplayNames();
        // Exact sizes: adding an entry to a name table or taking one out means changing the count
        // here as well.
        QCOMPARE(territories.size(), 252);
        QCOMPARE(languages.size(), 295);
        // The table has an entry for 0 although the models do not list that value, so a name in
        // the table does not imply a row in a list.
        QCOMPARE(territories.value(0), QStringLiteral("Default"));
        QCOMPARE(territories.value(QLocale::Japan), QStringLiteral("Japan"));
        QCOMPARE(territories.value(118), QString::fromUtf8("Cote d\u2019Ivoire"));
        QCOMPARE(territories.value(261), QStringLiteral("Zimbabwe"));
        // contains() is needed for the gaps in the numbering, since value() would give an empty
        // string both for an absent number and for an entry with an empty name.
        QVERIFY(!territories.contains(9));
        QVERIFY(!territories.contains(237));
        QCOMPARE(languages.value(1), QStringLiteral("C"));
        QCOMPARE(languages.value(136), QStringLiteral("K'iche'"));
        QCOMPARE(languages.value(181), QString::fromUtf8("M\u0101ori"));
        QCOMPARE(languages.value(204), QString::fromUtf8("N\u2019Ko"));
        // Entries past this Qt's last language are kept by number and harm nothing.
        QCOMPARE(languages.value(346), QStringLiteral("Swampy Cree"));
        QVERIFY(!languages.contains(7));
        QVERIFY(!languages.contains(302));
    }

    void listsHoldEveryKnownValueOnceInNameOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("territories") << int(LocaleListModel::Territories);
        QTest::newRow("languages") << int(LocaleListModel::Languages);
    }
    void listsHoldEveryKnownValueOnceInNameOrder()
    {
        QFETCH(int, kind);
        LocaleListModel model;
        model.setKind(kind);
        // Attached after setKind(), so it examines the filled model; a broken model rule is
        // reported as a failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // A set, because many locales share a territory or a language: all the English locales
        // together add one language.
        QSet<int> expected;
        for (const QLocale& locale :
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            expected << (kind == LocaleListModel::Territories ? int(locale.territory())
                                                              : int(locale.language()));
        }
        // Zero stands for any territory or any language in QLocale, which is no choice for a list.
        // Removing a value that is not in the set does nothing, so this suits both kinds.
        expected.remove(0);
        if (kind == LocaleListModel::Languages)
            expected.remove(QLocale::C);

        // The equal sizes complete the loop below: if every row holds an expected value and none
        // repeats, equal counts leave no expected value without a row.
        QCOMPARE(model.count(), expected.size());
        QCOMPARE(model.rowCount(), model.count());
        QSet<int> seen;
        for (int row = 0; row < model.rowCount(); ++row) {
            const int value = model.index(row).data(LocaleListModel::DataRole).toInt();
            QVERIFY(expected.contains(value));
            QVERIFY2(!seen.contains(value), qPrintable(QStringLiteral("%1 twice").arg(value)));
            seen << value;
        }
        QVERIFY(inNameOrder(model));
        QVERIFY(
            rowOf(model, kind == LocaleListModel::Territories ? int(QLocale::Japan) : int(QLocale::Japanese))
            >= 0);
        QCOMPARE(rowOf(model, 0), -1);
        // QLocale::C is the number 1. As a language it must have no row; as a territory the same
        // number is an ordinary value, so there the row is merely compared with that of 1.
        QCOMPARE(rowOf(model, QLocale::C), kind == LocaleListModel::Territories ? rowOf(model, 1) : -1);
    }

    // Neighbours as the user reads them, not as QLocale numbers them: the territories sit in the order of
    // their English names, accents aside, and so do the languages newer than the rest.
    void rowsFollowTheNames_data()
    {
        // Each data row lists names that must stand in directly consecutive rows, so an entry
        // sorted in between breaks the test as surely as a swapped pair.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Cote d'Ivoire")
            << int(LocaleListModel::Territories)
            << QStringList { "Costa Rica", QString::fromUtf8("Cote d\u2019Ivoire"), "Croatia" };
        QTest::newRow("Italy, Jamaica")
            << int(LocaleListModel::Territories) << QStringList { "Italy", "Jamaica", "Japan" };
        QTest::newRow("Aland Islands")
            << int(LocaleListModel::Territories) << QStringList { "Afghanistan", "Aland Islands", "Albania" };
        QTest::newRow("Kaingang") << int(LocaleListModel::Languages)
                                  << QStringList { "Kabyle", "Kaingang", "Kako" };
    }
    void rowsFollowTheNames()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, names);
        LocaleListModel model;
        model.setKind(kind);
        const QMap<int, QString> table = kind == LocaleListModel::Territories
            ? LocaleListModel::territoryDisplayNames()
            : LocaleListModel::languageDisplayNames();
        // Looks the number up backwards from the English name. A name that is not in the table
        // gives -1, which rowOf() does not find either, so the check below stops the test before
        // the loop uses a bad row.
        const int first = rowOf(model, table.key(names.first(), -1));
        QVERIFY2(first >= 0, qPrintable(names.first()));
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(model.index(first + i).data(LocaleListModel::DisplayNameRole).toString(), names.at(i));
    }

    void rolesOfARow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("Japan") << int(LocaleListModel::Territories) << int(QLocale::Japan) << "Japan"
                               << "JP";
        QTest::newRow("United States")
            << int(LocaleListModel::Territories) << int(QLocale::UnitedStates) << "United States"
            << "US";
        QTest::newRow("Japanese") << int(LocaleListModel::Languages) << int(QLocale::Japanese) << "Japanese"
                                  << "ja";
        QTest::newRow("German") << int(LocaleListModel::Languages) << int(QLocale::German) << "German"
                                << "de";
    }
    void rolesOfARow()
    {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(QString, name);
        QFETCH(QString, code);
        LocaleListModel model;
        model.setKind(kind);
        // An unlisted value would give row -1 and an invalid index, whose roles would all read as
        // empty; the validity check makes that failure plain.
        const QModelIndex index = model.index(rowOf(model, value));
        QVERIFY(index.isValid());
        QCOMPARE(index.data(LocaleListModel::NameRole).toString(), name);
        QCOMPARE(index.data(LocaleListModel::CodeRole).toString(), code);
        QCOMPARE(model.roleNames().value(LocaleListModel::DisplayNameRole), QByteArray("displayName"));
        // The model answers to its own roles and gives nothing for Qt::DisplayRole, so a view that
        // relies on the standard text role would show blank rows.
        QVERIFY(!index.data(Qt::DisplayRole).isValid());
        // rowCount() is one past the last row, so this index is invalid and has to yield no data.
        QVERIFY(!model.index(model.rowCount()).data(LocaleListModel::NameRole).isValid());
    }

    void valuesMissingFromTheTableShowNoName()
    {
        for (int kind : { int(LocaleListModel::Territories), int(LocaleListModel::Languages) }) {
            LocaleListModel model;
            model.setKind(kind);
            const QMap<int, QString> table = kind == LocaleListModel::Territories
                ? LocaleListModel::territoryDisplayNames()
                : LocaleListModel::languageDisplayNames();
            for (int row = 0; row < model.rowCount(); ++row) {
                const QModelIndex index = model.index(row);
                const int value = index.data(LocaleListModel::DataRole).toInt();
                // value() returns an empty string for a number the table lacks, so one comparison
                // covers both sorts of row: named rows show the table's name and the others show
                // nothing.
                QCOMPARE(index.data(LocaleListModel::DisplayNameRole).toString(), table.value(value));
            }
        }
    }

    void typeAheadCyclesThroughMatches()
    {
        // No setKind() here: the matches expected below are territories, so this also relies on
        // territories being the kind a new model starts with.
        LocaleListModel model;
        QList<int> matches;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row)
                    .data(LocaleListModel::NameRole)
                    .toString()
                    .startsWith(QStringLiteral("ja"), Qt::CaseInsensitive))
                matches << row;
        }
        // The checks below use the first, second and last match, so at least two are required
        // before matches.at(1) may be read.
        QVERIFY2(matches.size() >= 2, "Jamaica and Japan");
        // The given row is where the search starts from, not a candidate to be tried first. With
        // matches at rows r and s, -1 gives r, r gives s, and s wraps round to r.
        QCOMPARE(model.getIndexStartsWith(QStringLiteral("JA"), -1), matches.first());
        QCOMPARE(model.getIndexStartsWith(QStringLiteral("JA"), matches.first()), matches.at(1));
        QCOMPARE(model.getIndexStartsWith(QStringLiteral("JA"), matches.last()), matches.first());
        QCOMPARE(model.getIndexStartsWith(QStringLiteral("JA"), matches.first() - 1), matches.first());
        QCOMPARE(model.getIndexStartsWith(QStringLiteral("JAP")), rowOf(model, QLocale::Japan));
        // With a single match the search comes full circle and returns the row it started from, so
        // typing on does not lose the selection.
        QCOMPARE(model.getIndexStartsWith(QStringLiteral("JAP"), rowOf(model, QLocale::Japan)),
            rowOf(model, QLocale::Japan));
        QCOMPARE(model.getIndexStartsWith(QStringLiteral("QX")), -1);
    }

    // Last: it installs a translation for the rest of the process.
    void namesFollowAnInstalledTranslation()
    {
        LocaleListModel territories;
        LocaleListModel languages;
        languages.setKind(LocaleListModel::Languages);
        QAbstractItemModelTester tester(&territories, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(displayName(territories, QLocale::Japan), QStringLiteral("Japan"));
        QCOMPARE(displayName(languages, QLocale::Japanese), QStringLiteral("Japanese"));

        // Built once per set of translations: later calls hand out the same table.
        const QMap<int, QString> before = LocaleListModel::territoryDisplayNames();
        // isSharedWith() compares the underlying data, not the contents: a table rebuilt with
        // equal names would fail here.
        QVERIFY(before.isSharedWith(LocaleListModel::territoryDisplayNames()));

        // Both spies must exist before the translation is loaded, or the signals it sets off would
        // be missed.
        QSignalSpy changed(&territories, &QAbstractItemModel::dataChanged);
        QSignalSpy reordered(&territories, &QAbstractItemModel::layoutChanged);
        // A persistent index follows its item only if the model updates it when the rows are
        // rearranged, which the checks after the load rely on.
        const QPersistentModelIndex japan = territories.index(rowOf(territories, QLocale::Japan));
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(KV_TEST_QM_DIR "/kvholidaytest_ja.qm"),
            dir.path() + QStringLiteral("/names_ja.qm")));
        KorvantaCommon::Translator translator;
        const bool loaded = translator.load(QLocale(), { dir.path() });
        // The folder holds a Japanese file alone, so loading has to succeed on a Japanese system
        // and to fail on others.
        QCOMPARE(loaded, m_japanese);

        // On other systems the failed load must leave names and order as they were. The Japanese
        // expectations below cannot be met there, so the test ends here.
        if (!m_japanese) {
            QCOMPARE(displayName(territories, QLocale::Japan), QStringLiteral("Japan"));
            QCOMPARE(reordered.size(), 0);
            QCOMPARE(
                LocaleListModel::territoryDisplayNames().value(QLocale::Germany), QStringLiteral("Germany"));
            return;
        }
        QVERIFY(!changed.isEmpty());
        QVERIFY(!before.isSharedWith(LocaleListModel::territoryDisplayNames()));
        // The third argument of dataChanged holds the roles. Only the shown name may be announced,
        // as numbers, codes and English names do not depend on the translation.
        QCOMPARE(changed.last().at(2).value<QList<int>>(), QList<int> { LocaleListModel::DisplayNameRole });
        QCOMPARE(displayName(territories, QLocale::Japan), QString::fromUtf8("日本"));
        QCOMPARE(displayName(territories, QLocale::UnitedStates), QString::fromUtf8("アメリカ合衆国"));
        QCOMPARE(displayName(languages, QLocale::Japanese), QString::fromUtf8("日本語"));
        QCOMPARE(
            LocaleListModel::territoryDisplayNames().value(QLocale::Germany), QString::fromUtf8("ドイツ"));
        // Untranslated entries keep their English names; type-ahead still goes by the English names.
        QCOMPARE(displayName(territories, QLocale::France), QStringLiteral("France"));

        // The rows take the order of the Japanese names as Japanese sorts them: kana by their sounds, then
        // kanji; the names still in English come first. A row that a view holds stays with its territory.
        QVERIFY(!reordered.isEmpty());
        QVERIFY(japan.isValid());
        QCOMPARE(japan.data(LocaleListModel::DataRole).toInt(), int(QLocale::Japan));
        QVERIFY(inNameOrder(territories));
        QVERIFY(inNameOrder(languages));
        // Cote d'Ivoire comes before Costa Rica here, the reverse of their English order, so a
        // list that kept its old order fails.
        const QList<int> order { QLocale::UnitedStates, QLocale::Italy, QLocale::Croatia, QLocale::IvoryCoast,
            QLocale::CostaRica, QLocale::Jamaica, QLocale::Germany, QLocale::Japan };
        QVERIFY(rowOf(territories, QLocale::Zimbabwe) < rowOf(territories, order.first()));
        for (qsizetype i = 1; i < order.size(); ++i) {
            // These pairs need not be neighbours in the model; other territories may lie between
            // them as long as the earlier one has the smaller row.
            QVERIFY2(rowOf(territories, order.at(i - 1)) < rowOf(territories, order.at(i)),
                qPrintable(displayName(territories, order.at(i))));
        }
        QCOMPARE(rowOf(territories, QLocale::Japan), territories.rowCount() - 1);
        QCOMPARE(languages.index(languages.rowCount() - 2).data(LocaleListModel::DisplayNameRole).toString(),
            QString::fromUtf8("英語"));
        QCOMPARE(languages.index(languages.rowCount() - 1).data(LocaleListModel::DisplayNameRole).toString(),
            QString::fromUtf8("日本語"));
        QCOMPARE(territories.getIndexStartsWith(QStringLiteral("JAP")), rowOf(territories, QLocale::Japan));
        QCOMPARE(
            territories.index(rowOf(territories, QLocale::Japan)).data(LocaleListModel::NameRole).toString(),
            QStringLiteral("Japan"));
    }

private:
    // Set once in initTestCase() and read by the last test to choose between its two sets of
    // expectations.
    bool m_japanese = false;
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc include below it
// is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestKvHolidayLocaleListModel)
#include "tst_kvholidaylocalelistmodel.moc"
