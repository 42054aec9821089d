#pragma once
// Folder, URL and path conversions for the control library's file-path field and menu items (QML
// singleton FpManager): the Documents folder, a test whether a text is an absolute path, existence
// tests and the display text of a keyboard shortcut, and that shortcut as a Quick action takes it.

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvFilePathManager : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FpManager)
    QML_SINGLETON
public:
    explicit KvFilePathManager(QObject* parent = nullptr);

    Q_INVOKABLE QString getFolderPath(const QString& filePath) const;
    Q_INVOKABLE QUrl getFolderUrl(const QString& filePath) const;
    Q_INVOKABLE QString getPathFromUrl(const QUrl& url, bool nativeSepalator = true) const;
    Q_INVOKABLE QString getLocalPath(const QString& path) const;
    Q_INVOKABLE QUrl getUrlFromPath(const QString& path) const;
    Q_INVOKABLE QString getDocumentPath() const;
    Q_INVOKABLE QString shortcutText(const QVariant& key) const;
    Q_INVOKABLE QString portableShortcutText(const QVariant& key) const;
    Q_INVOKABLE bool isPathString(const QString& str) const;
    Q_INVOKABLE bool pathExists(const QString& str, bool isDir = false) const;
    Q_INVOKABLE bool urlIsEmpty(const QUrl& url) const;

private:
    static QKeySequence keySequenceOf(const QVariant& key);
};

} // namespace KorvantaControl
