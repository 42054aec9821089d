#pragma once
// Fetches the holidays of the system locale from the web at start-up, without any view: picks the
// preset for the locale, runs it on a worker thread, forwards its signals and deletes itself afterwards.

#include <QLocale>
#include <QObject>

namespace KvHoliday {

class AbstractImportHolidays;

class HolidayImporter : public QObject {
    Q_OBJECT
public:
    explicit HolidayImporter(QObject* parent = nullptr);

    QLocale locale() const { return m_locale; }
    bool autoDelete() const { return m_autoDelete; }
    bool overwrite() const { return m_overwrite; }

    // Starts the import for the locale and returns at once.
    void importHolidays();
    // Runs a configured importer on a worker thread of its own, forwarding its signals.
    void runImporter(AbstractImportHolidays* importer);

signals:
    void importingHolidaysStarted();
    void importingHolidaysErrorOccurred(const QString& msg);
    void importingHolidaysCompleted(qsizetype count);
    void importingHolidaysFinished();

private:
    bool m_autoDelete = true;
    QLocale m_locale;
    bool m_overwrite = false;
};

} // namespace KvHoliday
