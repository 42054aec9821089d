// The find window in a real floating window of a calendar manager with its real searcher, over a schedule
// held by the data model: which controls are enabled for which options, the options kept across openings,
// F3 and Shift+F3 from the window (also while typing), stepping through hits and selecting them, the
// highlight rectangles against the font's metrics, messages that change while a slide runs, and a hit
// whose slot has gone.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvfloatingwindow.h"
#include "kvsearcher.h"
#include "kvloadwatch.h"
#include "kvtesthostwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Drives the find dialog through a live calendar manager and reads the result back from its QML
// items. Before each test, a new host window is built on its own schedule file, three slots are
// added on two days, and the dialog is opened. A test then sets searcher properties, clicks and
// presses keys in the window, or emits the searcher's signals itself, and looks up items by object
// name to see what changed. Answers may come later through signals, so a spy has to exist before
// the request is sent, and labels are mostly polled rather than read once.
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)

using KorvantaControl::KvFloatingWindow;

class TestKvFindWindow : public QObject {
    Q_OBJECT
private:
    // Holds the schedule files of the whole run and deletes them when the test object goes.
    QTemporaryDir m_dir;
    // Owns the manager that the accessors below reach, so they may be called only between init()
    // and cleanup().
    std::unique_ptr<KvTestHostWindow> m_host;
    // The day after the focused one, holding "Lobby screen" at row 0 and "Lunch" at row 1. "Hall
    // lobby" lies two days later.
    QDate m_day;

    KvCalendarManager* manager() const { return m_host->manager(); }
    KvSearcher* searcher() const { return manager()->searcher(); }
    KvDateInfoContainer* dates() const { return manager()->getDateInfoContainer(KvDefs::DIT_Date); }
    KvTimeModel* model(QDate date) const { return manager()->getTimeModel(date, KvDefs::DIT_Date); }
    KvFloatingWindow* window() const { return manager()->findDialog(); }

