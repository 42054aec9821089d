#pragma once
// Clipboard and file-system services of the settings window's documents: one object per window.

#include <QObject>
#include <QString>

class KvConfigManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasClipboardText READ hasClipboardText WRITE setHasClipboardText NOTIFY
            hasClipboardTextChanged FINAL)

public:
    explicit KvConfigManager(QObject* parent = nullptr);

    bool hasClipboardText() const { return m_hasClipboardText; }
    void setHasClipboardText(bool hasText);

    Q_INVOKABLE void copyToClipboard(const QString& text);
    Q_INVOKABLE void clearClipboard();
    // 1 a file, 2 a folder, 3 another kind of entry, 0 nothing there but the parent folder exists,
    // -1 neither.
    Q_INVOKABLE int fileExists(const QString& path) const;
    // Only a "file:" URL (scheme in lower case) of an existing file or folder counts.
    Q_INVOKABLE bool isFile(const QString& path) const;
    Q_INVOKABLE bool isDirectory(const QString& path) const;
    // The local path of a "file:" URL (scheme in any case) with native separators; other text unchanged.
    Q_INVOKABLE QString getLocalPathFromUrl(const QString& url) const;
    // The file's bytes as an SVG data URL; a missing or unreadable file gives the bare prefix.
    Q_INVOKABLE QString imageToDataUrl(const QString& imagePath) const;
    // Opens the folder that holds `path` (or the folder a trailing separator names) in the file browser.
    Q_INVOKABLE void openFolderWithFileBrowser(const QString& path) const;

signals:
    void hasClipboardTextChanged();

private:
    void onClipboardChanged();

    bool m_hasClipboardText = false;
};
