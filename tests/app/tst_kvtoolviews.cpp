// The shell's information views in real windows: the About view's minimum size and link, the licence
// notices' entry heights after narrowing, and the start-up picture with and without its window.
#include "kvaboutview.h"
#include "kvlicensereader.h"
#include "kvlicensetextmodel.h"
#include "kvlicenseview.h"
#include "kvqmlengine.h"

#include <QApplication>
#include <QDesktopServices>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

// Opens the real views, drives them with resizes, mouse events and property changes, and reads the
// outcome from QML items found by object name. Before the tests, initTestCase writes the notice
// files and points KvLicenseReader at them, so the views show known texts. Layout, hover colours
// and fades settle in later turns of the event loop, which is why changing values are polled with
// the QTRY_ macros or read after a short wait. UrlRecorder takes the place of the browser and
// collects the addresses passed to QDesktopServices.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with this name and a QUrl parameter: setUrlHandler is given the string
    // "open" and calls it through the meta-object.
    void open(const QUrl& url) { urls << url; }
};

// Searches all levels below the content item. A missing name gives null and a warning that says
// which one, since a failed QVERIFY on the pointer would not.
static QQuickItem* child(QQuickWindow* window, const char* name)
{
    auto* item = window->contentItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    if (!item)
        qWarning("no item %s", name);
    return item;
}

// The result is in the coordinates of the item's parent; to compare across parents, add the
// parent's own y, as the licence test does.
static qreal bottomOf(QQuickItem* item)
{
    return item->y() + item->height();
}

