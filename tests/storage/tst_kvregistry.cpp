/*
 * Checks how KvPlatform answers registry lookups from an INI file: where the file lies, what a
 * missing value means, how the dark mode rule reads a stored value, and how the player's path is
 * built. Most tests write a registry file into a temporary folder, point KvPlatform at it with
 * setRegistryFileForTest() and then ask their question. That override is state of the whole
 * process, so cleanup() clears it after each test. Two tests use the default file in the config
 * folder instead.
 */
#include "kvpaths.h"
#include "kvregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QSettings separates groups with '/', so the backslashes of a registry path are turned round. In
// the file the first part becomes the section and the rest a key with backslashes, as the raw text
// in changedFileIsSeenByTheNextRead() shows.
QString iniKey(const QString& keyPath, const QString& name)
{
    return QString(keyPath).replace('\\', '/') + '/' + name;
}

void storeValue(const QString& iniPath, const QString& keyPath, const QString& name, const QVariant& value)
{
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.setValue(iniKey(keyPath, name), value);
    // Writes the value out now, so that status() can report a failed write and the code under test
    // finds it in the file.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

const QString personalizeKey = QLatin1String(KvPlatform::PersonalizeKey);
const QString lightThemeName = QLatin1String(KvPlatform::AppsUseLightThemeName);
const QString playerKey
    = QLatin1String(KvPlatform::UninstallKey) + '\\' + QLatin1String(KvPlatform::PlayerInstallerId);
const QString installLocationName = QLatin1String(KvPlatform::InstallLocationName);

} // namespace

class TestKvRegistry : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { KvPlatform::setRegistryFileForTest(QString()); }

    // With no file at all the light theme value still reads as 1, while the player's value stays
    // absent: the default belongs to the one name and not to lookups in general.
    void freshDesktopIsLightWithoutPlayer()
    {
        QCOMPARE(KvPlatform::registryFilePath(), KvPaths::configDirPath() + "/platform-registry.ini");
        QVERIFY(!QFile::exists(KvPlatform::registryFilePath()));
        QCOMPARE(
            KvPlatform::registryValue(personalizeKey, lightThemeName), std::optional<QVariant>(QVariant(1)));
        QVERIFY(!KvPlatform::isSystemDarkMode());
        QCOMPARE(KvPlatform::playerExecutablePath(), QString());
        QVERIFY(!KvPlatform::registryValue(playerKey, installLocationName).has_value());
    }

    void darkModeRule_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("dark");
        QTest::newRow("0 is dark") << QVariant(0) << true;
        QTest::newRow("1 is light") << QVariant(1) << false;
        QTest::newRow("text 0 is dark") << QVariant("0") << true;
        // Text that is no number converts to 0, and 0 means dark.
        QTest::newRow("not a number reads as 0") << QVariant("dark") << true;
    }
    void darkModeRule()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, dark);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath("registry.ini");
        storeValue(ini, personalizeKey, lightThemeName, stored);
        KvPlatform::setRegistryFileForTest(ini);
        QCOMPARE(KvPlatform::isSystemDarkMode(), dark);
    }

    // The bare rule takes an absent value as dark. A fresh desktop is light all the same, because
    // registryValue() supplies 1 before the rule is asked.
    void missingValueCountsAsDark()
    {
        QVERIFY(KvPlatform::isDarkModeValue(std::nullopt));
        QVERIFY(!KvPlatform::isDarkModeValue(QVariant(1)));
    }

    void defaultFileInConfigFolderIsRead()
    {
        QVERIFY(KvPaths::ensureDir(KvPaths::configDirPath()));
        const QString ini = KvPaths::configDirPath() + "/platform-registry.ini";
        storeValue(ini, personalizeKey, lightThemeName, 0);
        QVERIFY(KvPlatform::isSystemDarkMode());
        // Removing the file brings the light default back at the next read, and leaves the default
        // place empty for freshDesktopIsLightWithoutPlayer() in a later run.
        QVERIFY(QFile::remove(ini));
        QVERIFY(!KvPlatform::isSystemDarkMode());
    }

    void changedFileIsSeenByTheNextRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath("registry.ini");
        KvPlatform::setRegistryFileForTest(ini);
        storeValue(ini, personalizeKey, lightThemeName, 1);
        QVERIFY(!KvPlatform::isSystemDarkMode());
        // Rewritten from outside the process's QSettings, as another program would do it.
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The Padding entry makes the file longer than the one stored before, so the change shows
        // in the size even if both writes fall into the same timestamp.
        file.write(
            "[HKEY_CURRENT_USER]\n"
            "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\\AppsUseLightTheme=0\n"
            "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\\Padding=xxxxxxxxxxxx\n");
        file.close();
        QVERIFY(KvPlatform::isSystemDarkMode());
    }

    // The folder name contains a space, and the player is a small script that leaves a marker
    // file. The test thus proves that the returned path can be started as it stands, not just that
    // the text matches.
    void playerPathComesFromInstallLocation()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString installFolder = dir.filePath("Orvalume Player");
        QVERIFY(QDir().mkpath(installFolder));
        const QString player = installFolder + "/Orvalume.exe";
        const QString marker = dir.filePath("started.txt");
        {
            QFile script(player);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QString("#!/bin/sh\necho started > '%1'\n").arg(marker).toUtf8());
            script.close();
            // Without the execute permission the script could not be started below.
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QString ini = dir.filePath("registry.ini");
        storeValue(ini, playerKey, installLocationName, installFolder);
        KvPlatform::setRegistryFileForTest(ini);

        QCOMPARE(KvPlatform::playerExecutablePath(), player);
        QCOMPARE(QProcess::execute(KvPlatform::playerExecutablePath(), {}), 0);
        QVERIFY(QFile::exists(marker));
    }

    // An install location that is present but empty must give no path, rather than the bare file
    // name of the player.
    void emptyInstallLocationMeansNoPlayer()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath("registry.ini");
        storeValue(ini, playerKey, installLocationName, QString());
        KvPlatform::setRegistryFileForTest(ini);
        QCOMPARE(KvPlatform::playerExecutablePath(), QString());
    }

    void anyKeyCanBeRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath("registry.ini");
        const QString key = QLatin1String(KvPlatform::ProgramKey) + "\\HolidaySources";
        storeValue(ini, key, "JP", "http://127.0.0.1:8080/");
        KvPlatform::setRegistryFileForTest(ini);
        QCOMPARE(
            KvPlatform::registryValue(key, "JP").value_or(QVariant()).toString(), "http://127.0.0.1:8080/");
        // A name missing under an existing key gives no value, even though its neighbour JP is
        // there.
        QVERIFY(!KvPlatform::registryValue(key, "US").has_value());
        QCOMPARE(KvPlatform::registryFilePath(), ini);
    }
};

QTEST_GUILESS_MAIN(TestKvRegistry)
#include "tst_kvregistry.moc"
