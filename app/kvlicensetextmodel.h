#pragma once
// The nine licence notices of the licence-notice window: title and text per row. Each text is read on a
// worker thread the first time a view asks for it; the result (also an empty or failed one) is kept.

#include <QAbstractListModel>
#include <QMap>
#include <QSet>
#include <QStringList>

class KvLicenseTextModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Roles {
        TitleRole = Qt::UserRole + 1,
        TextRole,
    };

    explicit KvLicenseTextModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The file names, built once per process from the default locale of that moment.
    static const QStringList& noticeFiles();

    // Rows whose reading has not reported back yet.
    int readingsInProgress() const { return int(m_reading.size()); }

signals:
    void licenseReadingErrorOccurred(QString name, QString msg);
    // A row's reading has reported back (text or error).
    void readingFinished(int row);

private:
    void startReading(int row) const;
    void storeText(const QString& name, const QString& text);

    mutable QSet<int> m_reading;
    QMap<int, QString> m_texts;
};
