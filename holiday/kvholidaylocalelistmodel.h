#pragma once
// Every territory, or every language, that Qt's locale data knows, with its English and translated
// names, in the order of the translated names; also the two name tables (territory and language display
// names) of the holiday services.

#include <QAbstractListModel>
#include <QCollator>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPair>
#include <QString>

#include <algorithm>

namespace KvHoliday {

class LocaleListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Roles {
        DataRole = Qt::UserRole + 1,
        NameRole,
        DisplayNameRole,
        CodeRole,
    };
    Q_ENUM(Roles)

    // Kind 0 shows territories, any other value languages.
    enum Kind { Territories = 0, Languages = 1 };

    explicit LocaleListModel(QObject* parent = nullptr);
    ~LocaleListModel() override;

    int kind() const { return m_kind; }
    // Chooses the list shown; no reset (called right after construction, before the model is shown).
    void setKind(int kind);
    int count() const { return rowCount(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row to select for a typed prefix: the next row after currentIndex whose English name starts
    // with str (ignoring case), wrapping to the first such row; -1 when none does.
    Q_INVOKABLE int getIndexStartsWith(const QString& str, int currentIndex = 0) const;

    // The name tables: enumeration value (as an integer, so values unknown to this Qt are harmless)
    // to the English name translated in this class's context. Built once per installed set of
    // translations and rebuilt after a language change.
    static QMap<int, QString> territoryDisplayNames();
    static QMap<int, QString> languageDisplayNames();

    // Orders items by the names that nameOf gives them, as the interface language (the default locale)
    // sorts them; items without a name go last. Items of equal names keep their order.
    template <typename T, typename NameOf> static void sortByName(QList<T>& items, NameOf nameOf)
    {
        const QCollator collator { QLocale() };
        QList<QPair<QString, T>> named;
        named.reserve(items.size());
        for (const T& item : items)
            named.append({ nameOf(item), item });
        std::stable_sort(named.begin(), named.end(), [&collator](const auto& a, const auto& b) {
            if (a.first.isEmpty() || b.first.isEmpty())
                return b.first.isEmpty() && !a.first.isEmpty();
            return collator.compare(a.first, b.first) < 0;
        });
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i] = named.at(i).second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts both lists in the order of their shown names.
    void sortByDisplayName();

    QList<QLocale::Territory> m_territories;
    QList<QLocale::Language> m_languages;
    int m_kind = Territories;
};

} // namespace KvHoliday
