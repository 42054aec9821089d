/*
 * Offers clipboard access and small file and URL helpers. The clipboard flag is refreshed by the
 * clipboard's own change signal, so copying and clearing do not set it themselves. The path
 * helpers keep no state and ask the file system at each call.
 */
#include "kvconfigmanager.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace {

const QLatin1String FileScheme("file:");

QString localFileOf(const QString& url)
{
    return QUrl(url, QUrl::TolerantMode).toLocalFile();
}

} // namespace

KvConfigManager::KvConfigManager(QObject* parent)
    : QObject(parent)
{
    // Not read now: the value follows the clipboard from its next change on.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &KvConfigManager::onClipboardChanged);
}

void KvConfigManager::setHasClipboardText(bool hasText)
{
    if (hasText == m_hasClipboardText)
        return;
    m_hasClipboardText = hasText;
    emit hasClipboardTextChanged();
}

void KvConfigManager::onClipboardChanged()
{
    // Only text counts: a clipboard holding just an image gives false.
    setHasClipboardText(!QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty());
}

void KvConfigManager::copyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void KvConfigManager::clearClipboard()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

// Returns 1 for a file, 2 for a folder, 3 for anything else that exists, 0 when only the parent
// folder exists and -1 otherwise. For "/tmp/new.txt" not yet written the result is 0.
int KvConfigManager::fileExists(const QString& path) const
{
    const QString normalized = QDir::fromNativeSeparators(path);
    const QFileInfo info(normalized);
    // exists() follows links, so a link whose target is gone is caught by isSymLink and gives 3.
    if (info.exists() || info.isSymLink()) {
        if (info.isFile())
            return 1;
        if (info.isDir())
            return 2;
        return 3;
    }
    QDir dir(normalized);
    // An empty path would make QDir stand for the current folder, hence the separate test.
    if (normalized.isEmpty() || !dir.cdUp())
        return -1;
    return dir.exists() ? 0 : -1;
}

// Accepts file URLs only: a plain path such as "/tmp/a" gives false even if the file exists.
bool KvConfigManager::isFile(const QString& path) const
{
    if (!path.startsWith(FileScheme, Qt::CaseSensitive))
        return false;
    const QString local = localFileOf(path);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

bool KvConfigManager::isDirectory(const QString& path) const
{
    if (!path.startsWith(FileScheme, Qt::CaseSensitive))
        return false;
    const QString local = localFileOf(path);
    return !local.isEmpty() && QFileInfo(local).isDir();
}

QString KvConfigManager::getLocalPathFromUrl(const QString& url) const
{
    if (!url.startsWith(FileScheme, Qt::CaseInsensitive))
        return url;
    return QDir::toNativeSeparators(localFileOf(url));
}

QString KvConfigManager::imageToDataUrl(const QString& imagePath) const
{
    QString path = imagePath;
    // Dropping three characters turns "qrc:/a.svg" into ":/a.svg", the form QFile opens. If the
    // file cannot be read, the result is the prefix with no data after it.
    if (path.startsWith(QLatin1String("qrc:/"), Qt::CaseInsensitive))
        path.remove(0, 3);
    QByteArray bytes;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // The registered media type of SVG; a bare "image/svg" is not one browsers or Qt recognise.
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(bytes.toBase64());
}

void KvConfigManager::openFolderWithFileBrowser(const QString& path) const
{
    const QString normalized = QDir::fromNativeSeparators(path);
    const qsizetype slash = normalized.lastIndexOf(QLatin1Char('/'));
    // "/home/a.png" gives "/home", and "/a.png" keeps the slash itself as the root. A bare file
    // name gives an empty folder, which resolves to the current directory.
    const QString folder = slash < 0 ? QString() : normalized.left(slash == 0 ? 1 : slash);
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(folder)));
}
