/*
 * Serves the notices to a view and reads their texts on demand. A request for a text not yet
 * cached starts a reader on a thread of its own and returns an empty string for now. The reader's
 * result comes back through queued signals, so the cache and the set of running readings are
 * changed on the model's thread. storeText then announces the row as changed, and the view's next
 * request is answered from the cache.
 */
#include "kvlicensetextmodel.h"
#include "kvlicensereader.h"

#include <QLocale>
#include <QThread>

KvLicenseTextModel::KvLicenseTextModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

const QStringList& KvLicenseTextModel::noticeFiles()
{
    // The locale picks the first file: ja_JP gives License_ja.txt, de_DE gives License_en.txt.
    static const QStringList files {
        QStringLiteral("License_%1.txt")
            .arg(QLocale().name().startsWith(QLatin1String("ja_"), Qt::CaseInsensitive) ? QStringLiteral("ja")
                                                                                          : QStringLiteral("en")),
        QStringLiteral("LICENSE-LGPL-3"),
        QStringLiteral("LICENSE_ZLIB"),
        QStringLiteral("LICENSE.Chromium"),
        QStringLiteral("LICENSE_BOTAN"),
        QStringLiteral("LICENSE_ICU"),
        QStringLiteral("LICENSE_MEDIAINFO"),
        QStringLiteral("LICENSE_PDFIUM"),
        QStringLiteral("LICENSE_TinyEXIF"),
    };
    return files;
}

int KvLicenseTextModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(noticeFiles().size());
}

QHash<int, QByteArray> KvLicenseTextModel::roleNames() const
{
    return { { TitleRole, "title" }, { TextRole, "text" } };
}

QVariant KvLicenseTextModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= noticeFiles().size())
        return QVariant();
    switch (role) {
    case TitleRole:
        return noticeFiles().at(row);
    case TextRole: {
        // Presence in the map decides, not the text. An empty entry from a failed reading must
        // count as a hit, or the change signal it causes would make the view ask again and start
        // reading without end.
        const auto it = m_texts.constFind(row);
        if (it != m_texts.constEnd())
            return *it;
        startReading(row);
        return QString();
    }
    default:
        return QVariant();
    }
}

void KvLicenseTextModel::startReading(int row) const
{
    // One reading per row at a time; a finished one is cached, whatever it brought.
    if (m_reading.contains(row))
        return;
    m_reading.insert(row);

    auto* thread = new QThread;
    // Made without a parent, because moveToThread() refuses an object that has one.
    auto* reader = new KvLicenseReader(noticeFiles().at(row));
    // data() is const by its base class, but emitting signals and storing the result need a
    // mutable model.
    auto* self = const_cast<KvLicenseTextModel*>(this);
    // The clean-up runs as a chain: the reader's finished() quits the thread, the ended thread
    // deletes the reader, and the reader's destruction deletes the thread object.
    connect(thread, &QThread::started, reader, &KvLicenseReader::start);
    connect(reader, &KvLicenseReader::finished, thread, &QThread::quit);
    connect(thread, &QThread::finished, reader, &QObject::deleteLater);
    connect(reader, &QObject::destroyed, thread, &QObject::deleteLater);
    connect(
        reader, &KvLicenseReader::errorOccured, self,
        [self](const QString& name, const QString& message) {
            emit self->licenseReadingErrorOccurred(name, message);
            // Stored as an empty text, which ends the reading and keeps the row from being tried
            // again.
            self->storeText(name, QString());
        },
        Qt::QueuedConnection);
    connect(reader, &KvLicenseReader::readingCompleted, self, &KvLicenseTextModel::storeText,
        Qt::QueuedConnection);
    reader->moveToThread(thread);
    thread->start(QThread::currentThread()->priority());
}

void KvLicenseTextModel::storeText(const QString& name, const QString& text)
{
    // The reader knows its file name but not its row, so the names in the list must stay unique.
    const int row = int(noticeFiles().indexOf(name));
    if (row < 0)
        return;
    // Both containers are updated before the signals, so a slot that calls data() at once gets the
    // text and starts no second reading.
    m_reading.remove(row);
    m_texts.insert(row, text);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, { TextRole });
    emit readingFinished(row);
}
