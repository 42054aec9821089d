/*
 * Checks KvWindowConfig, the object that holds a window's geometry and view settings: its
 * defaults, its signals, and the JSON text that carries the view settings. The tests find
 * properties and their signals through the meta-object, so a newly added property is watched
 * without a change to the recorder. A typical test attaches a NotifyRecorder to a fresh config,
 * changes it by a setter or by parseExtraJson(), and compares the announced names and the
 * resulting values. The JSON is compared as complete text, so a member changed by mistake shows up
 * too.
 */
#include "kvwindowconfig.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// One spy per notify signal, so a test sees exactly which properties announced a change.
class NotifyRecorder {
public:
    // Starts at propertyOffset() to leave out inherited properties such as objectName. The spies
    // listen from here on, so changes made to the object earlier are not recorded. Each property
    // needs a notify signal, which lastSixPropertiesAreFinal() checks.
    explicit NotifyRecorder(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            m_names.append(QString::fromLatin1(property.name()));
            m_spies.push_back(std::make_unique<QSignalSpy>(object, property.notifySignal()));
        }
    }
    // Lists a name once per signal, so a property that announces one change twice appears twice.
    // The names come in the order of the property declarations and not in the order of the
    // signals, which is why tests expecting several names sort them first.
    QStringList changed() const
    {
        QStringList names;
        for (size_t i = 0; i < m_spies.size(); ++i) {
            for (int n = 0; n < m_spies[i]->count(); ++n)
                names.append(m_names.at(int(i)));
        }
        return names;
    }

private:
    // Runs parallel to m_spies: the same index means the same property.
    QStringList m_names;
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved when
    // the vector grows.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

class TestKvWindowConfig : public QObject {
    Q_OBJECT
private slots:
    void newConfigurationHasItsDefaults()
    {
        const QDateTime before = QDateTime::currentDateTime();
        KvWindowConfig config;
        QCOMPARE(config.internalId(), qsizetype(-1));
        QCOMPARE(config.url(), QString());
        // The lower limit is a second early, so an update time without its milliseconds would
        // still pass.
        QVERIFY(
            config.updateTime() >= before.addSecs(-1) && config.updateTime() <= QDateTime::currentDateTime());
        QCOMPARE(config.left(), 0.0);
        QCOMPARE(config.top(), 0.0);
        QCOMPARE(config.width(), 1280.0);
        QCOMPARE(config.height(), 768.0);
        QCOMPARE(config.state(), 0);
        QCOMPARE(config.viewType(), KvDefs::View_Week);
        QCOMPARE(config.monthViewCollapsed(), false);
        QCOMPARE(config.monthViewWidth(), 200.0);
        QCOMPARE(config.sideViewWidth(), 200.0);
        // A real number, unlike monthViewCollapsed, which is a bool. In the JSON text it therefore
        // appears as 0 and not as false.
        QCOMPARE(config.sideViewCollapsed(), 0.0);
        QCOMPARE(config.sideViewPosition(), 0);
        QCOMPARE(config.mainViewHorizontalFlickEnabled(), true);
        // QJsonObject keeps its members sorted by name, which makes the text stable enough to
        // compare. ViewType 1 is View_Week.
        QCOMPARE(config.extraJson(),
            QStringLiteral("{\"MainViewHorizontalFlickEnabled\":true,\"MonthViewCollapsed\":false,"
                           "\"MonthViewWidth\":200,\"SideViewCollapsed\":0,\"SideViewPosition\":0,"
                           "\"SideViewWidth\":200,\"ViewType\":1}"));
    }

    // The seven values all differ from the defaults, so after parsing each property must have
    // announced itself exactly once. A value equal to its default would stay silent and be missing
    // from the list.
    void extraTextRoundTrips()
    {
        KvWindowConfig source;
        source.setViewType(KvDefs::View_Month);
        source.setMonthViewCollapsed(true);
        // This width and the side width 245.25 are exact in binary, so their text form is short
        // and comes back as the same number.
        source.setMonthViewWidth(312.5);
        source.setSideViewWidth(245.25);
        source.setSideViewCollapsed(1.0);
        source.setSideViewPosition(2);
        source.setMainViewHorizontalFlickEnabled(false);
        const QString extra = source.extraJson();
        QCOMPARE(extra,
            QStringLiteral("{\"MainViewHorizontalFlickEnabled\":false,\"MonthViewCollapsed\":true,"
                           "\"MonthViewWidth\":312.5,\"SideViewCollapsed\":1,\"SideViewPosition\":2,"
                           "\"SideViewWidth\":245.25,\"ViewType\":2}"));

        KvWindowConfig target;
        NotifyRecorder recorder(&target);
        target.parseExtraJson(extra);
        QCOMPARE(target.extraJson(), extra);
        QStringList changed = recorder.changed();
        changed.sort();
        QCOMPARE(changed,
            QStringList({ "mainViewHorizontalFlickEnabled", "monthViewCollapsed", "monthViewWidth",
                "sideViewCollapsed", "sideViewPosition", "sideViewWidth", "viewType" }));
        // Geometry is not part of the extra text.
        QCOMPARE(target.width(), 1280.0);
    }

