#pragma once
// The language tables of one territory's holiday file, one row per language in the order of the shown
// names, for the holiday pages; owned and kept in step with the current territory by a
// KvHoliday::CountryListModel.

#include <QAbstractListModel>
#include <QList>
#include <QLocale>
#include <QMap>

#include "kvholidaytypes.h"

namespace KvHoliday {

class LanguageListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(qlonglong defaultIndex READ defaultIndex WRITE setDefaultIndex NOTIFY
            defaultLanguageIndexChanged FINAL)

public:
    enum Roles {
        TableNameRole = Qt::UserRole + 1,
        NameRole,
        CodeRole,
        NativeNameRole,
        IsDefaultRole,
        UpdatedRole,
        DisplayTextRole,
    };
    Q_ENUM(Roles)

    explicit LanguageListModel(QObject* parent = nullptr);

    qlonglong defaultIndex() const { return m_defaultIndex; }
    // Stores the row and always notifies, also when it is unchanged (the views re-select on it).
    void setDefaultIndex(qlonglong index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE QVariant dataFromRoleName(int index, const QString& roleName) const;

    QList<LanguageTableInfo> languages() const { return m_languages; }
    // Replaces the rows, ordered by their shown names (model reset, then dataReset); reports the default row
    // when there is one.
    void setLanguages(const QList<LanguageTableInfo>& languages);
    // Asks the view to select the row of that language (currentIndexChanged); nothing when absent.
    void selectLanguage(QLocale::Language language);
    // True when a row's language code equals the text exactly.
    bool languageExists(const QString& code) const;

signals:
    void defaultLanguageIndexChanged(qlonglong index);
    void currentIndexChanged(qlonglong index);
    void dataReset();

private:
    QList<LanguageTableInfo> m_languages;
    qlonglong m_defaultIndex = 0;
    QMap<int, QString> m_languageNames;
};

} // namespace KvHoliday
