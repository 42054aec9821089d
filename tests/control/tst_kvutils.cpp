// KvUtils: path checks with their error texts, URL and separator conversions, window registration and
// geometry, and the localized year, month and day names and date-part order of the date selector.
// Runs under en_US and under ja_JP (the system locale decides the no-argument forms).

#include "kvutils.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace KorvantaControl;

// Each test works on a fresh KvUtils, so the last error and the registered items do not leak from
// one to the next. Shared are the temporary folder with one file and one subfolder, created once
// in initTestCase(), and the default QLocale of the process, which two tests change and cleanup()
// resets. Expectations that depend on the system locale branch on Japanese and otherwise assume US
// English.
class TestKvUtils : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pathChecksReportWhy_data();
    void pathChecksReportWhy();
    void successfulCheckClearsError();
    void urlToLocalPathConvertsOnlyFileUrls_data();
    void urlToLocalPathConvertsOnlyFileUrls();
    void separatorsRoundTrip();
    void yearNames_data();
    void yearNames();
    void dayNames_data();
    void dayNames();
    void monthNamesDefaultToSystemLocale();
    void datePartsOrder_data();
    void datePartsOrder();
    void datePartsOrderDefaultsToSystemLocale();
    void dateLettersOrder_data();
    void dateLettersOrder();
    void removeAllSkipsNull();
    void nameWithValueComparesByName();
    void registeredItemsReportWindowChanges();
    void focusedItemPosition();
    void geometries();

private:
    QTemporaryDir m_dir;
    QString m_file;
    QString m_folder;
};

// Creates one entry of each kind, a folder and a file, so that the path checks can be given the
// wrong kind as well as a missing path.
void TestKvUtils::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(m_folder));
    m_file = m_dir.filePath(QStringLiteral("file.txt"));
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Runs after each test and data row, also after a failed one, so the German default set by two
// tests cannot reach the tests that follow.
void TestKvUtils::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

// The first column selects isDirectory() or isFile(). Both use the same text for a missing and for
// an empty path; only a path that exists as the other kind gets a text of its own.
void TestKvUtils::pathChecksReportWhy_data()
{
    QTest::addColumn<bool>("directoryCheck");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");
    const QString missing = QStringLiteral("The path specified does not exist.");
    QTest::newRow("directory: folder") << true << "folder" << true << QString();
    QTest::newRow("directory: file") << true << "file.txt" << false
                                     << QStringLiteral("The path specified is not a directory.");
    QTest::newRow("directory: missing") << true << "nothing" << false << missing;
    QTest::newRow("directory: empty") << true << "" << false << missing;
    QTest::newRow("file: file") << false << "file.txt" << true << QString();
    QTest::newRow("file: folder") << false << "folder" << false
                                  << QStringLiteral("The path specified is not a file.");
    QTest::newRow("file: missing") << false << "nothing" << false << missing;
    QTest::newRow("file: empty") << false << "" << false << missing;
}

void TestKvUtils::pathChecksReportWhy()
{
    QFETCH(bool, directoryCheck);
    QFETCH(QString, path);
    QFETCH(bool, result);
    QFETCH(QString, error);
    KvUtils utils;
    // Joining an empty name would give the temporary folder itself, which exists, and the row for
    // an empty directory path would then succeed.
    const QString full = path.isEmpty() ? QString() : m_dir.filePath(path);
    QCOMPARE(directoryCheck ? utils.isDirectory(full) : utils.isFile(full), result);
    // Read after the check, since each check sets the error anew. The row's text must arrive both
    // through the getter and through the property that QML reads.
    QCOMPARE(utils.lastError(), error);
    QCOMPARE(utils.property("lastError").toString(), error);
}

void TestKvUtils::successfulCheckClearsError()
{
    KvUtils utils;
    // The failure has to come first and on the same object: it leaves a text behind, which the
    // successful check below must remove.
    QVERIFY(!utils.isFile(m_folder));
    QVERIFY(!utils.lastError().isEmpty());
    QVERIFY(utils.isFile(m_file));
    QVERIFY(utils.lastError().isEmpty());
}

void TestKvUtils::urlToLocalPathConvertsOnlyFileUrls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only a file URL is decoded, turning %20 into a space. The web URL keeps its scheme and
    // query, so a caller can pass any text without testing it first.
    QTest::newRow("file URL") << "file:///tmp/a%20b/c.txt"
                              << "/tmp/a b/c.txt";
    QTest::newRow("plain path") << "/tmp/a b/c.txt"
                                << "/tmp/a b/c.txt";
    QTest::newRow("web URL") << "https://example.org/x?y=1"
                             << "https://example.org/x?y=1";
    QTest::newRow("empty") << ""
                           << "";
}

