// The main window driven as a user drives it: the pointer and the keyboard of the X server (xdotool), the
// real document and calendar manager, a schedule file of the test's own. A slot pressed, held, dragged and
// released; the move undone, redone and saved; a slot copied and pasted through a day column's context
// menu at the clicked date and minute. Each step is checked in the view, in the data model and, after a
// save, in the rows of the file.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvwindowlist.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
const QString kDragged = QStringLiteral("dragged slot");
// Where the dragged slot starts, in minutes (one pixel each).
constexpr int kFrom = 600;
constexpr int kTo = 660;
// The minute of the empty column that the pasted slot lands on.
constexpr int kPasteAt = 630;
// The grid is scrolled to this content position, so that the slot and the paste target are in view.
constexpr int kScrollY = 500;

struct StoredSlot {
    QString date;
    double start = 0;
    double end = 0;
    QString name;
};

// The URL entries of dates stored in the file, by date and start.
QList<StoredSlot> storedSlots(const QString& path)
{
    QList<StoredSlot> entries;
    const QString connection = QStringLiteral("pointer-test-reader");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT date, start_time, end_time, name FROM schedule_tbl "
                                         "WHERE date_type = ? AND type = ? ORDER BY date, start_time"));
            query.addBindValue(int(DIT_Date));
            query.addBindValue(int(TIT_Url));
            if (query.exec()) {
                while (query.next())
                    entries.append({ query.value(0).toString(), query.value(1).toDouble(),
                        query.value(2).toDouble(), query.value(3).toString() });
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return entries;
}

QString describe(const QList<StoredSlot>& entries)
{
    QStringList parts;
    for (const StoredSlot& s : entries)
        parts << QStringLiteral("%1 %2-%3 \"%4\"").arg(s.date).arg(s.start).arg(s.end).arg(s.name);
    return parts.join(QStringLiteral("; "));
}

// The xdotool name of the first key combination of `sequence` (letters, digits and the keys used here).
QString xdoKeys(const QKeySequence& sequence)
{
    if (sequence.isEmpty())
        return QString();
    const QKeyCombination combination = sequence[0];
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("ctrl");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("shift");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("alt");
    if (modifiers & Qt::MetaModifier)
        parts << QStringLiteral("super");
    const Qt::Key key = combination.key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        parts << QString(QChar(key)).toLower();
    else if (key == Qt::Key_Backspace)
        parts << QStringLiteral("BackSpace");
    else if (key == Qt::Key_Delete)
        parts << QStringLiteral("Delete");
    else
        return QString();
    return parts.join(QLatin1Char('+'));
}
} // namespace

// Logs the pointer and key events on their way through the window, for finding where a gesture went
// (KV_EVENT_LOG=1: `run-isolated.sh env KV_EVENT_LOG=1 tst_kvwindowpointer`).
class EventLog : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
        case QEvent::UngrabMouse:
        case QEvent::KeyPress:
            if (auto* m = dynamic_cast<QMouseEvent*>(e))
                qDebug() << "EV" << o << e->type() << m->position() << m->buttons() << m->source();
            else
                qDebug() << "EV" << o << e->type();
            break;
        default:
            break;
        }
        return false;
    }
};

class TestKvWindowPointer : public MainWindowTest {
    Q_OBJECT

private:
    QString m_path;
    QDate m_day;

    QQuickItem* root() const { return qobject_cast<QQuickItem*>(widget()->rootObject()); }
    // Any object of the document by object name, popups included.
    QObject* find(const char* name) const
    {
        auto* found = widget()->quickWindow()->contentItem()->findChild<QObject*>(QLatin1String(name));
        return found ? found : root()->findChild<QObject*>(QLatin1String(name));
    }
    KvTimeModel* timeModelOf(QDate date) const
    {
        KvDateInfoContainer* dates = m_window->calendarManager()->getDateInfoContainer(DIT_Date);
        KvDateInfo* info = dates ? dates->dateInfo(date) : nullptr;
        return info ? info->timeModel() : nullptr;
    }
    // The URL entries of a date in the data model, as "from-to name".
    QStringList modelSlots(QDate date) const
    {
        QStringList entries;
        if (const KvTimeModel* model = timeModelOf(date)) {
            for (const KvTimeInfo* info : model->timeInfoList()) {
                if (info->type() == TIT_Url)
                    entries << QStringLiteral("%1-%2 %3")
                                   .arg(info->fromTimeToMinutes())
                                   .arg(info->toTimeToMinutes())
                                   .arg(info->name());
            }
        }
        return entries;
    }

