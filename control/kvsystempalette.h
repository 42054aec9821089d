/*
 * Offers the roles of the application palette as read-only colour properties that share one notify
 * signal. The getters pass their role to a single static lookup in the live palette, so the object
 * stores no colours that could go stale. An event filter on the application notices a palette
 * change and emits the signal, upon which QML bindings call the getters again.
 */
#pragma once
// The application palette (active colour group) for the control library's documents, with the roles that
// Qt Quick's SystemPalette lacks before Qt 6.6 (accent, brightText, link, ...). QML singleton
// KvSystemPalette; KvPalette binds to it.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

// A further role needs both a getter and a property that names paletteChanged as its NOTIFY
// signal; without the signal, a binding would keep the colour it read first.
class KvSystemPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)
    Q_PROPERTY(QColor alternateBase READ alternateBase NOTIFY paletteChanged)
    Q_PROPERTY(QColor base READ base NOTIFY paletteChanged)
    Q_PROPERTY(QColor brightText READ brightText NOTIFY paletteChanged)
    Q_PROPERTY(QColor button READ button NOTIFY paletteChanged)
    Q_PROPERTY(QColor buttonText READ buttonText NOTIFY paletteChanged)
    Q_PROPERTY(QColor dark READ dark NOTIFY paletteChanged)
    Q_PROPERTY(QColor highlight READ highlight NOTIFY paletteChanged)
    Q_PROPERTY(QColor highlightedText READ highlightedText NOTIFY paletteChanged)
    Q_PROPERTY(QColor light READ light NOTIFY paletteChanged)
    Q_PROPERTY(QColor link READ link NOTIFY paletteChanged)
    Q_PROPERTY(QColor linkVisited READ linkVisited NOTIFY paletteChanged)
    Q_PROPERTY(QColor mid READ mid NOTIFY paletteChanged)
    Q_PROPERTY(QColor midlight READ midlight NOTIFY paletteChanged)
    Q_PROPERTY(QColor placeholderText READ placeholderText NOTIFY paletteChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor toolTipBase READ toolTipBase NOTIFY paletteChanged)
    Q_PROPERTY(QColor toolTipText READ toolTipText NOTIFY paletteChanged)
    Q_PROPERTY(QColor window READ window NOTIFY paletteChanged)
    Q_PROPERTY(QColor windowText READ windowText NOTIFY paletteChanged)
public:
    // Needs the application object to exist already, since the event filter is installed here and
    // nowhere else.
    explicit KvSystemPalette(QObject* parent = nullptr);

    // Defined in the source file because the role it reads depends on the Qt version; the other
    // getters map straight to one role.
    QColor accent() const;
    QColor alternateBase() const { return role(QPalette::AlternateBase); }
    QColor base() const { return role(QPalette::Base); }
    QColor brightText() const { return role(QPalette::BrightText); }
    QColor button() const { return role(QPalette::Button); }
    QColor buttonText() const { return role(QPalette::ButtonText); }
    QColor dark() const { return role(QPalette::Dark); }
    QColor highlight() const { return role(QPalette::Highlight); }
    QColor highlightedText() const { return role(QPalette::HighlightedText); }
    QColor light() const { return role(QPalette::Light); }
    QColor link() const { return role(QPalette::Link); }
    QColor linkVisited() const { return role(QPalette::LinkVisited); }
    QColor mid() const { return role(QPalette::Mid); }
    QColor midlight() const { return role(QPalette::Midlight); }
    QColor placeholderText() const { return role(QPalette::PlaceholderText); }
    QColor shadow() const { return role(QPalette::Shadow); }
    QColor text() const { return role(QPalette::Text); }
    QColor toolTipBase() const { return role(QPalette::ToolTipBase); }
    QColor toolTipText() const { return role(QPalette::ToolTipText); }
    QColor window() const { return role(QPalette::Window); }
    QColor windowText() const { return role(QPalette::WindowText); }

signals:
    // Carries no role: after any palette change, bindings to all the colours are evaluated again.
    void paletteChanged();

protected:
    // Only observes: the event goes on to the base class, so the application still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the active group whatever window has the focus, so colours do not switch to the
    // inactive ones in the background.
    static QColor role(QPalette::ColorRole role);
};

} // namespace KorvantaControl
