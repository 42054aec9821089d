// The keyboard while a modal dialog of the main window's document is open, pressed through the X server
// (xdotool) in a real window: each dialog opens with the focus on its first input or its default button
// (a button showing the focus mark), Tab and Shift+Tab go round its controls in the order they read on
// screen and never onto its panel, the window's shortcuts do nothing behind it, Return is its accept
// button, Escape closes it as Cancel, and the focus then goes back to the control that had it.
#include "kvcalendarmanager.h"
#include "kvcallbackinfo.h"
#include "kvcommonutils.h"
#include "kvfocuschain.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

namespace {
enum class Dialog { MoveToDate, FilePath, Warning, Question, ConfirmSave, YesNo };

const char* objectNameOf(Dialog dialog)
{
    switch (dialog) {
    case Dialog::MoveToDate:
        return "moveToDateDialog";
    case Dialog::FilePath:
        return "filePathDialog";
    case Dialog::Warning:
        return "warningDialog";
    case Dialog::Question:
    case Dialog::ConfirmSave:
        return "callbackDialog";
    case Dialog::YesNo:
        return "messageDialog";
    }
    return "";
}
} // namespace

Q_DECLARE_METATYPE(Dialog)

class TestKvWindowDialogKeys : public MainWindowTest {
    Q_OBJECT

private:
    KvCalendarManager* manager() const { return m_window->calendarManager(); }
    QObject* root() const { return widget()->rootObject(); }
    QQuickItem* focusItem() const { return widget()->quickWindow()->activeFocusItem(); }

    // The shown dialogs of the document with that object name: the ones made from components are the
    // root's children, the Yes/No question is declared in it.
    QList<QObject*> shownDialogs(const char* name) const
    {
        QList<QObject*> shown;
        for (QObject* dialog : root()->findChildren<QObject*>(QLatin1String(name))) {
            if (dialog->property("visible").toBool())
                shown << dialog;
        }
        return shown;
    }

    // The item that holds the dialog's panel and takes the keys while it is open.
    static QQuickItem* popupItemOf(QObject* dialog)
    {
        auto* panel = dialog->property("contentItem").value<QQuickItem*>();
        return panel ? panel->parentItem() : nullptr;
    }

    static bool inside(QQuickItem* item, QQuickItem* container)
    {
        return item && container && (item == container || container->isAncestorOf(item));
    }

    static QQuickItem* standardButton(QObject* dialog, int which)
    {
        QVariant button;
        QMetaObject::invokeMethod(
            dialog, "standardButton", Q_RETURN_ARG(QVariant, button), Q_ARG(QVariant, QVariant(which)));
        return qobject_cast<QQuickItem*>(button.value<QObject*>());
    }

    // What takes the focus when the dialog opens: its first input (the date box furthest left of the
    // date selector), else its default button.
    static QQuickItem* expectedFirstFocus(Dialog kind, QObject* dialog)
    {
        switch (kind) {
        case Dialog::MoveToDate: {
            auto* selector = dialog->property("selector").value<QQuickItem*>();
            if (!selector)
                return nullptr;
            QQuickItem* first = nullptr;
            for (const char* box : { "yearComboBox", "monthComboBox", "dayComboBox" }) {
                auto* combo = selector->property(box).value<QQuickItem*>();
                if (combo
                    && (!first
                        || combo->mapToItem(selector, QPointF()).x()
                            < first->mapToItem(selector, QPointF()).x()))
                    first = combo;
            }
            return first;
        }
        case Dialog::FilePath:
            return standardButton(dialog, QDialogButtonBox::Close);
        case Dialog::Warning:
            return standardButton(dialog, QDialogButtonBox::Ok);
        case Dialog::Question:
        case Dialog::YesNo:
            return standardButton(dialog, QDialogButtonBox::Yes);
        case Dialog::ConfirmSave:
            return standardButton(dialog, QDialogButtonBox::Save);
        }
        return nullptr;
    }

    QMap<int, int> m_answers;

    // A control of the window behind the dialogs that takes the focus by Tab: the first shown Tab stop of
    // the window's Tab chain that can show the focus mark.
    QQuickItem* controlBehind() const
    {
        QQuickItem* root = widget()->quickWindow()->contentItem();
        QQuickItem* item = root;
        for (int step = 0; step < 500; ++step) {
            item = item->nextItemInFocusChain(true);
            if (!item || item == root)
                break;
            if (item->isVisible() && item->isEnabled() && item->activeFocusOnTab()
                && item->metaObject()->indexOfProperty("visualFocus") >= 0)
                return item;
        }
        return nullptr;
    }