    // Looks the dialog up afresh on each call, because a test may close the window and open
    // another. Null while there is no window or its content is not there.
    QQuickItem* root() const
    {
        KvFloatingWindow* w = window();
        return w && w->rootItem() ? w->rootItem()->findChild<QQuickItem*>(QStringLiteral("findDialog")) : nullptr;
    }
    // Searches the dialog's object tree by objectName at any depth. Null when the dialog or the
    // item is absent.
    QQuickItem* item(const char* name) const
    {
        QQuickItem* r = root();
        return r ? r->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    // isEnabled() also takes disabled parents into account, so a control inside a switched-off
    // group reads as off. A missing item counts as disabled too.
    bool enabled(const char* name) const
    {
        QQuickItem* i = item(name);
        return i && i->isEnabled();
    }
    QString shown(const char* name) const { return item(name) ? item(name)->property("text").toString() : QString(); }

    // Times are minutes from midnight, so 540 to 600 is 9:00 to 10:00. Returns the row held by the
    // model, not the local slot, or null when the insert is refused.
    KvTimeInfo* addSlot(QDate date, double from, double to, const QString& name, const QString& url)
    {
        KvTimeInfo slot(date, from, to, KvDefs::TIT_Url, KvDefs::DIT_Date);
        slot.setName(name);
        slot.setUrl(url);
        if (!model(date)->insertInStartOrder(slot))
            return nullptr;
        // The row is found by name alone, so a name must be unique within its day for the new row
        // to be the one returned.
        for (KvTimeInfo* row : model(date)->timeInfoList())
            if (row->name() == name)
                return row;
        return nullptr;
    }

    // Used by init() and again after a close. The exposure wait comes first because later clicks
    // and grabs need a window that is on screen.
    bool openWindow()
    {
        manager()->openFindDialog();
        KvFloatingWindow* w = window();
        if (!w || !QTest::qWaitForWindowExposed(w))
            return false;
        return root() != nullptr;
    }

    // Clicks the centre of an item with a real mouse event. A failed check in here leaves only
    // this helper; the calling test is marked as failed but runs on.
    void click(const char* name)
    {
        QQuickItem* i = item(name);
        QVERIFY2(i, name);
        // A press on an inactive floating window activates it first; click an active one.
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        // While the window animates, its items still move, and the point computed below would
        // miss.
        QTRY_VERIFY(!window()->rootItem()->property("animating").toBool());
        const QPoint at = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        QTest::mouseClick(window(), Qt::LeftButton, {}, at);
    }

    // Puts the keyboard focus in the search field, so that the keys sent afterwards pass through
    // it as they do when a user types.
    void focusTextField()
    {
        QQuickItem* field = item("textFieldSearchString");
        QVERIFY(field);
        // An item gets active focus only in a window that has the focus itself, so activation
        // comes first.
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
    }

    // Runs one request by key and waits for its end; true when it produced a hit.
    bool stepByKey(Qt::KeyboardModifiers modifiers)
    {
        // The spy must exist before the key is sent, or a quick answer would be lost. A true
        // result means only that finished came within five seconds: running past the last hit ends
        // a request in the same way.
        QSignalSpy done(searcher(), &KvSearcher::finished);
        QTest::keyClick(window(), Qt::Key_F3, modifiers);
        // The answer may already have come while the key was delivered.
        return QTest::qWaitFor([&] { return done.size() > 0; }, 5000);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        // Counts up over the whole run, giving f1.orvad, f2.orvad and so on, so no test or data
        // row starts from the schedule of another.
        static int files = 0;
        m_host = std::make_unique<KvTestHostWindow>(m_dir.filePath(QStringLiteral("f%1.orvad").arg(++files)));
        m_host->setGeometry(100, 100, 900, 600);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        // The watch is set up before loading starts, so that it can see the move to today which
        // the next lines wait for.
        KvLoadWatch load(manager());
        load.load();
        QVERIFY(load.waitForTodayMove());
        QTRY_VERIFY(!manager()->isBusy());
        manager()->getCalendarModel()->changeMainViewModel(KvDefs::DIT_Date);
        // Loading ends by focusing today (the day it read); the searches start there.
        QTRY_VERIFY2(load.isDayOfLoad(dates()->focusedDate()), qPrintable(dates()->focusedDate().toString()));
        // Taken from the focused date, not from the clock, so a run across midnight keeps its
        // distances. With 10 March focused, Lobby and Lunch fall on the 11th and Hall lobby on the
        // 13th.
        m_day = dates()->focusedDate().addDays(1);
        // The texts are chosen for the searches below: "lob" occurs in the first and third slot
        // but not in Lunch, while "lunch" occurs only in the second.
        QVERIFY(addSlot(m_day, 540, 600, QStringLiteral("Lobby screen"), QStringLiteral("/media/lobby")));
        QVERIFY(addSlot(m_day, 720, 780, QStringLiteral("Lunch"), QStringLiteral("/media/lunch")));
        QVERIFY(addSlot(m_day.addDays(2), 600, 660, QStringLiteral("Hall lobby"), QStringLiteral("/media/hall")));
        QVERIFY(openWindow());
    }

    // A request still running would otherwise outlive the manager it works for, so the searcher is
    // drained before the host is destroyed.
    void cleanup()
    {
        if (searcher())
            searcher()->waitForRequests();
        m_host.reset();
    }

    // The last four columns follow from the others. The text box needs at least one kind; the name
    // box also needs text search on; the field needs that and no empty-string search. Find needs a
    // kind and, with text search on, a place to look in plus either a pattern or the empty-string
    // search.
    void enablingRules_data()
    {
        QTest::addColumn<QList<bool>>("kinds"); // all day, timed, trigger
        QTest::addColumn<bool>("text");
        QTest::addColumn<bool>("inName");
        QTest::addColumn<bool>("inPath");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("stringOn");
        QTest::addColumn<bool>("groupOn");
        QTest::addColumn<bool>("fieldOn");
        QTest::addColumn<bool>("findOn");

        const QList<bool> all { true, true, true };
        // enablingRules() sets these values itself, so this row does not check what a new searcher
        // starts with.
        QTest::newRow("defaults") << all << false << true << true << false << "" << true << false << false << true;
        // Text, places and pattern would be enough for a search here, so the missing kinds alone
        // turn everything off.
        QTest::newRow("no kind") << QList<bool> { false, false, false } << true << true << true << false << "x"
                                 << false << false << false << false;
        QTest::newRow("triggers only") << QList<bool> { false, false, true } << false << true << true << false << ""
                                       << true << false << false << true;
        // The field stays editable although Find is off: the pattern "x" is there, but neither
        // name nor path is chosen.
        QTest::newRow("text, nothing to look in") << all << true << false << false << false << "x" << true << true
                                                  << true << false;
        QTest::newRow("text, empty field") << all << true << true << false << false << "" << true << true << true
                                           << false;
        // Looking for empty strings needs no pattern, so Find is on while the field is off. One
        // chosen place, here the path, is enough.
        QTest::newRow("text, empty search") << all << true << false << true << true << "" << true << true << false
                                            << true;
        QTest::newRow("text, pattern") << all << true << true << true << false << "lob" << true << true << true
                                       << true;
        // The empty-string flag stays set but has no say while text search is off.
        QTest::newRow("off text keeps empty search") << all << false << true << true << true << "" << true << false
                                                     << false << true;
    }

    // Goes from the searcher to the controls. The opposite way, from a click to the searcher, is
    // covered by controlsWriteBackAndOptionsOutliveTheWindow().
    void enablingRules()
    {
        QFETCH(QList<bool>, kinds);
        QFETCH(bool, text);
        QFETCH(bool, inName);
        QFETCH(bool, inPath);
        QFETCH(bool, empty);
        QFETCH(QString, pattern);
        QFETCH(bool, stringOn);
        QFETCH(bool, groupOn);
        QFETCH(bool, fieldOn);
        QFETCH(bool, findOn);

        KvSearcher* s = searcher();
        s->setIncludeAllDaySchedule(kinds[0]);
        s->setIncludeTimeSchedule(kinds[1]);
        s->setIncludeTrigger(kinds[2]);
        s->setSearchTextEnabled(text);
        s->setSearchInName(inName);
        s->setSearchInPath(inPath);
        s->setSearchForEmptyString(empty);
        s->setTextForSearch(pattern);

        // Compared at once, without polling: the controls must follow the searcher's properties as
        // soon as these are set.
        QCOMPARE(item("checkBoxTrigger")->property("checked").toBool(), kinds[2]);
        QCOMPARE(item("textFieldSearchString")->property("text").toString(), pattern);
        QCOMPARE(enabled("checkBoxText"), stringOn);
        QCOMPARE(enabled("checkBoxSearchName"), groupOn);
        QCOMPARE(enabled("textFieldSearchString"), fieldOn);
        QCOMPARE(enabled("checkBoxCaseSensitive"), fieldOn);
        QCOMPARE(enabled("checkBoxRegex"), fieldOn);
        QCOMPARE(enabled("buttonFindNext"), findOn);
        QCOMPARE(enabled("buttonFindPrevious"), findOn);

        // F3 with the buttons off starts nothing.
        if (!findOn) {
            QSignalSpy done(s, &KvSearcher::finished);
            QTest::keyClick(window(), Qt::Key_F3);
            QTest::keyClick(window(), Qt::Key_F3, Qt::ShiftModifier);
            // There is no signal to wait for when nothing should happen, so a fixed time is given
            // in which a wrongly started request could still finish.
            QTest::qWait(400);
            QCOMPARE(done.size(), 0);
        }
    }

    void controlsWriteBackAndOptionsOutliveTheWindow()
    {
        // A click on a box changes the searcher; so does typing.
        click("checkBoxText");
        QVERIFY(searcher()->searchTextEnabled());
        click("checkBoxSearchForEmptyString");
        QVERIFY(searcher()->searchForEmptyString());
        QVERIFY(!enabled("textFieldSearchString"));
        QVERIFY(!enabled("checkBoxRegex"));
        QVERIFY(!enabled("checkBoxCaseSensitive"));
        // Nothing was typed, yet Find is on, as in the "text, empty search" row above.
        QVERIFY(enabled("buttonFindNext"));
        click("checkBoxTimeSchedule");
        QVERIFY(!searcher()->includeTimeSchedule());

        // Turns null when the window is destroyed. Waiting for that makes sure that openWindow()
        // then finds a new window and not the closing one.
        QPointer<KvFloatingWindow> first = window();
        manager()->closeFindDialog();
        QTRY_VERIFY(first.isNull());
        QVERIFY(openWindow());
        // The new window's boxes can only show these values if they come from the searcher, which
        // lived on in the manager.
        QVERIFY(item("checkBoxSearchForEmptyString")->property("checked").toBool());
        QVERIFY(!item("checkBoxTimeSchedule")->property("checked").toBool());
        QVERIFY(!enabled("textFieldSearchString"));
        QVERIFY(!enabled("checkBoxCaseSensitive"));
        QVERIFY(!enabled("checkBoxRegex"));
        // Their values are untouched.
        QVERIFY(!searcher()->regexEnabled());
        QVERIFY(!searcher()->caseSensitiveEnabled());
        // Options carry over but results do not: the new window starts without a message and with
        // nothing to click.
        QCOMPARE(shown("messageLabel"), QString());
        QVERIFY(!enabled("messageInteract"));
        QVERIFY(window()->semiTransparentEnabled());
    }

    // The steps depend on each other: forward over two hits to the end, back over them to the top,
    // then keys that must do nothing. Each request starts from where the last one stopped.
    void f3KeysStepThroughTheSchedule()
    {
        searcher()->setSearchTextEnabled(true);
        searcher()->setTextForSearch(QStringLiteral("lob"));
        focusTextField();

        QVERIFY(stepByKey(Qt::NoModifier));
        QTRY_VERIFY(shown("messageLabel").contains(QStringLiteral("Lobby screen")));
        // Rows are kept in start order, so the slot at 540 comes before the one at 720.
        KvTimeInfo* lobby = model(m_day)->timeInfo(0);
        QVERIFY(lobby->selected());
        QVERIFY(item("textFieldSearchString")->hasActiveFocus());
        // The key reached the field as well, which typed nothing.
        QCOMPARE(searcher()->textForSearch(), QStringLiteral("lob"));

        // Passes over Lunch, whose name and folder do not contain "lob", and lands on the other
        // day, which the searcher focuses.
        QVERIFY(stepByKey(Qt::NoModifier));
        QTRY_VERIFY(shown("messageLabel").contains(QStringLiteral("Hall lobby")));
        QCOMPARE(dates()->focusedDate(), m_day.addDays(2));
        QVERIFY(stepByKey(Qt::NoModifier));
        // The third request finds nothing more. Its notice has a label of its own, so the last
        // hit's message can stay beside it.
        QTRY_COMPARE(shown("notFoundMessageLabel"), QStringLiteral("End of results."));
        // The last hit stays and can still be clicked.
        QVERIFY(shown("messageLabel").contains(QStringLiteral("Hall lobby")));
        QVERIFY(enabled("messageInteract"));

        // Back from the last hit: the first one again, still selected from before, is not skipped.
        QVERIFY(stepByKey(Qt::ShiftModifier));
        QTRY_VERIFY(shown("messageLabel").contains(QStringLiteral("Lobby screen")));
        // A new hit takes the old notice away.
        QTRY_COMPARE(shown("notFoundMessageLabel"), QString());
        QVERIFY(stepByKey(Qt::ShiftModifier));
        QTRY_COMPARE(shown("notFoundMessageLabel"), QStringLiteral("Top of results."));

        // Other modifiers with F3 start nothing.
        QSignalSpy done(searcher(), &KvSearcher::finished);
        // The last combination contains Shift, so it shows that Shift+F3 has to match exactly and
        // not merely include Shift.
        for (Qt::KeyboardModifiers m : { Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
                 Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) })
            QTest::keyClick(window(), Qt::Key_F3, m);
        QTest::qWait(400);
        QCOMPARE(done.size(), 0);

        // Typing in the field empties the hit and the notice and makes the message unclickable.
        QTest::keyClick(window(), Qt::Key_B);
        // The field still has the focus after the steps, so the key appends to "lob" and the new
        // text is written back to the searcher.
        QCOMPARE(searcher()->textForSearch(), QStringLiteral("lobb"));
        QTRY_COMPARE(shown("messageLabel"), QString());
        QTRY_COMPARE(shown("notFoundMessageLabel"), QString());
        QVERIFY(!enabled("messageInteract"));
    }

