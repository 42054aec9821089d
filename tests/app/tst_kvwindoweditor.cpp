// The time-slot editor and its boxes in the main window, driven as a user drives them: the pointer and the
// keyboard of the X server (xdotool), the real document and calendar manager, a schedule file of the
// test's own. The trigger box closed by its close button, and Escape after any way of closing it; the box
// opened low in the window; the trigger list's tool bar on one row; a folder chosen from the history by
// mouse or by keys, then Escape; the editor dragged partly out of the window; a left click with Meta on a
// day column. Also run in Japanese for the tool bar, whose title is wider there.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfo.h"
#include "kvexecutableinfomodel.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvstartup.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"
#include "kvurlhistorymodel.h"
#include "kvwindowlist.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <vector>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
const QString kUrlSlot = QStringLiteral("folder slot");
const QString kTriggerSlot = QStringLiteral("trigger slot");
const QString kProgram = QStringLiteral("stop the players");
const QString kFirstFolder = QStringLiteral("/shows/first");
const QString kOtherFolder = QStringLiteral("/shows/other");
// Minutes of the two slots, and the minute of an empty part of the day; one pixel each.
constexpr int kUrlFrom = 600;
constexpr int kUrlTo = 660;
constexpr int kTriggerAt = 720;
constexpr int kEmptyAt = 900;
// The grid is scrolled to this content position, so that both slots are in view.
constexpr int kScrollY = 500;
// Where the window stands on the screen: the pointer can go left of it, as far as a drag needs.
constexpr int kWindowX = 320;

} // namespace

class TestKvWindowEditor : public MainWindowTest {
    Q_OBJECT

private:
    QString m_path;
    QDate m_day;
    // A named child of the editor's content (the editor is a popup; its items hang below its popup item).
    QQuickItem* editorItem(const char* name) const
    {
        QObject* e = editor();
        auto* content = e ? e->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? itemIn(content, QLatin1String(name)) : nullptr;
    }
    QObject* triggerEditor() const
    {
        QObject* e = editor();
        return e ? e->property("triggerEditor").value<QObject*>() : nullptr;
    }
    QObject* triggerBox() const
    {
        QObject* list = triggerEditor();
        return list ? list->property("infoEditor").value<QObject*>() : nullptr;
    }

    QQuickItem* slotItem(const QString& name) const
    {
        QQuickItem* day = column(m_day);
        if (!day)
            return nullptr;
        for (QQuickItem* child : day->childItems()) {
            if (child->property("itemType").toString() == QLatin1String("TimeItem")
                && child->property("nameProp").toString() == name)
                return child;
        }
        return nullptr;
    }
    KvTimeInfo* slotInfo(const QString& name) const
    {
        KvDateInfoContainer* dates = m_window->calendarManager()->getDateInfoContainer(DIT_Date);
        KvDateInfo* info = dates ? dates->dateInfo(m_day) : nullptr;
        if (!info)
            return nullptr;
        for (KvTimeInfo* slot : info->timeModel()->timeInfoList()) {
            if (slot->name() == name)
                return slot;
        }
        return nullptr;
    }
    bool dayFocused() const
    {
        KvDateInfoContainer* dates = m_window->calendarManager()->getDateInfoContainer(DIT_Date);
        return dates && dates->focusedDate() == m_day;
    }

    // A point of an item on the screen, in whole pixels.
    // Waits until an item stays at one place of the scene over several turns of the event loop: a popup
    // that has just opened may still be placed and laid out.
    bool settled(QQuickItem* at) const
    {
        QRectF last;
        int same = 0;
        return QTest::qWaitFor([&] {
            const QRectF now = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            same = now == last && at->isVisible() ? same + 1 : 0;
            last = now;
            return same >= 4;
        });
    }
    QPoint centreOf(QQuickItem* at) const
    {
        return screenPoint(at, QPointF(at->width() / 2, at->height() / 2));
    }

    // Opens the editor on a slot by double-clicking it, as a user does; the slot's date is focused first
    // (a first press on a slot of an unfocused date only focuses the date).
    void openEditorOn(const QString& name)
    {
        QVERIFY(!editorShown());
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        if (!dayFocused()) {
            QVERIFY(click(screenPoint(day, QPointF(day->width() / 2, kTimeStartY + kEmptyAt))));
            QTRY_VERIFY(dayFocused());
        }
        QQuickItem* slot = slotItem(name);
        QVERIFY(slot);
        QVERIFY(click(centreOf(slot), 2));
        QTRY_VERIFY(editorShown());
        QTRY_VERIFY(editor()->property("opened").toBool());
        QCOMPARE(editor()->property("timeInfo").value<QObject*>(), slotInfo(name));
    }
    // Closes the editor after a case, wherever the case left the focus.
    void closeEditor()
    {
        if (!editorShown())
            return;
        QMetaObject::invokeMethod(editor(), "close");
        QTRY_VERIFY(!editorShown());
    }

