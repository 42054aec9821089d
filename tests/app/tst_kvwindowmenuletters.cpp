// The underlined letters of the main menu in a real main window, typed through the X server (xdotool)
// without Alt once a menu is open: after Alt+V, "k" chooses Day of Week; in the File menu "a", the letter
// of both Add Timed Schedule and Save As, moves between the two and chooses neither. Run in English and in
// Japanese, whose entries carry the letter in brackets after the text.
#include "kvcalendarmanager.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"

#include <QApplication>
#include <QLocale>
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
        for (const char* name : { "viewMenu", "fileMenu" }) {
            QObject* open = menu(name);
            if (open && open->property("visible").toBool()) {
                QMetaObject::invokeMethod(open, "close");
                QTRY_VERIFY(!open->property("visible").toBool());
            }
        }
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
        QObject* file = menu("fileMenu");
        QVERIFY(file);
        const int add = indexOf(file, actionText(Act_AddTimeSchedule));
        const int saveAs = indexOf(file, actionText(Act_SaveFileAs));
        QVERIFY(add >= 0 && saveAs > add);
        QVERIFY(entryAt(file, add)->isEnabled());
        QVERIFY(entryAt(file, saveAs)->isEnabled());

        QVERIFY(key(QStringLiteral("alt+f")));
        QTRY_VERIFY(file->property("opened").toBool());
        for (int press = 0; press < 3; ++press) {
            QVERIFY(key(QStringLiteral("a")));
            QTRY_COMPARE(file->property("currentIndex").toInt(), press % 2 == 0 ? add : saveAs);
        }
        QVERIFY(renderTwoFrames());
        QVERIFY(file->property("visible").toBool());
        QVERIFY(entryAt(file, add)->property("highlighted").toBool());
        picture(QStringLiteral("menu-letters-file-") + QLocale().name());
        // Nothing was chosen: neither the slot editor nor the file dialog shows.
        QVERIFY(!editorShown());
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY(!file->property("visible").toBool());
        QVERIFY(!editorShown());
    }
};

QTEST_MAIN(TestKvWindowMenuLetters)
#include "tst_kvwindowmenuletters.moc"
