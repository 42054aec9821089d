#pragma once
// The folders (or URLs) a window's slot editor was recently given, most recent first. Lives in memory only,
// one per window controller, and starts with the user's Pictures folder.

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QString>

class KvUrlHistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { NameRole = Qt::UserRole + 1, SelectedRole, NativePathRole };

    struct Item {
        QString url;
        bool selected = false;
        bool operator==(const Item& other) const { return url == other.url; }
        bool operator!=(const Item& other) const { return url != other.url; }
        bool operator<(const Item& other) const { return url < other.url; }
    };

    explicit KvUrlHistoryModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void select(qsizetype index);
    Q_INVOKABLE void selectItem(const QString& url);
    Q_INVOKABLE void clearSelections();
    Q_INVOKABLE qsizetype selectedIndex() const;
    Q_INVOKABLE void setAsFirstItem(const QString& url);

    Item firstItem() const;
    QList<Item> items() const { return m_items; }
    void setItems(const QList<Item>& items);

private:
    void selectedChangedAt(qsizetype row);

    QList<Item> m_items;
};

Q_DECLARE_METATYPE(KvUrlHistoryModel::Item)
