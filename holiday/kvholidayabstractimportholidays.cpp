/*
 * Carries one holiday import from its source to the database, with the record format left to
 * subclasses. A download is streamed into a private temporary file under a size limit, while file
 * mode uses the given path directly; both then meet in importData, which checks the data, prepares
 * the insert statement and runs the parser inside one transaction. The outcome passes through
 * abort, fail or finish, which share a done flag that is set once and not reset, so an object
 * serves a single import. Settings must be in place before the start.
 */
#include "kvholidayabstractimportholidays.h"
#include "kvholidaydatabase.h"
#include "kvlogging.h"
#include "kvpaths.h"

#include <QAtomicInteger>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// Atomic because importers read these on worker threads while another thread may set them. Relaxed
// access is enough, as each value stands alone and guards no other data.
QAtomicInteger<int> s_downloadTimeout = KvHoliday::AbstractImportHolidays::DefaultDownloadTimeout;
QAtomicInteger<qint64> s_maxDownloadSize = KvHoliday::AbstractImportHolidays::DefaultMaxDownloadSize;

// Bounds the search for a free name: the plain name and suffixes 1 to 1000 are tried, 1001 names
// in all.
constexpr int MaxTempFileSuffix = 1000;

} // namespace

namespace KvHoliday {

AbstractImportHolidays::AbstractImportHolidays(QObject* parent)
    : QObject(parent)
{
    connect(
        &m_networkManager, &QNetworkAccessManager::finished, this, &AbstractImportHolidays::networkFinished);
#if QT_CONFIG(ssl)
    connect(&m_networkManager, &QNetworkAccessManager::sslErrors, this,
        &AbstractImportHolidays::sslErrorOccurred);
#endif
}

AbstractImportHolidays::~AbstractImportHolidays()
{
    // The network manager and its replies are members: they are destroyed after this body, while
    // connections to this object still exist. Cut them first so no handler runs on a half-destroyed object.
    m_networkManager.disconnect(this);
    // Replies are children of the manager that created them, so this finds those still running or
    // awaiting deletion.
    const auto replies = m_networkManager.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies)
        reply->disconnect(this);
    // The file is closed before removal because some platforms refuse to delete an open file. The
    // path is set only for a file this object created, so a file chosen by the user is not
    // removed.
    if (m_dataFile.isOpen())
        m_dataFile.close();
    if (!m_tempFilePath.isEmpty())
        QFile::remove(m_tempFilePath);
}