    // Takes the message as the searcher sent it, computes the rectangles again from the label's
    // own font, and compares them with those of the message area. Then one pixel of the drawn
    // window is checked.
    void highLightsFollowTheFontMetrics()
    {
        searcher()->setSearchTextEnabled(true);
        searcher()->setTextForSearch(QStringLiteral("lunch"));
        QSignalSpy messages(searcher(), &KvSearcher::setMessageRequested);
        QSignalSpy ends(searcher(), &KvSearcher::setNotFoundMessageRequested);
        QSignalSpy done(searcher(), &KvSearcher::finished);
        click("buttonFindNext");
        QTRY_COMPARE(done.size(), 1);
        QTRY_COMPARE(messages.size(), 1);
        // The signal carries the text, a message type and a list of maps, each with an index and a
        // length.
        const QString message = messages.first().at(0).toString();
        const QVariantList highLights = messages.first().at(2).toList();
        QCOMPARE(highLights.size(), 2); // the name and the folder
        QTRY_COMPARE(shown("messageLabel"), message);

        QQuickItem* label = item("messageLabel");
        const QFontMetricsF metrics(label->property("font").value<QFont>());
        // The hits lie in the second line, but their indexes count from the start of the whole
        // message, so the line split is needed to place them.
        const qsizetype feed = message.indexOf(QLatin1Char('\n'));
        const QString first = message.left(feed);
        const QString second = message.mid(feed + 1);
        const QVariantList rects = item("messageArea")->property("highLights").toList();
        QCOMPARE(rects.size(), highLights.size());
        QList<QQuickItem*> drawn;
        // The message area has other children as well; those with an hRect property are the drawn
        // highlights.
        for (QQuickItem* child : item("messageArea")->childItems())
            if (child->property("hRect").isValid())
                drawn << child;
        QCOMPARE(drawn.size(), highLights.size());
        for (int i = 0; i < rects.size(); ++i) {
            const QVariantMap h = highLights.at(i).toMap();
            // Turns an index in the message into one in the second line. In "first\nsecond" the
            // feed is at 5, so index 8 becomes 8 - 6 = 2.
            const int at = h.value(QStringLiteral("index")).toInt() - int(feed + 1);
            const int length = h.value(QStringLiteral("length")).toInt();
            QCOMPARE(second.mid(at, length).toLower(), QStringLiteral("lunch"));
            const QRectF r = rects.at(i).toRectF();
            // The text before the hit gives the left edge, the height of the first line gives the
            // top, and the hit itself gives the size.
            QCOMPARE(r.x(), metrics.horizontalAdvance(second.left(at)));
            QCOMPARE(r.y(), metrics.boundingRect(first).height());
            QCOMPARE(r.width(), metrics.horizontalAdvance(second.mid(at, length)));
            QCOMPARE(r.height(), metrics.boundingRect(second.mid(at, length)).height());
        }

        // The highlight pieces lie under the words: a pixel there has the highlight colour.
        const QRectF r = rects.at(0).toRectF();
        // The area still moves while it slides, so mapping the probe earlier would give a wrong
        // pixel.
        QTRY_VERIFY(!item("messageArea")->property("sliding").toBool());
        // Below the baseline of "Lunch", where no glyph draws.
        const QPointF probe = item("messageArea")->mapToScene(QPointF(r.x() + r.width() / 2, r.y() + r.height() - 2));
        const QColor highlight = root()->property("palette").value<QObject*>()->property("highlight").value<QColor>();
        const QImage image = window()->grabWindow();
        QCOMPARE(image.pixelColor(probe.toPoint()), highlight);
    }

