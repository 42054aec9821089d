#pragma once
// The settings object of the application (one per process): theme, first day of the week, automatic
// holiday import and the window state of every schedule file opened, kept in "SchedulerConfig.db".

#include "kvwindowconfig.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QSqlDatabase;
class QWindow;
class QSqlQuery;

class KvConfig : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool isDarkTheme READ isDarkTheme NOTIFY isDarkThemeChanged)
    Q_PROPERTY(bool isSystemDarkModeEnabled READ isSystemDarkModeEnabled CONSTANT)
    Q_PROPERTY(
        Qt::DayOfWeek firstDayOfWeek READ firstDayOfWeek WRITE setFirstDayOfWeek NOTIFY firstDayOfWeekChanged)
    Q_PROPERTY(bool autoImportHolidays READ autoImportHolidays WRITE setAutoImportHolidays NOTIFY
            autoImportHolidaysChanged)

public:
    // The one settings object of the process, created by the first call and never destroyed.
    static KvConfig* instance();

    // The configuration folder: the settings database and the default schedule file lie in it.
    static QString configDirPath();

    // Reads the common row and then the window rows; creates what the database lacks first.
    bool load();

    QString theme() const { return m_theme; }
    // The property writers: an unchanged value does nothing; with `store` the settings are written.
    void setTheme(const QString& theme, bool store = true);
    bool isDarkTheme() const;
    bool isSystemDarkModeEnabled() const;

    Qt::DayOfWeek firstDayOfWeek() const { return m_firstDayOfWeek; }
    // A day outside Monday..Sunday counts as Sunday.
    void setFirstDayOfWeek(Qt::DayOfWeek day, bool store = true);

    bool autoImportHolidays() const { return m_autoImportHolidays; }
    void setAutoImportHolidays(bool enabled, bool store = true);

    QString databasePath() const { return m_databasePath; }
    QString lastError() const { return m_lastError; }

    QSharedPointer<KvWindowConfig> windowConfig(const QString& url) const;
    void addWindowConfig(const QSharedPointer<KvWindowConfig>& config);
    // Writes the one configuration kept under the URL.
    bool storeWindowConfig(const QString& url);

    Q_INVOKABLE bool store();
    Q_INVOKABLE QString getDefaultScheduleFilePath() const;
    Q_INVOKABLE QString getDefaultScheduleFilePathAsNative() const;
    Q_INVOKABLE void reset();

    // Makes the settings window: a new, parentless window, set up and shown, that deletes itself when
    // closed. The settings library installs it (start-up and tests), so storage does not depend on it.
    using SettingsWindowCreator = std::function<QWindow*()>;
    static void setSettingsWindowCreator(SettingsWindowCreator creator);

    // Opens a new settings window; its destruction emits holidaysUpdated. While one is open, a further
    // request (two "Settings..." within the opening delay) raises it instead of making a second one.
    Q_INVOKABLE void openSettingsWindow();

    // The installed player program, or "" when the player is not installed.
    static QString getOrvalumeExecutablePath();

    static void applyDarkStyle();
    static void applyLightStyle();

public slots:
    // One tick of the dark-mode poll that runs while the theme is "System".
    void checkDarkMode();

signals:
    void themeChanged(const QString& theme);
    void isDarkThemeChanged(bool isDark);
    void firstDayOfWeekChanged(Qt::DayOfWeek firstDay);
    void autoImportHolidaysChanged();
    void resetManager();
    // Emitted each time a settings window has been destroyed.
    void holidaysUpdated();
    // A setting changed through its property could not be written; the value in memory stays.
    void settingsStoreFailed(const QString& message);

private:
    friend class KvConfigTestAccess; // tests only: a settings object on a folder of their own

    explicit KvConfig(const QString& configDir, QObject* parent = nullptr);
    ~KvConfig() override;

    bool openDatabase(QSqlDatabase& db);
    bool isSystemTheme() const;

    bool checkDatabase(QSqlDatabase& db);
    bool createTable(QSqlDatabase& db, const QString& table);
    bool insertCommonRow(QSqlDatabase& db, const QString& user, const QString& theme, const QVariant& extra);
    bool loadCommon();
    void parseExtraJson(const QByteArray& extra);
    QByteArray extraJson() const;
    bool loadWindowConfigs();
    void readWindowConfigRow(const QSqlQuery& query);

    struct PendingIds;
    bool storeCommonRow(QSqlDatabase& db);
    bool storeWindowConfigRows(
        QSqlDatabase& db, const QList<QSharedPointer<KvWindowConfig>>& configs, PendingIds& ids);
    // The common row (with `commonRow`) and the configurations, as one write.
    bool storeRows(bool commonRow, const QList<QSharedPointer<KvWindowConfig>>& configs);
    void storeChangedSetting();

    QString m_user;
    QString m_theme;
    QString m_databasePath;
    QString m_lastError;
    bool m_systemDarkMode = false;
    QTimer m_darkModeTimer;
    bool m_darkModePolling = true;
    Qt::DayOfWeek m_firstDayOfWeek = Qt::Sunday;
    bool m_autoImportHolidays = true;
    QMap<QString, QSharedPointer<KvWindowConfig>> m_windowConfigs;
    QPointer<QWindow> m_settingsWindow;

    static KvConfig* s_instance;
};
