#pragma once
// Waiting for a program that has nothing to do: no animation driver ticking, only a few timer events a
// second on the GUI thread.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMap>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>

#include <numeric>

// Waits until a whole second passes in which no animation driver ticks and this thread gets only a few
// timer events. A fade that was still running may end first; a busy machine makes the counts smaller,
// never larger.
inline void expectIdle()
{
    // Every timer event of this thread, by the class of its receiver; an animation driver gets one per
    // frame while anything animates.
    struct TimerCounter : QObject {
        QMap<QByteArray, int> byClass;
        bool eventFilter(QObject* receiver, QEvent* event) override
        {
            if (event->type() == QEvent::Timer)
                ++byClass[receiver->metaObject()->className()];
            return false;
        }
        int frames() const
        {
            int count = 0;
            for (auto it = byClass.cbegin(); it != byClass.cend(); ++it) {
                if (it.key().contains("AnimationDriver"))
                    count += it.value();
            }
            return count;
        }
        int total() const { return std::accumulate(byClass.cbegin(), byClass.cend(), 0); }
        QString text() const
        {
            QStringList list;
            for (auto it = byClass.cbegin(); it != byClass.cend(); ++it)
                list << QStringLiteral("%1 %2").arg(QString::fromLatin1(it.key())).arg(it.value());
            return list.join(QStringLiteral(", "));
        }
    } counter;
    qApp->installEventFilter(&counter);
    auto remove = qScopeGuard([&counter] { qApp->removeEventFilter(&counter); });
    constexpr int FewTimesASecond = 10;
    QElapsedTimer clock;
    clock.start();
    bool quiet = false;
    while (!quiet && clock.elapsed() < 30000) {
        counter.byClass.clear();
        QTest::qWait(1000); // the window of a rate: a slower machine counts fewer events in it, not more
        quiet = counter.frames() == 0 && counter.total() <= FewTimesASecond;
    }
    QVERIFY2(quiet, qPrintable(counter.text()));
}
