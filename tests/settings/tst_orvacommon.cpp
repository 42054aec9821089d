/*
 * Checks what QML code gets from the OrvaCommon module, using values fixed here and the enums of
 * KvDefs. The helper evaluate() loads a one-property document and hands back its value, while the
 * mirror and string table tests read meta-objects directly and need no engine. A test that loads
 * QML builds its own engine and passes it to KorvantaControl::prepareEngine() before the import is
 * resolved. Slots ending in _data fill the rows for the slot of the same name, which QTest then
 * runs once per row.
 */
#include "kvdateinfodefs.h"
#include "kvdefs.h"
#include "kvmenudefs.h"
#include "kvmessagedefs.h"
#include "kvqmlengine.h"
#include "kvscheduledefs.h"
#include "kvstrdefs.h"
#include "kvtimeinfodefs.h"
#include "kvtriggerdefs.h"
#include "kvviewdefs.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// A statically linked QML plugin has to be pulled in by name. Without this line the linker may
// drop it, and "import OrvaCommon" would then fail at run time.
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

namespace {

// Evaluates `expression` in a document that imports OrvaCommon.
QVariant evaluate(QQmlEngine& engine, const QString& expression, QString* error)
{
    // The component and the object made from it depend on the engine, so the caller's engine must
    // outlive this call.
    QQmlComponent component(&engine);
    // The expression becomes the binding of a var property, so a number, a bool or an object can
    // come back unchanged in type. The URL names the document in error messages; the text itself
    // comes from memory.
    component.setData(QString("import QtQml\nimport OrvaCommon\nQtObject { property var value: %1 }\n")
                          .arg(expression)
                          .toUtf8(),
        QUrl("qrc:/tst_orvacommon.qml"));
    // The caller owns what create() returns. It is null when the document does not compile, for
    // example because the import cannot be resolved.
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        *error = component.errorString();
        // An invalid QVariant alone does not signal failure, since an undefined expression can
        // give one too. Callers therefore look at the error text first.
        return QVariant();
    }
    return object->property("value");
}

} // namespace

