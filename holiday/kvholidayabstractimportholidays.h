#pragma once
// The base of every holiday import: downloads the source (or takes the user's file), prepares the target
// holiday file and its insert statement, lets the subclass parse the records and reports through five
// signals.

#include <QFile>
#include <QList>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>

class QSqlQuery;
class QThread;

namespace KvHoliday {

class AbstractImportHolidays : public QObject {
    Q_OBJECT
public:
    // The User-Agent every download carries.
    static constexpr char UserAgent[] = "OVScheduler 1.0";
    static constexpr int DefaultDownloadTimeout = 30000; // ms without any transferred byte
    static constexpr qint64 DefaultMaxDownloadSize = 16 * 1024 * 1024;

    explicit AbstractImportHolidays(QObject* parent = nullptr);
    ~AbstractImportHolidays() override;

    void setOverwrite(bool overwrite);
    bool overwrite() const { return m_overwrite; }
    void setFromFile(bool fromFile);
    bool fromFile() const { return m_fromFile; }
    void setTerritory(QLocale::Territory territory);
    QLocale::Territory territory() const { return m_territory; }
    void setLanguage(QLocale::Language language);
    QLocale::Language language() const { return m_language; }
    void setFilePath(const QString& filePath);
    QString filePath() const { return m_filePath; }
    QString url() const { return m_url; }
    QString tempFilePath() const { return m_tempFilePath; }
    qsizetype processedCount() const { return m_processedCount; }

    // The text without the white space and the invisible format characters (byte-order marks, zero-width
    // spaces and joiners, direction marks) at either end: a holiday title made only of those is empty.
    static QString visibleText(const QString& text);

    // Moves the network manager, the data file and then the importer itself to `thread`.
    void moveAllToThread(QThread* thread);

    // Runs a configured importer on a worker thread of its own and returns that thread. The caller
    // connects its forwarding handlers (queued, with itself as context) before calling this. The thread
    // has no parent: it ends and deletes itself after the importer, so a runner destroyed during an
    // import neither aborts the process nor receives anything.
    static QThread* runOnWorkerThread(AbstractImportHolidays* importer);

    // Download limits for every importer of the process; set them before starting imports.
    static void setDownloadTimeout(int msecs);
    static int downloadTimeout();
    static void setMaxDownloadSize(qint64 bytes);
    static qint64 maxDownloadSize();

public slots:
    virtual void start() = 0;
    // Emits aborted and finished; a download or import that is still pending writes nothing afterwards.
    virtual void abort();

signals:
    void started();
    void aborted();
    void errorOccurred(const QString& message);
    void completed(qsizetype processedDataCount);
    void finished();

protected slots:
    void networkErrorOccurred(QNetworkReply::NetworkError code);
    void sslErrorOccurred(QNetworkReply* reply, const QList<QSslError>& errors);
    void networkFinished(QNetworkReply* reply);

protected:
    // The start shared by the CSV and iCalendar importers: file mode or download.
    void startImport();
    // Writes the data file into the holiday file of `territory`, table of `language`.
    void importData();
    // Reads the data file from its position to its end, binds ":date" and ":title" and executes `query`
    // once per record, counting successful executions in m_processedCount. Unreadable records are
    // skipped. Returns false, with a message, only when the file cannot be read at all.
    virtual bool parse(QSqlQuery* query, QString* errorMessage) = 0;
    // Looks at the opened data file before the holiday file is opened or created; false, with a message,
    // refuses the import so that nothing is stored. Leaves the file at the position it found it.
    virtual bool checkData(QString* errorMessage);

    void setUrl(const QString& url) { m_url = url; }
    // Emits errorOccurred then finished, once; later results of the same import are dropped.
    void fail(const QString& message);
    // Emits finished unless it was emitted already.
    void finish();
    bool isDone() const { return m_done; }

    QNetworkAccessManager m_networkManager;
    QFile m_dataFile;
    qsizetype m_processedCount = 0;

private:
    bool openTemporaryFile();
    bool writeDatabase(QString* errorMessage);
    void receiveData(QNetworkReply* reply);

    bool m_overwrite = false;
    bool m_fromFile = false;
    bool m_done = false;
    QLocale::Territory m_territory = QLocale::AnyTerritory;
    QLocale::Language m_language = QLocale::AnyLanguage;
    QString m_url;
    QString m_filePath;
    QString m_tempFilePath;
    qint64 m_downloadedSize = 0;
    QPointer<QNetworkReply> m_reply;
};

} // namespace KvHoliday
