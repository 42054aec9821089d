/*
 * Turns calls from the pages into work on the models, the importers and the holiday files, and
 * answers with signals. The constructor loads the translator and then builds and publishes the
 * models, which live as its children. Imports pass through runImporter(), which wires an
 * importer's signals back to this thread before handing it to a worker. A copy runs as a single
 * future that copyFinished() collects. Both commit a pending title edit first, and reload the
 * holiday list afterwards so that it shows what was written.
 */
#include "kvholidaymanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "kvholidaycountrylistmodel.h"
#include "kvholidaydatabase.h"
#include "kvholidayholidaylistmodel.h"
#include "kvholidayimportholidaysfromfile.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidaylanguagelistmodel.h"
#include "kvholidaylocalelistmodel.h"
#include "kvlogging.h"
#include "kvtranslator.h"

namespace KvHoliday {

namespace {

    QLocale::Territory toTerritory(const QString& code)
    {
        // A code that Qt does not know becomes AnyTerritory, so callers get a value and not an
        // error.
        return QLocale::codeToTerritory(code);
    }

    QLocale::Language toLanguage(const QString& code)
    {
        // AnyLanguageCode accepts two-letter and three-letter codes alike: "ja" and "jpn" both
        // give Japanese. An unknown code becomes AnyLanguage.
        return QLocale::codeToLanguage(code, QLocale::AnyLanguageCode);
    }

    // The web preset for a territory and language, or none.
    AbstractImportHolidays* webImporterFor(QLocale::Territory territory, QLocale::Language language)
    {
        // Both parts must match: Japan with English gets no importer. The new importer has no
        // parent, so the caller has to pass it on to runImporter().
        if (territory == QLocale::Japan && language == QLocale::Japanese)
            return new ImportHolidaysJP;
        if (territory == QLocale::UnitedStates && language == QLocale::English)
            return new ImportHolidaysUS;
        return nullptr;
    }