// Only the ends are trimmed, so spaces between words stay. For text made up entirely of invisible
// characters the first loop runs to the end, the second has nothing left to do, and the result is
// empty.
QString AbstractImportHolidays::visibleText(const QString& text)
{
    const auto invisible = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; };
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && invisible(text.at(first)))
        ++first;
    while (end > first && invisible(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

void AbstractImportHolidays::setOverwrite(bool overwrite)
{
    m_overwrite = overwrite;
}

void AbstractImportHolidays::setFromFile(bool fromFile)
{
    m_fromFile = fromFile;
}

void AbstractImportHolidays::setTerritory(QLocale::Territory territory)
{
    m_territory = territory;
}

void AbstractImportHolidays::setLanguage(QLocale::Language language)
{
    m_language = language;
}

void AbstractImportHolidays::setFilePath(const QString& filePath)
{
    m_filePath = filePath;
}

// The manager and the file are members without a parent, so moving the importer alone would leave
// them in the old thread. Call this from the thread they live in, with an importer that has no
// parent, since Qt refuses to move an object that has one.
void AbstractImportHolidays::moveAllToThread(QThread* thread)
{
    m_networkManager.moveToThread(thread);
    m_dataFile.moveToThread(thread);
    moveToThread(thread);
}

QThread* AbstractImportHolidays::runOnWorkerThread(AbstractImportHolidays* importer)
{
    // The chain of lifetimes is: finished deletes the importer, its destruction quits the thread,
    // and the thread's end deletes the thread object. The importer must not be used by the caller
    // once the thread runs.
    auto* thread = new QThread;
    importer->moveAllToThread(thread);
    connect(thread, &QThread::started, importer, &AbstractImportHolidays::start);
    // Queued so that the deletion is requested only after the call that emitted finished has
    // returned to the event loop.
    connect(
        importer, &AbstractImportHolidays::finished, importer, &QObject::deleteLater, Qt::QueuedConnection);
    // quit() is thread-safe; calling it directly does not depend on the runner's event loop.
    connect(importer, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return thread;
}

void AbstractImportHolidays::setDownloadTimeout(int msecs)
{
    // Zero and negative values restore the default, so the timeout cannot be switched off this
    // way.
    s_downloadTimeout.storeRelaxed(msecs > 0 ? msecs : DefaultDownloadTimeout);
}

int AbstractImportHolidays::downloadTimeout()
{
    return s_downloadTimeout.loadRelaxed();
}

void AbstractImportHolidays::setMaxDownloadSize(qint64 bytes)
{
    // The limit is read again for each piece of data received, so a change also affects a download
    // already running.
    s_maxDownloadSize.storeRelaxed(bytes > 0 ? bytes : DefaultMaxDownloadSize);
}

qint64 AbstractImportHolidays::maxDownloadSize()
{
    return s_maxDownloadSize.loadRelaxed();
}

void AbstractImportHolidays::abort()
{
    if (m_done)
        return;
    // The flag is set before the signals, so a slot that calls back into abort, fail or finish
    // does nothing. The reply is not stopped here: data that still arrives is discarded by
    // receiveData, and its end starts no import.
    m_done = true;
    emit aborted();
    emit finished();
}

void AbstractImportHolidays::fail(const QString& message)
{
    if (m_done)
        return;
    m_done = true;
    emit errorOccurred(message);
    emit finished();
}

void AbstractImportHolidays::finish()
{
    if (m_done)
        return;
    m_done = true;
    emit finished();
}

void AbstractImportHolidays::networkErrorOccurred(QNetworkReply::NetworkError code)
{
    // Also used for downloads over the size limit, which pass OperationCanceledError and so report
    // code 5.
    fail(tr("Network error occurred. (code: %1)").arg(static_cast<int>(code)));
}

void AbstractImportHolidays::sslErrorOccurred(QNetworkReply* reply, const QList<QSslError>& errors)
{
    Q_UNUSED(reply)
    for (const QSslError& error : errors)
        qCDebug(lcHoliday) << "Holiday download SSL error:" << error.errorString();
    // The errors are not ignored, so the reply goes on to fail by itself. That second error is
    // dropped because the import is already done.
    fail(tr("SSL error occurred."));
}

void AbstractImportHolidays::networkFinished(QNetworkReply* reply)
{
    // Deletion is deferred because the reply is still delivering its finished signal.
    reply->deleteLater();
}

bool AbstractImportHolidays::openTemporaryFile()
{
    // The temporary folder is shared: create the file exclusively (never open a name that exists, nor
    // follow a planted link) and readable by the owner only.
    const QString baseName
        = QStringLiteral("kvholiday_tmp_%1").arg(reinterpret_cast<quintptr>(this), 16, 16, QLatin1Char('0'));
    const QDir tempDir(KvPaths::temporaryFolder());
    for (int suffix = 0; suffix <= MaxTempFileSuffix; ++suffix) {
        const QString name = suffix == 0 ? baseName : QStringLiteral("%1_%2").arg(baseName).arg(suffix);
        const QString path = tempDir.absoluteFilePath(name);
        m_dataFile.setFileName(path);
        if (m_dataFile.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // Recorded only after a successful exclusive open, which makes it the mark of
            // ownership the destructor relies on.
            m_tempFilePath = path;
            qCDebug(lcHoliday) << "Holiday download file:" << path;
            return true;
        }
        const QFileInfo info(path);
        // The link test is needed because exists() follows links and is false for a dangling one,
        // yet such a link still occupies the name. In that case the next suffix is tried.
        if (!info.exists() && !info.isSymLink())
            break; // not a name collision: the folder itself is unusable
    }
    m_dataFile.setFileName(QString());
    return false;
}

void AbstractImportHolidays::startImport()
{
    if (m_dataFile.isOpen())
        m_dataFile.close();

    if (m_fromFile) {
        m_dataFile.setFileName(m_filePath);
        // Deferred so that started is emitted before any result. The timer is bound to this
        // object, so nothing runs if it is destroyed first.
        QTimer::singleShot(1, this, &AbstractImportHolidays::importData);
        emit started();
        return;
    }

    // A failure here emits errorOccurred and finished without a preceding started.
    if (!openTemporaryFile()) {
        fail(tr("Unable to open the temporary file."));
        return;
    }

    QNetworkRequest request(QUrl(m_url, QUrl::TolerantMode));
    request.setRawHeader("User-Agent", UserAgent);
    request.setTransferTimeout(downloadTimeout());
    m_downloadedSize = 0;
    QNetworkReply* reply = m_networkManager.get(request);
    m_reply = reply;

    // Qt emits errorOccurred before finished, so the import is marked done by the time the
    // finished handler runs and a partial file is not imported.
    connect(reply, &QNetworkReply::errorOccurred, this, [this](QNetworkReply::NetworkError code) {
        m_dataFile.close();
        networkErrorOccurred(code);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply]() {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Refuses early when the server announces too much. The header may be absent or wrong, so
        // receiveData counts the real bytes as well. With the default limit, 16777216 bytes pass
        // and 16777217 do not.
        if (!m_done && length.isValid() && length.toLongLong() > maxDownloadSize()) {
            qCDebug(lcHoliday) << "Holiday download refused: announced size" << length.toLongLong();
            m_dataFile.close();
            // The failure is reported before the abort: abort makes the reply emit its own error,
            // which is then dropped as a late result.
            networkErrorOccurred(QNetworkReply::OperationCanceledError);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply]() { receiveData(reply); });
    connect(reply, &QNetworkReply::finished, this, [this]() {
        // Closing flushes buffered data, so the import below sees the full file size.
        m_dataFile.close();
        if (!m_done)
            importData();
    });

    emit started();
}

void AbstractImportHolidays::receiveData(QNetworkReply* reply)
{
    // Read even when the import is over, so that unwanted data does not pile up in the reply.
    const QByteArray data = reply->readAll();
    if (m_done || !m_dataFile.isOpen())
        return;
    // Counted before writing, so the piece that crosses the limit does not reach the file.
    m_downloadedSize += data.size();
    if (m_downloadedSize > maxDownloadSize()) {
        qCDebug(lcHoliday) << "Holiday download stopped: more than" << maxDownloadSize() << "bytes";
        m_dataFile.close();
        networkErrorOccurred(QNetworkReply::OperationCanceledError);
        reply->abort();
        return;
    }
    if (m_dataFile.write(data) != data.size()) {
        qWarning() << "Unable to write the holiday download file:" << m_dataFile.errorString();
        m_dataFile.close();
        fail(tr("Unable to open the temporary file."));
        reply->abort();
    }
}

bool AbstractImportHolidays::checkData(QString* errorMessage)
{
    Q_UNUSED(errorMessage)
    return true;
}

void AbstractImportHolidays::importData()
{
    if (m_done)
        return;
    m_processedCount = 0;
    QString message;
    // On failure the data file may still be open, since several early returns and a failed parse
    // leave it so; it is closed before the error is reported.
    if (!writeDatabase(&message)) {
        if (m_dataFile.isOpen())
            m_dataFile.close();
        fail(message);
        return;
    }
    emit completed(m_processedCount);
    finish();
}

bool AbstractImportHolidays::writeDatabase(QString* errorMessage)
{
    // The data is looked at before the holiday file is touched: data that is refused stores nothing,
    // not even a new territory file.
    const bool fileExists = QFileInfo::exists(m_dataFile.fileName());
    // An empty file is told apart from a missing one so that each gets its own message.
    if (fileExists && m_dataFile.size() == 0) {
        *errorMessage
            = m_fromFile ? tr("The specified data file is empty.") : tr("The downloaded file is empty.");
        return false;
    }
    if (!fileExists || !m_dataFile.open(QIODevice::ReadOnly)) {
        *errorMessage = m_fromFile ? tr("Unable to open the specified data file.")
                                   : tr("Unable to open the downloaded file.");
        return false;
    }
    if (!checkData(errorMessage))
        return false;

    // The database object verifies the file with the language being imported: that language, not the
    // interface language, is the one registered (as default) in a new territory file.
    Database database;
    database.setLanguage(m_language);
    database.setTerritory(m_territory);
    // Prefers the database object's own message and falls back to the driver's last error when
    // that is empty.
    const auto databaseError = [&database]() {
        return database.errorString().isEmpty() ? database.database().lastError().text()
                                                : database.errorString();
    };
    if (database.hasError() || !database.verify() || !database.open()) {
        *errorMessage = databaseError();
        return false;
    }
    // The table is created only when the language has none yet.
    if (!database.findHolidaysTable(m_language) && !database.addLanguage(m_language, true)) {
        *errorMessage = databaseError();
        return false;
    }

    // Declared after the database object, so the query and this connection handle are released
    // before it on every return.
    QSqlDatabase connection = database.database();
    const QString table = database.holidaysTableName(m_language);
    const QString date = QStringLiteral("date");
    const QString title = QStringLiteral("title");
    // With overwriting, a date already stored gets the new title and a fresh update time;
    // otherwise the existing row is kept. The markers also build the placeholders, so :%2 and :%3
    // become :date and :title, the names parse must bind. An ignored duplicate still executes
    // successfully and therefore counts as processed.
    const QString statement = m_overwrite
        ? QStringLiteral(
            "INSERT INTO \"%1\" (%2, %3) VALUES (:%2, :%3) ON CONFLICT(%2) DO UPDATE SET %3 = :%3, "
            "%4 = datetime('now', 'localtime')")
              .arg(table, date, title, QStringLiteral("updated"))
        : QStringLiteral("INSERT OR IGNORE INTO \"%1\" (%2, %3) VALUES (:%2, :%3)").arg(table, date, title);
    QSqlQuery query(connection);
    if (!query.prepare(statement)) {
        *errorMessage = query.lastError().text();
        return false;
    }

    // One transaction makes the import all or nothing: a failed parse rolls back the rows already
    // inserted.
    if (!connection.transaction()) {
        *errorMessage = connection.lastError().text();
        return false;
    }
    if (!parse(&query, errorMessage)) {
        connection.rollback();
        return false;
    }
    m_dataFile.close();
    // Resets the statement so that it is no longer active when the transaction commits.
    query.finish();
    if (!connection.commit()) {
        *errorMessage = connection.lastError().text();
        connection.rollback();
        // The rows were rolled back, so the count must not claim them.
        m_processedCount = 0;
        return false;
    }
    return true;
}

} // namespace KvHoliday
