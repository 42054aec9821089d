// The trigger editor box over the window's real trigger manager and controller, hosted by a small trigger
// list of the test's own that does what the list does for it: a new box per request, the info then the
// row, the list disabled while it is open, the copy written back and the box destroyed when it closes.
// Covered: the two modes, presets to fields and enabled inputs, lock toggles and resets, a type without
// an entry, a confirmed run of a new program, drops, and the placement against the overlay's bottom.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfo.h"
#include "kvexecutableinfomodel.h"
#include "kvprocesslauncher.h"
#include "kvqmlengine.h"
#include "kvloadwatch.h"
#include "kvtesthostwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Drives the editor box with mouse, key and drop events sent to the host window's Quick widget,
// then checks the box's QML properties and the trigger rows of one time slot. Before each test,
// init makes a new window, schedule file, slot with a single shutdown trigger, and QML list. A
// call to openTriggerInfoEditor reaches that list as a signal, and the list answers it with a new
// box. The helpers look the box up through the list on every call, so they follow whichever box is
// open. Closing hands the edited copy back through setModifiedInfo, after which the slot's rows
// show what was kept.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

namespace {
// The host's side of the box, as the trigger list does it.
const char kHost[] = R"QML(
import QtQuick
import Main

Item {
    id: list
    objectName: "triggerListHost"
    property var manager: trgManager
    property var box: null
    property int boxCount: 0
    x: 40
    y: 60
    width: 280
    height: 120

    Component {
        id: boxComponent
        KvTriggerInfoEditor {}
    }

    Connections {
        target: list.manager
        function onTriggerInfoEditorOpenRequested(info, index) {
            const box = boxComponent.createObject(list)
            box.info = info
            box.index = index
            list.enabled = false
            box.closed.connect(function () {
                list.manager.setModifiedInfo(box.info, box.index)
                box.info = null
                list.enabled = true
                list.box = null
                box.destroy()
            })
            list.box = box
            list.boxCount += 1
            box.open()
        }
    }
}
)QML";
} // namespace

class TestKvTriggerInfoEditor : public QObject {
    Q_OBJECT
private:
    // Shared by all tests of the run: the schedule files and the script are written here and
    // removed with it.
    QTemporaryDir m_dir;
    // Owns the window and, through it, the objects m_list and m_slot point to, so those two hold
    // only between init and cleanup.
    std::unique_ptr<KvTestHostWindow> m_host;
    QQuickItem* m_list = nullptr;
    KvTimeInfo* m_slot = nullptr;
    // One entry per recorded start: the program first, then its arguments. init empties it.
    QList<QStringList> m_starts;

    KvTriggerEditorManager* triggers() const { return m_host->manager()->triggerEditorManager(); }
    // Null while no box is open, because the list sets its property back to null on closing.
    QObject* box() const { return m_list->property("box").value<QObject*>(); }
    // Finds a control through the property of that name on the box, not by objectName. Null
    // without a box or for an unknown name.
    QQuickItem* part(const char* name) const
    {
        QObject* b = box();
        return b ? b->property(name).value<QQuickItem*>() : nullptr;
    }
    // isEnabled is the effective state, so a disabled parent item also makes this false, as does a
    // part that is not there.
    bool on(const char* name) const { return part(name) && part(name)->isEnabled(); }
    bool shown(const char* name) const { return part(name) && part(name)->isVisible(); }
    QString text(const char* name) const { return part(name) ? part(name)->property("text").toString() : QString(); }
    // The box's own copy, still unsaved. The host clears the property on closing, so ask again
    // instead of keeping the pointer.
    KvExecutableInfo* info() const { return box() ? box()->property("info").value<KvExecutableInfo*>() : nullptr; }
    // A list by value: call it again after an edit, since an earlier result does not follow the
    // slot.
    QList<KvExecutableInfo> list() const { return m_slot->executableInfo(); }

