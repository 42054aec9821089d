/*
 * Joins three kinds of work behind one object: direct calls that models answer at once, imports
 * that run on threads of their own, and one copy at a time held by a watcher and its future. The
 * models are made by the constructor and keep their addresses for the manager's whole life. Slow
 * work has no return value, so callers connect to the signals before they start it.
 */
#pragma once
// The controller behind the holiday pages of the settings window: publishes their models on the
// hosting view's engine, runs imports and copies off the GUI thread and reports through signals.

#include <QDate>
#include <QFuture>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QVariantMap>

// Complete types: QML needs to know what the invokables return.
#include "kvholidaycountrylistmodel.h"

// Declared only, since the class holds just a pointer to it; the source file includes the full
// type.
template <typename T> class QFutureWatcher;

namespace KorvantaCommon {
class Translator;
}

namespace KvHoliday {

class AbstractImportHolidays;
class HolidayListModel;
class LocaleListModel;

// Belongs to the GUI thread: its methods touch models that QML reads, and results from workers
// come back through queued connections.
class Manager : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        QString systemRegionLanguageName READ systemRegionLanguageName NOTIFY systemRegionLanguageNameChanged)

public:
    // What a copy hands back: counts "srcCount" (rows read) and "dstCount" (rows written), -1 when
    // the copy stopped before counting.
    struct Result {
        // Decides which of the other members counts: the counts on true, errorMessage on false.
        bool success = false;
        // Stays empty when the copy succeeds.
        QString errorMessage;
        QVariantMap counts;
    };

    // The item only serves to find the QML engine and is not kept. With null the models exist but
    // are not published.
    explicit Manager(QQuickItem* item = nullptr, QObject* parent = nullptr);
    // Blocks until a running copy has ended, but does not wait for imports.
    ~Manager() override;

    // Null when the engine does not belong to a QQuickView, or once that view has been destroyed.
    QQuickView* view() const { return m_view; }
    // The models returned here and below stay owned by the manager, so callers must not delete
    // them.
    LocaleListModel* countries() const { return m_countries; }
    LocaleListModel* languages() const { return m_languages; }
    HolidayListModel* holidays() const { return m_holidays; }
    CountryListModel* holidayCountries() const { return m_holidayCountries; }
    KorvantaCommon::Translator* translator() const { return m_translator; }

    QString systemRegionLanguageName() const;

    // Does nothing, and signals nothing, for a pair without a web preset.
    Q_INVOKABLE void importHolidaysFromWeb(
        const QString& territoryCode, const QString& languageCode, bool overwrite = false);
    Q_INVOKABLE void importHolidaysFromFile(const QString& territoryCode, const QString& languageCode,
        const QString& filePath, bool overwrite = false);
    Q_INVOKABLE bool holidayExists(const QString& dateStr) const;
    Q_INVOKABLE QString dayOfWeekName(const QDate& date) const;
    // Both this and dateName() add the Japanese counter only under the ja_JP default locale.
    Q_INVOKABLE QString yearName(int year) const;
    Q_INVOKABLE QString dateName(int day) const;
    Q_INVOKABLE void addHoliday(const QDate& date, const QString& title);
    Q_INVOKABLE void deleteSelectedHolidays();
    // Simulates a left click near the top left corner of the view, a moment after the call.
    Q_INVOKABLE void sendMouseEvent();
    Q_INVOKABLE bool countryExists(const QString& code) const;
    Q_INVOKABLE bool languageExists(const QString& code) const;
    Q_INVOKABLE void addCountry(const QString& code);
    Q_INVOKABLE void addLanguage(const QString& langCode);
    Q_INVOKABLE void deleteCountry(const QString& code);
    Q_INVOKABLE void deleteLanguage(const QString& code);
    Q_INVOKABLE bool setDefaultLanguage(const QString& langCode);
    // Takes the language first and the country second, the reverse of the import and copy methods.
    Q_INVOKABLE void changeLocale(const QString& langCode, const QString& countryCode);
    // The caller has to release the model with destroyObject().
    Q_INVOKABLE KvHoliday::CountryListModel* createHolidayCountryModel();
    Q_INVOKABLE void destroyObject(QObject* object);
    // Refuses a copy onto itself, and a second copy while one is running.
    Q_INVOKABLE void copyHolidays(const QString& srcCountryCode, const QString& srcLanguageCode,
        const QString& destCountryCode, const QString& destLanguageCode, bool overwrite = false);
    Q_INVOKABLE QString readTextFile(const QString& path) const;

    // True while a copy runs (from copyHolidays until its result has been reported).
    bool isCopying() const { return m_copyWatcher != nullptr; }

signals:
    void importingHolidaysStarted();
    void importingHolidaysErrorOccurred(const QString& message);
    // Sent before the editor's list is reloaded, so a receiver may still see the old rows.
    void importingHolidaysCompleted(qsizetype count);
    void importingHolidaysFinished();
    void addingHolidayFailed(const QString& message);
    void deletingHolidaysFailed(const QString& message);
    void addCountryFailed(const QString& message);
    void deleteCountryFailed(const QString& message);
    // Sent after the editor's list has been reloaded.
    void deleteCountrySucceeded();
    void systemRegionLanguageNameChanged();
    void addLanguageFailed(const QString& message);
    void deleteLanguageFailed(const QString& message);
    void setDefaultLanguageFailed(const QString& message);
    void showModalSpinnerRequested(const QString& text);
    // Comes before the completion or error signal of a copy.
    void hideModalSpinnerRequested();
    void copyHolidaysCompleted(long sourceCount, long copiedCount);
    void copyHolidaysErrorOccurred(const QString& message);

    // Emitted when the manager goes: every import still running is asked to stop.
    void stopImportsRequested();

private:
    // The second argument is the button state after the event, not the button that changed.
    void sendButtonEvent(QEvent::Type type, Qt::MouseButtons buttons);
    void initialize(QQuickItem* item);
    void importDefaultCountry(const QString& countryCode, const QString& languageCode);
    // Takes over the importer; callers must not use it afterwards.
    void runImporter(AbstractImportHolidays* importer);
    void copyFinished();

    // A guarded pointer, because the view is owned elsewhere and may be destroyed first.
    QPointer<QQuickView> m_view;
    KorvantaCommon::Translator* m_translator = nullptr;
    LocaleListModel* m_countries = nullptr;
    LocaleListModel* m_languages = nullptr;
    HolidayListModel* m_holidays = nullptr;
    CountryListModel* m_holidayCountries = nullptr;
    // Also serves as the mark of a running copy: it is set exactly from the start until
    // copyFinished() clears it.
    QFutureWatcher<Result>* m_copyWatcher = nullptr;
    // Kept beside the watcher so that the destructor can wait for the copy.
    QFuture<Result> m_copyFuture;
};

} // namespace KvHoliday

// Lets a Result be stored in a QVariant.
Q_DECLARE_METATYPE(KvHoliday::Manager::Result)