    QQuickItem* slotItem(QQuickItem* column, const QString& name) const
    {
        if (!column)
            return nullptr;
        for (QQuickItem* child : column->childItems()) {
            if (child->property("itemType").toString() == QLatin1String("TimeItem")
                && child->property("nameProp").toString() == name)
                return child;
        }
        return nullptr;
    }

    bool pressKeys(const QKeySequence& sequence)
    {
        const QString keys = xdoKeys(sequence);
        return !keys.isEmpty() && xdo({ QStringLiteral("key"), keys });
    }
    bool dayFocused(QDate date) const
    {
        KvDateInfoContainer* dates = m_window->calendarManager()->getDateInfoContainer(DIT_Date);
        return dates && dates->focusedDate() == date;
    }
    // Saves with the window's key and waits until the file holds `expected` (rows of the test's dates).
    void saveAndCompare(const QList<StoredSlot>& expected)
    {
        QAction* save = m_window->action(Act_SaveFile);
        QTRY_VERIFY(save->isEnabled());
        QVERIFY(pressKeys(save->shortcut()));
        QTRY_VERIFY_WITH_TIMEOUT(!save->isEnabled(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(describe(storedSlots(m_path)), describe(expected), 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(
            !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is not installed");
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs under an X server (Xvfb)");
        KvConfig::instance()->load();
        KvConfig::instance()->setAutoImportHolidays(false, false);

        // The schedule file: one slot today, which the week view shows on opening.
        m_day = QDate::currentDate();
        m_path = m_dir.filePath(QStringLiteral("pointer.scd"));
        {
            auto manager = std::make_unique<KvCalendarManager>(nullptr, m_path);
            manager->createDateInfoContainers();
            QString error;
            manager->getCalendarModel()->verifyScheduleFile(&error);
            QVERIFY2(manager->getCalendarModel()->resetDateRange(true),
                qPrintable(manager->getCalendarModel()->errorString()));
            KvDateInfo* day = manager->getDateInfoContainer(DIT_Date)->dateInfo(m_day);
            QVERIFY(day);
            KvTimeInfo slot(QDate(), kFrom, kTo, TIT_Url, DIT_Date);
            slot.setName(kDragged);
            slot.setUrl(QStringLiteral("/shows/dragged"));
            QVERIFY(day->timeModel()->insertInStartOrder(slot));
            QVERIFY2(manager->getCalendarModel()->saveAll(),
                qPrintable(manager->getCalendarModel()->errorString()));
        }
        const QString today = m_day.toString(Qt::ISODate);
        QCOMPARE(describe(storedSlots(m_path)), describe({ { today, kFrom, kTo, kDragged } }));

        m_window = new KvMainWindow(m_path);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy initialized(m_window, &KvMainWindow::initialized);
        QVERIFY(initialized.wait(120000));
        static EventLog log;
        if (qEnvironmentVariableIsSet("KV_EVENT_LOG"))
            qApp->installEventFilter(&log);
        m_window->move(0, 0);
        // Tall enough that the context menu opened in the grid's upper half fits below the pointer (a menu
        // inside the window is moved up to stay in it).
        m_window->resize(1400, 960);
        QVERIFY(showAndActivate(m_window));
        QVERIFY(showDayOfFile(m_day));
        QTRY_VERIFY_WITH_TIMEOUT(slotItem(column(m_day), kDragged), 60000);
        auto* grid = item("flickable");
        QVERIFY(grid);
        // The window scrolls to the current time when it starts, with an animation that runs once it shows.
        QVERIFY(KvRealWindow::scrollGridTo(grid, kScrollY));
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    // Press a slot (in its middle or on an edge), hold past the gate, drag and release: one undo step. Undo
    // puts the slot back, redo applies the gesture again, and the save writes it and empties the undo stack.
    // Each case starts where the one before left the slot.
    void gestureUndoRedoSave_data()
    {
        QTest::addColumn<QString>("where"); // "middle", "top" or "bottom" of the slot
        QTest::addColumn<int>("drag");
        QTest::newRow("move down") << "middle" << 90;
        QTest::newRow("move up") << "middle" << -60;
        QTest::newRow("top edge up") << "top" << -30;
        QTest::newRow("bottom edge down") << "bottom" << 45;
    }
    void gestureUndoRedoSave()
    {
        QFETCH(QString, where);
        QFETCH(int, drag);
        const QString today = m_day.toString(Qt::ISODate);
        const KvTimeModel* model = timeModelOf(m_day);
        QVERIFY(model && model->timeInfoList().size() == 1);
        const double from = model->timeInfoList().first()->fromTimeToMinutes();
        const double to = model->timeInfoList().first()->toTimeToMinutes();
        const bool top = where == QLatin1String("top");
        const bool bottom = where == QLatin1String("bottom");
        const double newFrom = bottom ? from : from + drag;
        const double newTo = top ? to : to + drag;
        const QStringList before { QStringLiteral("%1-%2 %3").arg(from).arg(to).arg(kDragged) };
        const QStringList after { QStringLiteral("%1-%2 %3").arg(newFrom).arg(newTo).arg(kDragged) };
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        // A click on an empty part of the column focuses its date; a first press on a slot of an unfocused
        // date would only focus it.
        if (!dayFocused(m_day)) {
            QVERIFY(click(screenPoint(day, QPointF(day->width() / 2, kTimeStartY + 900))));
            QTRY_VERIFY(dayFocused(m_day));
        }
        QAction* undo = m_window->action(Act_Undo);
        QAction* redo = m_window->action(Act_Redo);
        QTRY_VERIFY(!undo->isEnabled());

        QQuickItem* slot = slotItem(day, kDragged);
        QVERIFY(slot);
        QCOMPARE(slot->property("fromTimeMinutesProp").toDouble(), from);
        // The edge zones are the slot's top 3 and bottom 2 pixels.
        const double y = top ? 2 : bottom ? slot->height() - 1 : slot->height() / 2;
        const QPoint start = screenPoint(slot, QPointF(slot->width() / 2, y));
        const QRect grid(screenPoint(item("flickable"), QPointF(0, 60)),
            item("flickable")->size().toSize() - QSize(0, 60));
        QVERIFY2(grid.contains(start) && grid.contains(start + QPoint(0, drag)), "the slot is in view");

        m_clicks.wait();
        QVERIFY(pointerTo(start));
        QVERIFY(xdo({ QStringLiteral("mousedown"), QStringLiteral("1") }));
        QTRY_VERIFY(slot->property("gestureActive").toBool());
        QCOMPARE(slot->property("isSelected").toBool(), true);
        QCOMPARE(slot->property("resizeArea").toString(),
            top          ? QStringLiteral("from")
                : bottom ? QStringLiteral("to")
                         : QStringLiteral("none"));
        QElapsedTimer held;
        held.start();
        QTRY_VERIFY(held.elapsed() > 350);
        // In steps, as a hand moves; every step applies the whole distance from the press.
        for (int step = 1; step <= 3; ++step) {
            QVERIFY(pointerTo(start + QPoint(0, drag * step / 3)));
            const char* moved = bottom ? "toTimeMinutesProp" : "fromTimeMinutesProp";
            QTRY_COMPARE(slot->property(moved).toDouble(), (bottom ? to : from) + drag * step / 3);
        }
        if (!top && !bottom && drag > 0)
            picture(QStringLiteral("window-drag"));
        QVERIFY(xdo({ QStringLiteral("mouseup"), QStringLiteral("1") }));
        m_clicks.noteClick();
        QTRY_VERIFY(!slot->property("gestureActive").toBool());
        QCOMPARE(slot->property("fromTimeMinutesProp").toDouble(), newFrom);
        QCOMPARE(slot->property("toTimeMinutesProp").toDouble(), newTo);
        QCOMPARE(modelSlots(m_day), after);
        QVERIFY(item("flickable")->property("interactive").toBool());

        // The gesture is one undo step.
        auto shownTimes = [this] {
            const QQuickItem* shown = slotItem(column(m_day), kDragged);
            return shown ? QPointF(shown->property("fromTimeMinutesProp").toDouble(),
                       shown->property("toTimeMinutesProp").toDouble())
                         : QPointF(-1, -1);
        };
        QTRY_VERIFY(undo->isEnabled());
        QVERIFY(pressKeys(undo->shortcut()));
        QTRY_COMPARE(modelSlots(m_day), before);
        QTRY_VERIFY(!undo->isEnabled());
        QTRY_COMPARE(shownTimes(), QPointF(from, to));
        QTRY_VERIFY(redo->isEnabled());
        QVERIFY(pressKeys(redo->shortcut()));
        QTRY_COMPARE(modelSlots(m_day), after);
        QTRY_VERIFY(!redo->isEnabled());
        QTRY_COMPARE(shownTimes(), QPointF(newFrom, newTo));

        saveAndCompare({ { today, newFrom, newTo, kDragged } });
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!undo->isEnabled());
        QCOMPARE(modelSlots(m_day), after);
    }

    // A right click on an empty day column opens the context menu once the button is released; its Paste
    // puts the copied slot on that column's date, starting at the clicked minute.
    void contextMenuPasteAtClickedMinute()
    {
        QQuickItem* day = column(m_day);
        QVERIFY(day);
        QQuickItem* slot = slotItem(day, kDragged);
        QVERIFY(slot);
        const KvTimeModel* model = timeModelOf(m_day);
        QVERIFY(model && model->timeInfoList().size() == 1);
        const double from = model->timeInfoList().first()->fromTimeToMinutes();
        const double to = model->timeInfoList().first()->toTimeToMinutes();
        const QStringList copied = modelSlots(m_day);
        // Select the slot alone and copy it.
        QVERIFY(click(screenPoint(slot, QPointF(slot->width() / 2, slot->height() / 2))));
        QTRY_VERIFY(slot->property("isSelected").toBool());
        QAction* copy = m_window->action(Act_Copy);
        QTRY_VERIFY(copy->isEnabled());
        QVERIFY(pressKeys(copy->shortcut()));
        QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()
            && QGuiApplication::clipboard()->mimeData()->hasFormat(
                QStringLiteral("application/tavik-timeinfo")));

        // The target: another date in view, with no slot.
        const QList<QQuickItem*> columns = visibleColumns();
        QVERIFY(columns.size() >= 2);
        QQuickItem* target = columns.first() == day ? columns.at(1) : columns.first();
        const QDate targetDate = dateOf(target->property("dateProp"));
        QVERIFY(targetDate.isValid() && targetDate != m_day);
        QVERIFY(modelSlots(targetDate).isEmpty());

        QObject* menu = find("scdContextMenu");
        QVERIFY(menu);
        QVERIFY(!menu->property("visible").toBool());
        const QPoint at = screenPoint(target, QPointF(target->width() / 2, kTimeStartY + kPasteAt));
        m_clicks.wait();
        QVERIFY(pointerTo(at));
        QVERIFY(xdo({ QStringLiteral("mousedown"), QStringLiteral("3") }));
        // While the button is down the menu waits: it opens once the release has reached the column.
        QTRY_COMPARE(target->property("lastMousePressed").toPointF().y(), double(kTimeStartY + kPasteAt));
        QTest::qWait(100);
        QVERIFY(!menu->property("visible").toBool());
        QVERIFY(xdo({ QStringLiteral("mouseup"), QStringLiteral("3") }));
        m_clicks.noteClick();
        QTRY_VERIFY(menu->property("opened").toBool());
        picture(QStringLiteral("window-menu"));
        // Its first entry starts at the pointer.
        auto* menuParent = menu->property("parent").value<QQuickItem*>();
        QVERIFY(menuParent);
        const QPointF menuScene = menuParent->mapToScene(
            QPointF(menu->property("x").toDouble() + menu->property("leftPadding").toDouble(),
                menu->property("y").toDouble() + menu->property("topPadding").toDouble()));
        const QPoint menuAt = widget()->mapToGlobal(menuScene.toPoint());
        QVERIFY2((menuAt - at).manhattanLength() <= 2,
            qPrintable(QStringLiteral("menu at %1,%2, pointer at %3,%4")
                           .arg(menuAt.x())
                           .arg(menuAt.y())
                           .arg(at.x())
                           .arg(at.y())));

        // The Paste entry, chosen with the mouse.
        QQuickItem* paste = nullptr;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count && !paste; ++i) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
            const QObject* action = entry ? entry->property("action").value<QObject*>() : nullptr;
            if (action && action->property("actionType").toInt() == Act_Paste)
                paste = entry;
        }
        QVERIFY(paste);
        QTRY_VERIFY(paste->isEnabled());
        QVERIFY(click(screenPoint(paste, QPointF(paste->width() / 2, paste->height() / 2))));
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTRY_COMPARE(modelSlots(targetDate),
            QStringList { QStringLiteral("%1-%2 %3").arg(kPasteAt).arg(kPasteAt + to - from).arg(kDragged) });
        QCOMPARE(modelSlots(m_day), copied);
        QTRY_VERIFY(slotItem(target, kDragged));

        QList<StoredSlot> expected { { m_day.toString(Qt::ISODate), from, to, kDragged },
            { targetDate.toString(Qt::ISODate), double(kPasteAt), kPasteAt + to - from, kDragged } };
        std::sort(expected.begin(), expected.end(),
            [](const StoredSlot& a, const StoredSlot& b) { return a.date < b.date; });
        saveAndCompare(expected);
    }
};

QTEST_MAIN(TestKvWindowPointer)
#include "tst_kvwindowpointer.moc"