    bool isJapaneseDefaultLocale()
    {
        // Compares language and territory together, so Japanese set for another territory does not
        // count. It reads the default locale of the application, not that of the system.
        return QLocale().name().compare(QLatin1String("ja_JP"), Qt::CaseInsensitive) == 0;
    }

} // namespace

Manager::Manager(QQuickItem* item, QObject* parent)
    : QObject(parent)
{
    // A child of the manager, so it is deleted with it. It is loaded before initialize() builds
    // the models.
    m_translator = new KorvantaCommon::Translator(this);
    m_translator->load(QLocale(), QStringList());
    initialize(item);
}

Manager::~Manager()
{
    // Running imports own everything they touch; asked to stop, they end and delete themselves on
    // their own threads, and nothing they still report reaches this object.
    emit stopImportsRequested();
    // The copy works on connections and values of its own; let it end before its watcher goes.
    if (m_copyWatcher)
        m_copyFuture.waitForFinished();
}

void Manager::initialize(QQuickItem* item)
{
    // Keeps the QML garbage collector from deleting the manager when a page receives it from an
    // invokable.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    QQmlEngine* engine = nullptr;
    if (item) {
        // An item that was not created through QML has no context, and then the engine stays null.
        if (QQmlContext* context = QQmlEngine::contextForObject(item))
            engine = context->engine();
    }
    // A QQuickView that makes its own engine is that engine's parent. With any other host the cast
    // gives null and sendButtonEvent() does nothing.
    if (engine)
        m_view = qobject_cast<QQuickView*>(engine->parent());
    // The models are published on whatever engine made the item; without one there is nothing to
    // publish on, and the pages cannot have asked.
    QQmlContext* root = engine ? engine->rootContext() : nullptr;
    if (!root)
        qCDebug(lcHoliday) << "Holiday manager made without a QML engine: its models are not published.";

    // Ownership is set even when there is no root context, because pages can also reach these
    // objects by other ways, such as a returned pointer. The models are created in either case, so
    // the other methods work without an engine.
    auto publish = [root](const char* name, QObject* object) {
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        if (root)
            root->setContextProperty(QLatin1String(name), object);
    };

    m_countries = new LocaleListModel(this);
    // setKind() resets nothing, so the kind is chosen before the model is published and QML can
    // read rows from it.
    m_countries->setKind(LocaleListModel::Territories);
    publish("countries", m_countries);
    m_languages = new LocaleListModel(this);
    m_languages->setKind(LocaleListModel::Languages);
    publish("languages", m_languages);

    m_holidays = new HolidayListModel(this);
    const QLocale locale;
    // The editor starts with the language and territory of the default locale; changeLocale()
    // moves it later.
    m_holidays->setLocale(locale.language(), locale.territory());
    publish("holidays", m_holidays);
    connect(m_holidays, &HolidayListModel::deletionFailed, this, [this](const QString& msg) {
        emit deletingHolidaysFailed(tr("Failed to delete holiday. %1").arg(msg));
    });

    m_holidayCountries = new CountryListModel(this);
    publish("holidayCountries", m_holidayCountries);
    publish("countryLanguages", m_holidayCountries->languageModel());

    // Connected before initialize() below: a signal sent from inside that call would otherwise
    // find no receiver and the default import would not start.
    connect(
        m_holidayCountries, &CountryListModel::defaultCountryIsEmpty, this, &Manager::importDefaultCountry);
    m_holidayCountries->initialize();
}

// Fills an empty default country from its web preset. A pair without a preset, anything but Japan
// with Japanese or the United States with English, is left as it is.
void Manager::importDefaultCountry(const QString& countryCode, const QString& languageCode)
{
    if (AbstractImportHolidays* importer
        = webImporterFor(toTerritory(countryCode), toLanguage(languageCode))) {
        // Nobody asked for this import, so it must not replace holidays that already exist.
        importer->setOverwrite(false);
        runImporter(importer);
    }
}

// Starts a fully configured importer and gives it up: once it is handed to its worker thread, this
// object must not call it directly. All its setters therefore have to be called before this point.
void Manager::runImporter(AbstractImportHolidays* importer)
{
    // The import may rewrite the holiday being renamed: the rename goes first.
    if (m_holidays)
        m_holidays->commitTitleEdit();
    // Read on this thread before the importer moves to its own.
    const QLocale::Territory territory = importer->territory();
    const QLocale::Language language = importer->language();

    // The connections are made before the importer starts, so no early signal is missed. They are
    // queued and have this object as context, so the handlers run on the manager's thread and may
    // touch the models.
    connect(
        importer, &AbstractImportHolidays::started, this,
        [this]() {
            qCDebug(lcHoliday) << "Holiday import started.";
            emit importingHolidaysStarted();
        },
        Qt::QueuedConnection);
    connect(
        importer, &AbstractImportHolidays::errorOccurred, this,
        [this](const QString& message) {
            qCDebug(lcHoliday) << "Holiday import failed:" << message;
            emit importingHolidaysErrorOccurred(message);
        },
        Qt::QueuedConnection);
    connect(
        importer, &AbstractImportHolidays::completed, this,
        [this, territory, language](qsizetype count) {
            qCDebug(lcHoliday) << "Holiday import completed:" << count;
            emit importingHolidaysCompleted(count);
            // Reloads only when the editor shows the imported pair. With the United States in
            // English on show, a finished import for Japan leaves the list alone.
            if (m_holidays && m_holidays->matches(language, territory))
                m_holidays->reload();
        },
        Qt::QueuedConnection);
    connect(
        importer, &AbstractImportHolidays::finished, this,
        [this]() {
            qCDebug(lcHoliday) << "Holiday import finished.";
            emit importingHolidaysFinished();
        },
        Qt::QueuedConnection);
    // Queued, so abort() runs on the importer's own thread when its event loop takes the call, and
    // the destructor does not wait for it.
    connect(
        this, &Manager::stopImportsRequested, importer, &AbstractImportHolidays::abort, Qt::QueuedConnection);

    AbstractImportHolidays::runOnWorkerThread(importer);
}

// Uses the system's locale, while most other names here follow the default locale. A value missing
// from a name table gives an empty part, so only the separator is certain to appear.
QString Manager::systemRegionLanguageName() const
{
    const QLocale system = QLocale::system();
    // The two-argument arg() fills both places in one pass, so a percent sign within a name is not
    // taken for a place marker.
    return QStringLiteral("%1 / %2").arg(
        LocaleListModel::territoryDisplayNames().value(static_cast<int>(system.territory())),
        LocaleListModel::languageDisplayNames().value(static_cast<int>(system.language())));
}

// Returns without any signal when the pair has no preset, so a page must not wait for
// importingHolidaysFinished() in that case.
void Manager::importHolidaysFromWeb(const QString& territoryCode, const QString& languageCode, bool overwrite)
{
    AbstractImportHolidays* importer = webImporterFor(toTerritory(territoryCode), toLanguage(languageCode));
    if (!importer)
        return;
    importer->setOverwrite(overwrite);
    runImporter(importer);
}

// Takes any territory and language, unlike the web import, since the holidays come from the given
// file.
void Manager::importHolidaysFromFile(
    const QString& territoryCode, const QString& languageCode, const QString& filePath, bool overwrite)
{
    auto* importer = new ImportHolidaysFromFile;
    // Set before runImporter(), which reads both values to decide later whether the editor's list
    // needs a reload.
    importer->setTerritory(toTerritory(territoryCode));
    importer->setLanguage(toLanguage(languageCode));
    importer->setFilePath(filePath);
    importer->setOverwrite(overwrite);
    runImporter(importer);
}

bool Manager::holidayExists(const QString& dateStr) const
{
    return m_holidays && m_holidays->dateExists(dateStr);
}

QString Manager::dayOfWeekName(const QDate& date) const
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday. An invalid date gives 0, for which the
    // name is empty.
    return QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat);
}

