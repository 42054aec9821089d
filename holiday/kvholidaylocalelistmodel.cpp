/*
 * Lists the territories and languages QLocale knows, ordered by their translated names. Both lists
 * are built once in the constructor, and m_kind chooses which one the rows show. The names come
 * from one process-wide cache, guarded by a mutex, which translates its tables on demand and drops
 * them when the application reports a language change. The model listens for the same event: it
 * empties the cache, sorts again and moves persistent indexes along with their values.
 */
#include "kvholidaylocalelistmodel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <iterator>

#include "kvholidaylocalenames_p.h"

namespace KvHoliday {

namespace {

    const char TranslationContext[] = "KvHoliday::LocaleListModel";

    // The translated tables, kept until the application's translations change.
    class NameTableCache : public QObject {
    public:
        static NameTableCache& instance()
        {
            static NameTableCache cache;
            return cache;
        }

        QMap<int, QString> territories()
        {
            // The map is returned by value, so the caller can go on using it after the lock is
            // released and a rebuild has replaced the member.
            QMutexLocker locker(&m_mutex);
            ensureBuilt();
            return m_territories;
        }
        QMap<int, QString> languages()
        {
            QMutexLocker locker(&m_mutex);
            ensureBuilt();
            return m_languages;
        }
        void invalidate()
        {
            // The mutex is not recursive: calling this from ensureBuilt or rebuild, which run with
            // it held, would deadlock.
            QMutexLocker locker(&m_mutex);
            m_valid = false;
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::LanguageChange)
                invalidate();
            return QObject::eventFilter(watched, event);
        }

    private:
        template <std::size_t N>
        static QMap<int, QString> translated(const LocaleNames::NameEntry (&entries)[N])
        {
            QMap<int, QString> map;
            // A name without a translation keeps its source text, as translate returns its input
            // then.
            for (const LocaleNames::NameEntry& entry : entries)
                map.insert(entry.value, QCoreApplication::translate(TranslationContext, entry.name));
            return map;
        }

        // Called with the mutex held.
        void ensureBuilt()
        {
            // Has to come before the rebuild, which copies m_watching into m_valid. While nothing
            // is watched the tables stay invalid and are built anew on each request.
            watchLanguageChanges();
            if (!m_valid)
                rebuild();
        }

        void rebuild()
        {
            m_territories = translated(LocaleNames::TerritoryNames);
            m_languages = translated(LocaleNames::LanguageNames);
            // Without an application object to announce language changes nothing can tell when to rebuild.
            m_valid = m_watching;
        }

        // Installing translators sends QEvent::LanguageChange to the application object: watch for it there.
        void watchLanguageChanges()
        {
            if (m_watching)
                return;
            QCoreApplication* app = QCoreApplication::instance();
            // Qt requires an event filter to live in the thread of the object it watches. A first
            // request from another thread therefore gets freshly built tables, and watching waits
            // for a request from the application's thread.
            if (!app || QThread::currentThread() != app->thread())
                return;
            moveToThread(app->thread());
            app->installEventFilter(this);
            // Clearing both flags lets a later application object be watched in turn, with tables
            // built from its translations.
            connect(app, &QObject::destroyed, this, [this]() {
                QMutexLocker locker(&m_mutex);
                m_watching = false;
                m_valid = false;
            });
            m_watching = true;
        }

        // Guards the two tables and both flags below.
        QMutex m_mutex;
        QMap<int, QString> m_territories;
        QMap<int, QString> m_languages;
        bool m_valid = false;
        bool m_watching = false;
    };

    template <typename T> QList<T> sortedUnique(QList<T> values)
    {
        // std::unique removes just neighbouring duplicates, hence the sort: 5, 3, 5 becomes 3, 5,
        // 5 and then 3, 5.
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }

} // namespace

LocaleListModel::LocaleListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    const QList<QLocale> locales
        = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QList<QLocale::Territory> territories;
    QList<QLocale::Language> languages;
    // Many locales share a territory or a language, so both lists collect duplicates here. The
    // "any" values and the C locale are left out because they name no real choice.
    for (const QLocale& locale : locales) {
        if (locale.territory() != QLocale::AnyTerritory)
            territories << locale.territory();
        if (locale.language() != QLocale::AnyLanguage && locale.language() != QLocale::C)
            languages << locale.language();
    }
    m_territories = sortedUnique(territories);
    m_languages = sortedUnique(languages);
    sortByDisplayName();

    // Qt calls the filter installed last first, so this one can run ahead of the cache's, which
    // the sort above may have installed.
    if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() == thread())
        app->installEventFilter(this);
}