    // Scrolls the editor's content so that the trigger list shows whole, then opens the trigger box as a
    // user does: "+" for a new program, a double click on the listed program for its properties.
    void openTriggerBox(bool newProgram)
    {
        QObject* list = triggerEditor();
        QVERIFY(list);
        auto* listView = list->property("listView").value<QQuickItem*>();
        QVERIFY(listView);
        KvTriggerEditorManager* triggers = m_window->calendarManager()->triggerEditorManager();
        QAbstractItemModel* programs = triggers->model();
        QTRY_COMPARE(programs->rowCount(), 1);
        auto* flickable = editor()->property("flickable").value<QQuickItem*>();
        QVERIFY(flickable);
        auto* content = flickable->property("contentItem").value<QQuickItem*>();
        QVERIFY(content);
        const QRectF listBox
            = listView->mapRectToItem(content, QRectF(0, 0, listView->width(), listView->height()));
        const double contentY = std::max(0.0, listBox.bottom() + 8 - flickable->height());
        flickable->setProperty("contentY", contentY);
        QTRY_COMPARE(flickable->property("contentY").toDouble(), contentY);
        const QRectF shown
            = listView->mapRectToItem(flickable, QRectF(0, 0, listView->width(), listView->height()));
        QVERIFY(shown.top() >= 24 && shown.bottom() <= flickable->height());

        if (newProgram) {
            QQuickItem* add = toolButton(Act_Add);
            QVERIFY(add);
            QTRY_VERIFY(add->isEnabled());
            QVERIFY(settled(add));
            QVERIFY(click(centreOf(add)));
        } else {
            auto* rows = listView->property("listView").value<QQuickItem*>();
            QVERIFY(rows);
            QQuickItem* first = nullptr;
            QTRY_VERIFY(QMetaObject::invokeMethod(
                            rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0))
                && first);
            QVERIFY(settled(first));
            QVERIFY(click(centreOf(first), 2));
        }
        QTRY_VERIFY(triggerBox());
        QTRY_VERIFY(triggerBox()->property("opened").toBool());
        QVERIFY(!listView->isEnabled());
        QCOMPARE(triggerBox()->property("index").toInt(), newProgram ? -1 : 0);
    }
    // One of the trigger list's tool buttons, by its command.
    QQuickItem* toolButton(int command) const
    {
        QObject* list = triggerEditor();
        auto* flow = list ? list->property("buttonFlow").value<QQuickItem*>() : nullptr;
        if (!flow)
            return nullptr;
        for (QQuickItem* button : flow->childItems()) {
            if (button->property("actionType").toInt() == command)
                return button;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(
            !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is not installed");
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs under an X server (Xvfb)");
        // The program's font and texts for the locale the test runs in.
        kvApplyLocaleAndFont(QLocale::system().name());
        m_translators = kvInstallTranslators();
        if (QLocale().language() == QLocale::Japanese)
            QVERIFY2(!m_translators.empty(), "the Japanese translation did not load");
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);
        applyTestTheme();

        // The schedule file: a folder slot and a trigger slot with one program, today.
        m_day = QDate::currentDate();
        m_path = m_dir.filePath(QStringLiteral("editor.scd"));
        {
            auto manager = std::make_unique<KvCalendarManager>(nullptr, m_path);
            manager->createDateInfoContainers();
            QString error;
            manager->getCalendarModel()->verifyScheduleFile(&error);
            QVERIFY2(manager->getCalendarModel()->resetDateRange(true),
                qPrintable(manager->getCalendarModel()->errorString()));
            KvDateInfo* day = manager->getDateInfoContainer(DIT_Date)->dateInfo(m_day);
            QVERIFY(day);
            KvTimeInfo folder(QDate(), kUrlFrom, kUrlTo, TIT_Url, DIT_Date);
            folder.setName(kUrlSlot);
            folder.setUrl(kFirstFolder);
            QVERIFY(day->timeModel()->insertInStartOrder(folder));
            KvTimeInfo trigger(QDate(), kTriggerAt, kTriggerAt, TIT_Trigger, DIT_Date);
            trigger.setName(kTriggerSlot);
            KvExecutableInfo program;
            program.applyWithPredefinedInfo(TRG_Shutdown);
            program.setName(kProgram);
            trigger.setExecutableInfo({ program });
            QVERIFY(day->timeModel()->insertInStartOrder(trigger));
            QVERIFY2(manager->getCalendarModel()->saveAll(),
                qPrintable(manager->getCalendarModel()->errorString()));
        }

        m_window = new KvMainWindow(m_path);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy initialized(m_window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(120000));
        m_window->move(kWindowX, 0);
        m_window->resize(1200, 960);
        QVERIFY(showAndActivate(m_window));
        QTRY_COMPARE(m_window->pos(), QPoint(kWindowX, 0));
        QVERIFY(showDayOfFile(m_day));
        QTRY_VERIFY_WITH_TIMEOUT(slotItem(kUrlSlot) && slotItem(kTriggerSlot), 60000);
        m_window->calendarManager()->setUrlHistoryList({ { kFirstFolder }, { kOtherFolder } });
        QCOMPARE(m_window->calendarManager()->urlHistoryModel()->rowCount(), 2);

        auto* grid = item("flickable");
        QVERIFY(grid);
        // The window scrolls to the current time when it starts, with an animation that runs once it shows.
        QVERIFY(KvRealWindow::scrollGridTo(grid, kScrollY));
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    void cleanup()
    {
        if (QTest::currentTestFailed() && m_window) {
            xdo({ QStringLiteral("keyup"), QStringLiteral("super") });
            closeEditor();
        }
    }

    // The trigger box's close button closes it as Escape does: the box goes, its copy returns to the
    // list, and the list takes input again. The box for a new program ("+") and the one of a listed
    // program (a double click on its row).
    void triggerBoxCloseButton_data()
    {
        QTest::addColumn<bool>("newProgram");
        QTest::newRow("New Trigger") << true;
        QTest::newRow("Trigger Property") << false;
    }
    void triggerBoxCloseButton()
    {
        QFETCH(bool, newProgram);
        openEditorOn(kTriggerSlot);
        openTriggerBox(newProgram);
        if (QTest::currentTestFailed())
            return;
        QPointer<QObject> box = triggerBox();
        auto* listView = triggerEditor()->property("listView").value<QQuickItem*>();
        KvTriggerEditorManager* triggers = m_window->calendarManager()->triggerEditorManager();
        QAbstractItemModel* programs = triggers->model();
        const int nameRole = programs->roleNames().key("name", -1);
        QVERIFY(nameRole >= 0);
        QCOMPARE(programs->index(0, 0).data(nameRole).toString(), kProgram);
        QCOMPARE(box->property("title").toString(),
            newProgram ? QStringLiteral("New Trigger") : QStringLiteral("Trigger Property"));

        // A change typed into the box, which the list receives when the box closes.
        auto* nameField = box->property("nameTextField").value<QQuickItem*>();
        QVERIFY(nameField);
        QString typed;
        if (!newProgram) {
            QVERIFY(click(centreOf(nameField)));
            QTRY_VERIFY(nameField->hasActiveFocus());
            QVERIFY(key(QStringLiteral("End")));
            QVERIFY(xdo({ QStringLiteral("type"), QStringLiteral("!") }));
            typed = kProgram + QLatin1Char('!');
            QTRY_COMPARE(nameField->property("text").toString(), typed);
        }
        picture(newProgram ? QStringLiteral("trigger-box-new") : QStringLiteral("trigger-box-property"));

        auto* closeButton = box->property("closeButton").value<QQuickItem*>();
        QVERIFY(closeButton);
        QVERIFY(settled(closeButton));
        QVERIFY(click(centreOf(closeButton)));
        QTRY_VERIFY(!box || !box->property("visible").toBool());
        QTRY_VERIFY(!triggerBox());
        QTRY_VERIFY(listView->isEnabled());
        QVERIFY(editorShown());
        QTRY_COMPARE(programs->rowCount(), 1);
        QCOMPARE(programs->index(0, 0).data(nameRole).toString(), newProgram ? kProgram : typed);

        closeEditor();
    }

    // However the trigger box closes (its close button, Escape, or Return on the close button, which has
    // the focus when the box opens), the keyboard is the editor's again: Escape then closes the editor.
    void escapeAfterTriggerBox_data()
    {
        QTest::addColumn<bool>("newProgram");
        QTest::addColumn<QString>("way");
        for (const bool newProgram : { true, false }) {
            const char* box = newProgram ? "New Trigger" : "Trigger Property";
            for (const char* way : { "close button", "Escape", "Return" })
                QTest::addRow("%s, %s", box, way) << newProgram << QString::fromLatin1(way);
        }
    }
    void escapeAfterTriggerBox()
    {
        QFETCH(bool, newProgram);
        QFETCH(QString, way);
        openEditorOn(kTriggerSlot);
        openTriggerBox(newProgram);
        if (QTest::currentTestFailed())
            return;
        QPointer<QObject> box = triggerBox();
        auto* closeButton = box->property("closeButton").value<QQuickItem*>();
        QVERIFY(closeButton);
        QTRY_VERIFY(closeButton->hasActiveFocus());
        if (way == QLatin1String("close button")) {
            QVERIFY(settled(closeButton));
            QVERIFY(click(centreOf(closeButton)));
        } else {
            QVERIFY(key(way));
        }
        QTRY_VERIFY(!triggerBox());
        QTRY_VERIFY(box.isNull() || !box->property("visible").toBool());
        auto* listView = triggerEditor()->property("listView").value<QQuickItem*>();
        QTRY_VERIFY(listView->isEnabled());
        QVERIFY(editorShown());

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
    }

    // The trigger box opens whole inside the window when the editor sits at the window's bottom, also at
    // its right edge, and keeps its size.
    void triggerBoxInsideWindow_data()
    {
        QTest::addColumn<bool>("atRight");
        QTest::newRow("low") << false;
        QTest::newRow("low at the right edge") << true;
    }
    void triggerBoxInsideWindow()
    {
        QFETCH(bool, atRight);
        openEditorOn(kTriggerSlot);
        QObject* e = editor();
        const QSizeF window = widget()->quickWindow()->size();
        const double editorY = window.height() - e->property("height").toDouble();
        e->setProperty("y", editorY);
        if (atRight)
            e->setProperty("x", window.width() - e->property("width").toDouble());
        auto* panel = e->property("mainContentRect").value<QQuickItem*>();
        QVERIFY(panel);
        QVERIFY(settled(panel));
        QCOMPARE(e->property("y").toDouble(), editorY);

        openTriggerBox(true);
        if (QTest::currentTestFailed())
            return;
        QObject* box = triggerBox();
        auto* content = box->property("contentItem").value<QQuickItem*>();
        QQuickItem* boxItem = content ? content->parentItem() : nullptr;
        QVERIFY(boxItem);
        QVERIFY(settled(boxItem));
        const QRectF shown = boxItem->mapRectToScene(QRectF(0, 0, boxItem->width(), boxItem->height()));
        picture(QStringLiteral("trigger-box-%1")
                    .arg(atRight ? QStringLiteral("low-right") : QStringLiteral("low")));
        QCOMPARE(shown.size(), QSizeF(316, 480));
        QVERIFY2(shown.left() >= -0.5 && shown.top() >= -0.5 && shown.right() <= window.width() + 0.5
                && shown.bottom() <= window.height() + 0.5,
            qPrintable(QStringLiteral("box at %1, %2 to %3, %4 in a window of %5 x %6")
                           .arg(shown.left())
                           .arg(shown.top())
                           .arg(shown.right())
                           .arg(shown.bottom())
                           .arg(window.width())
                           .arg(window.height())));

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!triggerBox());
        closeEditor();
    }

    // The trigger list's title and its nine tool buttons share one row, in the editor's width as it opens,
    // in every language (the Japanese title is wider).
    void triggerToolBarOnOneRow()
    {
        openEditorOn(kTriggerSlot);
        QObject* list = triggerEditor();
        QVERIFY(list);
        auto* section = qobject_cast<QQuickItem*>(list);
        QVERIFY(section);
        auto* title = list->property("title").value<QQuickItem*>();
        QVERIFY(title);
        if (QLocale().language() == QLocale::Japanese)
            QCOMPARE(title->property("text").toString(), QStringLiteral("実行項目一覧"));
        else
            QCOMPARE(title->property("text").toString(), QStringLiteral("Trigger List"));
        const QList<int> commands { Act_SelectAll, Act_DeselectAll, Act_Edit, Act_Add, Act_Remove, Act_MoveUp,
            Act_MoveDown, Act_MoveToTop, Act_MoveToBottom };
        QList<QQuickItem*> buttons;
        for (const int command : commands) {
            QQuickItem* button = toolButton(command);
            QVERIFY(button && button->isVisible());
            buttons << button;
        }
        QVERIFY(settled(buttons.last()));
        picture(QStringLiteral("trigger-toolbar"));
        auto rectOf = [section](const QQuickItem* at) {
            return at->mapRectToItem(section, QRectF(0, 0, at->width(), at->height()));
        };
        // The whole title shows, left of the buttons.
        const QRectF titleRect = rectOf(title);
        QVERIFY(!title->property("truncated").toBool());
        QVERIFY(title->property("contentWidth").toDouble() <= titleRect.width() + 0.5);
        double left = titleRect.right();
        for (QQuickItem* button : buttons) {
            const QRectF r = rectOf(button);
            QCOMPARE(r.top(), rectOf(buttons.first()).top());
            QVERIFY2(r.left() >= left - 0.5 && r.right() <= section->width() + 0.5,
                qPrintable(QStringLiteral("button %1 at %2, %3 after %4 in a width of %5")
                               .arg(button->property("actionType").toInt())
                               .arg(r.left())
                               .arg(r.top())
                               .arg(left)
                               .arg(section->width())));
            left = r.right();
        }
        closeEditor();
    }

    // Tab from the close button round to it again through every stop of the editor, then Shift+Tab the
    // same way back, typed on the X server's keyboard.
    void shiftTabRetracesTab_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("range") << kUrlSlot
                               << QStringList { "fromTimeBox.hour", "fromTimeBox.minute", "toTimeBox.hour",
                                      "toTimeBox.minute", "nameTextField", "urlTextField", "historyButton",
                                      "browseFolderButton" };
        QTest::newRow("trigger") << kTriggerSlot
                                 << QStringList { "triggerTimeBox.hour", "triggerTimeBox.minute",
                                        "nameTextField", "triggerEditor" };
    }

    void shiftTabRetracesTab()
    {
        QFETCH(QString, slot);
        QFETCH(QStringList, stops);
        openEditorOn(slot);
        // A stop by its name on the editor; "box.hour" and "box.minute" are a time box's inputs.
        const auto stop = [this](const QString& name) {
            const QStringList parts = name.split(QLatin1Char('.'));
            auto* item = editor()->property(parts.first().toLatin1().constData()).value<QQuickItem*>();
            if (item && parts.size() == 2)
                item = item->property(
                               parts.last() == QLatin1String("hour") ? "hourInputItem" : "minuteInputItem")
                           .value<QQuickItem*>();
            return item;
        };
        // The window's focus lies in the stop or below it (the trigger list hands it on inside).
        const auto focusIn = [this](const QQuickItem* item) {
            for (const QQuickItem* at = widget()->quickWindow()->activeFocusItem(); at;
                 at = at->parentItem()) {
                if (at == item)
                    return true;
            }
            return false;
        };
        QQuickItem* close = stop(QStringLiteral("closeButton"));
        QVERIFY(close);
        QTRY_VERIFY(close->hasActiveFocus());
        const QStringList forward = stops + QStringList { QStringLiteral("closeButton") };
        for (const QString& name : forward) {
            QVERIFY(key(QStringLiteral("Tab")));
            QTRY_VERIFY2(focusIn(stop(name)), qPrintable(QStringLiteral("Tab to ") + name));
        }
        QStringList backward(stops.crbegin(), stops.crend());
        backward << QStringLiteral("closeButton");
        for (const QString& name : backward) {
            QVERIFY(key(QStringLiteral("shift+Tab")));
            QTRY_VERIFY2(focusIn(stop(name)), qPrintable(QStringLiteral("Shift+Tab to ") + name));
        }
        closeEditor();
    }

    void historyChoiceThenEscape_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("folder");
        QTest::newRow("a click on the second row") << "click" << kOtherFolder;
        QTest::newRow("Down and Return by keys") << "keys" << kOtherFolder;
        QTest::newRow("Escape by keys") << "escape" << kFirstFolder;
    }

    // A folder chosen from the history list, by a click or by Up, Down and Return on the highlighted row,
    // becomes the slot's folder; Escape closes the list without a choice. Either way the keyboard goes back
    // to the history button (marked when the list was opened by key), and Escape then closes the editor.
    void historyChoiceThenEscape()
    {
        QFETCH(QString, how);
        QFETCH(QString, folder);
        const bool byKeys = how != QLatin1String("click");
        // Each row starts from the same folder and the same history.
        KvTimeInfo* slot = slotInfo(kUrlSlot);
        QVERIFY(slot);
        slot->setUrl(kFirstFolder);
        m_window->calendarManager()->setUrlHistoryList({ { kFirstFolder }, { kOtherFolder } });
        openEditorOn(kUrlSlot);
        QCOMPARE(slot->url(), kFirstFolder);
        QQuickItem* historyButton = editorItem("historyButton");
        QVERIFY(historyButton);
        if (byKeys) {
            historyButton->forceActiveFocus(Qt::TabFocusReason);
            QTRY_VERIFY(historyButton->property("visualFocus").toBool());
            QVERIFY(key(QStringLiteral("space")));
        } else {
            QVERIFY(click(centreOf(historyButton)));
        }
        QObject* history = editor()->property("urlHistoryList").value<QObject*>();
        QVERIFY(history);
        QTRY_VERIFY(history->property("opened").toBool());
        auto* rows = history->property("listView").value<QQuickItem*>();
        QVERIFY(rows);
        QTRY_COMPARE(rows->property("count").toInt(), 2);
        if (how == QLatin1String("click")) {
            picture(QStringLiteral("editor-history"));
            // The second row: the other folder.
            QVERIFY(click(screenPoint(rows, QPointF(rows->width() / 2, 28 + 14))));
        } else {
            // The list has the keys, its highlight on the slot's own folder.
            QTRY_VERIFY(rows->hasActiveFocus());
            QCOMPARE(rows->property("currentIndex").toInt(), 0);
            const auto highlighted = [rows] {
                auto* row = rows->property("currentItem").value<QQuickItem*>();
                QQuickItem* mark = row ? itemIn(row, QStringLiteral("historyRowHighlight")) : nullptr;
                return mark && mark->isVisible();
            };
            QTRY_VERIFY(highlighted());
            if (how == QLatin1String("keys")) {
                for (const char* press : { "Down", "Up", "Down" })
                    QVERIFY(key(QString::fromLatin1(press)));
                QTRY_COMPARE(rows->property("currentIndex").toInt(), 1);
                QTRY_VERIFY(highlighted());
                picture(QStringLiteral("editor-history-keys"));
                QCOMPARE(slot->url(), kFirstFolder);
                QVERIFY(key(QStringLiteral("Return")));
            } else {
                QVERIFY(key(QStringLiteral("Escape")));
            }
        }
        QTRY_VERIFY(!history->property("visible").toBool());
        QTRY_COMPARE(slot->url(), folder);
        QVERIFY(editorShown());
        QTRY_COMPARE(widget()->quickWindow()->activeFocusItem(), historyButton);
        QCOMPARE(historyButton->property("visualFocus").toBool(), byKeys);

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
        QCOMPARE(slot->url(), folder);
    }

    // Dragging the editor by its title line: it may leave the window on the left as long as 48 pixels of it
    // stay inside; a drag beyond that leaves it where it was.
    void editorDragLeft_data()
    {
        QTest::addColumn<int>("inside"); // pixels of the editor meant to stay inside the window
        QTest::addColumn<bool>("applied");
        QTest::newRow("100 px stay") << 100 << true;
        QTest::newRow("48 px stay") << 48 << true;
        QTest::newRow("40 px stay") << 40 << false;
    }
    void editorDragLeft()
    {
        QFETCH(int, inside);
        QFETCH(bool, applied);
        openEditorOn(kUrlSlot);
        QObject* e = editor();
        auto* panel = e->property("mainContentRect").value<QQuickItem*>();
        QVERIFY(panel);
        const double width = e->property("width").toDouble();
        const double startX = e->property("x").toDouble();
        const double startY = e->property("y").toDouble();
        QVERIFY(startX >= 0);
        // The title line, left of the close button.
        const QPoint grab = screenPoint(panel, QPointF(panel->width() - 50, 14));
        const double targetX = inside - width;
        const QPoint to = grab + QPoint(qRound(targetX - startX), 0);
        QVERIFY2(to.x() >= 0, "the pointer stays on the screen");

        m_clicks.wait();
        QVERIFY(pointerTo(grab));
        QVERIFY(xdo({ QStringLiteral("mousedown"), QStringLiteral("1") }));
        // A small step first, so the drag has started when the long move comes.
        QVERIFY(pointerTo(grab - QPoint(4, 0)));
        QTRY_COMPARE(e->property("x").toDouble(), startX - 4);
        QVERIFY(pointerTo(to));
        QVERIFY(xdo({ QStringLiteral("mouseup"), QStringLiteral("1") }));
        m_clicks.noteClick();
        QQuickItem* moveArea = editorItem("moveArea");
        QVERIFY(moveArea);
        QTRY_VERIFY(!moveArea->property("pressed").toBool());
        // The editor stays where the last applied move put it.
        QTRY_COMPARE(e->property("x").toDouble(), applied ? targetX : startX - 4);
        QCOMPARE(e->property("y").toDouble(), startY);
        picture(QStringLiteral("editor-left-%1").arg(inside));
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!editorShown());
    }

    // Deleting programs of a three-program list, by the pointer (a click on the last row scrolls the list, a
    // click on the row, the delete button) and by the keys (the arrows, Space, Delete): the row that takes
    // the deleted one's place is the one selection, shown as current, and the commands act on it; the list,
    // now short enough to show every row, shows them whole.
    void deleteFromTriggerList_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("selected");
        const QStringList firstAndThird { "first program", "third program" };
        const QStringList firstAndSecond { "first program", "second program" };
        QTest::newRow("middle, delete button") << false << 1 << firstAndThird << 1;
        QTest::newRow("middle, Delete key") << true << 1 << firstAndThird << 1;
        QTest::newRow("last, Delete key") << true << 2 << firstAndSecond << 1;
        QTest::newRow("last, delete button") << false << 2 << firstAndSecond << 1;
    }
    void deleteFromTriggerList()
    {
        QFETCH(bool, byKeys);
        QFETCH(int, deleted);
        QFETCH(QStringList, left);
        QFETCH(int, selected);
        KvTimeInfo* slot = slotInfo(kTriggerSlot);
        QVERIFY(slot);
        const QList<KvExecutableInfo> original = slot->executableInfo();
        QCOMPARE(original.size(), qsizetype(1));
        QList<KvExecutableInfo> three;
        for (const char* name : { "first program", "second program", "third program" }) {
            KvExecutableInfo program = original.first();
            program.setName(QString::fromLatin1(name));
            three << program;
        }
        slot->setExecutableInfo(three);
        auto restore = qScopeGuard([this, slot, original] {
            closeEditor();
            slot->setExecutableInfo(original);
        });
        openEditorOn(kTriggerSlot);
        KvTriggerEditorManager* triggers = m_window->calendarManager()->triggerEditorManager();
        KvExecutableInfoModel* programs = triggers->model();
        QTRY_COMPARE(programs->rowCount(), 3);
        QObject* list = triggerEditor();
        auto* listView = list->property("listView").value<QQuickItem*>();
        auto* rows = listView ? listView->property("listView").value<QQuickItem*>() : nullptr;
        QVERIFY(rows);

        // Once the editor is laid out, it is made lower, as its bottom edge does, until its trigger list has
        // room for two rows and a half: the three rows scroll within it.
        auto* flickable = editor()->property("flickable").value<QQuickItem*>();
        auto* content = flickable ? flickable->property("contentItem").value<QQuickItem*>() : nullptr;
        QVERIFY(content);
        QTRY_COMPARE(listView->height(), 3 * 24 + 10.0);
        QVERIFY(settled(listView));
        QCOMPARE(flickable->property("contentY").toDouble(), 0.0);
        const double room = flickable->height() - listView->mapToItem(content, QPointF(0, 0)).y();
        QVERIFY(room >= 3 * 24 + 10);
        editor()->setProperty("height", editor()->property("height").toDouble() - (room - 70));
        QTRY_COMPARE(listView->height(), 70.0);
        QTRY_VERIFY(rows->property("contentHeight").toDouble() > rows->height());
        QVERIFY(settled(listView));
        auto rowItem = [rows](int index) {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(rows, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
            return row;
        };
        auto nameAt = [programs](int row) {
            const KvExecutableInfo* info = programs->infoAt(row);
            return info ? info->name() : QString();
        };

        QTRY_VERIFY(rowItem(0) && settled(rowItem(0)));
        if (byKeys) {
            QVERIFY(click(centreOf(rowItem(0))));
            QTRY_VERIFY(rows->hasActiveFocus());
            // Down to the last row, which scrolls the list, then up to the one to delete.
            QVERIFY(key(QStringLiteral("Down")));
            QVERIFY(key(QStringLiteral("Down")));
            QTRY_COMPARE(rows->property("currentIndex").toInt(), 2);
            QTRY_VERIFY(rows->property("contentY").toDouble() > rows->property("originY").toDouble());
            for (int row = 2; row > deleted; --row)
                QVERIFY(key(QStringLiteral("Up")));
            QTRY_COMPARE(rows->property("currentIndex").toInt(), deleted);
            QVERIFY(key(QStringLiteral("space")));
        } else {
            // A click on the last row, which the list scrolls into view; then one on the row to delete.
            QVERIFY(settled(rowItem(2)));
            QVERIFY(click(centreOf(rowItem(2))));
            QTRY_COMPARE(rows->property("currentIndex").toInt(), 2);

            QTRY_VERIFY(rows->property("contentY").toDouble() > rows->property("originY").toDouble());
            QTRY_VERIFY(!rows->property("moving").toBool());
            QVERIFY(settled(rowItem(deleted)));
            QVERIFY(click(centreOf(rowItem(deleted))));
        }
        QTRY_COMPARE(programs->minimumSelectionIndex(), deleted);
        QCOMPARE(programs->selectionCount(), 1);
        QVERIFY2(rows->property("contentY").toDouble() > rows->property("originY").toDouble(),
            "the list is scrolled before the delete");
        if (byKeys) {
            QVERIFY(key(QStringLiteral("Delete")));
        } else {
            QQuickItem* remove = toolButton(Act_Remove);
            QVERIFY(remove);
            QTRY_VERIFY(remove->isEnabled());
            QVERIFY(click(centreOf(remove)));
        }
        QTRY_COMPARE(programs->rowCount(), 2);
        QCOMPARE(QStringList({ nameAt(0), nameAt(1) }), left);

        // One selection, shown as the current row, and the commands that act on it enabled.
        QTRY_COMPARE(programs->selectionCount(), 1);
        QCOMPARE(programs->minimumSelectionIndex(), selected);
        QTRY_COMPARE(rows->property("currentIndex").toInt(), selected);
        QTRY_VERIFY(toolButton(Act_Edit)->isEnabled());
        QVERIFY(toolButton(Act_Remove)->isEnabled());
        QCOMPARE(toolButton(Act_MoveUp)->isEnabled(), selected > 0);
        QCOMPARE(toolButton(Act_MoveDown)->isEnabled(), selected < 1);

        // The list fits its two rows and shows them whole, from the top.
        QTRY_COMPARE(listView->height(), 58.0);
        QTRY_VERIFY(!rows->property("moving").toBool());
        QTRY_COMPARE(rows->property("contentY").toDouble(), rows->property("originY").toDouble());
        for (int row = 0; row < 2; ++row) {
            QTRY_VERIFY(rowItem(row) && settled(rowItem(row)));
            const QRectF box = rowItem(row)->mapRectToItem(rows, QRectF(0, 0, rowItem(row)->width(), 24));
            QVERIFY2(box.top() >= -0.5 && box.bottom() <= rows->height() + 0.5,
                qPrintable(QStringLiteral("row %1 at %2 in a height of %3")
                               .arg(row)
                               .arg(box.top())
                               .arg(rows->height())));
        }
        picture(QStringLiteral("trigger-list-deleted-%1-%2").arg(deleted).arg(byKeys ? "keys" : "pointer"));
    }

    // A left click with Meta alone on a day column asks for the schedule context menu as a right press
    // does, and the menu opens there; the request does not stay pending.
    void metaClickOpensContextMenu()
    {
        QVERIFY(!editorShown());
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        QObject* menu = nullptr;
        for (QObject* child :
            widget()->rootObject()->findChildren<QObject*>(QStringLiteral("scdContextMenu")))
            menu = child;
        QVERIFY(menu);
        QVERIFY(!menu->property("visible").toBool());
        KvCalendarManager* manager = m_window->calendarManager();
        QVERIFY(!manager->contextMenuRequestPending());
        const QPoint at = screenPoint(day, QPointF(day->width() / 2, kTimeStartY + kEmptyAt - 60));

        m_clicks.wait();
        QVERIFY(pointerTo(at));
        QVERIFY(xdo({ QStringLiteral("keydown"), QStringLiteral("super") }));
        QTRY_VERIFY(QGuiApplication::queryKeyboardModifiers() == Qt::MetaModifier);
        QVERIFY(xdo({ QStringLiteral("click"), QStringLiteral("1") }));
        m_clicks.noteClick();
        QVERIFY(xdo({ QStringLiteral("keyup"), QStringLiteral("super") }));
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(!manager->contextMenuRequestPending());
        QCOMPARE(day->property("lastMousePressed").toPointF().y(), double(kTimeStartY + kEmptyAt - 60));
        picture(QStringLiteral("window-meta-menu"));
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!menu->property("visible").toBool());
    }
};

QTEST_MAIN(TestKvWindowEditor)
#include "tst_kvwindoweditor.moc"
