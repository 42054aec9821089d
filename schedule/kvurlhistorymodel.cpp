/*
 * Holds a flat list of locations, newest first, each with a selected mark that views read through
 * a role. Using a location goes through setAsFirstItem, which moves or inserts it at the top and
 * makes it the only selected row. Lookups by text first turn the separators into "/", the form in
 * which the rows are compared.
 */
#include "kvurlhistorymodel.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// The history keeps "/" separators; a folder typed on Windows may carry "\".
QString withSlashes(const QString& url)
{
    // fromNativeSeparators converts "\" only where that is the native separator; the replace after
    // it does so on the other platforms too, so "C:\Pics" becomes "C:/Pics" everywhere.
    QString text = QDir::fromNativeSeparators(url);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}
} // namespace

KvUrlHistoryModel::KvUrlHistoryModel(QObject* parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<KvUrlHistoryModel::Item>();
    qRegisterMetaType<QList<KvUrlHistoryModel::Item>>();
    m_items.append({ QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), false });
}

int KvUrlHistoryModel::rowCount(const QModelIndex& parent) const
{
    // A row has no children, so a valid parent gets 0, as list models must answer.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant KvUrlHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size() || index.column() != 0)
        return QVariant();
    const Item& item = m_items.at(index.row());
    switch (role) {
    case NameRole:
        return item.url;
    case SelectedRole:
        return item.selected;
    case NativePathRole:
        return QDir::toNativeSeparators(item.url);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> KvUrlHistoryModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(SelectedRole, "selected");
    names.insert(NativePathRole, "nativePath");
    return names;
}

void KvUrlHistoryModel::selectedChangedAt(qsizetype row)
{
    const QModelIndex at = index(int(row));
    emit dataChanged(at, at, { SelectedRole });
}

// Adds to the selection without clearing other rows; with several selected, selectedIndex reports
// the topmost.
void KvUrlHistoryModel::select(qsizetype index)
{
    if (index < 0 || index >= m_items.size() || m_items.at(index).selected)
        return;
    m_items[index].selected = true;
    selectedChangedAt(index);
}

// The old selection is cleared first, so a text that matches no row leaves nothing selected.
void KvUrlHistoryModel::selectItem(const QString& url)
{
    clearSelections();
    // The editor passes its text with native separators; the items hold "/".
    const QString wanted = withSlashes(url);
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).url == wanted) {
            m_items[row].selected = true;
            selectedChangedAt(row);
            return;
        }
    }
}

void KvUrlHistoryModel::clearSelections()
{
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (!m_items.at(row).selected)
            continue;
        m_items[row].selected = false;
        selectedChangedAt(row);
    }
}

qsizetype KvUrlHistoryModel::selectedIndex() const
{
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).selected)
            return row;
    }
    return -1;
}

void KvUrlHistoryModel::setAsFirstItem(const QString& url)
{
    if (url.isEmpty())
        return;
    clearSelections();
    const QString text = withSlashes(url);
    qsizetype found = -1;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).url == text) {
            found = row;
            break;
        }
    }
    if (found < 0) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_items.prepend({ text, false });
        endInsertRows();
    } else if (found > 0) {
        // Choosing C in A, B, C gives found = 2 and the order C, A, B. Row 0 is left out because
        // Qt does not accept a move of a row onto its own place.
        beginMoveRows(QModelIndex(), int(found), int(found), QModelIndex(), 0);
        m_items.move(found, 0);
        endMoveRows();
    }
    m_items[0].url = text;
    m_items[0].selected = true;
    selectedChangedAt(0);
}

KvUrlHistoryModel::Item KvUrlHistoryModel::firstItem() const
{
    return m_items.isEmpty() ? Item() : m_items.first();
}

// Takes the entries as they are, selected marks included. Separators are not converted, so an
// entry with "\" would not be found by selectItem.
void KvUrlHistoryModel::setItems(const QList<Item>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}
