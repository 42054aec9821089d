// The trigger list section over a real main window's trigger manager and a trigger slot: the height
// rule, the buttons' and menu's states, the keys (winning over the window's shortcuts), the context
// menu, and the trigger editor box made on request and handed back when it closes.
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvexecutableinfomodel.h"
#include "kvmainwindow.h"
#include "kvtimeinfo.h"
#include "kvtriggereditormanager.h"
#include "kvwindowlist.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace KvDefs;

namespace {
// A null object or a missing property gives null, so calls can be chained, as in
// objectProperty(section(), "menu"), and checked once at the end.
QObject* objectProperty(const QObject* object, const char* name)
{
    return object ? object->property(name).value<QObject*>() : nullptr;
}

// Calls the menu's itemAt by name through the meta-object, since the menu is only known here as a
// QObject. The result stays null if the call fails.
QQuickItem* itemAt(QObject* menu, int index)
{
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

// Builds one user-defined trigger for each name, in the order given, so a test can describe a
// whole list by its names alone.
QList<KvExecutableInfo> triggers(const QStringList& names)
{
    QList<KvExecutableInfo> list;
    for (const QString& name : names) {
        KvExecutableInfo info;
        info.setType(TRG_UserDefined);
        info.setName(name);
        list << info;
    }
    return list;
}

using Rows = QList<int>;
} // namespace

// The tests share one main window, one host widget and one slot, made in initTestCase. Each test
// starts with load(), which replaces the rows, so none depends on the rows an earlier one left.
class TestKvTriggerList : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    KvMainWindow* m_window = nullptr;
    QQuickWidget* m_host = nullptr;
    // The manager is handed a pointer to this member, so it must be detached before the test
    // object goes; cleanupTestCase does that.
    KvTimeInfo m_slot;

    // Fetches the manager from the root context of the window's engine, the same object the QML
    // sees as trgManager. It gives null if the property is absent or of another type. initTestCase
    // checks this once, and the other helpers use the result unchecked.
    KvTriggerEditorManager* manager() const
    {
        const QVariant value = m_window->quickWidget()->engine()->rootContext()->contextProperty(QStringLiteral("trgManager"));
        return qobject_cast<KvTriggerEditorManager*>(value.value<QObject*>());
    }

    // Walks up from the item with active focus, because the focus may sit on a child of the list
    // rather than on the list itself.
    bool listHasFocus() const
    {
        for (QQuickItem* item = m_host->quickWindow()->activeFocusItem(); item; item = item->parentItem())
            if (item == list())
                return true;
        return false;
    }
    KvExecutableInfoModel* model() const { return manager()->model(); }
    QObject* root() const { return m_host->rootObject(); }
    QQuickItem* section() const { return qobject_cast<QQuickItem*>(objectProperty(root(), "section")); }
    QQuickItem* list() const { return qobject_cast<QQuickItem*>(objectProperty(section(), "listView")); }

    // Gives the slot new rows and shows them through the manager. A failed row count check marks
    // the test as failed but returns only from here, not from the calling test.
    void load(const QStringList& names)
    {
        // The manager lets go of the slot before its triggers are replaced, and gets it again
        // afterwards, so that it takes up the new rows from the start.
        manager()->setTimeInfo(nullptr);
        m_slot.setExecutableInfo(triggers(names));
        manager()->setTimeInfo(&m_slot);
        QCOMPARE(model()->rowCount(), int(names.size()));
    }

    // Read from the slot and not from the model, so a comparison also proves that the manager's
    // change has reached the time slot.
    QStringList names() const
    {
        QStringList list;
        for (const KvExecutableInfo& info : m_slot.executableInfo())
            list << info.name();
        return list;
    }

    // Rows come out in ascending order, so an expected selection must be written that way too: {
    // 0, 2 }, not { 2, 0 }.
    Rows selected() const
    {
        Rows rows;
        for (int i = 0; i < model()->rowCount(); ++i)
            if (model()->isSelected(i))
                rows << i;
        return rows;
    }

