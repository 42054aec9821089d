/*
 * Checks the ids and callbacks of KvCallbackInfo: a new info takes an id from an allocator shared
 * by the whole process, copies keep the id of their source, and an id is free again once its last
 * holder is gone. The allocator's state carries over from one test to the next. The first test
 * expects exact ids, so it has to stay first; the later ones compare ids only with each other.
 */
#include "kvcallbackinfo.h"

#include <QSet>
#include <QTest>
#include <QThread>
#include <memory>

class TestKvCallbackInfo : public QObject {
    Q_OBJECT
private slots:
    void idsStartAtOneAndReleasedIdsComeBackOldestFirst()
    {
        auto first = std::make_unique<KvCallbackInfo>();
        auto second = std::make_unique<KvCallbackInfo>();
        auto third = std::make_unique<KvCallbackInfo>();
        QCOMPARE(first->id(), 1u);
        QCOMPARE(second->id(), 2u);
        // The second goes before the first, so the ids wait in the order 2, 1. Id 3 is still held,
        // which makes 4 the next new one.
        second.reset();
        first.reset();
        KvCallbackInfo a;
        KvCallbackInfo b;
        KvCallbackInfo c;
        QCOMPARE(a.id(), 2u); // released first
        QCOMPARE(b.id(), 1u);
        QCOMPARE(c.id(), 4u);
    }

    void copiesShareTheIdUntilTheLastOneGoes()
    {
        auto original = std::make_unique<KvCallbackInfo>();
        const KvCallbackInfo::DialogIdValue id = original->id();
        auto copy = std::make_unique<KvCallbackInfo>(*original);
        QCOMPARE(copy->id(), id);
        original.reset();
        // The infos are held until the function returns, so the ids in one list are all different.
        auto idsOfNewInfos = [](int count) {
            std::vector<std::unique_ptr<KvCallbackInfo>> held;
            QList<KvCallbackInfo::DialogIdValue> ids;
            for (int i = 0; i < count; ++i) {
                held.push_back(std::make_unique<KvCallbackInfo>());
                ids.append(held.back()->id());
            }
            return ids;
        };
        QVERIFY(!idsOfNewInfos(8).contains(id)); // still held by the copy
        copy.reset();
        // Released ids are reused oldest first, so enough new infos reach it.
        QVERIFY(idsOfNewInfos(200).contains(id)); // released with the last copy
    }

    void callbacksPerRoleAndSharedMapDetaches()
    {
        int runs = 0;
        KvCallbackInfo info;
        info.setCallback(5, [&runs] { ++runs; });
        KvCallbackInfo copy(info);
        QVERIFY(copy.hasCallback(5));
        // Copies share one callback map until one is written to; this write must give the copy its
        // own map and leave the original without role 1.
        copy.setCallback(1, [&runs] { runs += 10; });
        QVERIFY(!info.hasCallback(1));
        QVERIFY(!info.callback(6));
        info.callback(5)();
        QCOMPARE(runs, 1);
    }

    void allocatorIsSafeAcrossThreads()
    {
        // Every thread keeps its infos alive until all threads are done, so no id may appear twice.
        std::vector<std::vector<std::unique_ptr<KvCallbackInfo>>> kept(4);
        QList<QThread*> threads;
        for (auto& mine : kept) {
            threads.append(QThread::create([&mine] {
                for (int i = 0; i < 300; ++i) {
                    auto info = std::make_unique<KvCallbackInfo>();
                    KvCallbackInfo shortLived; // taken and released while the others run
                    Q_UNUSED(shortLived)
                    mine.push_back(std::move(info));
                }
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(20000));
            delete thread;
        }
        QSet<KvCallbackInfo::DialogIdValue> ids;
        for (const auto& mine : kept) {
            for (const auto& info : mine)
                ids.insert(info->id());
        }
        // Four threads keep 300 infos each, and a set drops duplicates, so 1200 entries mean that
        // no id was given twice.
        QCOMPARE(ids.size(), 4 * 300);
        QVERIFY(!ids.contains(0));
    }
};

QTEST_GUILESS_MAIN(TestKvCallbackInfo)
#include "tst_kvcallbackinfo.moc"