LocaleListModel::~LocaleListModel() = default;

void LocaleListModel::sortByDisplayName()
{
    // Both lists are sorted whatever the current kind, so switching the kind needs no new sort.
    // The map is fetched once instead of locking the cache for each name.
    const QMap<int, QString> territoryNames = territoryDisplayNames();
    sortByName(m_territories,
        [&territoryNames](QLocale::Territory territory) { return territoryNames.value(int(territory)); });
    const QMap<int, QString> languageNames = languageDisplayNames();
    sortByName(m_languages,
        [&languageNames](QLocale::Language language) { return languageNames.value(int(language)); });
}

void LocaleListModel::setKind(int kind)
{
    m_kind = kind;
}

int LocaleListModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return static_cast<int>(m_kind == Territories ? m_territories.size() : m_languages.size());
}

QVariant LocaleListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= rowCount())
        return QVariant();

    // DataRole carries the QLocale number, NameRole its English name and DisplayNameRole the
    // translated one.
    if (m_kind == Territories) {
        const QLocale::Territory territory = m_territories.at(row);
        switch (role) {
        case DataRole:
            return static_cast<int>(territory);
        case NameRole:
            return QLocale::territoryToString(territory);
        case DisplayNameRole:
            return territoryDisplayNames().value(static_cast<int>(territory));
        case CodeRole:
            return QLocale::territoryToCode(territory);
        default:
            return QVariant();
        }
    }

    const QLocale::Language language = m_languages.at(row);
    switch (role) {
    case DataRole:
        return static_cast<int>(language);
    case NameRole:
        return QLocale::languageToString(language);
    case DisplayNameRole:
        return languageDisplayNames().value(static_cast<int>(language));
    case CodeRole:
        return QLocale::languageToCode(language, QLocale::AnyLanguageCode);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> LocaleListModel::roleNames() const
{
    return {
        { DataRole, QByteArrayLiteral("data") },
        { NameRole, QByteArrayLiteral("name") },
        { DisplayNameRole, QByteArrayLiteral("displayName") },
        { CodeRole, QByteArrayLiteral("code") },
    };
}

// Steps through the rows whose English name starts with the text, so repeated calls cycle. With
// matches 2, 5 and 9, a current row of 5 gives 9, 9 wraps round to 2, and a row that is no match,
// such as 4, gives 2. An empty text matches each row; no match gives -1.
int LocaleListModel::getIndexStartsWith(const QString& str, int currentIndex) const
{
    QList<int> matches;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString name = m_kind == Territories ? QLocale::territoryToString(m_territories.at(row))
                                                   : QLocale::languageToString(m_languages.at(row));
        if (name.startsWith(str, Qt::CaseInsensitive))
            matches << row;
    }
    if (matches.isEmpty())
        return -1;
    const qsizetype at = matches.indexOf(currentIndex);
    if (at < 0)
        return matches.first();
    return matches.at((at + 1) % matches.size());
}

QMap<int, QString> LocaleListModel::territoryDisplayNames()
{
    return NameTableCache::instance().territories();
}

QMap<int, QString> LocaleListModel::languageDisplayNames()
{
    return NameTableCache::instance().languages();
}

bool LocaleListModel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
        // The shown names follow the translations; the cache may not have heard of the change yet.
        NameTableCache::instance().invalidate();
        // The rows take the order of the new names; selections and current rows stay with their values.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Taken after the announcement, because views may create persistent indexes in response to
        // it. Their values are noted before the sort, since afterwards the old row numbers point
        // at other entries.
        const QModelIndexList before = persistentIndexList();
        QList<int> values;
        values.reserve(before.size());
        for (const QModelIndex& persistent : before)
            values.append(data(persistent, DataRole).toInt());
        sortByDisplayName();
        QModelIndexList after;
        after.reserve(before.size());
        for (const int value : values) {
            const qsizetype row = m_kind == Territories
                ? m_territories.indexOf(static_cast<QLocale::Territory>(value))
                : m_languages.indexOf(static_cast<QLocale::Language>(value));
            // Old and new indexes are paired by position, so a value that is not found still adds
            // an invalid index to keep the lists aligned.
            after.append(row < 0 ? QModelIndex() : index(int(row)));
        }
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        // The names have changed even in rows that did not move, so views must fetch them again.
        // An empty list has no last row to report.
        if (const int rows = rowCount(); rows > 0)
            emit dataChanged(index(0), index(rows - 1), { DisplayNameRole });
    }
    // The base filter returns false, so the event still reaches the application and its other
    // filters.
    return QAbstractListModel::eventFilter(watched, event);
}

} // namespace KvHoliday
