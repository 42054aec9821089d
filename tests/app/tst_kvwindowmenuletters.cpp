// The underlined letters of the menus in a real main window: every entry of every menu of the menu bar
// (sub-menus and the window entries among them) and of the context menu has one, unique within its menu
// bar's menu. Typed through the X server (xdotool) without Alt once a menu is open: after Alt+V, "k"
// chooses Day of Week; in the context menu "g", the letter of both Add Trigger and Go to Selected Date
// (the context menu shows the menu bar's commands, so it shares letters), moves between the two and
// chooses neither. Run in English and in Japanese, whose entries carry the letter in brackets after the
// text.
#include "kvcalendarmanager.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"

#include <QApplication>
#include <QLocale>
#include <QMap>
#include <QQuickItem>
#include <QTest>

using namespace KvDefs;
using namespace KvRealWindow;

class TestKvWindowMenuLetters : public MainWindowTest {
    Q_OBJECT

private:
    KvCalendarManager* manager() const { return m_window->calendarManager(); }

    QObject* menu(const char* name) const
    {
        QObject* bar = item("splitView")->property("mainMenu").value<QObject*>();
        return bar ? bar->property(name).value<QObject*>() : nullptr;
    }

    static QQuickItem* entryAt(QObject* menu, int index)
    {
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
        return entry;
    }

    // The entry of a menu whose text is `text` (as the window's action shows it), or -1.
    static int indexOf(QObject* menu, const QString& text)
    {
        for (int index = 0; index < menu->property("count").toInt(); ++index) {
            const QQuickItem* entry = entryAt(menu, index);
            if (entry && entry->property("text").toString() == text)
                return index;
        }
        return -1;
    }

    QString actionText(Actions id) const { return m_window->action(id)->text(); }

    QObject* contextMenu() const { return widget()->rootObject()->findChild<QObject*>(QStringLiteral("scdContextMenu")); }

    static QString letterOf(const QString& text)
    {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return at < 0 || at + 1 >= text.size() ? QString() : text.mid(at + 1, 1).toUpper();
    }

private slots:
    void initTestCase()
    {
        openWindow(QStringLiteral("letters.orvad"));
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(item("splitView")->property("mainMenu").value<QObject*>());
    }

    void cleanupTestCase() { QVERIFY(closeMainWindow(m_window)); }

    // A case that failed with its menu open leaves no menu for the next one.
    void cleanup()
    {
        QList<QObject*> menus { contextMenu() };
        for (const char* name : { "fileMenu", "editMenu", "deleteScheduleMenu", "viewMenu", "mainViewMenu",
                 "monthViewMenu", "windowMenu", "helpMenu" })
            menus << menu(name);
        for (QObject* open : menus) {
            if (open && open->property("visible").toBool()) {
                QMetaObject::invokeMethod(open, "close");
                QTRY_VERIFY(!open->property("visible").toBool());
            }
        }
    }

    void everyEntryHasALetter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unique");
        for (const char* name : { "fileMenu", "editMenu", "deleteScheduleMenu", "viewMenu", "mainViewMenu",
                 "monthViewMenu", "windowMenu", "helpMenu" })
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        QTest::newRow("context menu") << QString() << false;
    }

    // Every entry of the open menu underlines a letter; in a menu of the menu bar no two share one. The
    // Window menu's entries of the open windows show while it is open.
    void everyEntryHasALetter()
    {
        QFETCH(QString, name);
        QFETCH(bool, unique);
        QObject* m = name.isEmpty() ? contextMenu() : menu(qPrintable(name));
        QVERIFY(m);
        // A sub-menu opens only from its entry; its entries are there all the same.
        const bool subMenu = m->property("isSubMenu").toBool();
        if (!subMenu) {
            QMetaObject::invokeMethod(m, "open");
            QTRY_VERIFY(m->property("opened").toBool());
        }
        QMap<QString, QString> used;
        int entries = 0;
        for (int index = 0; index < m->property("count").toInt(); ++index) {
            const QQuickItem* entry = entryAt(m, index);
            if (!entry || entry->inherits("QQuickMenuSeparator"))
                continue;
            ++entries;
            const QString text = entry->property("text").toString();
            const QString letter = letterOf(text);
            QVERIFY2(!letter.isEmpty() && !letter.at(0).isSpace(), qPrintable(text + QStringLiteral(" has no letter")));
            if (unique) {
                QVERIFY2(!used.contains(letter),
                    qPrintable(QStringLiteral("%1 and %2 share %3").arg(used.value(letter), text, letter)));
            }
            used.insert(letter, text);
        }
        QVERIFY(entries > 1);
        if (name == QLatin1String("windowMenu"))
            QCOMPARE(entries, 2 + int(m_window->getWindowMenuActions().size()));
        QMetaObject::invokeMethod(m, "close");
        QTRY_VERIFY(!m->property("visible").toBool());
    }

    void letterChoosesItsEntry()
    {
        QObject* view = menu("viewMenu");
        QVERIFY(view);
        QVERIFY(manager()->calendarModelDateType() != DIT_DayOfWeek);
        QVERIFY(key(QStringLiteral("alt+v")));
        QTRY_VERIFY(view->property("opened").toBool());
        picture(QStringLiteral("menu-letters-view-") + QLocale().name());
        QVERIFY(key(QStringLiteral("k")));
        QTRY_VERIFY(!view->property("visible").toBool());
        QTRY_COMPARE(int(manager()->calendarModelDateType()), int(DIT_DayOfWeek));
    }

    void sharedLetterMovesBetweenItsEntries()
    {
        QObject* context = contextMenu();
        QVERIFY(context);
        const int trigger = indexOf(context, actionText(Act_AddTrigger));
        const int goTo = indexOf(context, actionText(Act_MoveToFocusedDate));
        QVERIFY(trigger >= 0 && goTo > trigger);
        QCOMPARE(letterOf(actionText(Act_AddTrigger)), letterOf(actionText(Act_MoveToFocusedDate)));
        QVERIFY(entryAt(context, trigger)->isEnabled());
        QVERIFY(entryAt(context, goTo)->isEnabled());
        const QDate focused = manager()->getDateInfoContainer(DIT_Date)->focusedDate();

        QVERIFY(QMetaObject::invokeMethod(widget()->rootObject(), "openScheduleContextMenu"));
        QTRY_VERIFY(context->property("opened").toBool());
        const QString letter = letterOf(actionText(Act_AddTrigger)).toLower();
        for (int press = 0; press < 3; ++press) {
            QVERIFY(key(letter));
            QTRY_COMPARE(context->property("currentIndex").toInt(), press % 2 == 0 ? trigger : goTo);
        }
        QVERIFY(renderTwoFrames());
        QVERIFY(context->property("visible").toBool());
        QVERIFY(entryAt(context, trigger)->property("highlighted").toBool());
        picture(QStringLiteral("menu-letters-context-") + QLocale().name());
        // Nothing was chosen: no trigger editor, no move.
        QVERIFY(!editorShown());
        QCOMPARE(manager()->getDateInfoContainer(DIT_Date)->focusedDate(), focused);

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!context->property("visible").toBool());
        QVERIFY(!editorShown());
    }
};

QTEST_MAIN(TestKvWindowMenuLetters)
#include "tst_kvwindowmenuletters.moc"
