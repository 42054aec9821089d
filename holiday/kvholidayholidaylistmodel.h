#pragma once
// The holidays of one language's table in one territory's holiday file, in date order, for the holiday
// editor page: a multi-row selection with click, Ctrl and Shift, and adding, retitling and deleting.

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QSharedPointer>
#include <QString>

namespace KvHoliday {

class Database;

class HolidayListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(qsizetype selectionCount READ selectionCount NOTIFY selectionCountChanged)
    Q_PROPERTY(qlonglong length READ length NOTIFY lengthChanged)

public:
    enum Roles {
        DateRole = Qt::UserRole + 1,
        TitleRole,
        SubTitleRole,
        UpdateTimeRole,
        SelectedRole,
    };
    Q_ENUM(Roles)

    // Rows deleted by one statement at most.
    static constexpr int DeleteBatchSize = 100;

    explicit HolidayListModel(QObject* parent = nullptr);
    ~HolidayListModel() override;

    // Shows another table: clears the selection and resets the model; the file is opened when read.
    void setLocale(QLocale::Language language, QLocale::Territory territory);
    bool matches(QLocale::Language language, QLocale::Territory territory) const;
    // Whether the list shows the table of these codes ("ja", "JP").
    Q_INVOKABLE bool shows(const QString& languageCode, const QString& territoryCode) const;
    QLocale::Language language() const { return m_language; }
    QLocale::Territory territory() const { return m_territory; }
    // Closes the connection to the holiday file (before the file is deleted); the next read reopens it.
    void closeDatabase();

    qsizetype selectionCount() const { return m_selection.size(); }
    qlonglong length() const { return rowCount(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QString localDateString(const QString& dateStr) const;
    Q_INVOKABLE void setSelected(qlonglong index, bool selected);
    Q_INVOKABLE void setSelectedAll(bool selected);
    Q_INVOKABLE void toggleSelected(qsizetype index, Qt::KeyboardModifier modKey);
    Q_INVOKABLE void updateTitle(qsizetype index, const QString& title);
    // Renaming in place. An edit is held by the date of the row it began on, so a reload between its
    // start and its end (an add, a delete, a copy, an import, another table) cannot rename another
    // holiday; every reload, write and the model's end commit a pending edit first. A begun edit
    // commits the one before it. An edit whose date has gone is dropped.
    Q_INVOKABLE void beginTitleEdit(qsizetype index);
    Q_INVOKABLE void setPendingTitle(const QString& title);
    // Stores the pending edit; false when the holiday file refused it (titleUpdateFailed was emitted).
    Q_INVOKABLE bool commitTitleEdit();
    Q_INVOKABLE bool hasPendingTitleEdit() const { return !m_pendingDate.isEmpty(); }
    Q_INVOKABLE bool dateExists(const QString& dateStr) const;
    Q_INVOKABLE bool addHoliday(const QDate& date, const QString& title);
    // As above; on failure the message is written to *errorMessage when given.
    bool addHoliday(const QDate& date, const QString& title, QString* errorMessage);
    Q_INVOKABLE qlonglong getDateIndex(const QString& dateStr) const;
    Q_INVOKABLE void selectNearToday();
    Q_INVOKABLE void deleteHolidays();
    Q_INVOKABLE void reload();

signals:
    void holidayAdded(const QString& date, qlonglong index);
    void holidaySelected(const QString& date, qlonglong index);
    void selectionCountChanged(qsizetype count);
    void deletionFailed(const QString& msg);
    // A rename the holiday file refused; the row's title was announced again with the stored name.
    void titleUpdateFailed(const QString& date, const QString& message);
    void lengthChanged();

private:
    struct Row {
        QString date;
        QString title;
    };

    // The rows are read once after each reset, when first asked for, and answered from memory;
    // every change this model makes to the table resets the model or announces the changed row.
    void ensureLoaded() const;
    void resetRows();
    bool isRow(qsizetype row) const { return row >= 0 && row < rowCount(); }
    void emitSelectedChanged(qsizetype first, qsizetype last);
    // The smallest and largest selected rows, or false when nothing is selected.
    bool selectionBounds(qsizetype* first, qsizetype* last) const;
    static QDate parseDate(const QString& dateStr);
    // Writes the title of the row of `date`; false with the store's error text in *error.
    bool storeTitle(const QString& date, const QString& title, QString* error);
    void announceTitle(const QString& date);

    QLocale::Territory m_territory = QLocale::AnyTerritory;
    QLocale::Language m_language = QLocale::AnyLanguage;
    QSharedPointer<Database> m_database;
    QMap<qsizetype, bool> m_selection;
    qsizetype m_anchorIndex = 0;
    QString m_pendingDate;
    QString m_pendingTitle;

    mutable QList<Row> m_rows;
    mutable bool m_loaded = false;
};

} // namespace KvHoliday
