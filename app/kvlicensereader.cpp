/*
 * Finds one notice file and reads it whole, on whichever thread runs start(). The outcome leaves
 * as a signal, either the text or an error, and finished() follows in both cases so that the owner
 * can end the thread. The test folder is shared by all readers and guarded by a mutex, since they
 * may run on several threads at once.
 */
#include "kvlicensereader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace {
QMutex baseFolderMutex;
QString& baseFolderForTest()
{
    static QString folder;
    return folder;
}
} // namespace

KvLicenseReader::KvLicenseReader(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
}

void KvLicenseReader::setBaseFolderForTest(const QString& folder)
{
    QMutexLocker lock(&baseFolderMutex);
    baseFolderForTest() = folder;
}

QString KvLicenseReader::licenseFolder(const QString& baseFolder)
{
    QString base = baseFolder;
    if (base.isEmpty()) {
        QMutexLocker lock(&baseFolderMutex);
        base = baseFolderForTest();
    }
    // The order of choice is the argument, then the test folder, then the program's folder.
    if (base.isEmpty())
        base = QCoreApplication::applicationDirPath();
    QDir dir(base);
    dir.cd(QStringLiteral("LICENSE")); // stays in the base folder when there is no such subfolder
    return dir.absolutePath();
}

void KvLicenseReader::start()
{
    readLicense(m_name);
    // Emitted last, after a failure too: a thread that waits for it to quit would otherwise run
    // on.
    emit finished();
}

void KvLicenseReader::readLicense(const QString& name)
{
    const QString path = QDir(licenseFolder()).absoluteFilePath(name);
    QFile file(path);
    if (!file.exists()) {
        // The error is stored before the signal, so a slot called directly already sees it in
        // lastError().
        m_lastError = tr("The \"%1\" file cannot be found.").arg(name);
        emit errorOccured(name, m_lastError);
        return;
    }
    // A folder of that name opens on some systems; it is no notice either way.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("Cannot open the file \"%1\"").arg(name);
        emit errorOccured(name, m_lastError);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    emit readingCompleted(name, QString::fromUtf8(bytes));
}
