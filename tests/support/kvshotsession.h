#pragma once
// What the screenshot programs of the tests share: the command line `<folder> <light|dark> <locale> ...`,
// an application with the program's locale, font, translations and Material style, settings that import
// no holidays, the names of the PNG files and a wait that keeps the event loop turning. The programs are
// run by hand under Xvfb and are not tests.

#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <functional>
#include <memory>
#include <vector>

class KvDateInfo;

class KvShotSession {
public:
    // Creates the application from the command line and installs the locale, font and translations the
    // third argument names ("en_US" when missing).
    KvShotSession(int& argc, char** argv);
    ~KvShotSession();

    QApplication& app() { return *m_app; }
    // The arguments after the program, from 0: folder, theme, locale, then the program's own.
    QString argument(int index) const { return m_arguments.value(index); }
    QString folder() const { return m_folder; }
    bool dark() const { return m_dark; }

    // The application palette and style sheet of the theme.
    void applyStyle() const;
    // Loads the settings, turns the start-up holiday import off and sets the theme.
    void prepareSettings() const;

    // <folder>/<name>_<light|dark>_<locale><extra>.png
    QString filePath(const QString& name, const QString& extra = {}) const;
    // Saves the picture under filePath(name, extra); warns when it cannot.
    bool save(const QImage& image, const QString& name, const QString& extra = {}) const;

    // Runs the event loop for the given time.
    static void wait(int ms);
    // Runs the event loop until the condition holds, at most timeoutMs; tells whether it held.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000);

    // Adds a slot of the dates kind to the date's time model, a trigger with one user-defined program for
    // each name in `programs`, and selects it when `selected` is true.
    static void addSlot(KvDateInfo* info, double from, double to, int type, const QString& name,
        const QString& url, const QStringList& programs = {}, bool selected = false);

private:
    std::unique_ptr<QApplication> m_app;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QStringList m_arguments;
    QString m_folder;
    bool m_dark = false;
};