QString Manager::yearName(int year) const
{
    // The year 2024 becomes "2024年" when the default locale is ja_JP, and plain "2024" otherwise.
    return isJapaneseDefaultLocale() ? QStringLiteral("%1年").arg(year) : QStringLiteral("%1").arg(year);
}

QString Manager::dateName(int day) const
{
    // Follows the same rule as yearName(): day 5 becomes "5日" or "5".
    return isJapaneseDefaultLocale() ? QStringLiteral("%1日").arg(day) : QStringLiteral("%1").arg(day);
}

void Manager::addHoliday(const QDate& date, const QString& title)
{
    if (!m_holidays)
        return;
    QString message;
    // Only a failure is signalled, with the text the model left in message.
    if (!m_holidays->addHoliday(date, title, &message))
        emit addingHolidayFailed(message);
}

// Has no result of its own: a failure arrives through the deletionFailed connection made in
// initialize().
void Manager::deleteSelectedHolidays()
{
    if (m_holidays)
        m_holidays->deleteHolidays();
}

// Returns at once. The press follows after 100 ms and the release on a later turn of the event
// loop, so the press has been fully handled by then. Both are dropped if the manager is destroyed
// first.
void Manager::sendMouseEvent()
{
    // Each event is made on the turn that delivers it: a mouse event shares its point with the pointing
    // device, so an event made earlier and left queued could be delivered at wherever the real pointer
    // was handled meanwhile (and press whatever lies there, never to be released).
    QTimer::singleShot(100, this, [this]() {
        sendButtonEvent(QEvent::MouseButtonPress, Qt::LeftButton);
        QMetaObject::invokeMethod(
            this, [this]() { sendButtonEvent(QEvent::MouseButtonRelease, Qt::NoButton); }, Qt::QueuedConnection);
    });
}