void TestKvUtils::urlToLocalPathConvertsOnlyFileUrls()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(KvUtils().urlToLocalPath(text), expected);
}

void TestKvUtils::separatorsRoundTrip()
{
    KvUtils utils;
    const QString path = QStringLiteral("/home/user/signage/folder");
    // Where the native separator is a slash both conversions change nothing, so the comparison
    // with QDir below fixes the direction of the first one.
    QCOMPARE(utils.fromNativeSepalators(utils.toNativeSepalators(path)), path);
    QCOMPARE(utils.toNativeSepalators(path), QDir::toNativeSeparators(path));
}

void TestKvUtils::yearNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("names");
    // Only the years of the two dates count, and both ends are included: May 2024 to January 2026
    // is less than two years but gives three names.
    QTest::newRow("en_US") << "en_US" << QDate(2024, 5, 1) << QDate(2026, 1, 31)
                           << QStringList { "2024", "2025", "2026" };
    QTest::newRow("ja_JP") << "ja_JP" << QDate(2024, 5, 1) << QDate(2026, 1, 31)
                           << QStringList { "2024年", "2025年", "2026年" };
    QTest::newRow("one year") << "en_US" << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                              << QStringList { "2025" };
    // A start year after the end year gives an empty list, not an error or a descending one.
    QTest::newRow("reversed") << "en_US" << QDate(2026, 1, 1) << QDate(2025, 12, 31) << QStringList {};
}

void TestKvUtils::yearNames()
{
    QFETCH(QString, locale);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, names);
    KvUtils utils;
    // The locale is passed explicitly, so these rows give the same result under each system
    // locale.
    const QList<KvNameWithValue*> entries = utils.yearFullNames(from, to, QLocale(locale));
    QCOMPARE(entries.size(), names.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries.at(i)->name(), names.at(i));
        // The values are consecutive from the start year, for example 2024 + 2 = 2026 for the
        // third entry, and stay plain numbers even where the name carries a suffix.
        QCOMPARE(entries.at(i)->value().toInt(), from.year() + i);
        QCOMPARE(entries.at(i)->value().typeId(), QMetaType::Int);
        // Without a parent no other object deletes the entries. They belong to the caller, who
        // hands them back through removeAll().
        QCOMPARE(entries.at(i)->parent(), nullptr);
    }
    utils.removeAll(entries);
}

// The day within the date has no influence: 17 April still gives all 30 days. The two February
// rows differ only through the leap year 2024.
void TestKvUtils::dayNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("April") << "en_US" << QDate(2025, 4, 17) << 30 << "";
    QTest::newRow("February of a leap year") << "en_US" << QDate(2024, 2, 1) << 29 << "";
    QTest::newRow("February") << "en_US" << QDate(2025, 2, 28) << 28 << "";
    QTest::newRow("January in Japanese") << "ja_JP" << QDate(2025, 1, 31) << 31 << "日";
}

void TestKvUtils::dayNames()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(int, days);
    QFETCH(QString, suffix);
    KvUtils utils;
    const QList<KvNameWithValue*> entries = utils.dayOfMonthFullNames(date, QLocale(locale));
    QCOMPARE(entries.size(), days);
    for (int i = 0; i < entries.size(); ++i) {
        // Day numbers count from 1 and are not padded, so the first name is 1, not 01; Japanese
        // adds its suffix to each.
        QCOMPARE(entries.at(i)->name(), QString::number(i + 1) + suffix);
        QCOMPARE(entries.at(i)->value().toInt(), i + 1);
    }
    utils.removeAll(entries);
}

void TestKvUtils::monthNamesDefaultToSystemLocale()
{
    // The application's default locale differs from the system's: the names still follow the system.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    KvUtils utils;
    const QLocale system = QLocale::system();
    const QStringList full = utils.monthFullNames();
    const QStringList shortNames = utils.monthShortNames();
    QCOMPARE(full.size(), 12);
    QCOMPARE(shortNames.size(), 12);
    QCOMPARE(full.first(), system.monthName(1, QLocale::LongFormat));
    QCOMPARE(shortNames.last(), system.monthName(12, QLocale::ShortFormat));
    // Guards the test itself: the German name differs from the system's, so names taken from the
    // default locale could not pass unnoticed.
    QVERIFY(full.first() != QLocale().monthName(1, QLocale::LongFormat));
    if (system.language() == QLocale::Japanese)
        QCOMPARE(full.first(), QStringLiteral("1月"));
    else
        QCOMPARE(full.first(), QStringLiteral("January"));
    // An explicit locale overrides the system's. The list is zero-based, so index 2 is March.
    QCOMPARE(utils.monthFullNames(QLocale(QStringLiteral("en_US"))).at(2), QStringLiteral("March"));
}

