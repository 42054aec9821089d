#pragma once
// The list model of a trigger slot's programs as the trigger list editor shows them: rows of
// KvExecutableInfo values on top of the control library's selection and reordering.

#include "kvexecutableinfo.h"
#include "kvlistmodel.h"

#include <QList>

class KvExecutableInfoModel : public KorvantaControl::KvListModel {
    Q_OBJECT
public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        SelectedRole,
        LocalizedNameRole,
        PathRole,
        ArgsRole,
        DescriptionRole,
        InnerFunctionRole,
        MultipleRole,
    };

    explicit KvExecutableInfoModel(QObject* parent = nullptr);

    using KorvantaControl::KvListModel::insertNew;
    using KorvantaControl::KvListModel::rowCount;

    QHash<int, QByteArray> roleNames() const override;
    int rowCount(const QModelIndex& parent) const override;
    Q_INVOKABLE int rowCount() const { return int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QString itemName(int row) const override;

    Q_INVOKABLE bool insertNew(int index, const QList<KvExecutableInfo>& data);
    Q_INVOKABLE bool replace(int index, const KvExecutableInfo& data);

    // Both reset the model, so the base drops the selection of the old rows.
    void setExecutableInfoList(const QList<KvExecutableInfo>& list);
    void clear();
    QList<KvExecutableInfo> executableInfoList() const { return m_rows; }
    const KvExecutableInfo* infoAt(int row) const;

    void moveItem(int from, int to) override;
    void removeItems(int row, int count) override;
    void insertItems(int row, int count) override;

signals:
    void executableInfoListChanged();

private:
    QList<KvExecutableInfo> m_rows;
    QList<KvExecutableInfo> m_pending;
};
