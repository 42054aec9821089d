/*
 * Keeps the list of territories read from the holiday files, together with a current code and a
 * language model that is fed from the current territory's row. The changing operations check their
 * codes, work on the file, often through a short-lived Database, and on success read the list
 * again before they refresh the languages. That order is needed because reloadLanguages finds its
 * tables through the row of the current code. Failures are told by a false result and a message,
 * and leave the list and the current code as they were.
 */
#include "kvholidaycountrylistmodel.h"

#include <QFile>
#include <QLocale>

#include "kvholidaydatabase.h"
#include "kvholidaylanguagelistmodel.h"
#include "kvholidaylocalelistmodel.h"

namespace KvHoliday {

namespace {

    QString defaultTerritoryCode()
    {
        return QLocale::territoryToCode(QLocale().territory());
    }

    void setMessage(QString* errorMessage, const QString& text)
    {
        if (errorMessage)
            *errorMessage = text;
    }

    QLocale::Territory supportedTerritory(const QString& code, QString* errorMessage)
    {
        // Qt answers an unknown code with AnyTerritory, so that value doubles as the failure
        // result and callers test for it.
        const QLocale::Territory territory = QLocale::codeToTerritory(code);
        if (territory == QLocale::AnyTerritory)
            setMessage(errorMessage,
                CountryListModel::tr("This country/region is not supported. (code: %1)").arg(code));
        return territory;
    }

    bool checkInitialized(const Database& database, QString* errorMessage)
    {
        if (!database.hasError())
            return true;
        setMessage(errorMessage,
            CountryListModel::tr("An error occurred while initializing the database. %1")
                .arg(database.errorString()));
        return false;
    }

    // Points the database at the territory and language of the codes; false with the message set when
    // a code is not supported or the database cannot take them.
    bool prepareLanguageDatabase(Database& database, const QString& territoryCode,
        const QString& languageCode, QLocale::Language* language, QString* errorMessage)
    {
        const QLocale::Territory territory = supportedTerritory(territoryCode, errorMessage);
        if (territory == QLocale::AnyTerritory)
            return false;
        *language = QLocale::codeToLanguage(languageCode, QLocale::AnyLanguageCode);
        if (*language == QLocale::AnyLanguage) {
            setMessage(errorMessage,
                CountryListModel::tr("This language is not supported. (code: %1)").arg(languageCode));
            return false;
        }
        database.setLanguage(*language);
        // Returns nothing itself: a refused territory or a folder that cannot be made is recorded
        // as the database's error, which checkInitialized reads next.
        database.setTerritory(territory);
        return checkInitialized(database, errorMessage);
    }

} // namespace

CountryListModel::CountryListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &CountryListModel::dataReset);

    m_listingDatabase = QSharedPointer<Database>::create();
    m_languageModel = new LanguageListModel(this);
    // Must be filled before reloadCountries, which sorts by these names.
    m_territoryNames = LocaleListModel::territoryDisplayNames();

    reloadCountries();
    // Comes after the list is loaded, since the languages are taken from the row of the code.
    setCurrentCode(defaultTerritoryCode());
}

CountryListModel::~CountryListModel() = default;

void CountryListModel::setCurrentCode(const QString& code)
{
    m_currentCode = code;
    // Reads m_currentCode, hence the assignment above; a code without a row leaves the language
    // model as it is.
    reloadLanguages();
    emit currentCodeChanged(code);
}

int CountryListModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return static_cast<int>(m_territories.size());
}

