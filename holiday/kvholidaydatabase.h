#pragma once
// One use of one territory's holiday file "holidays_<territory>.db": opens it through a connection of
// its own, creates and repairs its tables, registers languages, and lists, copies and maintains files.

#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "kvholidaytypes.h"

class QSqlQuery;

namespace KvHoliday {

class Database : public QObject {
    Q_OBJECT

public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // The language whose holidays table holidaysTableName() means; only stored, nothing reconnects.
    void setLanguage(QLocale::Language language);
    QLocale::Language language() const { return m_language; }
    // Points the object at another territory's file (closed). An invalid territory (no two-letter
    // code) is refused: the error text is set and the object is left without a usable file.
    void setTerritory(QLocale::Territory territory);
    QLocale::Territory territory() const { return m_territory; }
    // Renews the object's named connection to its territory's file, closed.
    void resetConnection();

    // Clears the error text and opens the file (creating a missing file).
    bool open();
    // Opens, creates missing tables, rebuilds differing ones and registers the object's language
    // (as the default language when it was not registered yet).
    bool verify();
    // Registers a language in tables_tbl and makes sure its holidays table exists with the right
    // columns, all in one transaction. A registered language keeps its row as it is.
    bool addLanguage(QLocale::Language language, bool defaultLanguage);

    // A copy of the object's connection handle for the caller's own statements (same thread only).
    QSqlDatabase database() const { return m_db; }
    // "holidays_<language code>_tbl"; empty for a language without a code (C, AnyLanguage).
    QString holidaysTableName() const;
    QString holidaysTableName(QLocale::Language language) const;
    // "holidays_<language code>_idx"; empty for a language without a code.
    QString holidaysIndexName(QLocale::Language language) const;
    // "<holidays folder>/holidays_<territory code>.db"; empty for an invalid territory.
    static QString filePath(QLocale::Territory territory);

    QString errorString() const { return m_errorString; }
    bool hasError() const { return !m_errorString.isEmpty(); }

    // Codes the files use: two upper-case letters for a territory, the ISO 639 code for a language.
    static bool isValidTerritory(QLocale::Territory territory);
    static bool isValidLanguage(QLocale::Language language);
    // True for a table name this program writes for that language code ("holidays_<code>_tbl").
    static bool isHolidaysTableNameFor(const QString& tableName, const QString& languageCode);

    // Table definitions and their upkeep; used by verify() and addLanguage().
    TableSchema tableSchema(const QString& tableName) const;
    static QStringList requiredTableNames();
    bool createTable(const TableSchema& schema);
    bool createIndex(const TableSchema& schema);
    bool migrateTable(const QString& tableName);

    // Every readable holiday file of the holidays folder, in file-name order.
    static QList<TerritoryInfo> territoryInfos();
    // The tables_tbl rows of the file the query's connection has open, keyed by table name; rows
    // whose table name is not the one this program writes for their language are left out.
    static QMap<QString, LanguageTableInfo> readLanguageTables(QSqlQuery& query);
    // True when the language is registered in the object's file and its table exists; the table
    // name is then written to *tableName.
    bool findHolidaysTable(QLocale::Language language, QString* tableName = nullptr);
    // The table registered for the language on an open connection, empty when none.
    static QString tableNameForLanguage(
        const QSqlDatabase& db, QLocale::Language language, bool* ok = nullptr, QString* errorText = nullptr);
    // In one transaction: deletes the language's tables_tbl row and drops its holidays table.
    bool removeLanguage(QLocale::Language language);
    // In one transaction: makes the language the only default language of the file.
    bool setDefaultLanguage(QLocale::Language language);
    // Copies every holiday of the source table into the destination table (the same file is fine),
    // through connections of its own; the rows are written in one transaction. Without overwrite a
    // date the destination holds already is kept and not counted as written.
    bool copyHolidays(QLocale::Territory sourceTerritory, QLocale::Language sourceLanguage,
        QLocale::Territory destinationTerritory, QLocale::Language destinationLanguage, bool overwrite,
        qint64* readCount = nullptr, qint64* writtenCount = nullptr);

signals:
    void errorOccurred(const QString& msg);

private:
    void setError(const QString& text, bool emitSignal = true);
    // False (with the error text set) for a language without a code.
    bool checkLanguage(QLocale::Language language, bool emitSignal);
    bool insertDefaultRows(const TableSchema& schema);
    bool rebuildTable(const TableSchema& schema, const QStringList& storedColumns);
    QString connectionName() const;
    void releaseConnection();

    QSqlDatabase m_db;
    QLocale::Territory m_territory = QLocale::AnyTerritory;
    QLocale::Language m_language;
    QString m_errorString;
};

} // namespace KvHoliday
