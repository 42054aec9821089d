#pragma once
// The territories that have a holiday file, one row per file in the order of the shown names, with the
// language model of the current territory; adds and deletes territories and languages and chooses a
// territory's default language.

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>

#include "kvholidaylanguagelistmodel.h"
#include "kvholidaytypes.h"

namespace KvHoliday {

class Database;

class CountryListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString currentCode READ currentCode WRITE setCurrentCode NOTIFY currentCodeChanged FINAL)

public:
    enum Roles {
        CodeRole = Qt::UserRole + 1,
        NameRole,
        NoteRole,
        CreatedRole,
        DisplayTextRole,
    };
    Q_ENUM(Roles)

    explicit CountryListModel(QObject* parent = nullptr);
    ~CountryListModel() override;

    QString currentCode() const { return m_currentCode; }
    // Stores the code, reloads its languages and always emits currentCodeChanged, also when unchanged.
    void setCurrentCode(const QString& code);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariant dataFromRoleName(int index, const QString& roleName) const;
    Q_INVOKABLE KvHoliday::LanguageListModel* languageModel() const { return m_languageModel; }
    Q_INVOKABLE int codeToIndex(const QString& code) const;
    Q_INVOKABLE int getIndexFromSystemLocale() const;

    // Creates the holiday file of the default locale's territory, with its language as default, when
    // it is missing; announces defaultCountryIsEmpty for the territories that have a web preset.
    void initialize();
    // The changing operations: true on success; on failure nothing changes and *errorMessage says why.
    bool addCountry(const QString& code, QString* errorMessage = nullptr);
    bool addLanguage(const QString& languageCode, QString* errorMessage = nullptr);
    bool deleteCountry(const QString& code, QString* errorMessage = nullptr);
    bool deleteLanguage(const QString& languageCode, QString* errorMessage = nullptr);
    bool setDefaultLanguage(const QString& languageCode, QString* errorMessage = nullptr);
    bool countryExists(const QString& code) const;

    void reloadCountries();
    void reloadLanguages();

signals:
    void currentCodeChanged(const QString& code);
    void dataReset();
    void defaultCountryIsEmpty(const QString& countryCode, const QString& languageCode);

private:
    QList<TerritoryInfo> m_territories;
    QString m_currentCode;
    QSharedPointer<Database> m_listingDatabase;
    LanguageListModel* m_languageModel = nullptr;
    QMap<int, QString> m_territoryNames;
};

} // namespace KvHoliday