QVariant CountryListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_territories.size())
        return QVariant();
    const TerritoryInfo& info = m_territories.at(row);
    switch (role) {
    case CodeRole:
        return info.territoryCode;
    case NameRole:
        return info.territoryName;
    case NoteRole:
        return info.note;
    case CreatedRole:
        return info.created;
    case DisplayTextRole:
        // Names are keyed by the number of the territory; one without an entry gives an empty
        // string.
        return m_territoryNames.value(static_cast<int>(QLocale::codeToTerritory(info.territoryCode)));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CountryListModel::roleNames() const
{
    return {
        { CodeRole, QByteArrayLiteral("code") },
        { NameRole, QByteArrayLiteral("name") },
        { NoteRole, QByteArrayLiteral("note") },
        { CreatedRole, QByteArrayLiteral("created") },
        { DisplayTextRole, QByteArrayLiteral("displayText") },
    };
}

QVariant CountryListModel::dataFromRoleName(int index, const QString& roleName) const
{
    const QModelIndex modelIndex = this->index(index, 0);
    if (!modelIndex.isValid())
        return QVariant();
    // An unknown name gives role 0, which is Qt::DisplayRole; the model's own roles start above
    // Qt::UserRole, so data() then returns an empty value.
    return data(modelIndex, roleNames().key(roleName.toLatin1(), 0));
}

int CountryListModel::codeToIndex(const QString& code) const
{
    for (qsizetype row = 0; row < m_territories.size(); ++row) {
        // Codes are compared exactly, so "jp" does not match a row with "JP".
        if (m_territories.at(row).territoryCode == code)
            return static_cast<int>(row);
    }
    return -1;
}

int CountryListModel::getIndexFromSystemLocale() const
{
    return codeToIndex(defaultTerritoryCode());
}

bool CountryListModel::countryExists(const QString& code) const
{
    return codeToIndex(code) >= 0;
}

void CountryListModel::reloadCountries()
{
    if (!m_listingDatabase)
        return;
    beginResetModel();
    m_territories = Database::territoryInfos();
    // Sorted inside the reset, by the same name that DisplayTextRole returns; endResetModel then
    // triggers dataReset through the constructor's connection.
    LocaleListModel::sortByName(m_territories, [this](const TerritoryInfo& info) {
        return m_territoryNames.value(static_cast<int>(QLocale::codeToTerritory(info.territoryCode)));
    });
    endResetModel();
}

void CountryListModel::reloadLanguages()
{
    const int row = codeToIndex(m_currentCode);
    if (row < 0)
        return;
    m_languageModel->setLanguages(m_territories.at(row).languageTables.values());
}

void CountryListModel::initialize()
{
    // Works on the current code, which the constructor set to the default locale's territory. For
    // ja_JP without a file, "JP" is added, then "ja", and defaultCountryIsEmpty("JP", "ja") is
    // emitted; for fr_FR the file is made but no signal follows.
    const QString territoryCode = m_currentCode;
    const QLocale locale;
    if (countryExists(territoryCode))
        return;
    if (!addCountry(territoryCode))
        return;
    const QString languageCode = QLocale::languageToCode(locale.language(), QLocale::AnyLanguageCode);
    // verify() inside addCountry has already registered the default locale's language as default,
    // so this finds its row, leaves the flag alone and selects the language in the model.
    if (!addLanguage(languageCode))
        return;
    if ((territoryCode == QLatin1String("JP") && languageCode == QLatin1String("ja"))
        || (territoryCode == QLatin1String("US") && languageCode == QLatin1String("en"))) {
        emit defaultCountryIsEmpty(territoryCode, languageCode);
    }
}

bool CountryListModel::addCountry(const QString& code, QString* errorMessage)
{
    setMessage(errorMessage, QString());
    const QLocale::Territory territory = supportedTerritory(code, errorMessage);
    if (territory == QLocale::AnyTerritory)
        return false;
    {
        // The block ends the Database, and with it the connection to the file, before the list is
        // read again.
        Database database;
        database.setTerritory(territory);
        if (!checkInitialized(database, errorMessage))
            return false;
        // setTerritory only prepared the connection; verify() opens the file and creates the
        // tables it lacks.
        if (!database.verify()) {
            setMessage(errorMessage,
                tr("An error occurred while creating the database. %1").arg(database.errorString()));
            return false;
        }
    }
    reloadCountries();
    // The new row has to be in the list before its languages can be looked up.
    setCurrentCode(code);
    return true;
}

bool CountryListModel::addLanguage(const QString& languageCode, QString* errorMessage)
{
    setMessage(errorMessage, QString());
    QLocale::Language language = QLocale::AnyLanguage;
    {
        Database database;
        if (!prepareLanguageDatabase(database, m_currentCode, languageCode, &language, errorMessage))
            return false;
        // False means that a new language does not become the default; one already registered
        // keeps its flag.
        if (!database.addLanguage(language, false)) {
            setMessage(errorMessage,
                tr("An error occurred while creating the holiday table for the specified language. %1")
                    .arg(database.errorString()));
            return false;
        }
    }
    reloadCountries();
    reloadLanguages();
    // Selected last, when the language model has been filled from the fresh list.
    m_languageModel->selectLanguage(language);
    return true;
}

bool CountryListModel::deleteCountry(const QString& code, QString* errorMessage)
{
    setMessage(errorMessage, QString());
    const QLocale::Territory territory = QLocale::codeToTerritory(code);
    if (territory == QLocale::AnyTerritory) {
        setMessage(errorMessage, tr("The specified code \"%1\" is not supported.").arg(code));
        return false;
    }
    const QString path = Database::filePath(territory);
    // The path is empty for a territory without a two-letter code, and remove() fails when there
    // is no such file; both end in the same message.
    if (path.isEmpty() || !QFile::remove(path)) {
        setMessage(errorMessage, tr("Unable to delete the country/region file."));
        return false;
    }
    reloadCountries();
    // The deleted territory may have been the current one, so the default locale's takes its
    // place, whether or not it has a file.
    setCurrentCode(defaultTerritoryCode());
    return true;
}

bool CountryListModel::deleteLanguage(const QString& languageCode, QString* errorMessage)
{
    setMessage(errorMessage, QString());
    const QLocale::Language language = QLocale::codeToLanguage(languageCode, QLocale::AnyLanguageCode);
    {
        Database database;
        database.setLanguage(language);
        database.setTerritory(QLocale::codeToTerritory(m_currentCode));
        if (!database.removeLanguage(language)) {
            setMessage(errorMessage, tr("Unable to delete the language. %1").arg(database.errorString()));
            return false;
        }
    }
    // The current territory stays, so its languages are refreshed without emitting
    // currentCodeChanged.
    reloadCountries();
    reloadLanguages();
    return true;
}

bool CountryListModel::setDefaultLanguage(const QString& languageCode, QString* errorMessage)
{
    setMessage(errorMessage, QString());
    QLocale::Language language = QLocale::AnyLanguage;
    {
        Database database;
        if (!prepareLanguageDatabase(database, m_currentCode, languageCode, &language, errorMessage))
            return false;
        if (!database.setDefaultLanguage(language)) {
            setMessage(errorMessage,
                tr("Unable to set the selected language as default. %1").arg(database.errorString()));
            return false;
        }
    }
    reloadCountries();
    reloadLanguages();
    return true;
}

} // namespace KvHoliday
