// The folder history of a window's slot editor: most recent first, moves announced as moves.
#include "kvurlhistorymodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Each case builds its own model, so neither row order nor selection carries over from one case to
// the next.
class TestKvUrlHistoryModel : public QObject {
    Q_OBJECT
private:
    // Reads the rows through index() and NameRole, as a view would, so a comparison covers both
    // their order and their number.
    static QStringList names(const KvUrlHistoryModel& model)
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names.append(model.index(row).data(KvUrlHistoryModel::NameRole).toString());
        return names;
    }

private slots:
    void startsWithThePicturesFolder()
    {
        KvUrlHistoryModel model;
        // Attached before any change, the tester checks indexes and change signals as they happen
        // and reports a breach as a failure of this case.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(names(model), QStringList { QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) });
        QCOMPARE(model.selectedIndex(), -1);
        QCOMPARE(model.roleNames().value(KvUrlHistoryModel::NativePathRole), QByteArray("nativePath"));
        // A row past the end and an unknown role must both give an invalid QVariant; an empty
        // string would not do.
        QVERIFY(!model.index(5).data(KvUrlHistoryModel::NameRole).isValid());
        QVERIFY(!model.index(0).data(Qt::UserRole + 10).isValid());
    }

    void setAsFirstItem_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("inserts");
        QTest::addColumn<int>("moves");
        const QStringList start { "/c", "/b", "/a" };
        // Row 2 goes to row 0 and the others slide down: /c, /b, /a becomes /a, /c, /b. That is
        // one rowsMoved, not a removal and an insert.
        QTest::newRow("third row moves up") << "/a" << QStringList { "/a", "/c", "/b" } << 0 << 1;
        QTest::newRow("backslashes read as slashes") << "\\a" << QStringList { "/a", "/c", "/b" } << 0 << 1;
        QTest::newRow("first row stays") << "/c" << start << 0 << 0;
        QTest::newRow("new folder inserted") << "/d" << QStringList { "/d", "/c", "/b", "/a" } << 1 << 0;
        QTest::newRow("letter case counts") << "/A" << QStringList { "/A", "/c", "/b", "/a" } << 1 << 0;
        QTest::newRow("empty text does nothing") << "" << start << 0 << 0;
    }
    void setAsFirstItem()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, expected);
        QFETCH(int, inserts);
        QFETCH(int, moves);
        KvUrlHistoryModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Row 1 starts selected, so the index checked at the end tells a selection taken over by
        // row 0 from one left alone by empty text.
        model.setItems({ { "/c", false }, { "/b", true }, { "/a", false } });
        // The spies come after setItems(), so only what setAsFirstItem() announces is counted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        model.setAsFirstItem(url);
        QCOMPARE(names(model), expected);
        QCOMPARE(inserted.count(), inserts);
        QCOMPARE(moved.count(), moves);
        QCOMPARE(model.selectedIndex(), url.isEmpty() ? 1 : 0);
        if (!url.isEmpty()) {
            // selectedIndex() names a single row; a second row still marked as selected would show
            // only here.
            for (int row = 1; row < model.rowCount(); ++row)
                QVERIFY(!model.index(row).data(KvUrlHistoryModel::SelectedRole).toBool());
        }
    }

    void selectionChangesOnlyWhatItNames()
    {
        KvUrlHistoryModel model;
        model.setItems({ { "/c", false }, { "/b", false }, { "/a", false } });
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The rows are 0 to 2, so 7 and -1 must be ignored without any dataChanged.
        model.select(7);
        model.select(-1);
        QCOMPARE(changed.count(), 0);
        model.select(2);
        // Selecting a row that is already selected announces nothing, so the count stays at 1.
        model.select(2);
        QCOMPARE(changed.count(), 1);
        model.select(1);
        QCOMPARE(model.selectedIndex(), 1);
        changed.clear();
        model.clearSelections();
        // select(1) left row 2 selected as well, so clearing announces two changes.
        QCOMPARE(changed.count(), 2);
        model.selectItem("/nothing");
        QCOMPARE(model.selectedIndex(), -1);
        model.selectItem("/a");
        QCOMPARE(model.selectedIndex(), 2);
    }

    void emptyListHasAnEmptyFirstItem()
    {
        KvUrlHistoryModel model;
        model.setItems({});
        QCOMPARE(model.rowCount(), 0);
        // With no rows, firstItem() must still return an item, one whose url is empty.
        QCOMPARE(model.firstItem().url, QString());
        // Each new folder goes to the front, so the last one, /folder9, ends up first, and ten
        // entries are kept without trimming.
        for (int i = 0; i < 10; ++i)
            model.setAsFirstItem(QStringLiteral("/folder%1").arg(i));
        QCOMPARE(model.rowCount(), 10);
        QCOMPARE(model.firstItem().url, QStringLiteral("/folder9"));
    }
};

QTEST_MAIN(TestKvUrlHistoryModel)
#include "tst_kvurlhistorymodel.moc"
