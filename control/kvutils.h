#pragma once
// Small native services for the control library's documents and the program's views (QML singleton
// KvUtils): path tests with a translated error text, separator and URL conversions, window and desktop
// geometry, the cursor position, a time stamp, the localized names of the date selector and the order of
// siblings that Tab follows.

#include "kvnamewithvalue.h"
#include "kvwindowmanipulator.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lastError READ lastError CONSTANT)
public:
    explicit KvUtils(QObject* parent = nullptr);

    // The error text of the last isDirectory/isFile call; empty after a successful one.
    QString lastError() const { return m_lastError; }

    Q_INVOKABLE QString toNativeSepalators(const QString& path) const;
    Q_INVOKABLE QString fromNativeSepalators(const QString& path) const;
    Q_INVOKABLE bool isDirectory(const QString& path);
    Q_INVOKABLE bool isFile(const QString& path);
    Q_INVOKABLE QRect windowGeometry(QQuickItem* item) const;
    Q_INVOKABLE QRect desktopGeometry() const;
    Q_INVOKABLE KorvantaControl::KvWindowManipulator* createWindowManipulator() const;
    Q_INVOKABLE QString urlToLocalPath(const QString& url) const;
    Q_INVOKABLE bool registerItemForWindow(QQuickItem* item);
    Q_INVOKABLE void unregisterItermForWindow(QQuickItem* item);
    Q_INVOKABLE QPointF focusedItemPosition(QQuickItem* item) const;
    Q_INVOKABLE QPointF mousePos() const;
    // Puts sibling items one after the other in the given order among their parent's children, the others
    // keeping their places: Tab goes through siblings in that order, whatever places a layout gives them.
    // An item without the same parent as the one before it starts the order afresh.
    Q_INVOKABLE void stackInOrder(const QList<QObject*>& items) const;
    // The same for the order the items read in where they lie now, from the top, then from the left.
    Q_INVOKABLE void stackInReadingOrder(const QList<QObject*>& items) const;
    // The modifier keys of the input event being handled: within a click's handlers, those held at that
    // click, whatever key presses or releases the window saw before.
    Q_INVOKABLE int keyboardModifiers() const;
    Q_INVOKABLE QStringList monthFullNames(const QLocale& locale = QLocale::system()) const;
    Q_INVOKABLE QStringList monthShortNames(const QLocale& locale = QLocale::system()) const;
    // The objects have no parent and no JavaScript ownership: hand the list back to removeAll().
    Q_INVOKABLE QList<KorvantaControl::KvNameWithValue*> yearFullNames(
        const QDate& fromDate, const QDate& toDate, const QLocale& locale = QLocale::system()) const;
    Q_INVOKABLE QList<KorvantaControl::KvNameWithValue*> dayOfMonthFullNames(
        const QDate& date, const QLocale& locale = QLocale::system()) const;
    Q_INVOKABLE void removeAll(const QList<KorvantaControl::KvNameWithValue*>& list) const;
    Q_INVOKABLE QStringList datePartsOrder(const QLocale& locale = QLocale::system()) const;
    // "Y", "M" and "D" in the order in which the short date format first names year, month and day,
    // whatever separates them ("dd.MM.yy" gives D, M, Y); parts the format lacks follow in Y, M, D order.
    Q_INVOKABLE QStringList dateLettersOrder(const QLocale& locale = QLocale::system()) const;
    Q_INVOKABLE qlonglong timeStamp() const;
    // Milliseconds of a monotonic clock (unaffected by changes of the wall clock), for measuring how long
    // a gesture has lasted.
    Q_INVOKABLE qlonglong elapsedMsecs() const;

signals:
    void itemWindowGeometryChanged(QQuickItem* item, QRect geometry);

private:
    void onItemWindowChanged(QQuickItem* item, QQuickWindow* window);

    // Shared by isDirectory and isFile: the path must exist and be of the wanted kind.
    bool checkPath(const QString& path, bool directory);

    QString m_lastError;
    // Registered items that have a window, with that window.
    QMap<QQuickItem*, QPointer<QQuickWindow>> m_itemWindows;
    // Registered items and the connections made for them.
    QHash<QQuickItem*, QList<QMetaObject::Connection>> m_itemConnections;
};

} // namespace KorvantaControl
