/*
 * Answers mostly stateless questions from QML about paths, screens, dates and clocks by way of Qt.
 * State is kept in two places: the error text that a path test leaves behind, and the two maps for
 * items registered for their window. In those maps the connections show that an item is
 * registered, while the window map holds it only as long as it has a window. The year and day
 * lists are allocated here but belong to the caller, who ends their life through removeAll().
 */
#include "kvutils.h"

#include "kvwindowmanipulator.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace KorvantaControl {

KvUtils::KvUtils(QObject* parent)
    : QObject(parent)
{
    // Registers the list type by name with Qt's meta-type system, as invokable methods hand it to
    // QML.
    qRegisterMetaType<QList<KvNameWithValue*>>();
}

QString KvUtils::toNativeSepalators(const QString& path) const
{
    return QDir::toNativeSeparators(path);
}

QString KvUtils::fromNativeSepalators(const QString& path) const
{
    return QDir::fromNativeSeparators(path);
}

bool KvUtils::isDirectory(const QString& path)
{
    return checkPath(path, true);
}

bool KvUtils::isFile(const QString& path)
{
    return checkPath(path, false);
}

bool KvUtils::checkPath(const QString& path, bool directory)
{
    // Cleared before any test, so a text left by an earlier call cannot survive a success.
    m_lastError.clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        m_lastError = tr("The path specified does not exist.");
        return false;
    }
    if (directory && !info.isDir()) {
        m_lastError = tr("The path specified is not a directory.");
        return false;
    }
    if (!directory && !info.isFile()) {
        m_lastError = tr("The path specified is not a file.");
        return false;
    }
    return true;
}

QRect KvUtils::windowGeometry(QQuickItem* item) const
{
    if (!item || !item->window())
        return QRect();
    // The geometry of the window's content, without the frame the window system adds.
    return item->window()->geometry();
}

QRect KvUtils::desktopGeometry() const
{
    // Starts at the origin, so the origin always lies inside.
    int left = 0, top = 0, right = -1, bottom = -1;
    // Corners are inclusive. Screens of 1920x1080 at (0,0) and 1280x1024 at (-1280,0) give left
    // -1280 and right 1919, so a width of 3200 and a height of 1080. With no screen the corners
    // stay (0,0) and (-1,-1), an empty rectangle.
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        left = qMin(left, g.left());
        top = qMin(top, g.top());
        right = qMax(right, g.right());
        bottom = qMax(bottom, g.bottom());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

KvWindowManipulator* KvUtils::createWindowManipulator() const
{
    return new KvWindowManipulator; // no parent: a QML caller's JavaScript engine owns it
}

QString KvUtils::urlToLocalPath(const QString& url) const
{
    const QUrl parsed(url);
    return parsed.isLocalFile() ? parsed.toLocalFile() : url;
}

bool KvUtils::registerItemForWindow(QQuickItem* item)
{
    if (!item)
        return false;
    // The connections, not the window, mark an item as registered; connecting again would report
    // each window change twice.
    if (m_itemConnections.contains(item)) {
        // Connected already; an item that has got its window since is simply recorded.
        if (item->window())
            m_itemWindows.insert(item, item->window());
        return true;
    }
    // A window the item already has is recorded silently; itemWindowGeometryChanged is emitted
    // only when the window changes later.
    if (item->window())
        m_itemWindows.insert(item, item->window());
    QList<QMetaObject::Connection> connections;
    connections << connect(item, &QQuickItem::windowChanged, this,
        [this, item](QQuickWindow* window) { onItemWindowChanged(item, window); });
    // Removes both entries, as a new item could be allocated at the same address and pass for
    // registered.
    connections << connect(item, &QObject::destroyed, this, [this, item] {
        m_itemWindows.remove(item);
        m_itemConnections.remove(item);
    });
    m_itemConnections.insert(item, connections);
    return true;
}

void KvUtils::onItemWindowChanged(QQuickItem* item, QQuickWindow* window)
{
    if (!window) {
        // Without a window there is no geometry to report; the item waits for its next window.
        m_itemWindows.remove(item);
        return;
    }
    m_itemWindows.insert(item, window);
    emit itemWindowGeometryChanged(item, window->geometry());
}

void KvUtils::unregisterItermForWindow(QQuickItem* item)
{
    // The pointer is used only as a key, so an unknown or null item finds nothing to remove and an
    // empty list to disconnect.
    m_itemWindows.remove(item);
    const auto connections = m_itemConnections.take(item);
    for (const auto& connection : connections)
        disconnect(connection);
}

QPointF KvUtils::focusedItemPosition(QQuickItem* item) const
{
    // Null for an unregistered item, one without a window, or one whose window has been destroyed,
    // since the map holds guarded pointers.
    const QQuickWindow* window = m_itemWindows.value(item);
    if (!window || !window->activeFocusItem())
        return QPointF(0, 0);
    const QQuickItem* focused = window->activeFocusItem();
    return focused->mapToScene(focused->position());
}

void KvUtils::stackInOrder(const QList<QObject*>& items) const
{
    QQuickItem* previous = nullptr;
    for (QObject* object : items) {
        auto* item = qobject_cast<QQuickItem*>(object);
        // Nulls and objects that are not items are passed over without breaking the chain between
        // their neighbours.
        if (!item)
            continue;
        // stackAfter() works only between siblings, so an item with another parent keeps its place
        // and becomes the start of the next run.
        if (previous && previous->parentItem() == item->parentItem())
            item->stackAfter(previous);
        previous = item;
    }
}

void KvUtils::stackInReadingOrder(const QList<QObject*>& items) const
{
    QList<QObject*> sorted;
    // Only items are let through, which is what makes the static casts in the comparison valid.
    for (QObject* object : items) {
        if (qobject_cast<QQuickItem*>(object))
            sorted.append(object);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const QObject* a, const QObject* b) {
        const auto* first = static_cast<const QQuickItem*>(a);
        const auto* second = static_cast<const QQuickItem*>(b);
        // qFuzzyCompare is of no use when a value is 0, hence the shift by 1. Items at (50,0),
        // (0,20) and (10,0) come out as (10,0), (50,0), (0,20).
        if (!qFuzzyCompare(first->y() + 1, second->y() + 1))
            return first->y() < second->y();
        return first->x() < second->x();
    });
    stackInOrder(sorted);
}

