/*
 * Serves the language tables it is handed as list rows, sorted by translated language name.
 * setLanguages replaces the rows inside a model reset and then announces the default row, while
 * selectLanguage stores nothing and just asks the view to move. Shown text and sort order both
 * come from m_languageNames, looked up by the QLocale language number that belongs to a row's
 * code, so the two agree.
 */
#include "kvholidaylanguagelistmodel.h"

#include "kvholidaylocalelistmodel.h"

#include <algorithm>

namespace KvHoliday {

LanguageListModel::LanguageListModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_languageNames(LocaleListModel::languageDisplayNames())
{
    // Tied to modelReset, so endResetModel in setLanguages sends dataReset before the default row
    // is announced.
    connect(this, &QAbstractItemModel::modelReset, this, &LanguageListModel::dataReset);
}

void LanguageListModel::setDefaultIndex(qlonglong index)
{
    m_defaultIndex = index;
    emit defaultLanguageIndexChanged(index);
}

int LanguageListModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return static_cast<int>(m_languages.size());
}

QVariant LanguageListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    // An invalid index has row -1 and ends here as well.
    if (row < 0 || row >= m_languages.size())
        return QVariant();
    const LanguageTableInfo& info = m_languages.at(row);
    switch (role) {
    case TableNameRole:
        return info.tableName;
    case NameRole:
        return info.languageName;
    case CodeRole:
        return info.languageCode;
    case NativeNameRole:
        return info.nativeName;
    case IsDefaultRole:
        return info.defaultLanguage;
    case UpdatedRole:
        return info.updated;
    case DisplayTextRole:
        return m_languageNames.value(
            static_cast<int>(QLocale::codeToLanguage(info.languageCode, QLocale::AnyLanguageCode)));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> LanguageListModel::roleNames() const
{
    return {
        { TableNameRole, QByteArrayLiteral("tableName") },
        { NameRole, QByteArrayLiteral("name") },
        { CodeRole, QByteArrayLiteral("code") },
        { NativeNameRole, QByteArrayLiteral("nativeName") },
        { IsDefaultRole, QByteArrayLiteral("isDefault") },
        { UpdatedRole, QByteArrayLiteral("updated") },
        { DisplayTextRole, QByteArrayLiteral("displayText") },
    };
}

QVariant LanguageListModel::dataFromRoleName(int index, const QString& roleName) const
{
    const QModelIndex modelIndex = this->index(index, 0);
    if (!modelIndex.isValid())
        return QVariant();
    // An unknown role name yields 0, which is Qt::DisplayRole; data has no case for it and returns
    // an invalid QVariant.
    return data(modelIndex, roleNames().key(roleName.toLatin1(), 0));
}

void LanguageListModel::setLanguages(const QList<LanguageTableInfo>& languages)
{
    beginResetModel();
    m_languages = languages;
    // Sorting belongs inside the reset, because row numbers held by views lose their meaning here.
    LocaleListModel::sortByName(m_languages, [this](const LanguageTableInfo& info) {
        return m_languageNames.value(
            static_cast<int>(QLocale::codeToLanguage(info.languageCode, QLocale::AnyLanguageCode)));
    });
    endResetModel();

    // Runs after the reset and on the sorted list, so the announced number fits the rows the views
    // now see. The first row flagged as default wins.
    for (qsizetype row = 0; row < m_languages.size(); ++row) {
        if (m_languages.at(row).defaultLanguage) {
            setDefaultIndex(row);
            break;
        }
    }
}

void LanguageListModel::selectLanguage(QLocale::Language language)
{
    // Codes are compared as exact text, so a row has to carry the form QLocale returns: English
    // gives "en", and a row coded "eng" would not be found.
    const QString code = QLocale::languageToCode(language, QLocale::AnyLanguageCode);
    for (qsizetype row = 0; row < m_languages.size(); ++row) {
        if (m_languages.at(row).languageCode == code) {
            emit currentIndexChanged(row);
            return;
        }
    }
}

bool LanguageListModel::languageExists(const QString& code) const
{
    return std::any_of(m_languages.cbegin(), m_languages.cend(),
        [&code](const LanguageTableInfo& info) { return info.languageCode == code; });
}

} // namespace KvHoliday
