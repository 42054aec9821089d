/*
 * Holds a list of executable infos and serves it to views through named roles. The rows live in
 * m_rows, while selection and the public insertion path come from the base model. New values
 * travel through m_pending: insertNew parks them there and insertItems takes them out as rows are
 * made. The overrides moveItem, removeItems and insertItems change only the stored list and emit
 * nothing themselves, whereas replace, clear and setExecutableInfoList notify the views directly.
 */
#include "kvexecutableinfomodel.h"

KvExecutableInfoModel::KvExecutableInfoModel(QObject* parent)
    : KorvantaControl::KvListModel(parent)
{
}

QHash<int, QByteArray> KvExecutableInfoModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        { NameRole, "name" },
        { SelectedRole, "selected" },
        { LocalizedNameRole, "localizedName" },
        { PathRole, "path" },
        { ArgsRole, "args" },
        { DescriptionRole, "description" },
        { InnerFunctionRole, "innerFunction" },
        { MultipleRole, "multiple" },
    };
    return names;
}

int KvExecutableInfoModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return int(m_rows.size());
}

QString KvExecutableInfoModel::itemName(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const KvExecutableInfo& info = m_rows.at(row);
    if (!info.name().isEmpty())
        return info.name();
    // An entry without a name shows its type in angle brackets, so its row is never blank.
    return QStringLiteral("<%1>").arg(KvExecutableInfo::typeToString(info.type()));
}

QVariant KvExecutableInfoModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= m_rows.size())
        return QVariant();
    const KvExecutableInfo& info = m_rows.at(row);
    switch (role) {
    case NameRole:
        return itemName(row);
    case SelectedRole:
        return itemSelected(row);
    // Unlike NameRole this has no fallback, so it is empty for a nameless entry.
    case LocalizedNameRole:
        return info.name();
    case PathRole:
        return info.path();
    case ArgsRole:
        return info.arguments();
    case DescriptionRole:
        return info.description();
    case InnerFunctionRole:
        return info.innerFunction();
    case MultipleRole:
        return info.multiple();
    default:
        return QVariant();
    }
}

// Editing through roles is refused; a row changes as a whole through replace.
bool KvExecutableInfoModel::setData(const QModelIndex&, const QVariant&, int)
{
    return false;
}

bool KvExecutableInfoModel::insertNew(int index, const QList<KvExecutableInfo>& data)
{
    // The values must be parked before insertAndSelect, because insertItems would otherwise create
    // default entries.
    m_pending = data;
    const bool inserted = insertAndSelect(index, int(data.size()),
        { NameRole, SelectedRole, LocalizedNameRole, PathRole, ArgsRole, DescriptionRole, MultipleRole });
    // A refused insertion leaves nothing waiting for a later one.
    m_pending.clear();
    return inserted;
}

bool KvExecutableInfoModel::replace(int index, const KvExecutableInfo& data)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    m_rows[index] = data;
    emit dataChanged(this->index(index), this->index(index),
        { NameRole, SelectedRole, LocalizedNameRole, PathRole, ArgsRole, DescriptionRole, MultipleRole });
    return true;
}

void KvExecutableInfoModel::setExecutableInfoList(const QList<KvExecutableInfo>& list)
{
    // An equal list causes no reset, so the current selection survives.
    if (list == m_rows)
        return;
    beginResetModel();
    m_rows = list;
    endResetModel();
    emit executableInfoListChanged();
    emit countChanged(int(m_rows.size()));
}

void KvExecutableInfoModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
    emit executableInfoListChanged();
    emit countChanged(0);
}

// The pointer leads into m_rows and must not be kept across a change of the list.
const KvExecutableInfo* KvExecutableInfoModel::infoAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return &m_rows.at(row);
}

void KvExecutableInfoModel::moveItem(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= m_rows.size() || to >= m_rows.size())
        return;
    // `to` is the final position: moving 0 to 2 in A, B, C gives B, C, A.
    m_rows.move(from, to);
}

void KvExecutableInfoModel::removeItems(int row, int count)
{
    if (count <= 0 || row < 0 || row >= m_rows.size())
        return;
    // The count is cut at the end of the list: with 5 rows, row 3 and count 4, two rows go.
    m_rows.remove(row, qMin<qsizetype>(count, m_rows.size() - row));
}

void KvExecutableInfoModel::insertItems(int row, int count)
{
    row = qBound(0, row, int(m_rows.size()));
    for (int i = 0; i < count; ++i) {
        // Adding i keeps the pending order: A, B inserted at row 1 of X, Y gives X, A, B, Y. Once
        // nothing is pending, default entries fill the rest.
        if (!m_pending.isEmpty())
            m_rows.insert(row + i, m_pending.takeFirst());
        else
            m_rows.insert(row + i, KvExecutableInfo());
    }
}
