/*
 * Checks how a KvExecutableInfo record keeps its stored fields apart from the defaults that belong
 * to its trigger type. Presets, copies and JSON input fill the defaults from the type, whereas
 * setType alone leaves them as they were. The tests follow a record through copying, comparison,
 * preset application, JSON and variant maps, and they expect malformed JSON to fall back to plain
 * values instead of failing.
 */
#include "kvexecutableinfo.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

class TestKvExecutableInfo : public QObject {
    Q_OBJECT
private slots:
    // The copy takes the stored fields from the source but works out its defaults from the type.
    // The source still has an empty defaultPath, yet the copy reports the shutdown program there
    // while its path stays /sbin/off.
    void copyTakesStoredFieldsAndDefaultsOfItsType()
    {
        KvExecutableInfo source;
        source.setType(KvDefs::TRG_Shutdown);
        source.setName(QStringLiteral("Off"));
        source.setPath(QStringLiteral("/sbin/off"));
        source.setArguments(QStringLiteral("-now"));
        source.setWorkingDirectory(QStringLiteral("/tmp"));
        source.setDescription(QStringLiteral("d"));
        source.setInnerFunction(true);
        source.setMultiple(true);
        QVERIFY(source.defaultPath().isEmpty()); // changing only the type does not recompute defaults
        const KvExecutableInfo copy(source);
        QCOMPARE(copy, source);
        QVERIFY(copy.parent() == nullptr);
        QCOMPARE(copy.defaultPath(), QStringLiteral("%SystemRoot%\\System32\\shutdown.exe"));
        QCOMPARE(copy.path(), QStringLiteral("/sbin/off"));
    }

    void equalityIgnoresDefaults()
    {
        KvExecutableInfo a = KvExecutableInfo::predefinedInfo(KvDefs::TRG_Restart);
        KvExecutableInfo b;
        b.setType(KvDefs::TRG_Restart);
        b.setName(a.name());
        b.setPath(a.path());
        b.setArguments(a.arguments());
        b.setDescription(a.description());
        b.setInnerFunction(true);
        // The two records differ in defaultPath at this point and must still compare equal.
        // Changing multiple, a stored field, is then enough to make them differ.
        QVERIFY(b.defaultPath().isEmpty());
        QVERIFY(a == b);
        b.setMultiple(true);
        QVERIFY(a != b);
    }

    // The record already holds the Shutdown preset, so applying it again changes no value. The
    // signals must still fire once each, which means that listeners cannot take a signal as proof
    // of a new value.
    void applyingAPresetEmitsEveryChangeSignal()
    {
        KvExecutableInfo info = KvExecutableInfo::predefinedInfo(KvDefs::TRG_Shutdown);
        QSignalSpy type(&info, &KvExecutableInfo::typeChanged);
        QSignalSpy defaults(&info, &KvExecutableInfo::defaultWorkingDirectoryChanged);
        QSignalSpy path(&info, &KvExecutableInfo::pathChanged);
        info.applyWithPredefinedInfo(KvDefs::TRG_Shutdown);
        QCOMPARE(type.count(), 1);
        QCOMPARE(defaults.count(), 1);
        QCOMPARE(path.count(), 1);
        // Only the start and the end of the arguments are fixed; the text between the opening
        // quote and the closing phrase is left open.
        QVERIFY(info.arguments().startsWith(QStringLiteral("/s /t 0 /f /d u:1:99 /c \"")));
        QVERIFY(info.arguments().endsWith(QStringLiteral("Triggered by Orvalume\"")));
    }

    void customPresetIsMultipleWithEmptyDefaults()
    {
        const KvExecutableInfo info = KvExecutableInfo::predefinedInfo(KvDefs::TRG_UserDefined);
        QVERIFY(info.multiple());
        QVERIFY(!info.innerFunction());
        QVERIFY(info.defaultPath().isEmpty() && info.defaultArguments().isEmpty());
        QCOMPARE(info.name(), QStringLiteral("Custom Trigger"));
        // An unknown number gives a blank preset instead of failing.
        QCOMPARE(KvExecutableInfo::predefinedInfo(55), KvExecutableInfo());
    }

    // Type falls back to 0 unless it is a JSON number that is whole and names a known kind: "1",
    // 1.5, 5, -1 and 1e30 all give 0. Fields are judged separately, so the "wrong kinds" row keeps
    // type 4 while its numeric name becomes empty and its textual multiple becomes false.
    void fromJson_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("multiple");
        QTest::newRow("empty") << QJsonObject() << 0 << QString() << false;
        QTest::newRow("type as text") << QJsonObject { { "type", "1" } } << 0 << QString() << false;
        QTest::newRow("fraction") << QJsonObject { { "type", 1.5 } } << 0 << QString() << false;
        QTest::newRow("no kind: 5") << QJsonObject { { "type", 5 } } << 0 << QString() << false;
        QTest::newRow("no kind: negative") << QJsonObject { { "type", -1 } } << 0 << QString() << false;
        QTest::newRow("no kind: huge") << QJsonObject { { "type", 1e30 } } << 0 << QString() << false;
        QTest::newRow("wrong kinds") << QJsonObject { { "type", 4 }, { "name", 3 }, { "multiple", "yes" } } << 4
                                     << QString() << false;
        QTest::newRow("full") << QJsonObject { { "type", 127 }, { "name", "n" }, { "multiple", true } } << 127
                              << QStringLiteral("n") << true;
    }

    void fromJson()
    {
        QFETCH(QJsonObject, object);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, multiple);
        const KvExecutableInfo info = KvExecutableInfo::fromJson(object);
        QCOMPARE(int(info.type()), type);
        QCOMPARE(info.name(), name);
        QCOMPARE(info.multiple(), multiple);
        // The defaults are not read from the object; they must match the preset of whichever type
        // was accepted, including the fallback 0.
        QCOMPARE(info.defaultPath(), KvExecutableInfo::predefinedInfo(type).path());
    }

    void jsonRoundTripKeepsTheRecord()
    {
        const KvExecutableInfo source = KvExecutableInfo::predefinedInfo(KvDefs::TRG_Suspend);
        const QJsonObject json = source.toJson();
        // The eight keys equal in number the stored fields set in the copy test. Defaults are left
        // out because they can be rebuilt from the type.
        QCOMPARE(json.size(), 8);
        QVERIFY(!json.contains(QStringLiteral("defaultPath")));
        const KvExecutableInfo back = KvExecutableInfo::fromJson(json);
        QCOMPARE(back, source);
        // The source is an untouched preset, so its arguments are also the defaults that reading
        // back must restore.
        QCOMPARE(back.defaultArguments(), source.arguments());
    }

    void displayNames()
    {
        QCOMPARE(KvExecutableInfo::typeToString(4), QStringLiteral("Sleep"));
        // A number without a kind, such as 5, gets the same display name as 0.
        QCOMPARE(KvExecutableInfo::typeToString(5), QStringLiteral("Undefined"));
        QCOMPARE(KvExecutableInfo::typeToString(0), QStringLiteral("Undefined"));
        const QVariantMap map = KvExecutableInfo::predefinedInfo(KvDefs::TRG_Hibernate).toVariantMap();
        // The map has one entry more than the JSON form and carries the display name under
        // typeString, so it suits showing a record, while toJson suits storing it.
        QCOMPARE(map.size(), 9);
        QCOMPARE(map.value("typeString").toString(), QStringLiteral("Hibernate"));
        QCOMPARE(map.value("arguments").toString(), QStringLiteral("/h /f"));
    }
};

QTEST_GUILESS_MAIN(TestKvExecutableInfo)
#include "tst_kvexecutableinfo.moc"