    void badHighLightsAreSkipped()
    {
        // "first\nsecond" has 12 characters and its second line starts at index 6. Index 2 is too
        // early, 10 + 40 runs past the end, and 7 is no map; only index 8 with length 2, the "co",
        // is kept.
        const QVariantList bad { QVariantMap { { "index", 2 }, { "length", 3 } }, // in the first line
            QVariantMap { { "index", 10 }, { "length", 40 } }, // past the end
            QVariantMap { { "index", 8 }, { "length", 2 } }, QVariant(7) };
        // Emitting the searcher's own signal feeds the window chosen data without a search.
        emit searcher()->setMessageRequested(QStringLiteral("first\nsecond"), KvDefs::MSG_Info, bad);
        QTRY_COMPARE(shown("messageLabel"), QStringLiteral("first\nsecond"));
        QCOMPARE(item("messageArea")->property("highLights").toList().size(), 1);
        // Without a line feed the only line takes the highlights, so index 0 is valid here.
        emit searcher()->setMessageRequested(QStringLiteral("no line feed"), KvDefs::MSG_Info,
            { QVariantMap { { "index", 0 }, { "length", 2 } } });
        QTRY_COMPARE(shown("messageLabel"), QStringLiteral("no line feed"));
        QCOMPARE(item("messageArea")->property("highLights").toList().size(), 1);
    }

