// Copy, cut and paste of a window: time slots travel as "application/tavik-timeinfo", whole dates as
// "application/tavik-dateinfo" (written and read by the date-info containers). The Paste and Paste As Is
// states follow the clipboard and the target.
#include "kvcalendarmanager.h"
#include "kvclipboardwriter.h"
#include "kvcommand_pastetimeinfo.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtakenselection.h"
#include "kvtimeinfomanipurator.h"
#include "kvtimemodel.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <cmath>
#include <functional>
#include <limits>

Q_LOGGING_CATEGORY(lcClipboard, "orvalume.clipboard", QtInfoMsg)

namespace {
const QString timeInfoMimeType = QStringLiteral("application/tavik-timeinfo");
const QString dateInfoMimeType = QStringLiteral("application/tavik-dateinfo");
const QString monthViewId = QStringLiteral("monthView");
const QString mainViewId = QStringLiteral("mainView");
const QString sideViewId = QStringLiteral("sideView");

// The system clipboard; none in a program without a GUI application.
QClipboard* systemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

const QMimeData* clipboardData()
{
    const QClipboard* clipboard = systemClipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}
} // namespace

QByteArray KvCalendarManager::timeInfoClipboardData(
    QDate date, const KvTimeInfo* wholeDaySlot, const QList<KvTimeInfo*>& timeInfos)
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writer.startMap();
    writer.append(QLatin1String("Date"));
    writer.append(date.toString(QStringLiteral("yyyy-MM-dd")));
    writer.append(QLatin1String("TimeInfo"));
    writer.startArray();
    if (wholeDaySlot)
        KvClipboardWriter::writeTimeInfo(writer, *wholeDaySlot, true);
    for (const KvTimeInfo* slot : timeInfos)
        KvClipboardWriter::writeTimeInfo(writer, *slot, false);
    writer.endArray();
    writer.endMap();
    return bytes;
}

void KvCalendarManager::copyTextToClipboard(const QString& text)
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

void KvCalendarManager::copyTimeInfos()
{
    const KvDateInfoContainer* container = m_calendarModel.currentContainer();
    const QDate date = container ? container->focusedDate() : QDate();
    if (!date.isValid())
        return;
    const KvDateInfo* anyKind = getDateInfo(date);
    const KvTimeInfo* whole = anyKind ? anyKind->defaultTimeInfo() : nullptr;
    if (whole && !whole->selected())
        whole = nullptr;
    const QList<KvTimeInfo*> selected = container->selectedTimeInfoList(date);
    if (selected.isEmpty() && !whole)
        return;
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return;
    auto* mime = new QMimeData;
    mime->setData(timeInfoMimeType, timeInfoClipboardData(date, whole, selected));
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    emit canPasteChanged(true);
    emit canPasteAsIsChanged(true);
}

void KvCalendarManager::copy()
{
    if (isEditorActive()) {
        emit copyOnItemInTimeItemEditor();
        return;
    }
    // Copy copies what Cut and Delete take.
    KvDateInfoContainer* dates = nullptr;
    switch (KvTakenSelection::of(*this, &dates)) {
    case KvTakenSelection::Kind::Slots:
        copyTimeInfos();
        break;
    case KvTakenSelection::Kind::Dates:
        dates->copyDateInfosToClipboard();
        break;
    case KvTakenSelection::Kind::Nothing:
        break;
    }
}

void KvCalendarManager::cut()
{
    if (isEditorActive()) {
        emit cutOnItemInTimeItemEditor();
        return;
    }
    // Cut takes what Delete takes and copies it as Copy does.
    KvDateInfoContainer* dates = nullptr;
    switch (KvTakenSelection::of(*this, &dates)) {
    case KvTakenSelection::Kind::Slots:
        copyTimeInfos();
        removeSelectedTimeInfos();
        break;
    case KvTakenSelection::Kind::Dates:
        if (dates->copyDateInfosToClipboard())
            dates->removeSelectedDateInfos(true);
        break;
    case KvTakenSelection::Kind::Nothing:
        break;
    }
}

