// The searcher: the order in which Find Next and Find Previous visit slots from the focused date and the
// selection, the text test and its options, the hit message with its highlights, the setters that clear
// the messages, and the walk on the pool racing edits, reloads and the searcher's own destruction.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvsearcher.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <memory>

namespace {
// What one request brought back. An end message or the "<no answer>" of a timeout travels in
// message too, with the other two fields left empty, so a test can compare message whatever the
// outcome.
struct Hit {
    QString message;
    QVariantList highLights;
    QString uuid;
};
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of
// theTextTest, so every case gets its own manager, calendar file and searcher. Only the temporary
// directory lives as long as the whole run.
class TestKvSearcher : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<KvCalendarManager> m_manager;
    KvSearcher* m_searcher = nullptr;
    QDate m_day; // a date well inside the range

    KvDateInfoContainer* dates() const { return m_manager->getDateInfoContainer(KvDefs::DIT_Date); }
    KvTimeModel* model(QDate date) const { return m_manager->getTimeModel(date, KvDefs::DIT_Date); }

    // Builds a slot on the stack, has the model insert it, then looks the row up again by name and
    // start, because the tests need the model's row and not the local object. Returns null when
    // the date has no model or the insertion is refused. If two rows share name and start, the
    // first one is returned, so keep that pair unique within a date.
    KvTimeInfo* addSlot(QDate date, double from, double to, const QString& name, const QString& url,
        KvDefs::TimeInfoTypes type = KvDefs::TIT_Url)
    {
        KvTimeInfo slot(date, from, to, type, KvDefs::DIT_Date);
        slot.setName(name);
        slot.setUrl(url);
        if (type == KvDefs::TIT_Trigger) {
            KvExecutableInfo info = KvExecutableInfo::predefinedInfo(KvDefs::TRG_Restart);
            slot.setExecutableInfo({ info });
        }
        KvTimeModel* target = model(date);
        if (!target || !target->insertInStartOrder(slot))
            return nullptr;
        for (KvTimeInfo* row : target->timeInfoList()) {
            if (row->name() == name && row->fromTimeToMinutes() == from)
                return row;
        }
        return nullptr;
    }
    // Goes through the date's info instead of its time model, since a whole-day slot is not one of
    // the timed rows. Returns null when the date has no info.
    KvTimeInfo* addWholeDay(QDate date, const QString& url)
    {
        KvDateInfo* info = dates()->dateInfo(date);
        return info ? info->createDefaultTimeInfo(url, false) : nullptr;
    }

    // Runs one request to its delivery; the hit's message and uuid, or the end message in `message`.
    Hit request(bool forward)
    {
        // The spies are created before the request so that no signal is missed, and anew on each
        // call, so an empty list means that this request did not emit.
        QSignalSpy done(m_searcher, &KvSearcher::finished);
        QSignalSpy messages(m_searcher, &KvSearcher::setMessageRequested);
        QSignalSpy ends(m_searcher, &KvSearcher::setNotFoundMessageRequested);
        QSignalSpy uuids(m_searcher, &KvSearcher::uuidChanged);
        forward ? m_searcher->findNext() : m_searcher->findPrevious();
        // wait() only counts an emission that comes while it runs, so this relies on the answer
        // arriving through the event loop and not inside findNext() or findPrevious().
        if (!done.wait(5000))
            return { QStringLiteral("<no answer>"), {}, {} };
        if (!ends.isEmpty())
            return { ends.last().at(0).toString(), {}, {} };
        // Without an end message, a hit message must have been emitted, since last() may not be
        // called on an empty list. The highlights are the third argument of that signal.
        return { messages.last().at(0).toString(), messages.last().at(2).toList(),
            uuids.isEmpty() ? QString() : uuids.last().at(0).toString() };
    }
    // Reduces an answer to one word for comparing. A whole-day hit becomes "<all day>", and an
    // answer without a name part, such as "End of results.", is returned as it is.
    QString nextName(bool forward = true)
    {
        const Hit hit = request(forward);
        const qsizetype at = hit.message.indexOf(QStringLiteral("《Name》 "));
        if (hit.message.startsWith(QStringLiteral("All Day Schedule")))
            return QStringLiteral("<all day>");
        if (at < 0)
            return hit.message;
        // The label with its trailing space is 7 UTF-16 units long. From "《Name》 first | ..." this
        // leaves "first". The cut is at the first space, so a slot looked for through this helper
        // needs a name without spaces.
        return hit.message.mid(at + 7).section(QLatin1Char(' '), 0, 0);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        // The counter survives from test to test and gives s1.orvad, s2.orvad and so on, so no
        // test opens a file that an earlier one used in the shared directory.
        static int files = 0;
        m_manager = std::make_unique<KvCalendarManager>(
            nullptr, m_dir.filePath(QStringLiteral("s%1.orvad").arg(++files)));
        m_manager->createDateInfoContainers();
        QVERIFY(m_manager->getCalendarModel()->resetDateRange(true));
        // The date kind has to be the one on show, because a hit in a kind that is not shown
        // selects nothing, and most tests continue from the selection of the previous hit.
        m_manager->getCalendarModel()->changeMainViewModel(KvDefs::DIT_Date);
        QCOMPARE(m_manager->getCalendarModel()->dateType(), KvDefs::DIT_Date);
        // The hit message contains a formatted date and times, so the locale is fixed to keep the
        // expected text the same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        dates()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_searcher = new KvSearcher(m_manager.get());
        // Forty days in, there are earlier dates for a backward walk to pass. Tests add up to 199
        // days to this date, so the range has to reach at least 239 days past its first date for
        // all their slots to find a place.
        m_day = dates()->firstDate().addDays(40);
    }