    void chooseEntry(int entry)
    {
        QQuickItem* combo = part("triggerComboBox");
        QVERIFY(combo);
        // Assigning the index the combo box already has emits no change signal, so the box does
        // not react to it.
        combo->setProperty("currentIndex", entry);
    }
    void typeInto(const char* name, const QString& value)
    {
        QQuickItem* field = part(name);
        QVERIFY(field);
        field->forceActiveFocus();
        // Keys go to the widget and the scene passes them to the item with active focus, so typing
        // has to wait for it.
        QTRY_VERIFY(field->hasActiveFocus());
        // With everything selected the first key replaces the old text; otherwise the new text
        // would be mixed into it. An empty value sends no key and leaves the text as it was.
        QMetaObject::invokeMethod(field, "selectAll");
        QTest::keyClicks(m_host->quickWidget(), value);
    }
    void click(const char* name)
    {
        QQuickItem* item = part(name);
        QVERIFY2(item, name);
        // The root item fills the widget, so scene coordinates serve as widget coordinates for the
        // click.
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_host->quickWidget(), Qt::LeftButton, {}, at);
    }
    void closeBox()
    {
        // The host destroys the box in its closed handler, and QML's destroy takes effect later.
        // The guarded pointer turns null at that moment, and by then the copy has been written
        // back.
        QPointer<QObject> b = box();
        QVERIFY(b);
        QMetaObject::invokeMethod(b, "close");
        QTRY_VERIFY(b.isNull());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Starts made through the launcher are recorded instead of carried out, and true reports
        // them as successful. The working folder is not recorded.
        KvProcessLauncher::setStartDetached([this](const QString& p, const QStringList& a, const QString&) {
            m_starts.append(QStringList { p } + a);
            return true;
        });
    }
    // The installed function captures this, so it has to be taken out before the test object is
    // gone.
    void cleanupTestCase() { KvProcessLauncher::setStartDetached({}); }

    void init()
    {
        // init also runs once per data row, so the counter gives each run its own file (t1.orvad,
        // t2.orvad and so on) and no test loads another's schedule.
        static int files = 0;
        m_starts.clear();
        m_host = std::make_unique<KvTestHostWindow>(m_dir.filePath(QStringLiteral("t%1.orvad").arg(++files)));
        m_host->resize(700, 640);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        KvCalendarManager* manager = m_host->manager();
        QVERIFY(kvLoadAndWaitForToday(manager));
        // The slot is inserted only once the manager is idle, so that loading is not still at work
        // on the containers.
        QTRY_VERIFY(!manager->isBusy());
        // Counted from the container's first date instead of a fixed one, so the day follows the
        // loaded range: a first date of the 1st gives the 4th.
        const QDate day = manager->getDateInfoContainer(KvDefs::DIT_Date)->firstDate().addDays(3);
        KvTimeInfo slot(day, 600, 600, KvDefs::TIT_Trigger, KvDefs::DIT_Date);
        // The row counts in the tests build on this one row: 1 means nothing was added, 2 means
        // one new trigger.
        slot.setExecutableInfo({ KvExecutableInfo::predefinedInfo(KvDefs::TRG_Shutdown) });
        KvTimeModel* model = manager->getTimeModel(day, KvDefs::DIT_Date);
        QVERIFY(model->insertInStartOrder(slot));
        // Taken from the model because the local slot ends with this function. Index 0 relies on
        // the day having no earlier item.
        m_slot = model->timeInfo(0);
        triggers()->setTimeInfo(m_slot);

        QQmlEngine* engine = m_host->quickWidget()->engine();
        // Has to come before the component is compiled, since the host document uses the controls.
        KorvantaControl::prepareEngine(engine);
        QQmlComponent component(engine);
        // The document comes from the string; the address only serves as its base and as the name
        // in error messages.
        component.setData(kHost, QUrl(QStringLiteral("qrc:/tst/TriggerListHost.qml")));
        // The document reads trgManager from the context it is created in, hence the engine's root
        // context.
        m_list = qobject_cast<QQuickItem*>(component.create(engine->rootContext()));
        QVERIFY2(m_list, qPrintable(component.errorString()));
        // The parent item puts the list into the scene; the QObject parent on the next line makes
        // the root item delete it.
        m_list->setParentItem(m_host->rootItem());
        m_list->setParent(m_host->rootItem());
    }

    void cleanup()
    {
        // An open box is closed by its host first, as when the editor around it closes.
        if (QPointer<QObject> open = box()) {
            QMetaObject::invokeMethod(open, "close");
            // The write-back has to happen while the slot and the manager still exist, so the
            // window is not deleted before the box is gone.
            QTRY_VERIFY(open.isNull());
        }
        m_list = nullptr;
        m_slot = nullptr;
        m_host.reset();
    }

    void aNewTriggerStartsBlankAndTakesAPreset()
    {
        // True asks for a new trigger, false for the selected row.
        triggers()->openTriggerInfoEditor(true);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        QCOMPARE(box()->property("title").toString(), QStringLiteral("New Trigger"));
        QCOMPARE(box()->property("width").toReal(), 316.0);
        // The full size, as the window of 640 leaves enough room; a lower window is tried in the
        // last test.
        QCOMPARE(box()->property("height").toReal(), 480.0);
        QVERIFY(!m_list->isEnabled());
        QCOMPARE(part("triggerComboBox")->property("currentIndex").toInt(), 0);
        QVERIFY(on("triggerComboBox"));
        QVERIFY(!shown("triggerTypeEditableButton"));
        for (const char* input : { "nameTextField", "executableFileTextField", "argumentsTextField",
                 "workingDirectoryTextField", "descriptionTextEdit" }) {
            QVERIFY2(!on(input), input);
            QCOMPARE(text(input), QString());
        }
        QVERIFY(!on("executeButton"));
        QVERIFY(!shown("executableFileResetButton"));

        // Closing with no type adds nothing.
        closeBox();
        // Still the shutdown row from init.
        QCOMPARE(list().size(), 1);
        QVERIFY(m_list->isEnabled());
    }

    void entriesFillTheFieldsAndSetTheInputs_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("locked"); // executable file, arguments and working folder behind toggles
        QTest::addColumn<bool>("enabled"); // name and description
        // Locked has no effect in this row: with enabled false the fields are expected off either
        // way.
        QTest::newRow("none") << 0 << int(KvDefs::TRG_Undefined) << true << false;
        QTest::newRow("shutdown") << 1 << int(KvDefs::TRG_Shutdown) << true << true;
        QTest::newRow("restart") << 2 << int(KvDefs::TRG_Restart) << true << true;
        QTest::newRow("hibernate") << 3 << int(KvDefs::TRG_Hibernate) << true << true;
        // The only row with open fields: a custom trigger has no preset to protect, so no toggles
        // are shown.
        QTest::newRow("custom") << 4 << int(KvDefs::TRG_UserDefined) << false << true;
    }

    void entriesFillTheFieldsAndSetTheInputs()
    {
        QFETCH(int, entry);
        QFETCH(int, type);
        QFETCH(bool, locked);
        QFETCH(bool, enabled);
        triggers()->openTriggerInfoEditor(true);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        // Something typed first is replaced by the choice.
        chooseEntry(4);
        typeInto("nameTextField", QStringLiteral("typed"));
        QCOMPARE(info()->name(), QStringLiteral("typed"));
        // The box stands at entry 4 here, and choosing 4 again would change nothing. The custom
        // row therefore goes 4, 1, 4; the restart row goes 4, 2, and its second call has no
        // effect.
        chooseEntry(entry == 4 ? 1 : entry);
        chooseEntry(entry);

        // The expected texts come from the same function that supplies the presets, so the test
        // holds no copies of them.
        const KvExecutableInfo preset = KvExecutableInfo::predefinedInfo(KvDefs::TriggerTypes(type));
        QCOMPARE(int(info()->type()), type);
        QCOMPARE(text("nameTextField"), type == KvDefs::TRG_Undefined ? QString() : preset.name());
        QCOMPARE(text("executableFileTextField"), preset.path());
        QCOMPARE(text("argumentsTextField"), preset.arguments());
        QCOMPARE(text("workingDirectoryTextField"), QString());
        QCOMPARE(part("descriptionTextEdit")->property("text").toString(), preset.description());
        QCOMPARE(on("nameTextField"), enabled);
        QCOMPARE(on("descriptionTextEdit"), enabled);
        const bool fieldsOn = enabled && !locked;
        QCOMPARE(on("executableFileTextField"), fieldsOn);
        QCOMPARE(on("argumentsTextField"), fieldsOn);
        QCOMPARE(on("workingDirectoryTextField"), fieldsOn);
        const bool toggles = type != KvDefs::TRG_Undefined && type != KvDefs::TRG_UserDefined;
        QCOMPARE(shown("executableFileEditableButton"), toggles);
        QCOMPARE(shown("argumentsResetButton"), toggles);
        // Only the path decides whether a trigger can be run.
        QCOMPARE(on("executeButton"), !preset.path().isEmpty());

        closeBox();
        const QList<KvExecutableInfo> rows = list();
        QCOMPARE(rows.size(), type == KvDefs::TRG_Undefined ? 1 : 2);
        // In the undefined case the last row is the one from init. In the shutdown case both rows
        // have the same type, so there the size above tells them apart.
        QCOMPARE(int(rows.last().type()), type == KvDefs::TRG_Undefined ? int(KvDefs::TRG_Shutdown) : type);
    }

    void anExistingPresetIsLockedUntilItsTogglesAreChecked()
    {
        // With false below, the model's selection decides which row is opened.
        triggers()->model()->setSelection(0);
        triggers()->openTriggerInfoEditor(false);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        QCOMPARE(box()->property("title").toString(), QStringLiteral("Trigger Property"));
        QCOMPARE(part("triggerComboBox")->property("currentIndex").toInt(), 1);
        QVERIFY(!on("triggerComboBox"));
        QVERIFY(shown("triggerTypeEditableButton"));
        QVERIFY(!part("triggerTypeEditableButton")->property("checked").toBool());
        QVERIFY(!on("executableFileTextField"));
        QVERIFY(on("nameTextField"));
        QVERIFY(on("executeButton"));
        // Opening selected the entry without applying its preset: the copy still equals the row.
        QCOMPARE(info()->path(), list().at(0).path());

        click("triggerTypeEditableButton");
        QVERIFY(on("triggerComboBox"));
        click("triggerTypeEditableButton");
        QVERIFY(!on("triggerComboBox"));

        // Reset: off while equal to the default, on after a change, and back.
        QVERIFY(!on("argumentsResetButton"));
        QVERIFY(!on("workingDirectoryResetButton"));
        click("argumentsEditableButton");
        QVERIFY(on("argumentsTextField"));
        typeInto("argumentsTextField", QStringLiteral("/r"));
        QCOMPARE(info()->arguments(), QStringLiteral("/r"));
        QVERIFY(on("argumentsResetButton"));
        // Locking again keeps what was typed.
        click("argumentsEditableButton");
        QVERIFY(!on("argumentsTextField"));
        QCOMPARE(text("argumentsTextField"), QStringLiteral("/r"));
        // Works while the field is locked: the reset button depends on the value differing from
        // its default, not on the toggle.
        click("argumentsResetButton");
        QCOMPARE(info()->arguments(), info()->defaultArguments());
        QCOMPARE(text("argumentsTextField"), info()->defaultArguments());
        QVERIFY(!on("argumentsResetButton"));

        typeInto("nameTextField", QStringLiteral("Night"));
        closeBox();
        // Index 0 was opened, so the row is replaced and the count stays 1.
        QCOMPARE(list().size(), 1);
        QCOMPARE(list().at(0).name(), QStringLiteral("Night"));
    }

    void aTypeWithoutAnEntryKeepsItsType()
    {
        m_slot->setExecutableInfo({ KvExecutableInfo::predefinedInfo(KvDefs::TRG_Suspend) });
        // The row was changed directly on the slot. Taking the slot away first makes the next call
        // a real change of slot, so the manager reads the new row.
        triggers()->setTimeInfo(nullptr);
        triggers()->setTimeInfo(m_slot);
        triggers()->model()->setSelection(0);
        triggers()->openTriggerInfoEditor(false);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        // Entry 0 is shown only because no entry fits. The check after closing makes sure that
        // this did not turn the type into undefined.
        QCOMPARE(part("triggerComboBox")->property("currentIndex").toInt(), 0);
        const KvExecutableInfo suspend = KvExecutableInfo::predefinedInfo(KvDefs::TRG_Suspend);
        QCOMPARE(text("nameTextField"), suspend.name());
        QVERIFY(on("nameTextField"));
        QVERIFY(!on("executableFileTextField"));
        closeBox();
        QCOMPARE(list().at(0).type(), KvDefs::TRG_Suspend);
    }

    void aConfirmedRunAddsTheNewTriggerAndSwitchesTheMode()
    {
        const QString script = m_dir.filePath(QStringLiteral("tool.sh"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        // A real executable file, although it is not run: the launcher installed in initTestCase
        // only records the call.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        triggers()->openTriggerInfoEditor(true);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        chooseEntry(4);
        // The custom preset has an empty path, so there is nothing to run until one is typed.
        QVERIFY(!on("executeButton"));
        typeInto("executableFileTextField", script);
        QVERIFY(on("executeButton"));
        typeInto("argumentsTextField", QStringLiteral("--once"));

        // Set before the click, because the host document answers the question as soon as it is
        // asked.
        m_host->setDialogAutoAnswer(QDialogButtonBox::YesRole);
        click("executeButton");
        // The row is added by the run itself, while the box is still open.
        QTRY_COMPARE(list().size(), 2);
        // From here the box stands for row 1, which is why closing it later replaces that row.
        QCOMPARE(box()->property("index").toInt(), 1);
        QCOMPARE(box()->property("title").toString(), QStringLiteral("Trigger Property"));
        QVERIFY(!on("triggerComboBox"));
        QTRY_COMPARE(m_starts.size(), 1);
        QCOMPARE(m_starts.at(0), (QStringList { script, QStringLiteral("--once") }));

        // Closing replaces that row instead of adding another.
        typeInto("nameTextField", QStringLiteral("Once"));
        closeBox();
        QCOMPARE(list().size(), 2);
        QCOMPARE(list().at(1).name(), QStringLiteral("Once"));
    }

    void dropsTakeTheFirstString()
    {
        triggers()->openTriggerInfoEditor(true);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        chooseEntry(4);
        QQuickItem* field = part("executableFileTextField");
        const QPoint at = field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint();
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(QStringLiteral("/opt/first tool")), QUrl::fromLocalFile(QStringLiteral("/opt/second")) });
        // A drop reaches the item that accepted the drag, so enter has to come before it.
        // sendEvent returns after delivery, so events and data can live on the stack.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_host->quickWidget(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_host->quickWidget(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_host->quickWidget(), &drop);
        QTRY_COMPARE(info()->path(), QStringLiteral("/opt/first tool"));
        QCOMPARE(text("executableFileTextField"), QStringLiteral("/opt/first tool"));

        // The name takes text only, as it is.
        QMimeData words;
        // The two leading spaces would be lost if the text were trimmed.
        words.setText(QStringLiteral("  Lights off"));
        QQuickItem* name = part("nameTextField");
        const QPoint there = name->mapToScene(QPointF(name->width() / 2, name->height() / 2)).toPoint();
        QDragEnterEvent enter2(there, Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_host->quickWidget(), &enter2);
        QDropEvent drop2(there, Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_host->quickWidget(), &drop2);
        QTRY_COMPARE(info()->name(), QStringLiteral("  Lights off"));
    }

    void theBoxStaysAboveTheOverlaysBottom()
    {
        // The list low in the window: the box moves up until its bottom meets the window's.
        m_list->setY(m_host->quickWidget()->height() - 100);
        triggers()->openTriggerInfoEditor(true);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        const QQuickItem* boxItem = box()->property("contentItem").value<QQuickItem*>();
        QVERIFY(boxItem);
        // The box's y is relative to the list. With a widget 600 high the list is at 500 and the
        // box of 480 has to be at -380: 500 - 380 + 480 = 600.
        const qreal bottom = m_list->y() + box()->property("y").toReal() + box()->property("height").toReal();
        QCOMPARE(bottom, qreal(m_host->quickWidget()->height()));
        closeBox();

        // A window lower than the box: the box takes the window's height.
        m_host->resize(700, 400);
        // The new size reaches the widget through the layout, possibly later, and the placement is
        // only worth checking once it is below the box's 480.
        QTRY_COMPARE(m_host->quickWidget()->height() < 480, true);
        m_list->setY(50);
        triggers()->openTriggerInfoEditor(true);
        QTRY_VERIFY(box() && box()->property("opened").toBool());
        QCOMPARE(box()->property("height").toReal(), qreal(m_host->quickWidget()->height()));
        // With the list at 50 the box has to be at -50 to start at the window's top.
        QCOMPARE(m_list->y() + box()->property("y").toReal(), 0.0);
    }
};

// The class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestKvTriggerInfoEditor)
#include "tst_kvtriggerinfoeditor.moc"