void KvCalendarManager::paste()
{
    if (isEditorActive()) {
        emit pasteOnItemInTimeItemEditor();
        return;
    }
    const QMimeData* mime = clipboardData();
    if (!mime)
        return;
    if (m_lastPressedViewId == monthViewId) {
        if (mime->hasFormat(dateInfoMimeType)) {
            if (KvDateInfoContainer* dates = m_containers.value(KvDefs::DIT_Date))
                dates->pasteDateInfosFromClipboard(true);
        }
    } else if (m_lastPressedViewId == sideViewId) {
        pasteTimeInfos(false);
    } else if (m_lastPressedViewId == mainViewId) {
        if (mime->hasFormat(dateInfoMimeType)) {
            if (KvDateInfoContainer* container = m_calendarModel.currentContainer())
                container->pasteDateInfosFromClipboard(true);
        } else {
            pasteTimeInfos(false);
        }
    }
}

void KvCalendarManager::pasteAsIs()
{
    if (isEditorActive()) {
        emit pasteOnItemInTimeItemEditor();
        return;
    }
    if (m_lastPressedViewId == sideViewId || m_lastPressedViewId == mainViewId)
        pasteTimeInfos(true);
}

void KvCalendarManager::pasteTimeInfos(bool asIs)
{
    const QMimeData* mime = clipboardData();
    if (!mime || !mime->hasFormat(timeInfoMimeType))
        return;
    const QByteArray bytes = mime->data(timeInfoMimeType);
    QCborStreamReader reader(bytes);
    const QVariant decoded = cborToVariant(reader);
    qCDebug(lcClipboard) << "Pasting" << bytes.size() << "bytes:" << decoded;
    // Into the activated item's date from its minute; with nothing activated (as after the slot editor
    // closed) into the focused date. Without a pressed minute (nothing activated, or a date reached by the
    // keyboard) the slots keep their copied times.
    KvDateInfoContainer* container = m_calendarModel.currentContainer();
    if (!container)
        return;
    const double minutes
        = m_activatedItem.isEmpty() ? std::numeric_limits<double>::quiet_NaN() : activatedItemMinute();
    const QDate date = m_activatedItem.isEmpty() ? container->focusedDate()
                                                 : m_activatedItem.value(QStringLiteral("date")).toDate();
    KvDateInfo* target = container->dateInfo(date);
    if (!target || !target->timeModel())
        return;
    KvTimeInfoManipurator prepared(target->timeModel());
    bool overlaps = false;
    if (!prepared.setTimeInfosFromVariant(decoded, minutes, &overlaps, asIs || !std::isfinite(minutes)))
        return;
    if (overlaps) {
        // The Yes/No question of the window's document (1 = Yes); without a document it answers No.
        const QPointer<KvCalendarManager> alive(this);
        const int answer = openMessageDialog(tr("Paste"),
            tr("The destination schedules overlap. \nIf you continue pasting, the overlapping schedules will "
               "be "
               "deleted.\nAre you sure?"));
        if (!alive || answer != 1)
            return;
        // The question ran the event loop: the target may have gone meanwhile.
        if (m_calendarModel.currentContainer() != container || container->dateInfo(date) != target)
            return;
    }
    auto* command = new KvCommand::PasteTimeInfo(prepared);
    pushUndoCommand(command);
    const qsizetype last = command->lastInsertedIndex();
    if (last >= 0)
        setActivatedItemByIndex(date, last);
}

void KvCalendarManager::onClipboardDataChanged()
{
    const QMimeData* mime = clipboardData();
    const bool timeInfos = mime && mime->hasFormat(timeInfoMimeType);
    const bool dates = mime && mime->hasFormat(dateInfoMimeType);
    bool canPaste = false;
    bool canPasteAsIs = false;
    const QString type = activatedItemType();
    const KvDateInfoContainer* container = m_calendarModel.currentContainer();
    if (isEditorActive()) {
        canPaste = mime && mime->hasFormat(QStringLiteral("text/plain"));
    } else if (!m_activatedItem.isEmpty() && type != QStringLiteral("TimeItem")
        && type != QStringLiteral("WeekCalendarItem") && type != QStringLiteral("DefaultTimeItem")
        && type != QStringLiteral("MonthCellItem")) {
        // neither
    } else if (m_activatedItem.isEmpty() && !(container && container->focusedDate().isValid())) {
        // nothing to paste into
    } else if (m_lastPressedViewId == monthViewId) {
        canPaste = dates && !timeInfos;
    } else if (m_lastPressedViewId == mainViewId) {
        canPaste = dates || timeInfos;
        canPasteAsIs = timeInfos && !dates;
    } else if (m_lastPressedViewId == sideViewId) {
        canPaste = timeInfos && !dates;
        canPasteAsIs = timeInfos && !dates;
    }
    emit canPasteChanged(canPaste);
    emit canPasteAsIsChanged(canPasteAsIs);
}

