/*
 * Pins the numbers, key names and protocol strings that the KvDefs enums and KvProtocol words
 * expose, and checks how they reach QML. The plain comparisons read the enumerators directly,
 * while others go through QMetaEnum or the static meta-object and so depend on the enums being
 * registered there. The last two tests build a real QQmlEngine, prepare it, and let a small inline
 * QML document read the same values that were compared in C++.
 */
#include "kvdefs.h"
#include "kvprotocolwords.h"
#include "kvdefsqmltype.h"
#include "kvqmlengine.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <memory>

class TestKvDefs : public QObject {
    Q_OBJECT
private slots:
    // Each row gives one kind and whether it must share a bit with DIT_All. The values are cast to
    // int because the column type has to match the type that QFETCH names.
    void allKindsOfDayHoldEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("inAll");
        QTest::newRow("date") << int(KvDefs::DIT_Date) << true;
        QTest::newRow("day of week") << int(KvDefs::DIT_DayOfWeek) << true;
        QTest::newRow("holiday") << int(KvDefs::DIT_Holiday) << true;
        QTest::newRow("default") << int(KvDefs::DIT_Default) << true;
        QTest::newRow("user defined") << int(KvDefs::DIT_UserDefined) << true;
        QTest::newRow("unknown") << int(KvDefs::DIT_Unknown) << false;
    }
    void allKindsOfDayHoldEachKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, inAll);
        // 185 is 128 + 32 + 16 + 8 + 1, so five bits are set. A kind counts as included when the
        // bitwise AND is nonzero, and DIT_Unknown must leave it zero.
        QCOMPARE(int(KvDefs::DIT_All), 185);
        QCOMPARE((KvDefs::DIT_All & kind) != 0, inAll);
    }

    void fixedNumbers()
    {
        QCOMPARE(int(KvDefs::TRG_UserDefined), 127);
        const QMetaEnum triggers = QMetaEnum::fromType<KvDefs::TriggerTypes>();
        // valueToKey returns null for a number that no enumerator has, so this keeps 5 unassigned
        // among the trigger types.
        QCOMPARE(triggers.valueToKey(5), nullptr);
        QCOMPARE(int(KvDefs::SCT_UserDefined), 6);
        QCOMPARE(int(KvDefs::TIT_Info), 3);
        QCOMPARE(int(KvDefs::View_Year), 3);
        QCOMPARE(int(KvDefs::MSG_Strong), 32);
        QCOMPARE(int(KvDefs::Param_Url), 5);
        QCOMPARE(int(KvDefs::ICT_QuestionOrange), 4);
    }

    void actionsAreSixtyNineConsecutiveIds()
    {
        const QMetaEnum actions = QMetaEnum::fromType<KvDefs::Actions>();
        QCOMPARE(actions.keyCount(), 69);
        // Index and value must agree for each key, so the ids run from 0 to 68 in declaration
        // order. Inserting an action anywhere but at the end shifts the later ids and fails here
        // or at the spot checks below.
        for (int i = 0; i < actions.keyCount(); ++i)
            QCOMPARE(actions.value(i), i);
        QCOMPARE(int(KvDefs::Act_RunOrvalume), 9);
        QCOMPARE(int(KvDefs::Act_EditTimeSchedule), 10);
        QCOMPARE(int(KvDefs::Act_Preferences), 20);
        QCOMPARE(int(KvDefs::Act_MoveToFocusedDate), 30);
        QCOMPARE(int(KvDefs::Act_About), 40);
        QCOMPARE(int(KvDefs::Act_MoveToTop), 50);
        QCOMPARE(int(KvDefs::Act_RemoveAllSchedules), 60);
        QCOMPARE(int(KvDefs::Act_CheckStoredSchedule), 68);
        // These keys are compared letter by letter, so renaming either enumerator fails the test
        // even if its number stays.
        QCOMPARE(QString(actions.valueToKey(3)), QString("Act_OpenDefaultSchdule"));
        QCOMPARE(QString(actions.valueToKey(4)), QString("Act_openDefautlScheduleWithNewWindow"));
    }

    void registeredEnumsAndFlags()
    {
        const QMetaObject& meta = KvDefs::staticMetaObject;
        for (const char* name : { "DateInfoTypes", "ScheduleTypes", "TimeInfoTypes", "TriggerTypes",
                 "ViewTypes", "MessageType", "MessageTypes", "Params", "Actions" })
            QVERIFY2(meta.indexOfEnumerator(name) >= 0, name);
        // IconType only travels as an argument: it is not known to the meta-object system.
        QCOMPARE(meta.indexOfEnumerator("IconType"), -1);
        const QMetaEnum flags = QMetaEnum::fromType<KvDefs::MessageTypes>();
        QVERIFY(flags.isFlag());
        QCOMPARE(QByteArray(flags.valueToKeys(KvDefs::MSG_Warning | KvDefs::MSG_Strong)),
            QByteArray("MSG_Warning|MSG_Strong"));
        KvDefs::MessageTypes types = KvDefs::MSG_Info;
        types |= KvDefs::MSG_Question;
        QVERIFY(types.testFlag(KvDefs::MSG_Question));
        // Info and Question combine to 24, which does not overlap MSG_Strong at 32.
        QCOMPARE(int(types), 24);
    }

    void protocolWords()
    {
        QCOMPARE(QString(KvProtocol::ServerNamePrefix) + KvProtocol::DefaultWindowId,
            QString("TvkServer_ENE879533518"));
        QCOMPARE(QString(KvProtocol::Query::GetPlayingStatus), QString("GET_PLAYINGSTATUS"));
        QCOMPARE(QString(KvProtocol::Command::MoveToScreen), QString("MOVE_TO_SCREEN"));
        QCOMPARE(QString(KvProtocol::CommandReply::MoveToScreen), QString("RES_MOVE_TO_SCREEN"));
        QCOMPARE(QString(KvProtocol::QueryReply::Running), QString("RET_RUNNING"));
        QCOMPARE(QString(KvProtocol::Reply::Undefined), QString("UNDEFINED"));
    }

    void enginesLookInTheResourceModules()
    {
        QQmlEngine engine;
        KorvantaControl::prepareEngine(&engine);
        // Preparing an engine twice must leave a single import path entry.
        KorvantaControl::prepareEngine(&engine);
        QCOMPARE(engine.importPathList().count("qrc:/qt/qml"), 1);
    }

    void kvDefsIsAnUncreatableQmlType()
    {
        kvRegisterDefsType();
        kvRegisterDefsType(); // a second call registers nothing more
        QQmlEngine engine;
        KorvantaControl::prepareEngine(&engine);
        const QByteArray import = QByteArray("import QtQml\nimport ") + KvDefsModuleUri + " 1.0\n";

        QQmlComponent reader(&engine);
        reader.setData(import
                + "QtObject { property int last: KvDefs.Act_CheckStoredSchedule;"
                  " property int all: KvDefs.DIT_All }\n",
            QUrl("qrc:/reader.qml"));
        // create() hands ownership to the caller. The pointer is declared after the engine and the
        // component, so the object is destroyed before them.
        std::unique_ptr<QObject> object(reader.create());
        QVERIFY2(object, qPrintable(reader.errorString()));
        QCOMPARE(object->property("last").toInt(), 68);
        QCOMPARE(object->property("all").toInt(), 185);

        QQmlComponent creator(&engine);
        creator.setData(import + "KvDefs {}\n", QUrl("qrc:/creator.qml"));
        // The type resolves but cannot be instantiated, so the error is already there after
        // setData, without calling create().
        QVERIFY(creator.isError());
        QVERIFY2(creator.errorString().contains("Access to enums"), qPrintable(creator.errorString()));
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestKvDefs)
#include "tst_kvdefs.moc"
