/*
 * Holds one window's geometry and view settings behind setters that compare first and emit their
 * change signal when the value differs. The view settings also travel as one compact JSON text:
 * extraJson() writes it and parseExtraJson() feeds it back through the same setters, so a load
 * signals just what it changed. Id, URL, time, position, size and state are not part of that text.
 */
#include "kvwindowconfig.h"

#include "kvstoredvalue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>
#include <QtMath>
#include <optional>

namespace {
// Both extraJson() and parseExtraJson() use these names. A renamed key makes the value in texts
// saved earlier go unrecognised, and its property then keeps the value it had.
const QString kMainViewHorizontalFlickEnabled = QStringLiteral("MainViewHorizontalFlickEnabled");
const QString kMonthViewCollapsed = QStringLiteral("MonthViewCollapsed");
const QString kMonthViewWidth = QStringLiteral("MonthViewWidth");
const QString kSideViewCollapsed = QStringLiteral("SideViewCollapsed");
const QString kSideViewPosition = QStringLiteral("SideViewPosition");
const QString kSideViewWidth = QStringLiteral("SideViewWidth");
const QString kViewType = QStringLiteral("ViewType");

// Geometry comes back from window systems with rounding noise; such noise is not a change.
bool sameDouble(double a, double b)
{
    // qFuzzyCompare() scales its tolerance to the smaller number, about one part in 10^12: 300 and
    // 300.0000000001 count as the same. Against 0 there is no tolerance, so 0 and 0.0000000000001
    // differ.
    return a == b || qFuzzyCompare(a, b);
}
} // namespace

// The update time starts as the moment of construction and stays so until setUpdateTime() is
// called; the other setters do not move it.
KvWindowConfig::KvWindowConfig(QObject* parent)
    : QObject(parent)
    , m_updateTime(QDateTime::currentDateTime())
{
}

KvWindowConfig::~KvWindowConfig() = default;

void KvWindowConfig::setInternalId(qsizetype id)
{
    if (m_internalId == id)
        return;
    // Stored before the signal, here and in the setters below, so a slot that reads the property
    // sees the new value. The early return above also ends the loop when two properties are bound
    // to each other.
    m_internalId = id;
    emit internalIdChanged();
}

void KvWindowConfig::setUrl(const QString& url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void KvWindowConfig::setUpdateTime(const QDateTime& time)
{
    if (m_updateTime == time)
        return;
    m_updateTime = time;
    emit updateTimeChanged();
}

void KvWindowConfig::setLeft(double left)
{
    // A value within the noise is dropped, not stored, so the next call still compares with the
    // old one and a slow drift counts once it has added up.
    if (sameDouble(m_left, left))
        return;
    m_left = left;
    emit leftChanged();
}

void KvWindowConfig::setTop(double top)
{
    if (sameDouble(m_top, top))
        return;
    m_top = top;
    emit topChanged();
}

void KvWindowConfig::setWidth(double width)
{
    if (sameDouble(m_width, width))
        return;
    m_width = width;
    emit widthChanged();
}

void KvWindowConfig::setHeight(double height)
{
    if (sameDouble(m_height, height))
        return;
    m_height = height;
    emit heightChanged();
}

void KvWindowConfig::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void KvWindowConfig::setViewType(KvDefs::ViewTypes type)
{
    if (m_viewType == type)
        return;
    m_viewType = type;
    emit viewTypeChanged();
}

void KvWindowConfig::setMonthViewCollapsed(bool collapsed)
{
    if (m_monthViewCollapsed == collapsed)
        return;
    m_monthViewCollapsed = collapsed;
    emit monthViewCollapsedChanged();
}

void KvWindowConfig::setMonthViewWidth(double width)
{
    if (sameDouble(m_monthViewWidth, width))
        return;
    m_monthViewWidth = width;
    emit monthViewWidthChanged();
}

void KvWindowConfig::setSideViewWidth(double width)
{
    if (sameDouble(m_sideViewWidth, width))
        return;
    m_sideViewWidth = width;
    emit sideViewWidthChanged();
}

// Unlike the month view's flag this is a number, so it is compared with the tolerance of the
// geometry values.
void KvWindowConfig::setSideViewCollapsed(double collapsed)
{
    if (sameDouble(m_sideViewCollapsed, collapsed))
        return;
    m_sideViewCollapsed = collapsed;
    emit sideViewCollapsedChanged();
}

void KvWindowConfig::setSideViewPosition(int position)
{
    if (m_sideViewPosition == position)
        return;
    m_sideViewPosition = position;
    emit sideViewPositionChanged();
}

void KvWindowConfig::setMainViewHorizontalFlickEnabled(bool enabled)
{
    if (m_mainViewHorizontalFlickEnabled == enabled)
        return;
    m_mainViewHorizontalFlickEnabled = enabled;
    emit mainViewHorizontalFlickEnabledChanged();
}

QString KvWindowConfig::extraJson() const
{
    QVariantMap map;
    map.insert(kMainViewHorizontalFlickEnabled, m_mainViewHorizontalFlickEnabled);
    map.insert(kMonthViewCollapsed, m_monthViewCollapsed);
    map.insert(kMonthViewWidth, m_monthViewWidth);
    map.insert(kSideViewCollapsed, m_sideViewCollapsed);
    map.insert(kSideViewPosition, m_sideViewPosition);
    map.insert(kSideViewWidth, m_sideViewWidth);
    // Written as a plain number, which enumOf() checks and turns back when the text is parsed.
    map.insert(kViewType, static_cast<int>(m_viewType));
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

void KvWindowConfig::parseExtraJson(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toLatin1(), &error);
    // Text that does not parse, an empty one included, changes nothing. Valid JSON that is an
    // array gives an empty object below, with the same result.
    if (error.error != QJsonParseError::NoError)
        return;

    // The settings file may come from another version or be damaged: a number that is no view or side,
    // or no finite number at all, leaves its property as it was.
    const QJsonObject object = doc.object();
    // Each key stands alone: an unknown one is skipped, a missing one leaves its property
    // untouched, and a bad value does not stop the rest from loading.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        const QVariant value = it.value().toVariant();
        // A number stored as text is accepted too: "250" for a width gives 250.
        const std::optional<double> number = KvStoredValue::numberOf(value);
        if (key == kViewType) {
            if (const auto type = KvStoredValue::enumOf<KvDefs::ViewTypes>(number))
                setViewType(*type);
        } else if (key == kSideViewPosition) {
            const std::optional<int> position = KvStoredValue::intOf(number);
            // The setter takes any int, so the check has to be made here. intOf() has already
            // dropped a fraction such as 1.5; this drops whole numbers that name neither side.
            if (position && (*position == SideViewAtLeft || *position == SideViewAtRight))
                setSideViewPosition(*position);
        } else if (key == kMonthViewWidth) {
            if (number)
                setMonthViewWidth(*number);
        } else if (key == kSideViewWidth) {
            if (number)
                setSideViewWidth(*number);
        } else if (key == kMonthViewCollapsed) {
            setMonthViewCollapsed(value.toBool());
        } else if (key == kMainViewHorizontalFlickEnabled) {
            setMainViewHorizontalFlickEnabled(value.toBool());
        } else if (key == kSideViewCollapsed) {
            // The property is a double, but loading restores it only as one of the two ends, 1.0
            // or 0.0.
            setSideViewCollapsed(value.toBool() ? 1.0 : 0.0);
        }
    }
}
