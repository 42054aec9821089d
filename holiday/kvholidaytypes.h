#pragma once
// The value records of the holiday files: what a client receives about a file and its languages, and
// the table schemas the database object creates and checks its tables from.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "kvtablecolumn.h"

namespace KvHoliday {

// One row of a holiday file's tables_tbl: a language that has a holidays table.
struct LanguageTableInfo {
    QString tableName;
    QString languageCode;
    QString languageName;
    QString nativeName;
    bool defaultLanguage = false;
    QDateTime updated;
};

// One holiday file: its info_tbl row and its language tables keyed (and ordered) by table name.
struct TerritoryInfo {
    QString territoryCode;
    QString territoryName;
    QString note;
    QDateTime created;
    QMap<QString, LanguageTableInfo> languageTables;
};

// One value of a default row. The kind decides how the value is bound: 0 and 3 as an integer, 1 as a
// double, 5 as a byte array, anything else as text.
struct ColumnValue {
    QString columnName;
    QVariant value;
    int kind = 2;
};

// What a table of a holiday file looks like; an empty table name means "no such table".
struct TableSchema {
    QString tableName;
    QList<KvTableColumn> columns;
    QString indexName;
    QStringList indexColumns;
    QList<QList<ColumnValue>> defaultRows;

    bool isEmpty() const { return tableName.isEmpty(); }
};

} // namespace KvHoliday
