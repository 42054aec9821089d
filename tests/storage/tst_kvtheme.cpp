/*
 * Checks the light and dark styles and how KvConfig chooses between them: the colours and style
 * sheet that are applied, the signals a theme change sends, the poll that follows the system
 * setting, and the storing of the theme. Style, palette, style sheet and colour scheme belong to
 * the whole application, so init() puts the light style in place before each test and builds a new
 * KvConfig on a temporary folder. The system setting is simulated by writing the registry file
 * that KvPlatform reads. Tests that need the config to start with a certain system setting write
 * it first and then call reset() again.
 */
#include "kvcolorscheme.h"
#include "kvconfig.h"
#include "kvconfigtestaccess.h"
#include "kvregistry.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// One expected colour of the application palette, found by its group and role.
struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor color;
};

// Compared character by character with the sheet of the application, so a change of the dark
// sheet, even in its spacing, has to be made here too.
const QString kDarkSheet = QStringLiteral(
    "QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }"
    "QMenu {background-color: #2d2d2d;  border: 1px solid #505050; min-width: 180px; border-radius: 6px; "
    "padding: 5px; }"
    "QMenu::item {margin: 3px; padding: 3px}"
    "QMenu::item::selected {background: #404040; border-radius: 3px}"
    "QMenu::separator {height: 1px; background: #666666; margin-left: 3px; margin-right: 3px;}"
    "QMenu::indicator:checked {image: url(:/images/check.svg); width: 16px;}");

// Beside its colours the light sheet differs from the dark one in the menu radius, the item
// padding and the black check mark.
const QString kLightSheet = QStringLiteral(
    "QToolTip { color: #000000; background-color: #f0f0f0; border: 1px solid #bbbbbb; }"
    "QMenu {background-color: #f0f0f0;  border: 1px solid #bbbbbb; min-width: 180px; border-radius: 10px; "
    "padding: 5px;}"
    "QMenu::item {margin: 3px; padding: 3px; padding-left: 8px; padding-right: 32px; background-color: "
    "transparent;}"
    "QMenu::item::selected {background: #e1e1e1}"
    "QMenu::separator {height: 1px; background: #bbbbbb; margin-left: 3px; margin-right: 3px;}"
    "QMenu::indicator:checked {image: url(:/images/check_black.svg); width: 16px;}");

// Uses '/' as QSettings expects it between groups, in place of the backslashes of the registry
// path.
QString darkValueKey()
{
    return QString(KvPlatform::PersonalizeKey).replace('\\', '/') + '/' + KvPlatform::AppsUseLightThemeName;
}

} // namespace

// Lets a list of entries travel through a test data column. The macro has to stand outside any
// namespace and ahead of the first use of the type.
Q_DECLARE_METATYPE(QList<PaletteEntry>)