    void cleanup()
    {
        m_searcher = nullptr;
        m_manager.reset();
    }

    // Each request starts from where the previous hit left the selection and the focus, so the
    // order of the calls is itself what is tested.
    void findNextVisitsWholeDayThenRowsThenLaterDatesUpToTheEnd()
    {
        addWholeDay(m_day, QStringLiteral("/media/all"));
        addSlot(m_day, 60, 120, QStringLiteral("first"), QStringLiteral("/a"));
        KvTimeInfo* second = addSlot(m_day, 180, 240, QStringLiteral("second"), QStringLiteral("/b"));
        addSlot(m_day.addDays(3), 60, 90, QStringLiteral("later"), QStringLiteral("/c"));
        QVERIFY(second);
        dates()->focusDate(m_day);

        QCOMPARE(nextName(), QStringLiteral("<all day>"));
        QCOMPARE(nextName(), QStringLiteral("first"));
        QCOMPARE(nextName(), QStringLiteral("second"));
        QVERIFY(second->selected());
        QCOMPARE(nextName(), QStringLiteral("later"));
        QCOMPARE(dates()->focusedDate(), m_day.addDays(3));
        QCOMPARE(request(true).message, QStringLiteral("End of results."));

        // Back from the first timed slot of the day: the whole-day slot.
        dates()->focusDate(m_day);
        // The forward requests left selections behind. They are cleared so that the first timed
        // row is the day's only starting point for the backward walk.
        dates()->dateInfo(m_day)->clearTimeInfoSelections();
        model(m_day)->timeInfo(0)->setSelected(true);
        QCOMPARE(nextName(false), QStringLiteral("<all day>"));
        QCOMPARE(request(false).message, QStringLiteral("Top of results."));
    }

    // The walk starts after the selected slot, finds nothing more on that date and moves on to the
    // next day instead of reporting the same slot again.
    void aDateWhoseOnlySlotIsSelectedIsSkipped()
    {
        KvTimeInfo* only = addSlot(m_day, 60, 120, QStringLiteral("only"), QStringLiteral("/a"));
        addSlot(m_day.addDays(1), 60, 120, QStringLiteral("next"), QStringLiteral("/b"));
        dates()->focusDate(m_day);
        only->setSelected(true);
        QCOMPARE(nextName(), QStringLiteral("next"));
    }

    // With no focused date the walk begins at an end of the range: the first date going forward,
    // the last going backward. The slots sit on exactly those two dates.
    void theStartWithoutAFocusedDate()
    {
        addSlot(dates()->firstDate(), 60, 120, QStringLiteral("early"), QStringLiteral("/a"));
        addSlot(dates()->lastDate(), 60, 120, QStringLiteral("late"), QStringLiteral("/b"));
        dates()->clearDateSelections();
        QVERIFY(!dates()->focusedDate().isValid());
        QCOMPARE(nextName(), QStringLiteral("early"));
        // The hit just made moved the focus to its date, so it has to be cleared again before the
        // other direction is tried.
        dates()->clearDateSelections();
        QCOMPARE(nextName(false), QStringLiteral("late"));
    }

