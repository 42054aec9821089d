#pragma once
// Installs, for one locale, one translator per family of ".qm" files ("<prefix>_<locale>.qm") found in
// the "translations" folders beside the program and in the resources, and in any extra folders.

#include <QList>
#include <QLocale>
#include <QObject>
#include <QStringList>

class QTranslator;

namespace KorvantaCommon {

class Translator : public QObject {
    Q_OBJECT

public:
    explicit Translator(QObject* parent = nullptr);

    // Installs a translator for every file-name prefix of every folder that has a file for the
    // locale; true when this call installed at least one.
    bool load(const QLocale locale, const QStringList extraFolders);

    QLocale locale() const { return m_locale; }
    QStringList extraFolders() const { return m_extraFolders; }
    QStringList searchFolders() const { return m_searchFolders; }
    // Every translator this object made, installed or not. They are children of the application and
    // are never uninstalled: once installed they stay in effect until the application ends.
    QList<QTranslator*> translators() const { return m_translators; }

private:
    QLocale m_locale;
    QList<QTranslator*> m_translators;
    QStringList m_extraFolders;
    QStringList m_searchFolders;
};

} // namespace KorvantaCommon
