// Pictures of every page of the settings window in the light and the dark theme, to be looked at: the
// Basic page, the holiday editor with its dialogs, the import page with its help and the category list
// with the keyboard. The images land
// in KV_TEST_OUTPUT, named after the language, the page and the theme.

#include "settingswindowfixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

// Drives one settings window through its pages, once per theme, and saves a grab of the window at
// each stop. Holiday files, sample holidays and the theme are put in place before the window
// opens, so its pages find them when they load. A picture is taken only after a wait has shown
// that the page, dialog or menu is settled, and dialogs and menus are closed before the next step.
// The steps form one chain on a single session, so a failed check in pages() ends the run for that
// theme.
Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using SettingsTest::Session;

class TestKvSettingsShot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_output = qEnvironmentVariable("KV_TEST_OUTPUT", QDir::tempPath());
        QVERIFY(QDir().mkpath(m_output));
        // Only two tags exist, chosen by the same test with which main() decides on the
        // translation: a German system gets "en", since no translator is installed for it.
        m_language = QLocale::system().language() == QLocale::Japanese ? "ja" : "en";
        QLocale::setDefault(QLocale::system());
    }

    void pages_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "Light";
        QTest::newRow("dark") << "Dark";
    }

    void pages()
    {
        QFETCH(QString, theme);
        Session s;
        const QLocale locale;
        const QDate today = QDate::currentDate();
        QVERIFY(HolidayTest::makeHolidayFile(locale.territory(), { locale.language(), QLocale::German }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Germany, { QLocale::German }));
        {
            KvHoliday::Database db;
            db.setTerritory(locale.territory());
            db.setLanguage(locale.language());
            QVERIFY(db.verify());
        }
        // The table is named after the first two letters of the locale name: en_US gives
        // holidays_en_tbl. All dates lie ahead of today and the last can fall in the next year:
        // from 1 July 2025 they are 4 July, 10 August and 17 January 2026. The markup in the third
        // title lets the pictures show how the pages draw such text.
        QVERIFY(KvHolidayTest::execute(locale.territory(),
            QStringLiteral("INSERT INTO holidays_%1_tbl (date, title) VALUES ('%2', 'Founding Day'), ('%3', "
                           "'Spring Festival'), ('%4', 'Harvest <b>Day</b>')")
                .arg(locale.name().left(2), today.addDays(3).toString(Qt::ISODate),
                    today.addDays(40).toString(Qt::ISODate), today.addDays(200).toString(Qt::ISODate))));
        s.config->setTheme(theme, false);
        // The shell applies the theme to the application; here the test does.
        if (theme == QLatin1String("Dark"))
            KvConfig::applyDarkStyle();
        else
            KvConfig::applyLightStyle();
        QVERIFY(s.open());
        QVERIFY(SettingsTest::atRest(s));
        save(s, "basic", theme);

        QVERIFY(s.showCategory(1));
        QVERIFY(SettingsTest::editorSettled(s, s.currentPage()));
        QVERIFY(SettingsTest::atRest(s));
        save(s, "editor", theme);
        QMetaObject::invokeMethod(s.currentPage(), "openNewHolidayDialog");
        QVERIFY(SettingsTest::atRest(s, 1));
        save(s, "editor-new", theme);
        QObject* dialog = s.object("newHolidayDialog");
        QVERIFY(dialog);
        QMetaObject::invokeMethod(dialog, "close");
        QVERIFY(SettingsTest::atRest(s));
        QMetaObject::invokeMethod(s.currentPage(), "openCopyHolidayDialog");
        QVERIFY(SettingsTest::atRest(s, 1));
        save(s, "editor-copy", theme);
        QObject* copy = s.currentPage()->findChild<QObject*>(QString(), Qt::FindDirectChildrenOnly);
        Q_UNUSED(copy)
        for (QObject* o : s.currentPage()->children())
            if (o->inherits("QQuickPopup"))
                QMetaObject::invokeMethod(o, "close");
        QVERIFY(SettingsTest::atRest(s));
        QMetaObject::invokeMethod(s.currentPage(), "openAddCountryDialog");
        QVERIFY(SettingsTest::atRest(s, 1));
        save(s, "editor-addcountry", theme);
        // Closed by kind and not by name: popups are QObject children of the page, not visual
        // items, and inherits() also matches types derived from QQuickPopup. Closing a popup that
        // is already closed changes nothing.
        for (QObject* o : s.currentPage()->children())
            if (o->inherits("QQuickPopup"))
                QMetaObject::invokeMethod(o, "close");
        QVERIFY(SettingsTest::atRest(s));
        // The territory menu as a key opens it: below its button.
        QQuickItem* menuButton = s.item(QStringLiteral("countryMenuButton"));
        QObject* menu = s.object(QStringLiteral("countryMenu"));
        QVERIFY(menuButton && menu);
        // The reason matters: Qt Quick Controls show key focus only for focus that came by the
        // keyboard. The space key then goes to the item that has the focus.
        menuButton->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(s.window.data(), Qt::Key_Space);
        // A popup's opened turns true only when its opening transition has ended, while visible is
        // true from the start. On closing, visible turns false only after the closing transition.
        QTRY_VERIFY(menu->property("opened").toBool());
        save(s, "editor-menu-by-key", theme);
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(!menu->property("visible").toBool());
        // The header a host without its own may switch on.
        s.currentPage()->setProperty("headerEnabled", true);
        QQuickItem* editHeader = s.item(QStringLiteral("editHeaderRow"));
        QVERIFY(editHeader);
        QTRY_VERIFY(editHeader->isVisible() && editHeader->height() > 0);
        save(s, "editor-header", theme);

        QVERIFY(s.showCategory(2));
        QVERIFY(SettingsTest::atRest(s));
        save(s, "import", theme);
        QQuickItem* details = s.item(QStringLiteral("formatDetailsArea"));
        QVERIFY(details);
        QMetaObject::invokeMethod(details, "expand");
        // Pictured once the folding area has grown to its content.
        QTRY_VERIFY(details->height() > 0 && details->height() >= details->property("contentHeight").toReal());
        save(s, "import-help", theme);
        // Set again because this is another page object than the editor, with a headerEnabled of
        // its own.
        s.currentPage()->setProperty("headerEnabled", true);
        QQuickItem* importHeader = s.item(QStringLiteral("importHeader"));
        QVERIFY(importHeader);
        QTRY_VERIFY(importHeader->isVisible() && importHeader->height() > 0);
        save(s, "import-header", theme);
        // The category list with the keyboard: the frame on its selected row.
        QQuickItem* categories = s.item(QStringLiteral("categoryMenu"));
        QVERIFY(categories);
        categories->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(SettingsTest::findItem(s.item(QStringLiteral("categoryRow2")), QStringLiteral("categoryFocusMark"))
                        ->isVisible());
        save(s, "categories-focused", theme);
    }

private:
    // Writes a picture such as settings-en-basic-light.png, replacing one of the same name. A
    // failed check here leaves only save(): the test counts as failed, but pages() goes on with
    // its next step.
    void save(Session& s, const char* page, const QString& theme)
    {
        const QImage image = s.window->grabWindow();
        QVERIFY(!image.isNull());
        const QString path = QStringLiteral("%1/settings-%2-%3-%4.png").arg(m_output, m_language, page, theme.toLower());
        QVERIFY(image.save(path));
    }

    QString m_output;
    QString m_language;
};

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Qt Quick Controls settle on a style when they are first loaded, so this has to come before
    // any QML is loaded.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QApplication app(argc, argv);
    QTranslator translator;
    if (QLocale::system().language() == QLocale::Japanese && translator.load(QStringLiteral(KV_SETTINGS_QM)))
        QCoreApplication::installTranslator(&translator);
    TestKvSettingsShot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kvsettingsshot.moc"