QVariant KvCalendarManager::cborToVariant(QCborStreamReader& reader)
{
    // Clipboard data comes from any program: data nested deeper or holding more items than a schedule ever
    // needs is refused as a whole (an empty result), so that neither the stack nor the memory can be
    // exhausted by it. Otherwise a reader error ends the reading with what was read so far.
    constexpr int maxDepth = 16;
    constexpr qsizetype maxItems = 1000000;
    bool refused = false;
    qsizetype items = 0;
    auto ok = [&reader, &refused] { return !refused && reader.lastError() == QCborError::NoError; };
    // Of a chunked text only the first chunk is taken; the rest is read past.
    auto readString = [&reader]() {
        QString text;
        bool first = true;
        auto chunk = reader.readString();
        while (chunk.status == QCborStreamReader::Ok) {
            if (first)
                text = chunk.data;
            first = false;
            chunk = reader.readString();
        }
        return text;
    };
    // Reads the item at the reader; false when it is one of the skipped kinds (the reader is past it).
    std::function<bool(QVariant*, int)> readItem = [&](QVariant* out, int depth) -> bool {
        if (depth > maxDepth || ++items > maxItems) {
            refused = true;
            return false;
        }
        switch (reader.type()) {
        case QCborStreamReader::Map: {
            QVariantMap map;
            if (!reader.enterContainer())
                return false;
            QString key;
            bool keyPending = false;
            while (ok() && reader.hasNext() && reader.isValid()) {
                if (!keyPending) {
                    if (reader.isString()) {
                        key = readString();
                        keyPending = ok();
                    } else {
                        reader.next(); // not a key: skipped, containers as a whole
                    }
                    continue;
                }
                QVariant value;
                if (readItem(&value, depth + 1) && ok()) {
                    map.insert(key, value);
                    keyPending = false;
                }
            }
            if (ok())
                reader.leaveContainer();
            *out = map;
            return true;
        }
        case QCborStreamReader::Array: {
            QVariantList list;
            if (!reader.enterContainer())
                return false;
            while (ok() && reader.hasNext() && reader.isValid()) {
                QVariant value;
                if (readItem(&value, depth + 1) && ok())
                    list.append(value);
            }
            if (ok())
                reader.leaveContainer();
            *out = list;
            return true;
        }
        case QCborStreamReader::String:
            *out = readString();
            return reader.lastError() == QCborError::NoError;
        case QCborStreamReader::UnsignedInteger: {
            // Integers beyond 64 bits with sign would wrap round to other values: skipped.
            const quint64 value = reader.toUnsignedInteger();
            reader.next();
            if (value > quint64(std::numeric_limits<qint64>::max()))
                return false;
            *out = qint64(value);
            return true;
        }
        case QCborStreamReader::Double:
            *out = reader.toDouble();
            reader.next();
            return true;
        case QCborStreamReader::SimpleType:
            if (reader.isBool()) {
                *out = reader.toBool();
                reader.next();
                return true;
            }
            reader.next();
            return false;
        case QCborStreamReader::Invalid:
            return false;
        default:
            // Negative integers, byte strings, tags, 16- and 32-bit floats, null and undefined.
            reader.next();
            return false;
        }
    };
    QVariant result;
    if (reader.isMap() || reader.isArray()) {
        readItem(&result, 1);
    } else if (reader.isValid()) {
        // A single value at the top is read as a list of that one value.
        QVariant value;
        QVariantList list;
        if (readItem(&value, 2))
            list.append(value);
        result = list;
    }
    if (refused) {
        qWarning() << "Clipboard data nested too deeply or too large; ignored";
        return QVariant();
    }
    return result;
}
