#include "kvpaths.h"

#include <QDir>
#include <QTest>

class TestKvPaths : public QObject {
    Q_OBJECT
private slots:
    void configFolderLiesUnderHomeRoaming()
    {
        const QString expected = QDir::homePath() + "/AppData/Roaming/Tavik/OrvalumeScheduler";
        QCOMPARE(KvPaths::configDirPath(), expected);
        // The test runs with a temporary HOME: never the user's own folders.
        QVERIFY2(!QDir::homePath().isEmpty() && QDir::homePath() != "/root", qPrintable(QDir::homePath()));
    }
};

QTEST_GUILESS_MAIN(TestKvPaths)
#include "tst_kvpaths.moc"
