// The file-path dialog of a real main window, opened with the window's key (xdotool) for its own file and
// for a short and a long path: the dialog is as wide as its widest row, the path and every button lie
// whole inside it, the copy button copies the path by mouse, the open button shows the window's own file's
// folder, Tab moves between the buttons and Escape closes it. Run in English and Japanese, light and dark
// (KV_TEST_THEME), with pictures (KV_TEST_OUTPUT).
#include "kvcalendarmanager.h"
#include "kvmainwindow.h"
#include "kvrealwindowtesting.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSet>
#include <QTest>
#include <QUrl>

using namespace KvRealWindow;

namespace {
constexpr int kWait = 30000;
// DialogButtonBox.Close
constexpr int kCloseButton = 0x00200000;

QRectF sceneBox(QQuickItem* at)
{
    return at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
}

bool inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - 0.5 && inner.right() <= outer.right() + 0.5
        && inner.top() >= outer.top() - 0.5 && inner.bottom() <= outer.bottom() + 0.5;
}

QString describe(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

// Stands in for the desktop's file browser: the folders the program asked it to show.
class FileBrowser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> shown;
public slots:
    void show(const QUrl& url) { shown << url; }
};

class TestKvWindowFilePath : public MainWindowTest {
    Q_OBJECT

private:
    FileBrowser m_browser;

    QObject* dialog() const
    {
        QObject* root = widget()->rootObject();
        return root ? root->findChild<QObject*>(QStringLiteral("filePathDialog")) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "show");
        openWindow(QStringLiteral("f.orvad"));
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY(closeMainWindow(m_window));
    }

    // A dialog a failed case left open goes before the next case.
    void cleanup()
    {
        QPointer<QObject> left = dialog();
        if (left)
            QMetaObject::invokeMethod(left, "close");
        QTRY_VERIFY_WITH_TIMEOUT(left.isNull(), kWait);
    }

    void wholeButtonsInsideTheDialog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("own file") << QString();
        QTest::newRow("short") << QStringLiteral("/srv/a.orvad");
        QTest::newRow("long") << QStringLiteral("/home/someone/Documents/Signage/Lobby displays/Building A/"
                                                "Ground floor/the schedule of the entrance hall.orvad");
    }

    void wholeButtonsInsideTheDialog()
    {
        QFETCH(QString, path);
        KvCalendarManager* manager = m_window->calendarManager();
        QString shown = path;
        if (path.isEmpty()) {
            shown = m_dir.filePath(QStringLiteral("f.orvad"));
            QVERIFY(key(QStringLiteral("F4")));
        } else {
            emit manager->showFilePathRequested(path);
        }
        QPointer<QObject> filePath;
        QTRY_VERIFY_WITH_TIMEOUT((filePath = dialog()) && filePath->property("opened").toBool(), kWait);
        QCOMPARE(filePath->property("path").toString(), shown);
        QVERIFY(renderTwoFrames());

        auto* panel = filePath->property("contentItem").value<QQuickItem*>();
        QQuickItem* label = item("pathLabel");
        QQuickItem* copy = item("copyPathButton");
        QQuickItem* open = item("openPathButton");
        QVariant closeValue;
        QMetaObject::invokeMethod(
            filePath, "standardButton", Q_RETURN_ARG(QVariant, closeValue), Q_ARG(QVariant, kCloseButton));
        auto* close = qobject_cast<QQuickItem*>(closeValue.value<QObject*>());
        auto* title = filePath->property("titleItem").value<QQuickItem*>();
        QVERIFY(panel && label && copy && open && close && title);
        const QRectF box = sceneBox(panel);
        // The path and each button whole: as wide as its text asks, and inside the dialog.
        for (QQuickItem* part : { label, copy, open, close }) {
            const QString name = part->property("text").toString();
            QVERIFY2(part->width() >= part->implicitWidth() - 0.5,
                qPrintable(
                    QStringLiteral("%1: %2 of %3").arg(name).arg(part->width()).arg(part->implicitWidth())));
            QVERIFY2(inside(sceneBox(part), box),
                qPrintable(
                    QStringLiteral("%1: %2 outside %3").arg(name, describe(sceneBox(part)), describe(box))));
        }
        QVERIFY(!title->property("truncated").toBool());
        // The row of the two buttons lies side by side, clear of the path.
        QVERIFY(sceneBox(copy).right() <= sceneBox(open).left());
        QVERIFY(sceneBox(copy).top() >= sceneBox(label).bottom());
        picture(QStringLiteral("filepath-%1_%2_%3")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'), QLocale().name(),
                        qEnvironmentVariable("KV_TEST_THEME", QStringLiteral("Light")).toLower()));

        // Close has the first focus.
        QTRY_VERIFY_WITH_TIMEOUT(close->hasActiveFocus(), kWait);
        // By mouse: the copy button copies the path and leaves the dialog open.
        QGuiApplication::clipboard()->clear();
        QVERIFY(click(screenPoint(copy, QPointF(copy->width() / 2, copy->height() / 2))));
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), shown, kWait);
        QVERIFY(filePath->property("opened").toBool());
        // The open button shows the folder of the window's own file in the file browser.
        if (path.isEmpty()) {
            QVERIFY(QFileInfo::exists(shown));
            m_browser.shown.clear();
            QVERIFY(click(screenPoint(open, QPointF(open->width() / 2, open->height() / 2))));
            QTRY_COMPARE_WITH_TIMEOUT(
                m_browser.shown, QList<QUrl> { QUrl::fromLocalFile(QFileInfo(shown).absolutePath()) }, kWait);
            QVERIFY(filePath->property("opened").toBool());
        }
        // By keys: Tab reaches the buttons, Escape closes the dialog.
        const auto focusedPart = [&]() -> QQuickItem* {
            for (QQuickItem* part : { panel, copy, open, close }) {
                if (part->hasActiveFocus())
                    return part;
            }
            return nullptr;
        };
        QSet<QQuickItem*> focused;
        for (int step = 0; step < 4; ++step) {
            QQuickItem* before = focusedPart();
            QVERIFY(key(QStringLiteral("Tab")));
            QTRY_VERIFY_WITH_TIMEOUT(focusedPart() && focusedPart() != before, kWait);
            focused << focusedPart();
        }
        focused.remove(panel);
        QCOMPARE(focused.size(), 3);
        QVERIFY(key(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(filePath.isNull(), kWait);
    }
};

QTEST_MAIN(TestKvWindowFilePath)
#include "tst_kvwindowfilepath.moc"