class TestOrvaCommon : public QObject {
    Q_OBJECT
private slots:
    void singletonValuesInQml_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        // 185 is 128 + 32 + 16 + 8 + 1, so it includes the bit of DIT_UserDefined, which the next
        // row pins to 128.
        QTest::newRow("all kinds of day") << "DateInfoDefs.DIT_All" << QVariant(185);
        QTest::newRow("user-defined kind") << "DateInfoDefs.DIT_UserDefined" << QVariant(128);
        QTest::newRow("last menu command") << "MenuDefs.Act_CheckStoredSchedule" << QVariant(68);
        QTest::newRow("run player") << "MenuDefs.Act_RunOrvalume" << QVariant(9);
        // QML finds an enum key by its exact spelling, so renaming the key breaks this row and any
        // QML that uses it.
        QTest::newRow("misspelt command") << "MenuDefs.Act_openDefautlScheduleWithNewWindow" << QVariant(4);
        QTest::newRow("strong message") << "MessageDefs.MSG_Strong" << QVariant(32);
        QTest::newRow("blank schedule") << "ScheduleDefs.SCT_Blank" << QVariant(1);
        QTest::newRow("trigger slot") << "KvTimeInfoDefs.TIT_Trigger" << QVariant(2);
        QTest::newRow("user-defined trigger") << "KvTriggerDefs.TRG_UserDefined" << QVariant(127);
        QTest::newRow("week view") << "ViewDefs.View_Week" << QVariant(1);
        // The comparison runs inside QML. With TRG_UserDefined at 127, it would be true only if
        // TRG_Suspend were 126, so the row proves a gap between the two.
        QTest::newRow("no trigger kind 5")
            << "KvTriggerDefs.TRG_Suspend + 1 === KvTriggerDefs.TRG_UserDefined" << QVariant(false);
    }
    void singletonValuesInQml()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        QQmlEngine engine;
        KorvantaControl::prepareEngine(&engine);
        QString error;
        const QVariant value = evaluate(engine, expression, &error);
        // Checked before the value, so a document that fails to load reports the QML message and
        // not a puzzling mismatch.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(value, expected);
    }

    void singletonIsOnePerEngine()
    {
        QQmlEngine engine;
        KorvantaControl::prepareEngine(&engine);
        QString error;
        // For objects, === compares identity, so both mentions of the name must give the same
        // instance.
        const QVariant same = evaluate(engine, "MenuDefs === MenuDefs", &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(same, QVariant(true));
        // The evaluation above has already loaded the module, so its types are registered by now.
        // An unknown type would give -1.
        const int typeId = qmlTypeId("OrvaCommon", 1, 0, "MenuDefs");
        QVERIFY(typeId >= 0);
        auto* menuDefs = engine.singletonInstance<KvMenuDefs*>(typeId);
        QVERIFY(menuDefs);
        QCOMPARE(menuDefs->parent(), nullptr);
        // With no parent and JavaScript ownership, the engine is what deletes the singleton. C++
        // code must not delete the pointer or keep it longer than the engine.
        QCOMPARE(QQmlEngine::objectOwnership(menuDefs), QQmlEngine::JavaScriptOwnership);
    }

    // Each singleton holds exactly the KvDefs enum of the same name: same keys, same values, nothing else.
    void singletonsMirrorKvDefs_data()
    {
        // Static meta-objects live as long as the program, so the table can hold plain pointers to
        // them.
        QTest::addColumn<const QMetaObject*>("metaObject");
        QTest::addColumn<QString>("enumName");
        QTest::newRow("DateInfoDefs") << &KvDateInfoDefs::staticMetaObject << "DateInfoTypes";
        QTest::newRow("MenuDefs") << &KvMenuDefs::staticMetaObject << "Actions";
        QTest::newRow("MessageDefs") << &KvMessageDefs::staticMetaObject << "MessageType";
        QTest::newRow("ScheduleDefs") << &KvScheduleDefs::staticMetaObject << "ScheduleTypes";
        QTest::newRow("KvTimeInfoDefs") << &KvTimeInfoDefs::staticMetaObject << "TimeInfoTypes";
        QTest::newRow("KvTriggerDefs") << &KvTriggerDefs::staticMetaObject << "TriggerTypes";
        QTest::newRow("ViewDefs") << &KvViewDefs::staticMetaObject << "ViewTypes";
    }
    void singletonsMirrorKvDefs()
    {
        QFETCH(const QMetaObject*, metaObject);
        QFETCH(QString, enumName);
        // The count includes inherited enums, and QObject has none, so 1 means that index 0 is the
        // class's own enum.
        QCOMPARE(metaObject->enumeratorCount(), 1);
        // Property and method counts include those of QObject. Equal totals show that the class
        // adds none.
        QCOMPARE(metaObject->propertyCount(), QObject::staticMetaObject.propertyCount());
        QCOMPARE(metaObject->methodCount(), QObject::staticMetaObject.methodCount());
        const QMetaEnum own = metaObject->enumerator(0);
        QCOMPARE(QString(own.name()), enumName);
        // An unknown name gives index -1 and thus an invalid QMetaEnum, which the next check
        // catches before any key is read.
        const QMetaEnum shared = KvDefs::staticMetaObject.enumerator(
            KvDefs::staticMetaObject.indexOfEnumerator(qPrintable(enumName)));
        QVERIFY(shared.isValid());
        // The loop runs over the shared keys only. Without equal counts, an extra key in the
        // singleton would go unnoticed.
        QCOMPARE(own.keyCount(), shared.keyCount());
        for (int i = 0; i < shared.keyCount(); ++i) {
            // Keys are compared by position, so a changed order fails even when names and values
            // still match.
            QCOMPARE(QString(own.key(i)), QString(shared.key(i)));
            QCOMPARE(own.value(i), shared.value(i));
        }
    }

    void strDefsHold29ConstantsInOrder()
    {
        const QStringList names { "Str_Param_Type", "Str_Param_Date", "Str_Param_TimeInfo",
            "Str_Param_FromMinutes", "Str_Param_ToMinutes", "Str_Param_Name", "Str_Param_Url",
            "Str_Param_IsDefault", "Str_Param_ViewType", "Str_Param_FirstDayOfWeek",
            "Str_Param_SideViewWidth", "Str_Param_SideViewCollapsed", "Str_Param_MonthViewWidth",
            "Str_Param_MonthViewCollapsed", "Str_Param_Extra", "Str_Param_MainViewHorizontalFlickEnabled",
            "Str_Param_SideViewPosition", "Str_Format_Mime_TimeInfo", "Str_Default_Schedule_File_Extention",
            "Str_Default_Schedule_File_Base_Name", "Str_Default_Schedule_File_Name", "Str_IconType_Unknown",
            "Str_IconType_Warning", "Str_IconType_Info", "Str_IconType_Question",
            "Str_IconType_QuestionOrange", "Str_ItemId_SideView", "Str_ItemId_MainView",
            "Str_ItemId_MonthView" };
        // Runs parallel to the names above: entry i is the text of name i. The empty text at index
        // 21 belongs to Str_IconType_Unknown, and "schedule.orvad" at 20 joins the two entries
        // before it with a dot.
        const QStringList values { "Type", "Date", "TimeInfo", "FromMinutes", "ToMinutes", "Name", "Url",
            "IsDefault", "ViewType", "FirstDayOfWeek", "SideViewWidth", "SideViewCollapsed", "MonthViewWidth",
            "MonthViewCollapsed", "Extra", "MainViewHorizontalFlickEnabled", "SideViewPosition",
            "application/tavik-timeinfo", "orvad", "schedule", "schedule.orvad", "", "warning", "info",
            "question", "question_orange", "sideView", "mainView", "monthView" };
        const QMetaObject& meta = KvStrDefs::staticMetaObject;
        // Skips the properties inherited from QObject, so index 0 of the lists meets the first
        // property declared in KvStrDefs.
        const int offset = meta.propertyOffset();
        QCOMPARE(meta.propertyCount() - offset, 29);
        KvStrDefs strings;
        for (int i = 0; i < 29; ++i) {
            const QMetaProperty property = meta.property(offset + i);
            QCOMPARE(QString(property.name()), names.at(i));
            // QML bindings warn about a property that has neither a notify signal nor the CONSTANT
            // mark. These have no signal, so they need the mark.
            QVERIFY(property.isConstant());
            QVERIFY(!property.isWritable());
            QVERIFY(!property.hasNotifySignal());
            QCOMPARE(property.read(&strings).toString(), values.at(i));
        }
        // A null QString equals an empty one, so the loop cannot tell them apart; this check can.
        QVERIFY(!strings.Str_IconType_Unknown().isNull());
    }

    void strDefsIsCreatableInQml()
    {
        QQmlEngine engine;
        KorvantaControl::prepareEngine(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport OrvaCommon\nQtObject {\n"
                          "  property KvStrDefs strings: KvStrDefs {}\n"
                          "  property bool unknownIsEmptyText: strings.Str_IconType_Unknown === ''\n"
                          "  property string mime: strings.Str_Format_Mime_TimeInfo\n"
                          "  property string fileName: strings.Str_Default_Schedule_File_Name\n}\n",
            QUrl("qrc:/tst_strdefs.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The strict === in the document gives false for undefined, so a missing property fails
        // here and does not pass as empty text.
        QCOMPARE(object->property("unknownIsEmptyText").toBool(), true);
        QCOMPARE(object->property("mime").toString(), QString("application/tavik-timeinfo"));
        QCOMPARE(object->property("fileName").toString(), QString("schedule.orvad"));
        auto* strings = qvariant_cast<KvStrDefs*>(object->property("strings"));
        QVERIFY(strings);
    }
};

// Creates the application object and runs the slots. The generated moc file is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestOrvaCommon)
#include "tst_orvacommon.moc"