void TestKvUtils::datePartsOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("en_US: M/d/yy") << "en_US" << QStringList { "M", "D", "Y" };
    QTest::newRow("ja_JP: yyyy/MM/dd") << "ja_JP" << QStringList { "Y", "M", "D" };
    // The German format is divided by dots, not slashes, and yields the single entry D here.
    // dateLettersOrder() gives all three parts for the same locale.
    QTest::newRow("de_DE: no slash") << "de_DE" << QStringList { "D" };
}

void TestKvUtils::datePartsOrder()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, order);
    QCOMPARE(KvUtils().datePartsOrder(QLocale(locale)), order);
}

void TestKvUtils::dateLettersOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("en_US: M/d/yy") << "en_US" << QStringList { "M", "D", "Y" };
    QTest::newRow("ja_JP: yyyy/MM/dd") << "ja_JP" << QStringList { "Y", "M", "D" };
    // Repeated letters count once, so dd.MM.yy gives D, M, Y and not six entries.
    QTest::newRow("de_DE: dd.MM.yy") << "de_DE" << QStringList { "D", "M", "Y" };
    // Spaces and the closing dot must not add an entry.
    QTest::newRow("hu_HU: yyyy. MM. dd.") << "hu_HU" << QStringList { "Y", "M", "D" };
}

// Every part appears once, in the format's order, whatever the separator.
void TestKvUtils::dateLettersOrder()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, order);
    QCOMPARE(KvUtils().dateLettersOrder(QLocale(locale)), order);
}

void TestKvUtils::datePartsOrderDefaultsToSystemLocale()
{
    // The same arrangement as in the month test: a German default would give the single entry D,
    // so a result with three parts must come from the system locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList expected = QLocale::system().language() == QLocale::Japanese
        ? QStringList { "Y", "M", "D" }
        : QStringList { "M", "D", "Y" };
    QCOMPARE(KvUtils().datePartsOrder(), expected);
    // Checks that the environment really took effect: en_US.UTF-8 is cut at the dot to en_US. The
    // run therefore needs LC_ALL set to the locale under test.
    QCOMPARE(QLocale::system().name(), qEnvironmentVariable("LC_ALL").section(QLatin1Char('.'), 0, 0));
}

void TestKvUtils::removeAllSkipsNull()
{
    // On the heap, because removeAll() deletes what it is given. The pointers must not be used
    // after that call, so the spies record the destruction instead.
    auto* first = new KvNameWithValue(QStringLiteral("a"), 1);
    auto* second = new KvNameWithValue(QStringLiteral("b"), 2);
    QSignalSpy firstGone(first, &QObject::destroyed);
    QSignalSpy secondGone(second, &QObject::destroyed);
    // The null stands in the middle so that stopping at it would leave the second entry alive.
    KvUtils().removeAll({ first, nullptr, second });
    // No event loop has run since the call, so a deferred deletion would still count 0 here.
    QCOMPARE(firstGone.size(), 1);
    QCOMPARE(secondGone.size(), 1);
}

void TestKvUtils::nameWithValueComparesByName()
{
    QObject parent;
    KvNameWithValue a(QStringLiteral("2025"), 2025, &parent);
    KvNameWithValue b(QStringLiteral("2025"), 1);
    KvNameWithValue c(QStringLiteral("Z"), 2025);
    // The values are 2025 and 1, yet the objects are equal: comparison looks at the name alone.
    QVERIFY(a == b);
    QVERIFY(a < c);
    QVERIFY(!(c < a));
    const KvNameWithValue copy(a);
    // The copy takes name and value but not the parent. Otherwise the parent would also own an
    // object that lives on the stack.
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.name(), a.name());
    QCOMPARE(copy.value(), a.value());

    QSignalSpy name(&b, &KvNameWithValue::nameChanged);
    QSignalSpy value(&b, &KvNameWithValue::valueChanged);
    // Setting the current name or value again emits nothing. Of the four calls only the value 2
    // and the name x are changes, which gives one signal each.
    b.setName(QStringLiteral("2025"));
    b.setValue(1);
    b.setValue(2);
    b.setName(QStringLiteral("x"));
    QCOMPARE(name.size(), 1);
    QCOMPARE(value.size(), 1);
}