void Manager::sendButtonEvent(QEvent::Type type, Qt::MouseButtons buttons)
{
    // The view is not owned here and may have gone while the timer ran.
    if (!m_view)
        return;
    const QPointF point(10, 10);
    // The last button argument is the state after the event: left for the press, none for the
    // release. The same point serves as local, scene and global position, so the global one does
    // not tell where the window is on the screen.
    QMouseEvent event(type, point, point, point, Qt::LeftButton, buttons, Qt::NoModifier,
        QPointingDevice::primaryPointingDevice());
    // sendEvent() delivers before it returns, which is why the event can live on the stack.
    QCoreApplication::sendEvent(m_view, &event);
}

bool Manager::countryExists(const QString& code) const
{
    return m_holidayCountries && m_holidayCountries->countryExists(code);
}

bool Manager::languageExists(const QString& code) const
{
    return m_holidayCountries && m_holidayCountries->languageModel()->languageExists(code);
}

void Manager::addCountry(const QString& code)
{
    QString message;
    if (!m_holidayCountries->addCountry(code, &message))
        emit addCountryFailed(message);
}

void Manager::addLanguage(const QString& langCode)
{
    QString message;
    if (!m_holidayCountries->addLanguage(langCode, &message))
        emit addLanguageFailed(message);
}

// Closes, deletes and reloads in that order. The editor's list is touched only when it shows the
// territory being deleted.
void Manager::deleteCountry(const QString& code)
{
    // The editor's list may hold the file open; a file is never deleted under an open connection.
    if (m_holidays && m_holidays->territory() == toTerritory(code))
        m_holidays->closeDatabase();
    QString message;
    if (!m_holidayCountries->deleteCountry(code, &message)) {
        emit deleteCountryFailed(message);
        return;
    }
    // The file is gone now, so the list has to drop the rows it still shows. This happens before
    // success is signalled, so receivers find the list up to date.
    if (m_holidays && m_holidays->territory() == toTerritory(code))
        m_holidays->reload();
    emit deleteCountrySucceeded();
}

// Deletes from the country currently chosen in the country model, and that country's code is also
// what the editor's pair is compared with.
void Manager::deleteLanguage(const QString& code)
{
    QString message;
    if (!m_holidayCountries->deleteLanguage(code, &message)) {
        emit deleteLanguageFailed(message);
        return;
    }
    if (m_holidays && m_holidays->matches(toLanguage(code), toTerritory(m_holidayCountries->currentCode())))
        m_holidays->reload();
}

// A failure is told twice, by the return value for the calling page and by the signal with its
// message.
bool Manager::setDefaultLanguage(const QString& langCode)
{
    QString message;
    if (!m_holidayCountries->setDefaultLanguage(langCode, &message)) {
        emit setDefaultLanguageFailed(message);
        return false;
    }
    return true;
}

void Manager::changeLocale(const QString& langCode, const QString& countryCode)
{
    if (m_holidays)
        m_holidays->setLocale(toLanguage(langCode), toTerritory(countryCode));
}

// Makes an independent country model for a page. It has no parent and QML will not collect it, so
// the page must give it back through destroyObject(). Unlike the manager's own model, it is
// returned without initialize() having been called.
CountryListModel* Manager::createHolidayCountryModel()
{
    auto* model = new CountryListModel;
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(model->languageModel(), QQmlEngine::CppOwnership);
    return model;
}

void Manager::destroyObject(QObject* object)
{
    // Deletion waits for the event loop, so a page may call this from a handler of the object
    // itself. Null is ignored.
    if (object)
        object->deleteLater();
}