class TestKvTheme : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Not owned here: KvConfigTestAccess creates and destroys it. After each reset() the returned
    // pointer must be taken over, and connections and spies must be made on the new object.
    KvConfig* m_config = nullptr;

    // What the main window does with every theme change.
    void applyAsTheMainWindowDoes()
    {
        // "System" asks the system setting and "Dark" is dark by itself, both in any letter case.
        // Other texts, "Light" among them, end in the light style.
        const bool dark = (m_config->theme().compare("System", Qt::CaseInsensitive) == 0
                              && m_config->isSystemDarkModeEnabled())
            || m_config->theme().compare("Dark", Qt::CaseInsensitive) == 0;
        if (dark)
            KvConfig::applyDarkStyle();
        else
            KvConfig::applyLightStyle();
    }

    // Relative luminance as WCAG defines it, from 0 for black to 1 for white. Green weighs most:
    // pure green gives 0.7152, pure blue 0.0722.
    static qreal luminance(const QColor& color)
    {
        // Undoes the sRGB gamma, with a straight line for very dark values and a power curve
        // above. A channel of 0x7f is 0.498 and comes out at about 0.212.
        auto channel = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
            + 0.0722 * channel(color.blueF());
    }

    // WCAG contrast ratio. The lighter colour goes on top, so the order of the arguments does not
    // matter. White against black gives 1.05 / 0.05 = 21, equal colours give 1, and the added 0.05
    // keeps black from causing a division by zero.
    static qreal contrast(const QColor& a, const QColor& b)
    {
        const qreal la = luminance(a);
        const qreal lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    // The argument is the stored AppsUseLightTheme value, so 0 makes the system dark and 1 makes
    // it light. An invalid QVariant removes the entry, which is the state of a fresh desktop.
    void setSystemDarkMode(const QVariant& appsUseLightTheme)
    {
        // A local object: its destructor writes the change to the file, so the value is there when
        // the function returns.
        QSettings registry(KvPlatform::registryFilePath(), QSettings::IniFormat);
        if (appsUseLightTheme.isValid())
            registry.setValue(darkValueKey(), appsUseLightTheme);
        else
            registry.remove(darkValueKey());
    }

private slots:
    // The registry file is redirected before reset(), so that the new config meets this test's
    // system setting and not the one in the default file. Applying the light style first removes
    // what the test before left in the application.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        KvPlatform::setRegistryFileForTest(m_dir->filePath("registry.ini"));
        KvConfig::applyLightStyle();
        m_config = KvConfigTestAccess::reset(m_dir->filePath("config"));
    }

    // Goes in the reverse order of init(): the config with its poll is destroyed before the
    // registry file it reads is switched back and the folder is deleted.
    void cleanup()
    {
        KvConfigTestAccess::destroy();
        KvPlatform::setRegistryFileForTest(QString());
        m_dir.reset();
    }

    void stylesSetSchemePaletteAndSheet_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QList<PaletteEntry>>("entries");
        QTest::addColumn<QString>("sheet");

        // A window must keep its colours when it loses the focus, so both groups expect the same
        // values. The disabled group gets its own shorter lists below.
        const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Inactive };
        QList<PaletteEntry> dark;
        QList<PaletteEntry> light;
        for (QPalette::ColorGroup group : groups) {
            dark += {
                { group, QPalette::Window, QColor(0x32, 0x32, 0x32) },
                { group, QPalette::WindowText, QColor(0xeb, 0xeb, 0xeb) },
                { group, QPalette::Base, QColor(0x17, 0x17, 0x17) },
                { group, QPalette::AlternateBase, QColor(0x98, 0x98, 0x98) },
                { group, QPalette::ToolTipBase, QColor(0x98, 0x98, 0x98) },
                { group, QPalette::ToolTipText, QColor(0xeb, 0xeb, 0xeb) },
                { group, QPalette::Highlight, QColor(0x31, 0x4f, 0x78) },
                { group, QPalette::Text, QColor(0xeb, 0xeb, 0xeb) },
                { group, QPalette::Button, QColor(0x50, 0x50, 0x50) },
                { group, QPalette::ButtonText, QColor(0xeb, 0xeb, 0xeb) },
                { group, QPalette::BrightText, QColor(0xff, 0, 0) },
                { group, QPalette::Link, QColor(0x2a, 0x82, 0xda) },
            };
            // Roles missing here, such as Highlight and Link, are left unchecked for the light
            // style.
            light += {
                { group, QPalette::Window, QColor(0xf0, 0xf0, 0xf0) },
                { group, QPalette::WindowText, QColor(0, 0, 0) },
                { group, QPalette::Base, QColor(0xfa, 0xfa, 0xfa) },
                { group, QPalette::AlternateBase, QColor(0xf0, 0xf0, 0xf0) },
                { group, QPalette::Text, QColor(0, 0, 0) },
                { group, QPalette::Button, QColor(0xe6, 0xe6, 0xe6) },
                { group, QPalette::ButtonText, QColor(0, 0, 0) },
                { group, QPalette::Shadow, QColor(0, 0, 0) },
            };
        }
        dark += {
            { QPalette::Disabled, QPalette::Text, QColor(0x7f, 0x7f, 0x7f) },
            { QPalette::Disabled, QPalette::ButtonText, QColor(0x7f, 0x7f, 0x7f) },
            { QPalette::Disabled, QPalette::Window, QColor(0x32, 0x32, 0x32) },
            { QPalette::Disabled, QPalette::Highlight, QColor(0x31, 0x4f, 0x78) },
        };
        light += {
            { QPalette::Disabled, QPalette::Text, QColor(0xc0, 0xc0, 0xc0) },
            { QPalette::Disabled, QPalette::ButtonText, QColor(0xc0, 0xc0, 0xc0) },
            { QPalette::Disabled, QPalette::Base, QColor(0xfa, 0xfa, 0xfa) },
        };
        // The dark row holds 2 * 12 + 4 = 28 entries, the light row 2 * 8 + 3 = 19.
        QTest::newRow("dark") << true << dark << kDarkSheet;
        QTest::newRow("light") << false << light << kLightSheet;
    }

    void stylesSetSchemePaletteAndSheet()
    {
        QFETCH(bool, dark);
        QFETCH(QList<PaletteEntry>, entries);
        QFETCH(QString, sheet);

        // Start from the other style, so that every value below is set by the one applied.
        dark ? KvConfig::applyLightStyle() : KvConfig::applyDarkStyle();
        qApp->setStyleSheet(QString());
        // Sets a style that neither theme uses, so that finding "fusion" further down proves the
        // applied theme chose it. The sheet had to be cleared first for style() to show the real
        // style.
        QApplication::setStyle(QStyleFactory::create("Windows"));
        QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
        // Created after the switch to the other style, so the one change it must count is the
        // switch under test.
        QSignalSpy schemeSpy(KvColorScheme::instance(), &KvColorScheme::changed);
        dark ? KvConfig::applyDarkStyle() : KvConfig::applyLightStyle();

        QCOMPARE(KvColorScheme::instance()->scheme(), dark ? KvColorScheme::Dark : KvColorScheme::Light);
        QCOMPARE(schemeSpy.count(), 1);
        QCOMPARE(qApp->styleSheet(), sheet);
        // Under a style sheet the application style is a wrapper; without it the applied style shows.
        qApp->setStyleSheet(QString());
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
        // The sheet goes back before the palette is read, so the colours are checked in the state
        // the applied style leaves behind.
        qApp->setStyleSheet(sheet);
        const QPalette palette = QApplication::palette();
        for (const PaletteEntry& entry : entries) {
            QVERIFY2(palette.color(entry.group, entry.role) == entry.color,
                qPrintable(QString("group %1 role %2: %3 instead of %4")
                               .arg(entry.group)
                               .arg(entry.role)
                               .arg(palette.color(entry.group, entry.role).name(), entry.color.name())));
        }
        // The program's own notion of dark: the text colour is light.
        QCOMPARE(palette.color(QPalette::Text).lightnessF() > 0.51, dark);
    }

    // Placeholder text of an input is drawn on the base colour: it must stay readable in both styles
    // (a contrast of at least 4.5 : 1), and lighter than the typed text so that it reads as a hint.
    void placeholderTextReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    void placeholderTextReadable()
    {
        QFETCH(bool, dark);
        // Switches over from the opposite style, so that the colours measured come from the style
        // named in the row.
        dark ? KvConfig::applyLightStyle() : KvConfig::applyDarkStyle();
        dark ? KvConfig::applyDarkStyle() : KvConfig::applyLightStyle();
        const QPalette palette = QApplication::palette();
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            const QColor base = palette.color(group, QPalette::Base);
            const QColor hint = palette.color(group, QPalette::PlaceholderText);
            // What is seen: the hint laid over the base with its alpha.
            const qreal a = hint.alphaF();
            // Mixes each channel by the alpha. A white hint at alpha 0.5 over the dark base 0x17
            // would give 0.5 + 0.5 * 0.09 = 0.545, which is 0x8b.
            const QColor seen = QColor::fromRgbF(hint.redF() * a + base.redF() * (1 - a),
                hint.greenF() * a + base.greenF() * (1 - a), hint.blueF() * a + base.blueF() * (1 - a));
            const qreal ratio = contrast(seen, base);
            QVERIFY2(ratio >= 4.5,
                qPrintable(QString("group %1: %2 on %3 gives %4 : 1")
                               .arg(group)
                               .arg(seen.name(), base.name())
                               .arg(ratio)));
            // The upper limit is the contrast of the typed text. With the colours listed above
            // that is about 15 : 1 in the dark style (0xeb on 0x17) and about 20 : 1 in the light
            // one (black on 0xfa), so the hint has to lie between 4.5 and that value.
            QVERIFY2(contrast(seen, base) < contrast(palette.color(group, QPalette::Text), base),
                qPrintable(QString("group %1: the hint %2 stands out more than the text")
                               .arg(group)
                               .arg(seen.name())));
        }
    }

    // For the fixed themes the scheme is set to the opposite of the expected answer, so a result
    // taken from the scheme would fail. For "System" in any letter case the scheme decides, and
    // those are the rows that poll.
    void isDarkTheme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("darkScheme");
        QTest::addColumn<bool>("isDark");
        QTest::addColumn<bool>("polls");

        QTest::newRow("Dark") << "Dark" << false << true << false;
        QTest::newRow("dark") << "dark" << false << true << false;
        QTest::newRow("Light") << "Light" << true << false << false;
        QTest::newRow("other text") << "Blue" << true << false << false;
        QTest::newRow("System, dark scheme") << "System" << true << true << true;
        QTest::newRow("SYSTEM, dark scheme") << "SYSTEM" << true << true << true;
        QTest::newRow("system, light scheme") << "system" << false << false << true;
    }

    void isDarkTheme()
    {
        QFETCH(QString, theme);
        QFETCH(bool, darkScheme);
        QFETCH(bool, isDark);
        QFETCH(bool, polls);

        // The scheme is set before the spies exist, so they count what setTheme() sends and
        // nothing else.
        darkScheme ? KvConfig::applyDarkStyle() : KvConfig::applyLightStyle();
        QSignalSpy themeSpy(m_config, &KvConfig::themeChanged);
        QSignalSpy darkSpy(m_config, &KvConfig::isDarkThemeChanged);
        m_config->setTheme(theme, false);
        // The text is kept as it was given. Case is ignored when it is interpreted, not when it is
        // stored.
        QCOMPARE(m_config->theme(), theme);
        QCOMPARE(m_config->isDarkTheme(), isDark);
        QCOMPARE(themeSpy.count(), 1);
        QCOMPARE(themeSpy.at(0).at(0).toString(), theme);
        QCOMPARE(darkSpy.count(), 1);
        QCOMPARE(darkSpy.at(0).at(0).toBool(), isDark);
        QCOMPARE(KvConfigTestAccess::isPollRunning(m_config), polls);
        QCOMPARE(KvConfigTestAccess::isPolling(m_config), polls);
        // The interval is the same whether the poll runs or not.
        QCOMPARE(KvConfigTestAccess::pollInterval(m_config), 500);
    }

    // Four calls give three pairs of signals. The second "Dark" is the same text and sends
    // nothing, but "dark" is a different text and sends both signals, although the answer stays
    // dark. Listeners of isDarkThemeChanged must therefore cope with a repeated value.
    void themeChangedComesBeforeIsDarkThemeChanged()
    {
        QStringList order;
        connect(m_config, &KvConfig::themeChanged, this,
            [&](const QString& theme) { order << "theme:" + theme; });
        connect(m_config, &KvConfig::isDarkThemeChanged, this,
            [&](bool dark) { order << QString("dark:%1").arg(dark); });
        m_config->setTheme("Dark", false);
        m_config->setTheme("Dark", false);
        m_config->setTheme("dark", false);
        m_config->setTheme("Light", false);
        QCOMPARE(
            order, QStringList({ "theme:Dark", "dark:1", "theme:dark", "dark:1", "theme:Light", "dark:0" }));
    }

    // No event loop runs between a write and the following read, so the new value cannot come from
    // a poll tick: the getter itself has to look it up.
    void systemSettingIsReadAnewAtEveryAccess()
    {
        setSystemDarkMode(0);
        QCOMPARE(m_config->isSystemDarkModeEnabled(), true);
        setSystemDarkMode(1);
        QCOMPARE(m_config->isSystemDarkModeEnabled(), false);
        setSystemDarkMode(QVariant()); // nothing stored: a fresh desktop is light
        QCOMPARE(m_config->isSystemDarkModeEnabled(), false);
    }

    void systemThemeFollowsTheSystemSetting()
    {
        setSystemDarkMode(0);
        m_config = KvConfigTestAccess::reset(m_dir->filePath("config")); // sees the dark setting at start
        // Made on the object just returned by reset(). The style follows the theme here only
        // through this connection, as setTheme() is called next.
        connect(m_config, &KvConfig::themeChanged, this, &TestKvTheme::applyAsTheMainWindowDoes);
        QSignalSpy darkSpy(m_config, &KvConfig::isDarkThemeChanged);

        m_config->setTheme("System");
        QVERIFY(KvConfigTestAccess::isPollRunning(m_config));
        QCOMPARE(KvColorScheme::instance()->scheme(), KvColorScheme::Dark);
        QVERIFY(m_config->isDarkTheme());
        // More than one signal is allowed, since both the theme and the scheme change, so the last
        // value is what counts.
        QVERIFY(!darkSpy.isEmpty());
        QCOMPARE(darkSpy.last().at(0).toBool(), true);

        // The user switches the system to light: the poll applies the light style.
        darkSpy.clear();
        setSystemDarkMode(1);
        // Runs the event loop while it waits, which gives the poll a chance to tick. The limit of
        // 5 seconds leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!darkSpy.isEmpty(), 5000);
        QCOMPARE(darkSpy.last().at(0).toBool(), false);
        QCOMPARE(KvColorScheme::instance()->scheme(), KvColorScheme::Light);
        QCOMPARE(qApp->styleSheet(), kLightSheet);
        QVERIFY(!m_config->isDarkTheme());
        QVERIFY(KvConfigTestAccess::isPollRunning(m_config));

        // And back to dark.
        darkSpy.clear();
        // A second switch proves that the poll goes on after it has reported a change.
        setSystemDarkMode(0);
        QTRY_VERIFY_WITH_TIMEOUT(!darkSpy.isEmpty(), 5000);
        QCOMPARE(darkSpy.last().at(0).toBool(), true);
        QCOMPARE(qApp->styleSheet(), kDarkSheet);
    }

    void leavingSystemStopsThePoll()
    {
        // Starts from a light system, so that the later switch to dark is a real change the poll
        // could react to.
        setSystemDarkMode(1);
        m_config = KvConfigTestAccess::reset(m_dir->filePath("config"));
        m_config->setTheme("System", false);
        QVERIFY(KvConfigTestAccess::isPollRunning(m_config));
        m_config->setTheme("Light", false);
        QVERIFY(!KvConfigTestAccess::isPollRunning(m_config));
        QVERIFY(!KvConfigTestAccess::isPolling(m_config));

        KvConfig::applyLightStyle();
        QSignalSpy darkSpy(m_config, &KvConfig::isDarkThemeChanged);
        setSystemDarkMode(0);
        // Called directly to stand for that tick. Under "Light" it must leave the scheme, the
        // sheet and the signals alone although the system is now dark, and it must not start the
        // poll again.
        m_config->checkDarkMode(); // a tick that was already queued
        QCOMPARE(KvColorScheme::instance()->scheme(), KvColorScheme::Light);
        QCOMPARE(qApp->styleSheet(), kLightSheet);
        QVERIFY(darkSpy.isEmpty());
        QVERIFY(!KvConfigTestAccess::isPollRunning(m_config));
    }

    // A fixed theme gives its own answer, so switching the style under "Dark" must not be
    // announced. Under "System" the same switch changes the answer and is announced once.
    void schemeChangesReachOnlyTheSystemTheme()
    {
        m_config->setTheme("Dark", false);
        QSignalSpy darkSpy(m_config, &KvConfig::isDarkThemeChanged);
        KvConfig::applyLightStyle();
        KvConfig::applyDarkStyle();
        QVERIFY(darkSpy.isEmpty());

        m_config->setTheme("System", false);
        // Drops the signal sent by setTheme() itself. The scheme is still dark at this point, so
        // the light style that follows is a real change.
        darkSpy.clear();
        KvConfig::applyLightStyle();
        QCOMPARE(darkSpy.count(), 1);
        QCOMPARE(darkSpy.at(0).at(0).toBool(), false);
    }

    // QML writes through the property system, as setProperty() does here. The second config is
    // built on the same folder and gets the theme back by load(), which must also start the poll
    // without a call of setTheme() from outside.
    void qmlWriteStoresTheTheme()
    {
        QVERIFY(m_config->load());
        QVERIFY(m_config->setProperty("theme", "System"));
        QCOMPARE(m_config->theme(), QStringLiteral("System"));
        m_config = KvConfigTestAccess::reset(m_dir->filePath("config"));
        QVERIFY(m_config->load());
        QCOMPARE(m_config->theme(), QStringLiteral("System"));
        QVERIFY(KvConfigTestAccess::isPollRunning(m_config));
    }
};

// Needs a full QApplication, because styles, palettes and style sheets belong to it.
QTEST_MAIN(TestKvTheme)
#include "tst_kvtheme.moc"
