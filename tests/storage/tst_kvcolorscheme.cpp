/*
 * Checks that the process has one colour scheme holder and that its changed signal fires once per
 * real change. The tests share that holder and it keeps its value from one to the next, so those
 * that need a known start set it before attaching their spy.
 */
#include "kvcolorscheme.h"

#include <QSignalSpy>
#include <QTest>

class TestKvColorScheme : public QObject {
    Q_OBJECT
private slots:
    void isOneHolderPerProcess() { QCOMPARE(KvColorScheme::instance(), KvColorScheme::instance()); }

    void settingEmitsOnlyOnChange()
    {
        KvColorScheme* holder = KvColorScheme::instance();
        QSignalSpy spy(holder, &KvColorScheme::changed);
        // Counts as a change only if the holder is not already Dark, so no earlier slot may leave
        // it Dark.
        holder->setScheme(KvColorScheme::Dark);
        holder->setScheme(KvColorScheme::Dark);
        QCOMPARE(holder->scheme(), KvColorScheme::Dark);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<KvColorScheme::Scheme>(), KvColorScheme::Dark);

        holder->setScheme(KvColorScheme::Light);
        QCOMPARE(holder->scheme(), KvColorScheme::Light);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<KvColorScheme::Scheme>(), KvColorScheme::Light);
    }

    void outOfRangeValueBecomesUnknown()
    {
        KvColorScheme* holder = KvColorScheme::instance();
        holder->setScheme(KvColorScheme::Dark);
        QSignalSpy spy(holder, &KvColorScheme::changed);
        // 7 is stored as Unknown; coming from Dark, that is one change.
        holder->setScheme(static_cast<KvColorScheme::Scheme>(7));
        QCOMPARE(holder->scheme(), KvColorScheme::Unknown);
        QCOMPARE(spy.count(), 1);
    }

    void propertyNotifiesLikeTheSetter()
    {
        KvColorScheme* holder = KvColorScheme::instance();
        holder->setScheme(KvColorScheme::Light);
        QSignalSpy spy(holder, &KvColorScheme::changed);
        // setProperty() returns true only for a declared property that accepts the value, here an
        // int converted to the enum.
        QVERIFY(holder->setProperty("scheme", int(KvColorScheme::Dark)));
        QCOMPARE(holder->scheme(), KvColorScheme::Dark);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestKvColorScheme)
#include "tst_kvcolorscheme.moc"
