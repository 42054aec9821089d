#pragma once
// The list model base of the control library: a multi-selection with a selection order (its last entry is
// the anchor of range selections), reordering of the selected rows that keeps the gaps between them,
// insertion of rows that become the selection and removal of the selected rows. Derived models keep the
// row data and implement moveItem, removeItems and insertItems; the base calls them between the matching
// begin/end notifications.

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QStringList>

namespace KorvantaControl {

class KvListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionCountChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles { NameRole = Qt::UserRole + 1, SelectedRole };
    static constexpr char MimeType[] = "application/x-kvlistmodel";

    explicit KvListModel(QObject* parent = nullptr);

    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex& index, int role) const override;
    Q_INVOKABLE QStringList mimeTypes() const override;
    Q_INVOKABLE QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Q_INVOKABLE Qt::DropActions supportedDropActions() const override;
    Q_INVOKABLE bool insertRows(int row, int count, const QModelIndex& parent) override;
    Q_INVOKABLE bool removeRows(int row, int count, const QModelIndex& parent) override;
    Q_INVOKABLE bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
        const QModelIndex& destinationParent, int destinationChild) override;
    Q_INVOKABLE Qt::ItemFlags flags(const QModelIndex& index) const override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;

    virtual QString itemName(int row) const;
    virtual bool itemSelected(int row) const;
    virtual int selectionCount() const;
    Q_INVOKABLE virtual bool moveRow(const QModelIndex& sourceParent, int sourceRow,
        const QModelIndex& destinationParent, int destinationChild);
    Q_INVOKABLE virtual void move(int source, int destination, int count = 1);
    Q_INVOKABLE virtual int lastSelectedIndex() const;
    Q_INVOKABLE virtual void setSelection(int index);
    Q_INVOKABLE virtual void changeSelectionRange(int index);
    Q_INVOKABLE virtual QMap<int, bool> clearAllSelections(bool withoutEmit = false);
    Q_INVOKABLE virtual void addSelection(int index);
    Q_INVOKABLE virtual void removeSelection(int index);
    Q_INVOKABLE virtual bool isSelected(int index) const;
    Q_INVOKABLE virtual void selectAll();
    Q_INVOKABLE virtual bool removeSelectedItems();
    Q_INVOKABLE virtual bool insertNew(int index, const QStringList& data);
    Q_INVOKABLE virtual void moveUp(int num = 1);
    Q_INVOKABLE virtual void moveDown(int num = 1);
    Q_INVOKABLE virtual void moveToTop();
    Q_INVOKABLE virtual void moveToBottom();
    Q_INVOKABLE virtual int minimumSelectionIndex() const;
    Q_INVOKABLE virtual int maximumSelectionIndex() const;

    // Storage hooks of the derived model: change the storage only, emit nothing.
    virtual void moveItem(int from, int to) = 0;
    virtual void removeItems(int row, int count) = 0;
    virtual void insertItems(int row, int count) = 0;
    virtual bool insertAndSelect(int row, int count, const QList<int>& roles);

    Q_INVOKABLE void changeCurrentIndex(int index);
    Q_INVOKABLE void forceEmitItemsMovedSignal();

signals:
    void countChanged(int count);
    void selectionCountChanged(int count);
    void currentIndexChangeRequested(int index);
    void itemsMoved();

protected:
    bool inRange(int row) const { return row >= 0 && row < rowCount(); }
    // The selected rows that exist, ascending. Entries past the end never take part in a move.
    QList<int> selectedRowsInRange() const;
    void emitSelectionChanged(int row);

    QStringList itemNames;
    QStringList insertionData;
    QList<int> selectionOrder;
    QMap<int, bool> selectionMap;

private:
    void moveSelectedRow(int from, int to);
    void dropSelectionAfterReset();
};

} // namespace KorvantaControl