QPointF KvUtils::mousePos() const
{
    // In global screen coordinates, not relative to a window.
    return QPointF(QCursor::pos());
}

int KvUtils::keyboardModifiers() const
{
    return int(QGuiApplication::keyboardModifiers());
}

QStringList KvUtils::monthFullNames(const QLocale& locale) const
{
    QStringList names;
    // QLocale counts months from 1, so January ends up at index 0 of the list.
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, QLocale::LongFormat);
    return names;
}

QStringList KvUtils::monthShortNames(const QLocale& locale) const
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << locale.monthName(month, QLocale::ShortFormat);
    return names;
}

QList<KvNameWithValue*> KvUtils::yearFullNames(
    const QDate& fromDate, const QDate& toDate, const QLocale& locale) const
{
    const QString suffix = locale.language() == QLocale::Japanese ? QStringLiteral("年") : QString();
    QList<KvNameWithValue*> names;
    // Both ends are included: 2023 to 2025 gives three entries, and a start year after the end
    // year gives none. The suffix goes only into the name; the value stays a plain number.
    for (int year = fromDate.year(); year <= toDate.year(); ++year) {
        auto* entry = new KvNameWithValue(QString::number(year) + suffix, year);
        // Without this the JavaScript engine could collect the parentless entries while C++ or a
        // view still uses them.
        QQmlEngine::setObjectOwnership(entry, QQmlEngine::CppOwnership);
        names << entry;
    }
    return names;
}

QList<KvNameWithValue*> KvUtils::dayOfMonthFullNames(const QDate& date, const QLocale& locale) const
{
    const QString suffix = locale.language() == QLocale::Japanese ? QStringLiteral("日") : QString();
    QList<KvNameWithValue*> names;
    for (int day = 1; day <= 31; ++day) {
        const QDate d(date.year(), date.month(), day);
        // Ends the list at the month's length: for February 2023, day 29 is invalid and 28 entries
        // remain. An invalid date fails at day 1 and gives an empty list.
        if (!d.isValid() || d.month() != date.month())
            break;
        auto* entry = new KvNameWithValue(QString::number(day) + suffix, day);
        QQmlEngine::setObjectOwnership(entry, QQmlEngine::CppOwnership);
        names << entry;
    }
    return names;
}

void KvUtils::removeAll(const QList<KvNameWithValue*>& list) const
{
    // The entries are gone at once, so nothing may still use them, and a list may be handed in
    // only once.
    for (KvNameWithValue* entry : list)
        delete entry; // null entries are skipped by delete itself
}

QStringList KvUtils::datePartsOrder(const QLocale& locale) const
{
    QStringList order;
    // Only slashes separate parts here: "M/d/yy" gives M, D, Y, while "dd.MM.yy" stays whole and
    // gives just D.
    const QStringList parts = locale.dateFormat(QLocale::ShortFormat).split(QLatin1Char('/'));
    for (const QString& part : parts)
        order << part.left(1).toUpper();
    return order;
}

QStringList KvUtils::dateLettersOrder(const QLocale& locale) const
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QList<QPair<int, QString>> found;
    const QList<QPair<QChar, QString>> letters
        = { { QLatin1Char('y'), QStringLiteral("Y") }, { QLatin1Char('M'), QStringLiteral("M") },
              { QLatin1Char('d'), QStringLiteral("D") } };
    // Starts past the last index, so absent parts sort behind those found. In "dd.MM." (length 6)
    // D is at 0, M at 3 and Y gets 6, giving D, M, Y.
    int missing = format.size();
    for (const auto& letter : letters) {
        int at = -1;
        // Quoted literal text ('de') never names a part.
        bool quoted = false;
        for (int i = 0; i < format.size(); ++i) {
            // A doubled quote flips the flag twice and so leaves the state as it was.
            if (format.at(i) == QLatin1Char('\''))
                quoted = !quoted;
            else if (!quoted && format.at(i) == letter.first) {
                at = i;
                break;
            }
        }
        found.append({ at >= 0 ? at : missing++, letter.second });
    }
    std::stable_sort(found.begin(), found.end(),
        [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first < b.first; });
    QStringList order;
    for (const auto& entry : found)
        order << entry.second;
    return order;
}

qlonglong KvUtils::timeStamp() const
{
    // Wall-clock time, which can jump when the system clock is set; elapsedMsecs() suits measuring
    // durations.
    return QDateTime::currentMSecsSinceEpoch();
}

qlonglong KvUtils::elapsedMsecs() const
{
    // Started by the first call and shared by the whole process, so only the difference between
    // two readings has meaning.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace KorvantaControl
