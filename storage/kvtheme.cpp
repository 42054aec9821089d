/*
 * Builds the palette and style sheet of each theme as fresh values and hands them, with the
 * matching scheme, to one shared apply() that pushes them into the running application.
 * applyDark() and applyLight() differ only in what they pass, so the order of the switch is kept
 * in one place. The sheet overrides the palette for tool tips and menus, so a colour that both use
 * has to be changed in both.
 */
#include "kvtheme.h"
#include "kvcolorscheme.h"

#include <QApplication>
#include <QColor>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Writes the active, inactive and disabled groups alike, so a separate disabled colour must be set
// after this call or it is overwritten.
void setAll(QPalette& palette, QPalette::ColorRole role, const QColor& color)
{
    palette.setColor(QPalette::All, role, color);
}

void apply(KvColorScheme::Scheme scheme, const QPalette& palette, const QString& styleSheet)
{
    // The scheme goes first, so code that runs in answer to the palette change already reads the
    // new one.
    KvColorScheme::instance()->setScheme(scheme);
    // With a plain QGuiApplication the first cast gives null and only the palette follows; with no
    // application object both casts give null and the scheme alone is set.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // QApplication takes ownership of the style, so each switch passes a newly created one.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(palette);
        app->setStyleSheet(styleSheet);
    } else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setPalette(palette);
    }
}

} // namespace

namespace KvTheme {

QPalette darkPalette()
{
    QPalette palette;
    setAll(palette, QPalette::Window, QColor(50, 50, 50));
    setAll(palette, QPalette::WindowText, QColor(235, 235, 235));
    setAll(palette, QPalette::Base, QColor(23, 23, 23));
    setAll(palette, QPalette::AlternateBase, QColor(152, 152, 152));
    setAll(palette, QPalette::ToolTipBase, QColor(152, 152, 152));
    setAll(palette, QPalette::ToolTipText, QColor(235, 235, 235));
    setAll(palette, QPalette::Highlight, QColor(49, 79, 120));
    setAll(palette, QPalette::Text, QColor(235, 235, 235));
    // Replaces just the disabled entry that the line above filled with the normal text colour;
    // ButtonText below follows the same pattern.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    setAll(palette, QPalette::Button, QColor(80, 80, 80));
    setAll(palette, QPalette::ButtonText, QColor(235, 235, 235));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    setAll(palette, QPalette::BrightText, QColor(Qt::red));
    setAll(palette, QPalette::Link, QColor(42, 130, 218));
    // Without its own placeholder colour the palette keeps the light default, dark grey on the dark base.
    setAll(palette, QPalette::PlaceholderText, QColor(150, 150, 150));
    return palette;
}

// Sets fewer roles than darkPalette(): Highlight, Link, BrightText and the two tool tip roles are
// left unset here. Tool tips take their light colours from lightStyleSheet() instead.
QPalette lightPalette()
{
    QPalette palette;
    setAll(palette, QPalette::Window, QColor(240, 240, 240));
    setAll(palette, QPalette::WindowText, QColor(Qt::black));
    setAll(palette, QPalette::Base, QColor(250, 250, 250));
    setAll(palette, QPalette::AlternateBase, QColor(240, 240, 240));
    setAll(palette, QPalette::Text, QColor(Qt::black));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(192, 192, 192));
    setAll(palette, QPalette::Button, QColor(230, 230, 230));
    setAll(palette, QPalette::ButtonText, QColor(Qt::black));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(192, 192, 192));
    setAll(palette, QPalette::Shadow, QColor(0, 0, 0));
    setAll(palette, QPalette::PlaceholderText, QColor(115, 115, 115));
    return palette;
}

QString darkStyleSheet()
{
    // Each arg() binds to the literal just before it, not to the joined text, so every piece
    // numbers its placeholders from %1. name() gives the "#rrggbb" form: 45, 45, 45 becomes
    // #2d2d2d and 80, 80, 80 becomes #505050.
    return QStringLiteral("QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }")
        + QStringLiteral("QMenu {background-color: %1;  border: 1px solid %2; min-width: 180px; "
                         "border-radius: 6px; padding: 5px; }")
              .arg(QColor(45, 45, 45).name(), QColor(80, 80, 80).name())
        + QStringLiteral("QMenu::item {margin: 3px; padding: 3px}")
        + QStringLiteral("QMenu::item::selected {background: #404040; border-radius: 3px}")
        + QStringLiteral(
            "QMenu::separator {height: 1px; background: #666666; margin-left: 3px; margin-right: 3px;}")
        + QStringLiteral("QMenu::indicator:checked {image: url(:/images/check.svg); width: 16px;}");
}

QString lightStyleSheet()
{
    // The same grey as Window in lightPalette(), here #f0f0f0, so menus and tool tips blend with
    // the windows; change the two together.
    const QString window = QColor(240, 240, 240).name();
    return QStringLiteral("QToolTip { color: #000000; background-color: %1; border: 1px solid #bbbbbb; }")
               .arg(window)
        + QStringLiteral("QMenu {background-color: %1;  border: 1px solid #bbbbbb; min-width: 180px; "
                         "border-radius: 10px; padding: 5px;}")
              .arg(window)
        + QStringLiteral("QMenu::item {margin: 3px; padding: 3px; padding-left: 8px; padding-right: 32px; "
                         "background-color: transparent;}")
        + QStringLiteral("QMenu::item::selected {background: %1}").arg(QColor(225, 225, 225).name())
        + QStringLiteral(
            "QMenu::separator {height: 1px; background: #bbbbbb; margin-left: 3px; margin-right: 3px;}")
        + QStringLiteral("QMenu::indicator:checked {image: url(:/images/check_black.svg); width: 16px;}");
}

void applyDark()
{
    apply(KvColorScheme::Dark, darkPalette(), darkStyleSheet());
}

void applyLight()
{
    apply(KvColorScheme::Light, lightPalette(), lightStyleSheet());
}

} // namespace KvTheme