    void aMessageChangedDuringASlideIsShown()
    {
        // The second text arrives after the first one was swapped in, while its slide still runs.
        emit searcher()->setMessageRequested(QStringLiteral("one\n《Name》 first"), KvDefs::MSG_Info, {});
        QTRY_COMPARE(shown("messageLabel"), QStringLiteral("one\n《Name》 first"));
        emit searcher()->setMessageRequested(QStringLiteral("two\n《Name》 second"), KvDefs::MSG_Info, {});
        QTRY_COMPARE(shown("messageLabel"), QStringLiteral("two\n《Name》 second"));
        emit searcher()->clearMessageRequested();
        QTRY_COMPARE(shown("messageLabel"), QString());
        // The notice has its own pair of signals, and clearing the message above does not stand in
        // for clearing the notice.
        emit searcher()->setNotFoundMessageRequested(QStringLiteral("End of results."), KvDefs::MSG_Notice);
        QTRY_COMPARE(shown("notFoundMessageLabel"), QStringLiteral("End of results."));
        emit searcher()->clearNotFoundMessageRequested();
        QTRY_COMPARE(shown("notFoundMessageLabel"), QString());
    }

    void theMessageLeadsBackToItsSlotUntilItIsRemoved()
    {
        searcher()->setSearchTextEnabled(true);
        searcher()->setTextForSearch(QStringLiteral("lunch"));
        click("buttonFindNext");
        QTRY_VERIFY(enabled("messageInteract"));
        // Row 1 by start order. The pointer belongs to the model and must not be used after the
        // removal below.
        KvTimeInfo* lunch = model(m_day)->timeInfo(1);
        QVERIFY(lunch->selected());
        QTRY_VERIFY(shown("messageLabel").contains(QStringLiteral("Lunch")));

        // Elsewhere, then back by a click on the message.
        dates()->dateInfo(m_day)->clearTimeInfoSelections();
        dates()->focusDate(m_day.addDays(5));
        click("messageInteract");
        QTRY_VERIFY(lunch->selected());
        QCOMPARE(dates()->focusedDate(), m_day);

        // By key: Return on the focused message.
        dates()->dateInfo(m_day)->clearTimeInfoSelections();
        // The click above left the focus on the message, so Return reaches it without further
        // help.
        QVERIFY(item("messageInteract")->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(lunch->selected());

        // Gone: the notice in the message, in orange, and no longer clickable.
        QVERIFY(model(m_day)->removeTimeInfoAt(1));
        // The removal alone does not touch the message. Only the click looks for the slot again
        // and finds it gone.
        click("messageInteract");
        QTRY_COMPARE(shown("messageLabel"), QStringLiteral("The item has been removed."));
        QTRY_VERIFY(!enabled("messageInteract"));
        // The notice colour depends on the theme, so the expected one is chosen by the palette in
        // use.
        const bool dark = root()->property("palette").value<QObject*>()->property("isDarkTheme").toBool();
        QCOMPARE(item("messageLabel")->property("color").value<QColor>(), QColor(dark ? "orange" : "darkorange"));
        // The new text must not keep the rectangles of the old one.
        QCOMPARE(item("messageArea")->property("highLights").toList().size(), 0);
    }
};

// The class is declared in this .cpp, so its generated meta-object code has to be included after
// it.
QTEST_MAIN(TestKvFindWindow)
#include "tst_kvfindwindow.moc"
