#pragma once
// Reads one licence-notice file from the "LICENSE" folder beside the program (or the program's folder
// when that is missing), on the worker thread it is moved to.

#include <QObject>
#include <QString>

class KvLicenseReader : public QObject {
    Q_OBJECT

public:
    explicit KvLicenseReader(const QString& name, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString lastError() const { return m_lastError; }

    // The folder the notices are read from; `baseFolder` empty means the program's folder.
    static QString licenseFolder(const QString& baseFolder = QString());
    // Tests point every reader at a folder of their own; empty restores the program's folder.
    static void setBaseFolderForTest(const QString& folder);

public slots:
    void start();

signals:
    void finished();
    void readingCompleted(QString name, QString license);
    void errorOccured(QString name, QString errorText);

private slots:
    void readLicense(const QString& name);

private:
    QString m_name;
    QString m_lastError;
};