// Returns while the copy still runs. Each outcome, early refusals included, sends
// hideModalSpinnerRequested() first and then the error or the completion, so a spinner is gone
// before a message appears.
void Manager::copyHolidays(const QString& srcCountryCode, const QString& srcLanguageCode,
    const QString& destCountryCode, const QString& destLanguageCode, bool overwrite)
{
    const QLocale::Territory sourceTerritory = toTerritory(srcCountryCode);
    const QLocale::Language sourceLanguage = toLanguage(srcLanguageCode);
    const QLocale::Territory destinationTerritory = toTerritory(destCountryCode);
    const QLocale::Language destinationLanguage = toLanguage(destLanguageCode);

    // Compares the resolved values, not the texts: "ja" and "jpn" name the same language. Two
    // unknown codes also count as equal.
    if (sourceTerritory == destinationTerritory && sourceLanguage == destinationLanguage) {
        emit hideModalSpinnerRequested();
        emit copyHolidaysErrorOccurred(
            tr("The source and destination are identical, so copying cannot be performed."));
        return;
    }
    // One copy at a time: a second one would write the same files beside the first.
    if (m_copyWatcher) {
        emit hideModalSpinnerRequested();
        emit copyHolidaysErrorOccurred(
            tr("Another copy of holidays is still running. Try again when it has finished."));
        return;
    }

    // The copy reads and writes the files on connections of its own: a pending rename goes first.
    if (m_holidays)
        m_holidays->commitTitleEdit();
    m_copyWatcher = new QFutureWatcher<Result>(this);
    connect(
        m_copyWatcher, &QFutureWatcher<Result>::finished, this, &Manager::copyFinished, Qt::QueuedConnection);

    // The lambda captures only values and makes its own Database, so it uses no member of the
    // manager while the GUI thread goes on working.
    m_copyFuture = QtConcurrent::run([=]() {
        Database database;
        // Stays -1 unless the copy sets it, which tells "not counted" from a count of zero.
        qint64 readCount = -1;
        qint64 writtenCount = -1;
        Result result;
        result.success = database.copyHolidays(sourceTerritory, sourceLanguage, destinationTerritory,
            destinationLanguage, overwrite, &readCount, &writtenCount);
        if (!result.success)
            result.errorMessage
                = tr("An error occurred while copying the holidays.\n%1").arg(database.errorString());
        result.counts
            = { { QStringLiteral("srcCount"), readCount }, { QStringLiteral("dstCount"), writtenCount } };
        return result;
    });
    // Set after the finished signal is connected; a copy that ended very quickly could otherwise
    // finish unnoticed.
    m_copyWatcher->setFuture(m_copyFuture);
}

void Manager::copyFinished()
{
    if (!m_copyWatcher)
        return;
    // The result is taken out before the watcher and the future are let go.
    const Result result = m_copyWatcher->result();
    m_copyWatcher->deleteLater();
    // Cleared before the signals below, so isCopying() is already false in their receivers and one
    // of them may start another copy.
    m_copyWatcher = nullptr;
    m_copyFuture = QFuture<Result>();

    emit hideModalSpinnerRequested();
    if (result.success) {
        emit copyHolidaysCompleted(
            static_cast<long>(result.counts.value(QStringLiteral("srcCount")).toLongLong()),
            static_cast<long>(result.counts.value(QStringLiteral("dstCount")).toLongLong()));
    } else {
        emit copyHolidaysErrorOccurred(result.errorMessage);
    }
    // Runs after a failure too, since a copy may have written something before it stopped.
    QTimer::singleShot(100, this, [this]() {
        if (m_holidays)
            m_holidays->reload();
    });
}

// Accepts a qrc URL, a file URL or a plain path. An empty text stands for an unreadable file as
// well as for an empty one.
QString Manager::readTextFile(const QString& path) const
{
    QString localPath = path;
    const QUrl url(path);
    // Turns "qrc:/texts/a.txt" into ":/texts/a.txt", the form that QFile opens.
    if (url.scheme() == QLatin1String("qrc"))
        localPath = QLatin1Char(':') + url.path();
    else if (url.isLocalFile())
        localPath = url.toLocalFile();
    QFile file(localPath);
    if (localPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace KvHoliday