class TestKvToolViews : public QObject {
    Q_OBJECT

private:
    // Removed from disk together with the test object, so the notices exist for as long as the
    // tests run.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Notices: one short, one long, the rest missing.
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("LICENSE")));
        QFile shortFile(m_dir.filePath(QStringLiteral("LICENSE/License_en.txt")));
        QVERIFY(shortFile.open(QIODevice::WriteOnly));
        shortFile.write("Our own licence, in a few words that still wrap when the window is narrow enough.");
        shortFile.close();
        // Twelve long lines make the entry's height depend clearly on the width, yet it must stay
        // below 640 at the opening width, because the licence test takes that as the sign that the
        // text is in.
        QFile longFile(m_dir.filePath(QStringLiteral("LICENSE/LICENSE_ZLIB")));
        QVERIFY(longFile.open(QIODevice::WriteOnly));
        for (int i = 0; i < 12; ++i)
            longFile.write("Permission is granted to anyone to use this software for any purpose, including "
                           "commercial applications, and to alter it and redistribute it freely.\n");
        longFile.close();
        // The reader gets the folder above LICENSE, not LICENSE itself.
        KvLicenseReader::setBaseFolderForTest(m_dir.path());
    }

    void aboutMinimumSizeKeepsEveryLineInView()
    {
        auto* about = new KvAboutView;
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->width(), 540);
        // Once, at the opening width: the logo beside the notice as wide as it opened.
        QTRY_COMPARE(about->minimumWidth(), 527);
        // Set once the parts are laid out, however short the notice is.
        QTRY_VERIFY(about->minimumHeight() > 0);

        QQuickItem* notice = child(about, "shortLicense");
        QQuickItem* details = child(about, "detailsButton");
        QVERIFY(notice && details);
        QMap<int, int> heights;
        QMap<int, qreal> noticeHeights;
        // Starts at the minimum width, so no resize asks for less than the window allows. Each
        // round reads the minimum height for that width and then shrinks the window to exactly
        // that height.
        for (int width : { 527, 700, 1100 }) {
            about->resize(width, about->height());
            QTRY_COMPARE(about->rootObject()->width(), qreal(width));
            // The root item's width is already right here, but the minimum height may follow
            // later, and there is no expected value to poll for.
            QTest::qWait(20);
            const int minimum = about->minimumHeight();
            heights.insert(width, minimum);
            noticeHeights.insert(width, notice->height());
            about->resize(width, minimum);
            QTRY_COMPARE(about->rootObject()->height(), qreal(minimum));
            // At the minimum height the notice ends above the button.
            QVERIFY2(bottomOf(notice) <= details->y(), qPrintable(QString::number(width)));
        }
        // A wider window wraps the notice onto fewer lines and never asks for more height; the minimum
        // width stays as first measured.
        QVERIFY(noticeHeights.value(1100) < noticeHeights.value(527));
        // Equal is allowed here, unlike for the notice from 527 to 1100: a moderate widening need
        // not save a line.
        QVERIFY(heights.value(700) <= heights.value(527));
        QVERIFY(heights.value(1100) <= heights.value(700));
        QCOMPARE(about->minimumWidth(), 527);
        about->close();
    }

    void aboutCopyrightIsALink()
    {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        auto* about = new KvAboutView;
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QQuickItem* copyright = child(about, "copyright");
        QVERIFY(copyright);
        const QColor normal = copyright->property("color").value<QColor>();
        const QColor link = copyright->property("palette").value<QObject*>()->property("link").value<QColor>();
        // With equal colours the hover checks below would pass without any change.
        QVERIFY(normal != link);
        const QPoint inside = copyright->mapToScene(QPointF(copyright->width() / 2, copyright->height() / 2)).toPoint();
        // Same column, 40 pixels above the top edge of the text.
        const QPoint outside(inside.x(), int(copyright->mapToScene(QPointF(0, 0)).y()) - 40);

        // Begins outside so that the second move really enters the item.
        QTest::mouseMove(about, outside);
        QTest::mouseMove(about, inside);
        QTRY_COMPARE(copyright->property("color").value<QColor>(), link);
        QTest::mousePress(about, Qt::LeftButton, {}, inside);
        // While pressed, the link colour is shown at 70 % opacity. The comparison uses rgba(),
        // which reduces both colours to 8 bits per channel and so ignores finer rounding
        // differences.
        QColor dimmed = link;
        dimmed.setAlphaF(0.7f);
        QTRY_COMPARE(copyright->property("color").value<QColor>().rgba(), dimmed.rgba());
        // Released elsewhere: no page.
        QTest::mouseMove(about, outside);
        QTest::mouseRelease(about, Qt::LeftButton, {}, outside);
        QTRY_COMPARE(copyright->property("color").value<QColor>(), normal);
        QVERIFY(recorder.urls.isEmpty());

        QTest::mouseClick(about, Qt::LeftButton, {}, inside);
        // Exactly one address also shows that the press released outside has not opened a page
        // late.
        QTRY_COMPARE(recorder.urls.size(), 1);
        QCOMPARE(recorder.urls.first().host(), QStringLiteral("www.tavik.example"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

        // "Details..." opens the notices.
        QQuickItem* details = child(about, "detailsButton");
        QTest::mouseClick(about, Qt::LeftButton, {}, details->mapToScene(QPointF(details->width() / 2, 12)).toPoint());
        KvLicenseView* license = nullptr;
        // The test holds no pointer to the window the button opens, so each poll searches the
        // top-level windows again and yields null until a visible licence view turns up.
        QTRY_VERIFY((license = [] {
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if (auto* view = qobject_cast<KvLicenseView*>(w); view && view->isVisible())
                    return view;
            return static_cast<KvLicenseView*>(nullptr);
        }()));
        license->close();
        about->close();
    }

    void licenseEntriesFollowTheirWrappedText()
    {
        // The QPointer turns null when the view is deleted, which the end of the test expects to
        // follow from close().
        QPointer<KvLicenseView> view = new KvLicenseView;
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QCOMPARE(view->size(), QSize(480, 640));
        auto* list = child(view, "listView");
        QVERIFY(list);

        // Collected afresh on each call, as the list may create or drop entries when heights
        // change. Children without a licenseTitle are not entries, and childItems() is not ordered
        // by position, hence the sort by y.
        auto entries = [&] {
            QList<QQuickItem*> found;
            for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems())
                if (item->property("licenseTitle").isValid() && item->isVisible())
                    found << item;
            std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
            return found;
        };
        // The text item is recognised by merely having a "body" property; its value is not read.
        auto body = [](QQuickItem* entry) {
            for (QQuickItem* item : entry->childItems())
                if (item->property("body").isValid())
                    return item;
            return static_cast<QQuickItem*>(nullptr);
        };
        // The first and third have texts; the second is missing and keeps its room.
        QTRY_VERIFY(entries().size() >= 3 && entries().at(0)->height() < 640 && entries().at(2)->height() < 640);
        QCOMPARE(entries().at(0)->property("licenseTitle").toString(), QStringLiteral("License_en.txt"));
        QCOMPARE(entries().at(2)->property("licenseTitle").toString(), QStringLiteral("LICENSE_ZLIB"));
        QCOMPARE(entries().at(1)->height(), 640.0);
        QVERIFY(body(entries().at(1))->property("text").toString().isEmpty());

        const qreal wideHeight = entries().at(2)->height();
        // Two narrow widths, then back to the opening 480, where the height must equal wideHeight
        // again.
        for (int width : { 240, 160, 480 }) {
            view->resize(width, 640);
            // The list is 26 pixels narrower than the window: 214 at 240, 134 at 160, 454 at 480.
            QTRY_COMPARE(list->width(), qreal(width - 24 - 2));
            QTest::qWait(50);
            const auto shown = entries();
            for (int i = 0; i + 1 < shown.size(); ++i) {
                QQuickItem* text = body(shown.at(i));
                QVERIFY(text);
                // Example: an entry at y 300 whose text starts at 30 and is 200 high ends at 530,
                // so the next entry may not start before 530.
                const qreal textBottom = shown.at(i)->y() + bottomOf(text);
                QVERIFY2(textBottom <= shown.at(i + 1)->y(),
                    qPrintable(QStringLiteral("%1 at width %2").arg(shown.at(i)->property("licenseTitle").toString()).arg(width)));
            }
            if (width == 160)
                QVERIFY(shown.at(2)->height() > wideHeight);
        }
        QTRY_COMPARE(entries().at(2)->height(), wideHeight);
        view->close();
        QTRY_VERIFY(view.isNull());
    }

    void startupPictureWithoutWindowAndWithIt()
    {
        for (bool host : { false, true }) {
            // Declared before the view and therefore destroyed after it, so the QML never outlives
            // the object it is bound to.
            QQmlPropertyMap mainObject;
            mainObject.insert(QStringLiteral("version"), QStringLiteral("3.0.0.0"));
            mainObject.insert(QStringLiteral("copyrightYear"), QStringLiteral("2026"));
            mainObject.insert(QStringLiteral("copyrightHolder"), QStringLiteral("Tavik Inc."));
            mainObject.insert(QStringLiteral("animationEnabled"), false);
            mainObject.insert(QStringLiteral("startSequence"), 0);
            QQuickView view;
            KorvantaControl::prepareEngine(view.engine());
            // Must come before setSource(), so that the bindings find mainObject when first
            // evaluated. Without it the picture still has to load without errors.
            if (host)
                view.rootContext()->setContextProperty(QStringLiteral("mainObject"), &mainObject);
            view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Main/qml/KvSpinnerView.qml")));
            QVERIFY2(view.errors().isEmpty(), qPrintable(view.errors().value(0).toString()));
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QQuickItem* root = view.rootObject();
            QQuickItem* icon = child(&view, "iconImage");
            QVERIFY(icon);
            QCOMPARE(root->size(), QSizeF(320, 320));
            QCOMPARE(root->property("status").toInt(), 1); // the picture is there
            QCOMPARE(icon->property("status").toInt(), 1);
            auto text = [&](const char* name) { return child(&view, name)->property("text").toString(); };
            const QString sign = QStringLiteral("\u00A9\uFE0E ");
            QCOMPARE(text("versionText"), host ? QStringLiteral("Version: 3.0.0.0") : QStringLiteral("Version: "));
            QCOMPARE(text("copyrightText"), host ? sign + QStringLiteral("2026 Tavik Inc.") : sign + QStringLiteral(" "));
            QCOMPARE(text("messageText"), QStringLiteral("Starting..."));
            // Polling would succeed at once, as the icon starts out invisible; the wait gives an
            // unwanted fade time to show.
            QTest::qWait(100);
            QCOMPARE(icon->opacity(), 0.0);
            if (!host)
                continue;
            mainObject.insert(QStringLiteral("startSequence"), 1);
            mainObject.insert(QStringLiteral("animationEnabled"), true);
            QTRY_COMPARE(text("messageText"), QStringLiteral("Loading..."));
            QTRY_COMPARE(icon->opacity(), 1.0);
            // 0 stands for "Starting..." and 1 for "Loading..."; the other values tried, even a
            // negative one, give "Ready.".
            for (int sequence : { 2, 3, -1 }) {
                mainObject.insert(QStringLiteral("startSequence"), sequence);
                QTRY_COMPARE(text("messageText"), QStringLiteral("Ready."));
            }
            mainObject.insert(QStringLiteral("animationEnabled"), false);
            QTRY_COMPARE(icon->opacity(), 0.0);
            // Again and again: it fades in and out each time.
            mainObject.insert(QStringLiteral("animationEnabled"), true);
            QTRY_COMPARE(icon->opacity(), 1.0);
        }
    }
};

QTEST_MAIN(TestKvToolViews)
#include "tst_kvtoolviews.moc"