    // Replaces the selection instead of adding to it; an empty list leaves nothing selected.
    void select(const Rows& rows)
    {
        model()->clearAllSelections();
        for (int row : rows)
            model()->addSelection(row);
    }

    // States in the order of the flow's children, which is the column order of the buttonStates
    // table. Children without an actionType are not buttons and are skipped. isEnabled() takes the
    // parents into account, so a disabled section shows up as all false.
    QList<bool> buttonsEnabled() const
    {
        QList<bool> states;
        QObject* flow = objectProperty(section(), "buttonFlow");
        const QList<QQuickItem*> children = qobject_cast<QQuickItem*>(flow)->childItems();
        for (QQuickItem* child : children)
            if (child->property("actionType").isValid())
                states << child->isEnabled();
        return states;
    }

    // A child without the property reads as 0, so it is passed over for any non-zero action. Null
    // means there is no such button.
    QQuickItem* button(int actionType) const
    {
        QObject* flow = objectProperty(section(), "buttonFlow");
        for (QQuickItem* child : qobject_cast<QQuickItem*>(flow)->childItems())
            if (child->property("actionType").toInt() == actionType)
                return child;
        return nullptr;
    }

    // A negative y, the default, means the vertical middle. The result is in scene coordinates,
    // which serve as widget coordinates here because the root item fills the host.
    QPoint centreOf(QQuickItem* item, qreal y = -1) const
    {
        return item->mapToScene(QPointF(item->width() / 2, y < 0 ? item->height() / 2 : y)).toPoint();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KvConfig::instance()->load();
        // Set before the window is made, so that it starts with the automatic holiday import
        // already off.
        KvConfig::instance()->setAutoImportHolidays(false, false);
        m_window = new KvMainWindow(m_dir.filePath(QStringLiteral("triggers.orvad")));
        // The spy is attached after the constructor has run, so the test relies on the window
        // finishing its start later, from the event loop.
        QSignalSpy initialized(m_window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(15000));
        QVERIFY(manager());
        m_slot.setType(TIT_Trigger);
        // The host shares the main window's engine, which is how its QML finds trgManager. It
        // doesn't own that engine, so it must be deleted before the window.
        m_host = new QQuickWidget(m_window->quickWidget()->engine(), nullptr);
        // The root item follows the widget's size, so the resize below to 400 by 300 also sets the
        // size of the scene.
        m_host->setResizeMode(QQuickWidget::SizeRootObjectToView);
        m_host->setSource(QUrl::fromLocalFile(QStringLiteral(KV_MENUS_TEST_DIR "/triggerhost.qml")));
        QCOMPARE(m_host->status(), QQuickWidget::Ready);
        m_host->resize(400, 300);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host));
    }

    // The host goes first because it uses the window's engine, then the manager drops the slot,
    // and only then is the window closed. The window list reaching zero shows that closing has
    // really finished.
    void cleanupTestCase()
    {
        delete m_host;
        manager()->setTimeInfo(nullptr);
        m_window->calendarManager()->setClosing(true);
        m_window->close();
        QTRY_COMPARE(KvWindowList::instance()->count(), qsizetype(0));
    }

    // Runs before each test and each data row. heightRule and contextMenu change the scroll area,
    // and a leftover height or offset would alter the list height and the click positions of the
    // next test.
    void init()
    {
        objectProperty(root(), "flick")->setProperty("contentY", 0);
        objectProperty(root(), "flick")->setProperty("height", 300);
    }

    // The context menu: its entries, texts and states are the manager's; the buttons take theirs from it.
    void menuEntries()
    {
        load({ "A" });
        QObject* menu = objectProperty(section(), "menu");
        QVERIFY(menu);
        QStringList words;
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem* item = itemAt(menu, i);
            QObject* action = objectProperty(item, "action");
            // A separator carries no action; it is written as a dash so that the grouping is
            // checked along with the order.
            if (!action) {
                QVERIFY(item->inherits("QQuickMenuSeparator"));
                words << QStringLiteral("-");
                continue;
            }
            const int id = action->property("actionType").toInt();
            words << QString::number(id);
            QAction* native = manager()->getAction(Actions(id));
            QVERIFY(native);
            QCOMPARE(item->property("text").toString(), native->text());
            QCOMPARE(item->property("enabled").toBool(), native->isEnabled());
            // The native actions must carry no shortcut of their own: the keys are handled by the
            // list, as keys() checks.
            QVERIFY(native->shortcut().isEmpty());
        }
        // The numbers are values of the Actions enumeration, so renumbering it breaks this line
        // even if the menu itself is unchanged.
        QCOMPARE(words.join(QLatin1Char(' ')), QStringLiteral("45 47 11 - 48 49 50 51 - 18 19"));
        const QList<std::pair<int, QString>> tips { { Act_SelectAll, "Select All" }, { Act_DeselectAll, "Deselect All" },
            { Act_Edit, "Edit..." }, { Act_Add, "Add" }, { Act_Remove, "Delete" }, { Act_MoveUp, "Move Up" },
            { Act_MoveDown, "Move Down" }, { Act_MoveToTop, "Move To Top" }, { Act_MoveToBottom, "Move To Bottom" } };
        for (const auto& [id, tip] : tips) {
            QQuickItem* b = button(id);
            QVERIFY2(b, qPrintable(tip));
            QCOMPARE(b->property("toolTipText").toString(), tip);
            // The buttons show no text, so the tool tip is what names them.
            QCOMPARE(b->property("text").toString(), QString());
        }
    }

    void buttonStates_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Rows>("selection");
        // Select All, Deselect All, Edit, Add, Delete, Up, Down, Top, Bottom.
        QTest::addColumn<QList<bool>>("enabled");
        const bool T = true;
        const bool F = false;
        QTest::newRow("empty") << QStringList() << Rows() << QList<bool> { F, F, F, T, F, F, F, F, F };
        QTest::newRow("none selected") << QStringList { "A", "B", "C" } << Rows() << QList<bool> { T, F, F, T, F, F, F, F, F };
        QTest::newRow("first") << QStringList { "A", "B", "C" } << Rows { 0 } << QList<bool> { T, T, T, T, T, F, T, F, T };
        QTest::newRow("last") << QStringList { "A", "B", "C" } << Rows { 2 } << QList<bool> { T, T, T, T, T, T, F, T, F };
        // Edit needs exactly one selected row, so it is off for two. Rows 0 and 1 already stand at
        // the top, which turns off Up and Top, while row 2 below them leaves Down and Bottom on.
        QTest::newRow("two") << QStringList { "A", "B", "C" } << Rows { 0, 1 } << QList<bool> { T, T, F, T, T, F, T, F, T };
        // With all rows selected there is nothing more to select and nowhere to move, but Deselect
        // All and Delete still apply.
        QTest::newRow("all") << QStringList { "A", "B", "C" } << Rows { 0, 1, 2 } << QList<bool> { F, T, F, T, T, F, F, F, F };
    }

    void buttonStates()
    {
        QFETCH(QStringList, rows);
        QFETCH(Rows, selection);
        QFETCH(QList<bool>, enabled);
        load(rows);
        select(selection);
        // Polled, because the buttons may take up the manager's states only after a turn of the
        // event loop.
        QTRY_COMPARE(buttonsEnabled(), enabled);
        if (rows.isEmpty()) {
            QCOMPARE(list()->property("noDataText").toString(), QStringLiteral("No Triggers"));
            // An empty list keeps 32 pixels, which leaves room for the "No Triggers" text.
            QCOMPARE(list()->height(), 32.0);
            QCOMPARE(section()->property("listViewHeight").toReal(), 32.0);
        }
    }

    // The list is as high as its rows need, but never below the visible part of the scroll area.
    void heightRule()
    {
        load({ "A", "B", "C" });
        QObject* flick = objectProperty(root(), "flick");
        // The list's offset inside the scrolled content. The visible part below it is the flick's
        // height plus contentY minus this offset.
        const qreal top = section()->y() + list()->y();
        // Three rows of 24 plus 10 around them make 82, which fits into the 300 high scroll area.
        QTRY_COMPARE(list()->height(), 82.0);
        // Only 60 pixels are left below the list's top, so the list shrinks from 82 to 60.
        // Scrolling by 10 then uncovers 70, and scrolling by 100 uncovers 160, more than the rows
        // need, so it is back at 82.
        flick->setProperty("height", top + 60);
        QTRY_COMPARE(list()->height(), 60.0);
        QCOMPARE(section()->implicitHeight(), objectProperty(section(), "buttonFlow")->property("height").toReal() + 60);
        flick->setProperty("contentY", 10);
        QTRY_COMPARE(list()->height(), 70.0);
        flick->setProperty("contentY", 100);
        QTRY_COMPARE(list()->height(), 82.0);
        // No room worth the name: the height stays.
        flick->setProperty("height", top + 20);
        // The scroll goes back only after the height has changed. At offset 100 the new height
        // still leaves 120 visible and the list at 82; scrolled back first, it would shrink to 60
        // and then keep that.
        flick->setProperty("contentY", 0);
        // The height is expected not to change, so there is no condition to poll for; the short
        // wait gives a late change the chance to show.
        QTest::qWait(10);
        QCOMPARE(list()->height(), 82.0);
        flick->setProperty("height", 300);
        load({});
        QTRY_COMPARE(list()->height(), 32.0);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Rows>("selection");
        QTest::addColumn<QStringList>("expectedRows");
        QTest::addColumn<Rows>("expectedSelection");
        const QStringList abc { "A", "B", "C" };
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // The new row goes to the end, not after the selected row 0, and becomes the only
        // selection. The 2 in its name matches the number of rows there were before.
        QTest::newRow("Ctrl+N appends") << int(Qt::Key_N) << ctrl << QStringList { "A", "B" } << Rows { 0 }
                                        << QStringList { "A", "B", "New Data: 2" } << Rows { 2 };
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << abc << Rows { 1 } << QStringList { "B", "A", "C" } << Rows { 0 };
        // Nothing moves, yet keys() still expects the list to claim the key, so that it doesn't
        // fall through to a shortcut of the window.
        QTest::newRow("Ctrl+Up, nothing selected") << int(Qt::Key_Up) << ctrl << abc << Rows() << abc << Rows();
        QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << ctrl << abc << Rows { 0 } << QStringList { "B", "A", "C" } << Rows { 1 };
        // Row 2 jumps to the top and the others keep their order below it; the selection follows
        // the moved row to 0.
        QTest::newRow("Ctrl+Shift+Up") << int(Qt::Key_Up) << ctrlShift << abc << Rows { 2 } << QStringList { "C", "A", "B" } << Rows { 0 };
        QTest::newRow("Ctrl+Shift+Down") << int(Qt::Key_Down) << ctrlShift << abc << Rows { 0 } << QStringList { "B", "C", "A" } << Rows { 2 };
        // The row that takes the place of the first one deleted is selected.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << abc << Rows { 1 } << QStringList { "A", "C" } << Rows { 1 };
        // A and C go, B moves up to row 0, the place of the first one deleted, and is selected.
        QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << abc << Rows { 0, 2 } << QStringList { "B" } << Rows { 0 };
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << abc << Rows { 1 } << abc << Rows { 0, 1, 2 };
        QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << ctrlShift << abc << Rows { 0, 1 } << abc << Rows();
        // The extra Alt makes this a different key, which the list must leave alone. keys() looks
        // for "not the list's" in this name to expect a refusal, so the wording matters.
        QTest::newRow("Ctrl+Alt+Up is not the list's") << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::AltModifier) << abc
                                                       << Rows { 1 } << abc << Rows { 1 };
    }

    // The list's keys act on the manager, and the list claims them ahead of the window's shortcuts.
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, rows);
        QFETCH(Rows, selection);
        QFETCH(QStringList, expectedRows);
        QFETCH(Rows, expectedSelection);
        load(rows);
        select(selection);
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host));
        // Focus given to the section goes on to the list.
        section()->forceActiveFocus();
        QTRY_VERIFY(listHasFocus());
        // The list claims its keys before any shortcut of the window is looked for.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        // A new event counts as accepted, so it is cleared first; otherwise the check below would
        // pass even if nothing had claimed the key.
        override.ignore();
        QCoreApplication::sendEvent(m_host->quickWindow(), &override);
        const bool listKey = !QByteArray(QTest::currentDataTag()).contains("not the list's");
        QCOMPARE(override.isAccepted(), listKey);
        // The override event only asks who wants the key. This click is what makes the list act on
        // it.
        QTest::keyClick(m_host->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(names(), expectedRows);
        QCOMPARE(selected(), expectedSelection);
        if (key == Qt::Key_N)
            QTRY_COMPARE(list()->property("currentIndex").toInt(), 2);
    }

    // A right click on a row or on the empty part of the list opens the context menu.
    void contextMenu()
    {
        load({ "A" });
        QObject* menu = objectProperty(section(), "menu");
        for (qreal y : { 12.0, 60.0 }) {
            objectProperty(root(), "flick")->setProperty("height", 300);
            QTRY_VERIFY(list()->height() > 30);
            // The first click lands on the row. For the second, 60 is cut to 2 pixels above the
            // list's lower edge: at a height of 34 that is 32, below the row, which ends at 29.
            const QPoint at = centreOf(list(), std::min(y, list()->height() - 2));
            QTest::mouseClick(m_host, Qt::RightButton, {}, at);
            QTRY_VERIFY(menu->property("visible").toBool());
            QMetaObject::invokeMethod(menu, "close");
            // The menu must be gone before the next round, or its visibility check would be met by
            // the menu still open from this one.
            QTRY_VERIFY(!menu->property("visible").toBool());
        }
    }

    // The trigger editor box: made on the manager's request with the copy and its row, the section
    // disabled meanwhile; on closing the copy goes back to the list and the box goes.
    void triggerEditor()
    {
        load({ "A", "B", "C" });
        select({ 0, 1 });
        QSignalSpy requested(manager(), &KvTriggerEditorManager::triggerInfoEditorOpenRequested);
        m_host->activateWindow();
        section()->forceActiveFocus();
        QTRY_VERIFY(listHasFocus());
        QTest::keyClick(m_host, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(requested.count(), 1);
        // Two rows are selected, but one is edited: the request names row 1, and the box holds its
        // trigger, B.
        QCOMPARE(requested.first().at(1).toInt(), 1);
        QObject* editor = objectProperty(section(), "infoEditor");
        QVERIFY(editor);
        QCOMPARE(editor->property("index").toInt(), 1);
        auto* info = qobject_cast<KvExecutableInfo*>(objectProperty(editor, "info"));
        QVERIFY(info);
        QCOMPARE(info->name(), QStringLiteral("B"));
        QTRY_VERIFY(editor->property("opened").toBool());
        QVERIFY(!list()->isEnabled());
        // Nine buttons, all off because the section around them is disabled.
        QCOMPARE(buttonsEnabled(), QList<bool>(9, false));
        QCOMPARE(qobject_cast<QQuickItem*>(objectProperty(section(), "title"))->opacity(), 0.3);

        info->setName(QStringLiteral("Edited"));
        // The QPointer turns null once the box is really destroyed, which happens some time after
        // close(), hence the polling.
        QPointer<QObject> box(editor);
        QMetaObject::invokeMethod(editor, "close");
        QTRY_VERIFY(box.isNull());
        QVERIFY(!objectProperty(section(), "infoEditor"));
        QCOMPARE(names(), QStringList({ "A", "Edited", "C" }));
        // The edit leaves only the edited row selected, where rows 0 and 1 were before.
        QCOMPARE(selected(), Rows { 1 });
        QVERIFY(list()->isEnabled());
        QVERIFY(button(Act_Add)->isEnabled());

        // Add: a new, blank trigger; closed with no type chosen, nothing is added.
        QTest::mouseClick(m_host, Qt::LeftButton, {}, centreOf(button(Act_Add)));
        QTRY_VERIFY(objectProperty(section(), "infoEditor"));
        editor = objectProperty(section(), "infoEditor");
        // An index of -1 marks a trigger that has no row in the list yet.
        QCOMPARE(editor->property("index").toInt(), -1);
        box = editor;
        QMetaObject::invokeMethod(editor, "close");
        QTRY_VERIFY(box.isNull());
        QCOMPARE(names(), QStringList({ "A", "Edited", "C" }));

        // A double click on a row edits that row alone.
        QTRY_VERIFY(list()->height() > 60);
        // The middle of the third row: 5 above the first row, two rows of 24 and half a row of 12
        // give y = 65.
        const QPoint row3 = list()->mapToScene(QPointF(40, 5 + 24 * 2 + 12)).toPoint();
        QTest::mouseDClick(m_host, Qt::LeftButton, {}, row3);
        QTRY_VERIFY(objectProperty(section(), "infoEditor"));
        editor = objectProperty(section(), "infoEditor");
        QCOMPARE(editor->property("index").toInt(), 2);
        QCOMPARE(selected(), Rows { 2 });
        box = editor;
        QMetaObject::invokeMethod(editor, "close");
        QTRY_VERIFY(box.isNull());

        // Closed by the time-slot editor: the copy is back in the list when the call returns.
        select({ 0 });
        // With false the manager opens the selected row for editing; realTriggerEditor passes true
        // to get a new trigger. The box exists as soon as the call returns.
        manager()->openTriggerInfoEditor(false);
        editor = objectProperty(section(), "infoEditor");
        QVERIFY(editor);
        qobject_cast<KvExecutableInfo*>(objectProperty(editor, "info"))->setName(QStringLiteral("First"));
        box = editor;
        QMetaObject::invokeMethod(section(), "closeInfoEditor");
        // Compared without polling on purpose: the caller of closeInfoEditor needs the edited copy
        // in the slot at once. Only the destruction of the box may come later.
        QCOMPARE(names(), QStringList({ "First", "Edited", "C" }));
        QVERIFY(!objectProperty(section(), "infoEditor"));
        QVERIFY(list()->isEnabled());
        QTRY_VERIFY(box.isNull());
    }

    // The program's own trigger editor box: a preset chosen in it lands in the list when it closes.
    void realTriggerEditor()
    {
        load({ "A" });
        // The box is made from this source on each request, so it has to be set before the editor
        // is opened.
        section()->setProperty("infoEditorSource", QUrl(QStringLiteral("qrc:/qt/qml/Main/qml/KvTriggerInfoEditor.qml")));
        manager()->openTriggerInfoEditor(true);
        QObject* editor = objectProperty(section(), "infoEditor");
        QVERIFY(editor);
        QCOMPARE(editor->property("index").toInt(), -1);
        QTRY_VERIFY(editor->property("opened").toBool());
        auto* info = qobject_cast<KvExecutableInfo*>(objectProperty(editor, "info"));
        QVERIFY(info);
        // Choosing a preset gives the new trigger a type, so unlike the blank one in triggerEditor
        // it is added on closing: as row 1, after A, and selected.
        info->applyWithPredefinedInfo(TRG_Restart);
        QPointer<QObject> box(editor);
        QMetaObject::invokeMethod(editor, "close");
        QTRY_VERIFY(box.isNull());
        QCOMPARE(m_slot.executableInfo().size(), 2);
        QCOMPARE(m_slot.executableInfo().last().type(), TRG_Restart);
        QCOMPARE(selected(), Rows { 1 });
        // The section outlives this test, so it gets the test's own box back.
        section()->setProperty("infoEditorSource", QUrl::fromLocalFile(QStringLiteral(KV_MENUS_TEST_DIR "/StandInTriggerInfoEditor.qml")));
    }
};

// Makes the application object and runs the slots in the order of their declaration. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKvTriggerList)
#include "tst_kvtriggerlist.moc"
