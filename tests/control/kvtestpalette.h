/*
 * Builds two fixed palettes as static values and installs them for the whole application on
 * request. The static builders serve C++ code that needs the colours themselves, to install them
 * or to compare rendered pixels with, while the invokable methods let QML switch palettes through
 * an object. The object holds no state: each switch replaces the application palette, which stays
 * in force until the next one.
 */
#pragma once
// Switches the application palette for control tests: the light and dark palettes the program's themes
// install, or a palette with one text colour, so the documents' theme rules can be checked.

#include <QColor>
#include <QGuiApplication>
#include <QObject>
#include <QPalette>

class KvTestPalette : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static QPalette lightPalette()
    {
        QPalette p;
        // With no colour group given, setColor() writes active, inactive and disabled alike, so
        // disabled text gets no fainter colour from here.
        p.setColor(QPalette::Window, QColor(240, 240, 240));
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(233, 231, 227));
        p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
        p.setColor(QPalette::ToolTipText, Qt::black);
        p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
        p.setColor(QPalette::Text, Qt::black);
        // tst_kvcontrolshot expects a light button face of 240 within 12, so the two numbers must
        // move together.
        p.setColor(QPalette::Button, QColor(240, 240, 240));
        p.setColor(QPalette::ButtonText, Qt::black);
        p.setColor(QPalette::BrightText, Qt::white);
        p.setColor(QPalette::Highlight, QColor(0, 120, 215));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, QColor(0, 0, 255));
        return p;
    }

    static QPalette darkPalette()
    {
        QPalette p;
        const QColor text(235, 235, 235);
        p.setColor(QPalette::Window, QColor(45, 45, 45));
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, QColor(30, 30, 30));
        p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
        p.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::PlaceholderText, QColor(235, 235, 235, 128));
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Button, QColor(53, 53, 53));
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::BrightText, Qt::red);
        p.setColor(QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(QPalette::HighlightedText, Qt::black);
        p.setColor(QPalette::Link, QColor(42, 130, 218));
        // lightPalette() leaves this role at its default.
        p.setColor(QPalette::Shadow, Qt::black);
        return p;
    }

    Q_INVOKABLE void useLight() { QGuiApplication::setPalette(lightPalette()); }
    Q_INVOKABLE void useDark() { QGuiApplication::setPalette(darkPalette()); }

    // The light palette with the given text and button-text colours.
    Q_INVOKABLE void useText(const QColor& text, const QColor& buttonText)
    {
        // Starting afresh on each call drops whatever an earlier useText() or useDark() had set;
        // roles such as Highlight stay light.
        QPalette p = lightPalette();
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::ButtonText, buttonText);
        QGuiApplication::setPalette(p);
    }
};
