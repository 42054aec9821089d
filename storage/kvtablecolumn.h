#pragma once
// One column of a table of the schedule file: the record from which the CREATE TABLE text is built.
// The three texts are, in this order, the column name, its SQL type and its constraint (may be empty).

#include <QString>

struct KvTableColumn {
    QString name;
    QString type;
    QString constraint;

    friend bool operator==(const KvTableColumn& a, const KvTableColumn& b)
    {
        return a.name == b.name && a.type == b.type && a.constraint == b.constraint;
    }
    friend bool operator!=(const KvTableColumn& a, const KvTableColumn& b) { return !(a == b); }
};
