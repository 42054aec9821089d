#pragma once
// Colour arithmetic for the control library's documents (lightness, alpha, darkening), the threshold that
// decides whether the palette counts as dark, and the application's colour scheme. QML singleton KvColor.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace KorvantaControl {

class KvColor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int colorScheme READ colorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(double darkThreshold READ darkThreshold WRITE setDarkThreshold NOTIFY darkThresholdChanged)
    Q_PROPERTY(int ColorScheme_Unknown READ colorSchemeUnknown CONSTANT)
    Q_PROPERTY(int ColorScheme_Light READ colorSchemeLight CONSTANT)
    Q_PROPERTY(int ColorScheme_Dark READ colorSchemeDark CONSTANT)
public:
    enum { SchemeUnknown = 0, SchemeLight = 1, SchemeDark = 2 };

    explicit KvColor(QObject* parent = nullptr);

    // 0 undetermined, 1 light, 2 dark (the values of Qt::ColorScheme).
    int colorScheme() const;
    double darkThreshold() const { return m_darkThreshold; }
    void setDarkThreshold(double threshold);

    int colorSchemeUnknown() const { return SchemeUnknown; }
    int colorSchemeLight() const { return SchemeLight; }
    int colorSchemeDark() const { return SchemeDark; }

    Q_INVOKABLE double lightnessFromColor(const QColor& color) const;
    Q_INVOKABLE QColor setAlpha(const QColor& color, double alpha) const;
    Q_INVOKABLE QColor darker(const QColor& color) const;

signals:
    void colorSchemeChanged(int cs);
    void darkThresholdChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double m_darkThreshold = 0.51;
    int m_lastScheme = SchemeUnknown;
};

} // namespace KorvantaControl