    // Each row gives a text to parse, the properties that must announce a change in alphabetical
    // order, and the complete extra text afterwards. Unreadable text and unusable members must
    // leave the defaults alone without a signal.
    void extraTextMembers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QString>("expectedExtra");

        const QString defaults = KvWindowConfig().extraJson();
        QTest::newRow("empty object") << "{}" << QStringList() << defaults;
        QTest::newRow("not JSON") << "SideViewWidth=300" << QStringList() << defaults;
        QTest::newRow("empty text") << "" << QStringList() << defaults;
        // Broken off after a complete member: SideViewWidth must not be taken over from a text
        // that cannot be parsed as a whole.
        QTest::newRow("truncated") << "{\"SideViewWidth\":300," << QStringList() << defaults;
        QTest::newRow("array") << "[1,2,3]" << QStringList() << defaults;
        // Member names are case-sensitive, so "sideviewwidth" is as unknown as "Colour".
        QTest::newRow("unknown member")
            << "{\"Colour\":\"red\",\"sideviewwidth\":5}" << QStringList() << defaults;
        QTest::newRow("collapsed as 1")
            << "{\"SideViewCollapsed\":1}" << QStringList { "sideViewCollapsed" }
            << KvWindowConfig().extraJson().replace("\"SideViewCollapsed\":0", "\"SideViewCollapsed\":1");
        // A bool is accepted for this number: true is stored as 1 and written back as 1.
        QTest::newRow("collapsed as true")
            << "{\"SideViewCollapsed\":true}" << QStringList { "sideViewCollapsed" }
            << KvWindowConfig().extraJson().replace("\"SideViewCollapsed\":0", "\"SideViewCollapsed\":1");
        // Text is not refused for being text: "wide" cannot be converted and is skipped, while
        // "250" further down is taken as 250.
        QTest::newRow("width not a number")
            << "{\"SideViewWidth\":\"wide\"}" << QStringList() << KvWindowConfig().extraJson();
        QTest::newRow("width null") << "{\"MonthViewWidth\":null}" << QStringList()
                                    << KvWindowConfig().extraJson();
        QTest::newRow("width as numeric text")
            << "{\"SideViewWidth\":\"250\"}" << QStringList { "sideViewWidth" }
            << KvWindowConfig().extraJson().replace("\"SideViewWidth\":200", "\"SideViewWidth\":250");
        QTest::newRow("view type not a number")
            << "{\"ViewType\":\"month\"}" << QStringList() << KvWindowConfig().extraJson();
        QTest::newRow("view type and position")
            << "{\"ViewType\":0,\"SideViewPosition\":2}" << QStringList { "sideViewPosition", "viewType" }
            << KvWindowConfig()
                   .extraJson()
                   .replace("\"ViewType\":1", "\"ViewType\":0")
                   .replace("\"SideViewPosition\":0", "\"SideViewPosition\":2");
        // Valid members that repeat the current values are no change and send no signal.
        QTest::newRow("same values") << KvWindowConfig().extraJson() << QStringList()
                                     << KvWindowConfig().extraJson();
        // Numbers that name no view or side (a file of another version, or damaged) keep the defaults.
        const QString defaults7 = KvWindowConfig().extraJson();
        QTest::newRow("view type past the last view") << "{\"ViewType\":4}" << QStringList() << defaults7;
        QTest::newRow("negative view type") << "{\"ViewType\":-1}" << QStringList() << defaults7;
        // Must not be cut to 2, which would be a valid view.
        QTest::newRow("fractional view type") << "{\"ViewType\":2.5}" << QStringList() << defaults7;
        // Far outside the range of int. Converting such a double to int is undefined in C++, so
        // the range has to be checked first.
        QTest::newRow("huge view type") << "{\"ViewType\":1e300}" << QStringList() << defaults7;
        // Larger than the largest double, which is about 1.8e308.
        QTest::newRow("infinite view type") << "{\"ViewType\":1e999}" << QStringList() << defaults7;
        // The position is not a plain range: 0 and 2 are accepted, the 1 between them is not.
        QTest::newRow("side position in the middle")
            << "{\"SideViewPosition\":1}" << QStringList() << defaults7;
        QTest::newRow("huge side position") << "{\"SideViewPosition\":-1e300}" << QStringList() << defaults7;
        QTest::newRow("infinite width") << "{\"SideViewWidth\":1e999}" << QStringList() << defaults7;
        QTest::newRow("month view as numeric text")
            << "{\"ViewType\":\"2\"}" << QStringList { "viewType" }
            << KvWindowConfig().extraJson().replace("\"ViewType\":1", "\"ViewType\":2");
    }

    void extraTextMembers()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, changed);
        QFETCH(QString, expectedExtra);

        KvWindowConfig config;
        NotifyRecorder recorder(&config);
        config.parseExtraJson(json);
        QStringList seen = recorder.changed();
        // Brings the names into the alphabetical order used in the data rows.
        seen.sort();
        QCOMPARE(seen, changed);
        QCOMPARE(config.extraJson(), expectedExtra);
    }

    void settersEmitOnlyOnChange_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("emits");

        // The difference is about 8e-14 of the value, too small to count as a change. Without such
        // a tolerance, rounding in layout code could set off needless signals.
        QTest::newRow("width, rounding noise") << QByteArray("width") << QVariant(1280.0 + 1e-10) << false;
        QTest::newRow("width, same") << QByteArray("width") << QVariant(1280.0) << false;
        QTest::newRow("width, one more") << QByteArray("width") << QVariant(1281.0) << true;
        QTest::newRow("left, zero") << QByteArray("left") << QVariant(0.0) << false;
        // Near zero the tolerance must not swallow a small value: moving from 0 to 1e-9 counts as
        // a change.
        QTest::newRow("left, tiny") << QByteArray("left") << QVariant(1e-9) << true;
        QTest::newRow("height") << QByteArray("height") << QVariant(900.0) << true;
        QTest::newRow("top") << QByteArray("top") << QVariant(-20.0) << true;
        QTest::newRow("state, same") << QByteArray("state") << QVariant(0) << false;
        QTest::newRow("state") << QByteArray("state") << QVariant(int(Qt::WindowMaximized)) << true;
        // fromValue() keeps the exact type qsizetype in the QVariant, so the value read back can
        // be compared with it.
        QTest::newRow("internal id, same")
            << QByteArray("internalId") << QVariant::fromValue(qsizetype(-1)) << false;
        QTest::newRow("internal id") << QByteArray("internalId") << QVariant::fromValue(qsizetype(4)) << true;
        QTest::newRow("url, same") << QByteArray("url") << QVariant(QString()) << false;
        QTest::newRow("url") << QByteArray("url") << QVariant(QStringLiteral("/data/a.orvad")) << true;
        QTest::newRow("view type, same")
            << QByteArray("viewType") << QVariant::fromValue(KvDefs::View_Week) << false;
        QTest::newRow("view type") << QByteArray("viewType") << QVariant::fromValue(KvDefs::View_Day) << true;
        QTest::newRow("month collapsed") << QByteArray("monthViewCollapsed") << QVariant(true) << true;
        QTest::newRow("month width, noise")
            << QByteArray("monthViewWidth") << QVariant(200.0 + 1e-11) << false;
        QTest::newRow("side width") << QByteArray("sideViewWidth") << QVariant(201.0) << true;
        QTest::newRow("side collapsed, same") << QByteArray("sideViewCollapsed") << QVariant(0.0) << false;
        QTest::newRow("side collapsed") << QByteArray("sideViewCollapsed") << QVariant(1.0) << true;
        QTest::newRow("side position") << QByteArray("sideViewPosition") << QVariant(2) << true;
        QTest::newRow("flick, same") << QByteArray("mainViewHorizontalFlickEnabled") << QVariant(true)
                                     << false;
        QTest::newRow("flick") << QByteArray("mainViewHorizontalFlickEnabled") << QVariant(false) << true;
    }

    void settersEmitOnlyOnChange()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(bool, emits);

        KvWindowConfig config;
        NotifyRecorder recorder(&config);
        // Kept for the rows without a signal, where the property must still hold its old value
        // after the write.
        const QVariant before = config.property(property);
        // setProperty() returns false if the property does not exist or the value cannot be
        // converted, so a misspelt name in a row fails here.
        QVERIFY(config.setProperty(property, value));
        QCOMPARE(recorder.changed(), emits ? QStringList { QString::fromLatin1(property) } : QStringList());
        if (emits)
            QCOMPARE(config.property(property), value);
        else
            QCOMPARE(config.property(property), before);
        // Writing the value again is no change.
        QVERIFY(config.setProperty(property, value));
        // The recorder goes on counting from the first write, so a total of 1 means that the
        // second write sent nothing.
        QCOMPARE(recorder.changed().size(), emits ? 1 : 0);
    }

    // Guards the shape of the class as the meta-object shows it: 15 properties of its own, each
    // writable and with a signal named after it, such as width and widthChanged.
    void lastSixPropertiesAreFinal()
    {
        const QMetaObject& meta = KvWindowConfig::staticMetaObject;
        QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 15);
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            QVERIFY2(property.hasNotifySignal() && property.isWritable(), property.name());
            QCOMPARE(QString::fromLatin1(property.notifySignal().name()),
                QString::fromLatin1(property.name()) + "Changed");
            // Depends on the order of declaration: of the 15 properties the first 9 must not be
            // FINAL and the last 6 must be. Adding or moving a property in the class means
            // adapting this line or the count above.
            QCOMPARE(property.isFinal(), i >= meta.propertyCount() - 6);
        }
    }
};

// No window is opened, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TestKvWindowConfig)
#include "tst_kvwindowconfig.moc"