    void theTextTest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inName");
        QTest::addColumn<bool>("inPath");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name, any case") << "abc" << true << false << false << false << "ABC";
        QTest::newRow("name, case-sensitive") << "abc" << true << false << true << false << "End of results.";
        QTest::newRow("whole-day slot never by name") << "all" << true << false << false << false
                                                      << "End of results.";
        // The text "all" occurs only in the whole-day slot's folder, so this row and the one
        // before it differ in nothing but the field being searched.
        QTest::newRow("whole-day slot by folder") << "all" << false << true << false << false << "<all day>";
        QTest::newRow("trigger never by folder") << "trig" << false << true << false << false << "End of results.";
        QTest::newRow("trigger by name") << "trig" << true << false << false << false << "trigger";
        QTest::newRow("regex") << "^A.C$" << true << false << false << true << "ABC";
        // Both fields are searched, yet a pattern that does not compile matches no slot and ends
        // as an ordinary search without a hit.
        QTest::newRow("invalid regex") << "(" << true << true << false << true << "End of results.";
    }

    // All rows share one day with three slots, visited in the order whole-day, "ABC", trigger.
    // Since only the first hit is read, an expected "trigger" also proves that the two slots
    // before it were rejected.
    void theTextTest()
    {
        QFETCH(QString, text);
        addWholeDay(m_day, QStringLiteral("/media/allday"));
        addSlot(m_day, 60, 120, QStringLiteral("ABC"), QStringLiteral("/x"));
        addSlot(m_day, 300, 300, QStringLiteral("trigger"), QStringLiteral("/trigfolder"), KvDefs::TIT_Trigger);
        dates()->focusDate(m_day);
        // The text is tested only once this is on. Tests that leave it off, such as the one on
        // visiting order, get every slot as a hit.
        m_searcher->setSearchTextEnabled(true);
        m_searcher->setTextForSearch(text);
        QFETCH(bool, inName);
        QFETCH(bool, inPath);
        m_searcher->setSearchInName(inName);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, regex);
        m_searcher->setSearchInPath(inPath);
        m_searcher->setCaseSensitiveEnabled(caseSensitive);
        m_searcher->setRegexEnabled(regex);
        QTEST(nextName(), "expected");
    }

    // A pattern that backtracks without end on one name runs into the matcher's limit there: that name
    // does not match, and the walk goes on to the next slot.
    void aRunawayPatternMatchesNothingWhereItRunsAway()
    {
        // The 40 letters can be split among the nested groups in 2^39 ways, and the "!" at the end
        // makes each of them fail. The second name consists of letters only and matches at once.
        addSlot(m_day, 60, 120, QString(40, QLatin1Char('a')) + QLatin1Char('!'), QStringLiteral("/x"));
        addSlot(m_day, 180, 240, QStringLiteral("aaaa"), QStringLiteral("/y"));
        dates()->focusDate(m_day);
        m_searcher->setSearchTextEnabled(true);
        m_searcher->setSearchInName(true);
        m_searcher->setSearchInPath(false);
        m_searcher->setRegexEnabled(true);
        m_searcher->setTextForSearch(QStringLiteral("^(a+)+$"));
        QCOMPARE(nextName(), QStringLiteral("aaaa"));
        QCOMPARE(request(true).message, QStringLiteral("End of results."));
    }

    // No field or case option is set here, so the two highlights also pin the defaults: name and
    // folder are both searched, ignoring case.
    void theHitMessageAndItsHighlights()
    {
        // Minutes since midnight: 540 is 9:00 and 630 is 10:30, as the first line of the message
        // must show.
        addSlot(m_day, 540, 630, QStringLiteral("Lobby"), QStringLiteral("/data/lob"));
        dates()->focusDate(m_day);
        m_searcher->setSearchTextEnabled(true);
        m_searcher->setTextForSearch(QStringLiteral("lob"));
        const Hit hit = request(true);
        const QString first = QStringLiteral("Timed Schedule | %1 | 9:00 - 10:30")
                                  .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(m_day, QLocale::LongFormat));
        QCOMPARE(hit.message, first + QStringLiteral("\n《Name》 Lobby | 《Data Folder》 /data/lob"));
        // "Lob" in the name, "lob" in the folder, indices in UTF-16 units of the whole message.
        QCOMPARE(hit.highLights.size(), 2);
        const QVariantMap name = hit.highLights.at(0).toMap();
        QCOMPARE(hit.message.mid(name.value("index").toLongLong(), name.value("length").toLongLong()),
            QStringLiteral("Lob"));
        const QVariantMap folder = hit.highLights.at(1).toMap();
        // The comparison is case-sensitive and the name has a capital L, so the last lower-case
        // "lob" in the message is the one in the folder.
        QCOMPARE(folder.value("index").toLongLong(), hit.message.lastIndexOf(QStringLiteral("lob")));
    }

    // Case decides only whether the slot is a hit. "LoLo lo" qualifies through "Lo", and then the
    // highlights are placed ignoring case, so the final "lo" is marked as well.
    void aCaseSensitiveSearchHighlightsEveryCase()
    {
        addSlot(m_day, 60, 120, QStringLiteral("LoLo lo"), QString());
        dates()->focusDate(m_day);
        m_searcher->setSearchTextEnabled(true);
        m_searcher->setSearchInPath(false);
        m_searcher->setCaseSensitiveEnabled(true);
        m_searcher->setTextForSearch(QStringLiteral("Lo"));
        const Hit hit = request(true);
        QStringList marked;
        for (const QVariant& h : hit.highLights) {
            const QVariantMap m = h.toMap();
            marked << hit.message.mid(m.value("index").toLongLong(), m.value("length").toLongLong());
        }
        QCOMPARE(marked, QStringList({ QStringLiteral("Lo"), QStringLiteral("Lo"), QStringLiteral("lo") }));
    }

    // The slot named "named" comes first in the day and must be passed over. For the nameless one,
    // the highlight covers the placeholder shown in the message, as the slot itself has no text to
    // mark.
    void anEmptyNameIsFoundAndItsPlaceholderHighlighted()
    {
        addSlot(m_day, 60, 120, QStringLiteral("named"), QStringLiteral("/a"));
        addSlot(m_day, 180, 240, QString(), QStringLiteral("/b"));
        dates()->focusDate(m_day);
        m_searcher->setSearchTextEnabled(true);
        m_searcher->setSearchInPath(false);
        m_searcher->setSearchForEmptyString(true);
        const Hit hit = request(true);
        QVERIFY2(hit.message.contains(QStringLiteral("《Name》 - None -")), qPrintable(hit.message));
        QCOMPARE(hit.highLights.size(), 1);
        const QVariantMap m = hit.highLights.at(0).toMap();
        QCOMPARE(hit.message.mid(m.value("index").toLongLong(), m.value("length").toLongLong()),
            QStringLiteral("- None -"));
    }

    // The two exceptions are setSearchForEmptyString() and setManager(): the count stays at 3
    // after them. The other setters called here clear both messages, even when the value does not
    // change.
    void settersClearTheMessagesButTwo()
    {
        QSignalSpy cleared(m_searcher, &KvSearcher::clearMessageRequested);
        QSignalSpy clearedEnd(m_searcher, &KvSearcher::clearNotFoundMessageRequested);
        QSignalSpy changed(m_searcher, &KvSearcher::includeTriggerChanged);
        m_searcher->setIncludeTrigger(true); // unchanged, still clears
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(clearedEnd.count(), 1);
        QCOMPARE(changed.count(), 0);
        m_searcher->setIncludeTrigger(false);
        QCOMPARE(changed.count(), 1);
        m_searcher->setTextForSearch(QString());
        QCOMPARE(cleared.count(), 3);
        m_searcher->setSearchForEmptyString(true);
        m_searcher->setManager(m_manager.get());
        QCOMPARE(cleared.count(), 3);
        QCOMPARE(clearedEnd.count(), 3);
    }

    // The view is switched after the request but before the event loop can deliver the answer,
    // which is why request() is not used. The hit is still reported by its uuid, but its slot
    // stays unselected.
    void aHitInAKindNoLongerShownSelectsNothing()
    {
        KvTimeInfo* slot = addSlot(m_day, 60, 120, QStringLiteral("here"), QStringLiteral("/a"));
        dates()->focusDate(m_day);
        QSignalSpy done(m_searcher, &KvSearcher::finished);
        QSignalSpy uuids(m_searcher, &KvSearcher::uuidChanged);
        m_searcher->findNext();
        m_manager->getCalendarModel()->changeMainViewModel(KvDefs::DIT_DayOfWeek);
        QVERIFY(done.wait(5000));
        QVERIFY(!slot->selected());
        QCOMPARE(uuids.count(), 1);
        QCOMPARE(uuids.at(0).at(0).toString(), slot->uuid());
    }

    // The slot disappears between request and delivery. The searcher must still finish, with the
    // removal message and an empty uuid in place of the hit.
    void aHitRemovedBeforeDeliveryIsReportedNotTouched()
    {
        addSlot(m_day, 60, 120, QStringLiteral("going"), QStringLiteral("/a"));
        dates()->focusDate(m_day);
        QSignalSpy done(m_searcher, &KvSearcher::finished);
        QSignalSpy messages(m_searcher, &KvSearcher::setMessageRequested);
        QSignalSpy uuids(m_searcher, &KvSearcher::uuidChanged);
        m_searcher->findNext();
        // The walk runs on its copy while the slot goes on the GUI thread.
        QVERIFY(model(m_day)->removeTimeInfoAt(0));
        QVERIFY(done.wait(5000));
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("The item has been removed."));
        QCOMPARE(uuids.last().at(0).toString(), QString());
    }

    // The text matches none of the 600 slots, so no walk stops early at a hit while rows are being
    // removed and added on the GUI thread.
    void searchesDuringEditsAndAReloadStaySafe()
    {
        for (int d = 0; d < 60; ++d) {
            for (int s = 0; s < 10; ++s)
                addSlot(m_day.addDays(d), s * 60, s * 60 + 30, QStringLiteral("n%1").arg(s), QStringLiteral("/p"));
        }
        dates()->focusDate(m_day);
        m_searcher->setSearchTextEnabled(true);
        m_searcher->setTextForSearch(QStringLiteral("no such text"));
        QSignalSpy done(m_searcher, &KvSearcher::finished);
        for (int round = 0; round < 20; ++round) {
            m_searcher->findNext();
            m_searcher->findPrevious();
            KvTimeModel* target = model(m_day.addDays(round));
            target->removeTimeInfoAt(0);
            // Starts at minute 1000, well after the last of the regular slots, which ends at 570,
            // so the new row does not overlap any of them.
            addSlot(m_day.addDays(round), 1000, 1010, QStringLiteral("fresh"), QStringLiteral("/q"));
        }
        // A reload replaces every date of the kind while requests are on their way.
        m_searcher->findNext();
        dates()->load();
        // Twenty rounds with two requests each plus the one before the reload make 41. Every
        // request has to finish, including those whose dates were replaced meanwhile. The macro
        // runs the event loop, which the loop above never did.
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 41, 10000);
    }

    // Eight requests are started and the searcher is deleted at once. Nothing may be delivered
    // afterwards, and the walks left on the pool must still come to an end without it.
    void theSearcherDestroyedMidRequestEndsCleanly()
    {
        for (int d = 0; d < 200; ++d)
            addSlot(m_day.addDays(d), 60, 120, QStringLiteral("x"), QStringLiteral("/p"));
        dates()->focusDate(m_day);
        auto* searcher = new KvSearcher(m_manager.get());
        searcher->setSearchTextEnabled(true);
        searcher->setRegexEnabled(true);
        searcher->setTextForSearch(QStringLiteral("(a+)+$"));
        bool delivered = false;
        connect(searcher, &KvSearcher::finished, this, [&delivered] { delivered = true; });
        for (int i = 0; i < 8; ++i)
            searcher->findNext();
        delete searcher;
        // Runs the event loop so that a delivery still in the queue would show up in the flag,
        // which is captured by reference and therefore has to outlive this wait.
        QTest::qWait(50);
        QVERIFY(!delivered);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    }

    // A successful move selects the slot and focuses its date without any message or uuid signal.
    // Once the slot is gone, the same call reports the removal and an empty uuid.
    void goingBackToAHit()
    {
        KvTimeInfo* slot = addSlot(m_day, 60, 120, QStringLiteral("back"), QStringLiteral("/a"));
        // Copied before the removal, so that nothing later in the test has to read the slot
        // through its pointer.
        const QString uuid = slot->uuid();
        QSignalSpy messages(m_searcher, &KvSearcher::setMessageRequested);
        QSignalSpy uuids(m_searcher, &KvSearcher::uuidChanged);
        m_searcher->moveToTimeItem(uuid, KvDefs::DIT_Date);
        QTRY_VERIFY(slot->selected());
        QCOMPARE(dates()->focusedDate(), m_day);
        QCOMPARE(messages.count(), 0);
        model(m_day)->removeTimeInfoAt(0);
        m_searcher->moveToTimeItem(uuid, KvDefs::DIT_Date);
        // The total is 1 over both moves, which shows that the first one emitted no uuid.
        QTRY_COMPARE(uuids.count(), 1);
        QCOMPARE(uuids.at(0).at(0).toString(), QString());
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("The item has been removed."));
    }

    // Neither a finish nor an end message may come. The wait gives a queued signal time to arrive,
    // and since counts cannot be negative, a sum of 0 means that both are 0.
    void nothingHappensWithoutAManager()
    {
        KvSearcher orphan;
        QSignalSpy done(&orphan, &KvSearcher::finished);
        QSignalSpy ends(&orphan, &KvSearcher::setNotFoundMessageRequested);
        orphan.findNext();
        QTest::qWait(50);
        QCOMPARE(done.count() + ends.count(), 0);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after the class
// for the Q_OBJECT parts to be compiled.
QTEST_MAIN(TestKvSearcher)
#include "tst_kvsearcher.moc"