    void open(Dialog kind)
    {
        switch (kind) {
        case Dialog::MoveToDate:
            QVERIFY(key(QStringLiteral("ctrl+shift+t")));
            break;
        case Dialog::FilePath:
            QVERIFY(key(QStringLiteral("F4")));
            break;
        case Dialog::Warning:
            QVERIFY(QMetaObject::invokeMethod(root(), "openWarningDialog",
                Q_ARG(QVariant, QStringLiteral("Warned")),
                Q_ARG(QVariant, QStringLiteral("Something went wrong."))));
            break;
        case Dialog::Question: {
            KvCallbackInfo info;
            for (int role : { QDialogButtonBox::YesRole, QDialogButtonBox::RejectRole })
                info.setCallback(role, [this, role] { ++m_answers[role]; });
            manager()->openDialogWithCallback(QStringLiteral("Asked"), QStringLiteral("Go on?"),
                QDialogButtonBox::Yes | QDialogButtonBox::Cancel, ICT_Question, info, Qt::PlainText);
            break;
        }
        case Dialog::ConfirmSave: {
            // As the window asks before it closes with unsaved changes: Save, Discard and Cancel.
            KvCallbackInfo info;
            for (int role : { QDialogButtonBox::AcceptRole, QDialogButtonBox::DestructiveRole,
                     QDialogButtonBox::RejectRole })
                info.setCallback(role, [this, role] { ++m_answers[role]; });
            manager()->openDialogWithCallback(QStringLiteral("Confirm Save"), QStringLiteral("Save first?"),
                QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Cancel, ICT_Question, info,
                Qt::PlainText);
            break;
        }
        case Dialog::YesNo:
            QVERIFY(QMetaObject::invokeMethod(root(), "openMessageDialog", Q_ARG(QVariant, QVariant()),
                Q_ARG(QVariant, QStringLiteral("Question")), Q_ARG(QVariant, QStringLiteral("Go on?"))));
            break;
        }
    }

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("dialogkeys.orvad"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(manager()->getDateInfoContainer(DIT_Date)->focusedDate().isValid());
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    // A row that failed half-way leaves no dialog open for the next.
    void cleanup()
    {
        const auto shown = [this] {
            QList<QObject*> all;
            for (Dialog kind : { Dialog::MoveToDate, Dialog::FilePath, Dialog::Warning, Dialog::Question,
                     Dialog::ConfirmSave, Dialog::YesNo })
                all << shownDialogs(objectNameOf(kind));
            return all;
        };
        for (QObject* dialog : shown())
            QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(shown().isEmpty());
    }

    void keysStayInTheDialog_data()
    {
        QTest::addColumn<Dialog>("kind");
        QTest::addColumn<QString>("answer");
        const QList<QPair<const char*, Dialog>> dialogs { { "move to date", Dialog::MoveToDate },
            { "file path", Dialog::FilePath }, { "warning", Dialog::Warning },
            { "question by callback", Dialog::Question }, { "confirm save", Dialog::ConfirmSave },
            { "yes/no question", Dialog::YesNo } };
        for (const auto& dialog : dialogs) {
            for (const char* answer : { "Return", "Escape" })
                QTest::addRow("%s, %s", dialog.first, answer) << dialog.second << QString::fromLatin1(answer);
        }
    }

    void keysStayInTheDialog()
    {
        QFETCH(Dialog, kind);
        QFETCH(QString, answer);
        const bool accept = answer == QLatin1String("Return");
        const char* name = objectNameOf(kind);
        m_answers.clear();
        const int viewType = manager()->viewType();
        QSignalSpy moved(manager(), &KvCalendarManager::moveToDate);

        // The user is on a control of the window, reached by Tab, when the dialog opens.
        QPointer<QQuickItem> behind = controlBehind();
        QVERIFY(behind);
        behind->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(behind->hasActiveFocus());
        QVERIFY(behind->property("visualFocus").toBool());

        open(kind);
        QTRY_COMPARE(shownDialogs(name).size(), 1);
        QPointer<QObject> dialog = shownDialogs(name).constFirst();
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem* popup = popupItemOf(dialog);
        QVERIFY(popup);
        QQuickItem* first = expectedFirstFocus(kind, dialog);
        QVERIFY(first);
        QTRY_VERIFY2(inside(focusItem(), first), qPrintable(QDebug::toString(focusItem())));
        // A default button given the focus shows the mark, as after a Tab.
        if (first->inherits("QQuickAbstractButton"))
            QVERIFY(first->property("visualFocus").toBool());
        picture(QStringLiteral("dialogkeys-%1%2-%3")
                    .arg(QLatin1String(name), kind == Dialog::ConfirmSave ? QStringLiteral("-save") : QString(),
                        QLocale().name()));

        // The window's commands: another file-path dialog, another "Move to Date", the other main view.
        for (const char* shortcut : { "F4", "ctrl+shift+t", viewType == View_Week ? "ctrl+8" : "ctrl+9" })
            QVERIFY(key(QString::fromLatin1(shortcut)));

        // Tab goes once round the dialog's controls in the order they read on screen, never onto its
        // panel, and Shift+Tab comes back the same way. The keys are handled in the order sent, so the
        // shortcuts above have been handled once the first Tab has.
        KvFocusChain::TabCounter tabs(widget()->quickWindow());
        QQuickItem* panel = dialog->property("contentItem").value<QQuickItem*>();
        QList<QQuickItem*> visited { focusItem() };
        for (int step = 0; step < 16; ++step) {
            const int pressed = tabs.count();
            QVERIFY(key(QStringLiteral("Tab")));
            QTRY_COMPARE(tabs.count(), pressed + 1);
            QVERIFY2(inside(focusItem(), popup), qPrintable(QDebug::toString(focusItem())));
            QVERIFY2(focusItem() != panel && focusItem() != popup, "Tab stops on the dialog's panel");
            if (focusItem() == visited.constFirst())
                break;
            QVERIFY2(!visited.contains(focusItem()), qPrintable(KvFocusChain::describe(focusItem())));
            visited << focusItem();
        }
        QCOMPARE(focusItem(), visited.constFirst());
        const QString order = KvFocusChain::screenOrderFault(visited);
        QVERIFY2(order.isEmpty(), qPrintable(order));
        for (qsizetype step = visited.size() - 1; step >= 0; --step) {
            const int pressed = tabs.count();
            QVERIFY(key(QStringLiteral("shift+Tab")));
            QTRY_COMPARE(tabs.count(), pressed + 1);
            QCOMPARE(focusItem(), visited.at(step));
        }
        QVERIFY(renderTwoFrames());
        QCOMPARE(shownDialogs("filePathDialog").size(), kind == Dialog::FilePath ? 1 : 0);
        QCOMPARE(shownDialogs("moveToDateDialog").size(), kind == Dialog::MoveToDate ? 1 : 0);
        QCOMPARE(int(manager()->viewType()), viewType);
        QVERIFY(dialog && dialog->property("visible").toBool());

        // "Move to Date" is answered with another day than the one in view.
        const QDate before = manager()->getDateInfoContainer(DIT_Date)->focusedDate();
        QDate chosen;
        if (kind == Dialog::MoveToDate) {
            auto* selector = dialog->property("selector").value<QQuickItem*>();
            QObject* day = selector->property("dayComboBox").value<QObject*>();
            const int index = day->property("currentIndex").toInt();
            day->setProperty("currentIndex", index > 0 ? index - 1 : index + 1);
            chosen = dateOf(selector->property("selectedDate"));
            QVERIFY(chosen.isValid() && chosen != before);
            QVERIFY(dialog->property("dateAcceptable").toBool());
        }
        moved.clear();

        QVERIFY(key(answer));
        QTRY_VERIFY(!dialog || !dialog->property("visible").toBool());
        // The focus is back where the user was, showing the mark.
        QTRY_COMPARE(focusItem(), behind.data());
        QVERIFY(behind->property("visualFocus").toBool());
        switch (kind) {
        case Dialog::MoveToDate:
            QCOMPARE(manager()->getDateInfoContainer(DIT_Date)->focusedDate(), accept ? chosen : before);
            QCOMPARE(moved.isEmpty(), !accept);
            break;
        case Dialog::Question:
            QCOMPARE(m_answers,
                (QMap<int, int> {
                    { accept ? QDialogButtonBox::YesRole : QDialogButtonBox::RejectRole, 1 } }));
            break;
        case Dialog::ConfirmSave:
            QCOMPARE(m_answers,
                (QMap<int, int> {
                    { accept ? QDialogButtonBox::AcceptRole : QDialogButtonBox::RejectRole, 1 } }));
            break;
        case Dialog::YesNo:
            QCOMPARE(root()->property("messageResult").toInt(), accept ? 1 : 0);
            break;
        case Dialog::FilePath:
        case Dialog::Warning:
            break;
        }
        QCOMPARE(int(manager()->viewType()), viewType);
    }
};

QTEST_MAIN(TestKvWindowDialogKeys)
#include "tst_kvwindowdialogkeys.moc"
