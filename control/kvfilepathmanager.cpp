#include "kvfilepathmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStandardPaths>

namespace KorvantaControl {

KvFilePathManager::KvFilePathManager(QObject* parent)
    : QObject(parent)
{
}

QString KvFilePathManager::getFolderPath(const QString& filePath) const
{
    if (filePath.isEmpty())
        return getDocumentPath();
    const QFileInfo info(QDir::fromNativeSeparators(filePath));
    if (info.isDir())
        return filePath;
    const QString parent = info.absolutePath();
    if (QFileInfo(parent).isDir())
        return parent;
    return getDocumentPath();
}

QUrl KvFilePathManager::getFolderUrl(const QString& filePath) const
{
    return QUrl::fromLocalFile(getFolderPath(filePath));
}

QString KvFilePathManager::getPathFromUrl(const QUrl& url, bool nativeSepalator) const
{
    const QString path = url.toLocalFile();
    return nativeSepalator ? QDir::toNativeSeparators(path) : path;
}

QString KvFilePathManager::getLocalPath(const QString& path) const
{
    QString local = path;
    if (local.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        local = QUrl(local, QUrl::TolerantMode).toLocalFile();
    return QDir::toNativeSeparators(local);
}

QUrl KvFilePathManager::getUrlFromPath(const QString& path) const
{
    return QUrl::fromLocalFile(path);
}

QString KvFilePathManager::getDocumentPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QKeySequence KvFilePathManager::keySequenceOf(const QVariant& key)
{
    if (!key.isValid() || key.isNull())
        return QKeySequence();
    // A QAction's shortcut arrives as a key sequence, a Quick action's standard key as a small number
    // (below the first key code), a combined key as a larger one.
    if (key.metaType().id() == QMetaType::QKeySequence)
        return key.value<QKeySequence>();
    bool isInt = false;
    const int code = key.toInt(&isInt);
    if (isInt && code >= 0 && code < Qt::Key_Space) {
        const QList<QKeySequence> bindings
            = QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(code));
        return bindings.isEmpty() ? QKeySequence() : bindings.first();
    }
    if (isInt)
        return QKeySequence(code);
    return QKeySequence(key.toString(), QKeySequence::NativeText);
}

QString KvFilePathManager::shortcutText(const QVariant& key) const
{
    return keySequenceOf(key).toString(QKeySequence::NativeText);
}

// A Quick action reads its shortcut's text with the untranslated key names: the translated ones are
// arrows in Japanese, which it would take for the arrow characters' own keys.
QString KvFilePathManager::portableShortcutText(const QVariant& key) const
{
    return keySequenceOf(key).toString(QKeySequence::PortableText);
}

bool KvFilePathManager::isPathString(const QString& str) const
{
    // An optional drive letter with its colon, then a slash or a backslash.
    static const QRegularExpression absolutePath(QStringLiteral("^(?:[a-zA-Z]\\:)?[\\\\\\/]"));
    QString text = str;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        text = QUrl(text, QUrl::TolerantMode).toLocalFile();
    return absolutePath.match(text).hasMatch();
}

bool KvFilePathManager::pathExists(const QString& str, bool isDir) const
{
    const QFileInfo info(str);
    return isDir ? info.isDir() : info.isFile();
}

bool KvFilePathManager::urlIsEmpty(const QUrl& url) const
{
    return url.isEmpty();
}

} // namespace KorvantaControl