void TestKvUtils::registeredItemsReportWindowChanges()
{
    KvUtils utils;
    QQuickWindow first;
    first.setGeometry(10, 20, 300, 200);
    QQuickWindow second;
    second.setGeometry(50, 60, 400, 300);
    QQuickItem item;
    // Sets the visual parent only, which is what decides the item's window; the window does not
    // become its owner.
    item.setParentItem(first.contentItem());

    QVERIFY(!utils.registerItemForWindow(nullptr));
    QVERIFY(utils.registerItemForWindow(&item));
    QVERIFY(utils.registerItemForWindow(&item)); // connected once
    QCOMPARE(utils.windowGeometry(&item), QRect(10, 20, 300, 200));

    QSignalSpy changed(&utils, &KvUtils::itemWindowGeometryChanged);
    // Moving to another window is one change, although the item leaves one and enters the other. A
    // second connection from the repeated registration would make the count 2.
    item.setParentItem(second.contentItem());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QQuickItem*>(), &item);
    // The rectangle is that of the new window, so a receiver need not ask for it again.
    QCOMPARE(changed.at(0).at(1).toRect(), QRect(50, 60, 400, 300));

    utils.unregisterItermForWindow(&item);
    item.setParentItem(first.contentItem());
    // The count stays at 1 because the move back happened after the item was unregistered.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(utils.windowGeometry(nullptr), QRect());
    QQuickItem loose;
    // An item outside any window gives an empty rectangle, the same answer as null.
    QCOMPARE(utils.windowGeometry(&loose), QRect());
    // Takes the item out of the window's scene before either of them is destroyed.
    item.setParentItem(nullptr);
}

void TestKvUtils::focusedItemPosition()
{
    KvUtils utils;
    QQuickWindow window;
    window.resize(300, 200);
    QQuickItem field(window.contentItem());
    field.setPosition(QPointF(30, 40));
    field.setSize(QSizeF(50, 20));
    window.show();
    // The order matters: the window must be exposed and then active before an item in it can hold
    // the active focus. Each wait ends the test on a timeout instead of letting the focus check
    // fail later.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field.forceActiveFocus();
    QCOMPARE(window.activeFocusItem(), &field);

    // The field already has the focus, so the zero point here comes only from the missing
    // registration.
    QCOMPARE(utils.focusedItemPosition(&field), QPointF(0, 0)); // not registered yet
    QVERIFY(utils.registerItemForWindow(&field));
    // The field's own position, mapped by the field to the scene.
    QCOMPARE(utils.focusedItemPosition(&field), QPointF(60, 80));
    // The constructor made the content item both QObject parent and visual parent, so two calls
    // are needed to detach the field.
    field.setParent(nullptr);
    field.setParentItem(nullptr);
}

void TestKvUtils::geometries()
{
    KvUtils utils;
    const QRect desktop = utils.desktopGeometry();
    // The desktop rectangle has to cover every screen, including the origin of the global
    // coordinates.
    QVERIFY(desktop.contains(QPoint(0, 0)));
    for (const QScreen* screen : QGuiApplication::screens())
        QVERIFY(desktop.contains(screen->geometry()));

    // The caller owns the result. The null parent checked below matters, since a parent would
    // delete the object a second time.
    std::unique_ptr<KvWindowManipulator> manipulator(utils.createWindowManipulator());
    QVERIFY(manipulator);
    QCOMPARE(manipulator->parent(), nullptr);

    const qlonglong before = QDateTime::currentMSecsSinceEpoch();
    const qlonglong stamp = utils.timeStamp();
    QVERIFY(stamp >= before);
    // The stamp is in milliseconds since the epoch. The wide limit of one minute tells the unit
    // and base apart from others without failing on a slow machine.
    QVERIFY(stamp - before < 60 * 1000);

    // Moves the real pointer of the session to a known place, so the position read back is in
    // global coordinates and not relative to a window.
    QCursor::setPos(QPoint(12, 34));
    QCOMPARE(utils.mousePos(), QPointF(12, 34));
}

// Creates the application object before the slots run, which the windows, screens and cursor used
// above require.
QTEST_MAIN(TestKvUtils)
#include "tst_kvutils.moc"
