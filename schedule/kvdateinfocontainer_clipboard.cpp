// The date clipboard of a date-info container: whole dates travel between views, kinds of day and windows
// as CBOR under "application/tavik-dateinfo".
#include "kvcalendarmanager.h"
#include "kvclipboardvalue.h"
#include "kvclipboardwriter.h"
#include "kvcommand_replacedateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimemodel.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVariantMap>
#include <cmath>
#include <memory>
#include <optional>

namespace {
using KvClipboardValue::numberOf;
using KvClipboardValue::textOf;

const QString dateInfoMimeType = QStringLiteral("application/tavik-dateinfo");

// A row number of the data: a non-negative CBOR integer; anything else counts as absent (-1).
qint64 rowIndexOf(const QVariantMap& map)
{
    const QVariant value = map.value(QStringLiteral("Index"));
    if (value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return -1;
    return value.toLongLong();
}

// The slot a slot map of the data describes, or nothing when its times or type are not those of a slot:
// starts within the day, ends at the latest at 24:00 and not before the start, a URL slot lasting at least
// a minute.
std::optional<KvTimeInfo> slotOf(const QVariantMap& map, QDate date, KvDefs::DateInfoTypes dateType)
{
    const std::optional<double> from = numberOf(map, QStringLiteral("FromMinutes"));
    const std::optional<double> to = numberOf(map, QStringLiteral("ToMinutes"));
    if (!from || !to || *from < 0 || *to < 0 || *from > *to || *from >= 1440 || *to > 1440)
        return std::nullopt;
    KvDefs::TimeInfoTypes type = KvDefs::TIT_Url;
    const QVariant typeValue = map.value(QStringLiteral("Type"));
    if (typeValue.isValid()) {
        if (typeValue.typeId() != QMetaType::LongLong && typeValue.typeId() != QMetaType::Int)
            return std::nullopt;
        const qint64 number = typeValue.toLongLong();
        if (number != KvDefs::TIT_Url && number != KvDefs::TIT_Trigger)
            return std::nullopt;
        type = static_cast<KvDefs::TimeInfoTypes>(number);
    }
    if (type == KvDefs::TIT_Url && *to - *from < 1)
        return std::nullopt;
    KvTimeInfo slot(date, *from, *to, type, dateType);
    slot.setName(textOf(map, QStringLiteral("Name")));
    slot.setUrl(textOf(map, QStringLiteral("Url")));
    const QVariant programs = map.value(QStringLiteral("executableInfo"));
    if (programs.typeId() == QMetaType::QVariantList)
        slot.setExecutableInfoFromVariantList(programs.toList());
    return slot;
}

// A date info that keeps the target's date, kind, controller and holiday title, without any slot.
std::unique_ptr<KvDateInfo> emptyContentOf(const KvDateInfo& target)
{
    auto content = std::make_unique<KvDateInfo>(target.date());
    content->setType(target.type());
    content->setCalendarManager(target.calendarManager());
    content->setHolidayName(target.holidayName());
    return content;
}

} // namespace

bool KvDateInfoContainer::copyDateInfosToClipboard()
{
    const QMap<qsizetype, KvDateInfo*> infos = selectedDateInfos();
    if (infos.isEmpty())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;

    QByteArray bytes;
    {
        QCborStreamWriter writer(&bytes);
        writer.startMap();
        writer.append(QLatin1String("Type"));
        writer.append(quint64(m_type));
        writer.append(QLatin1String("DateInfo"));
        writer.startArray();
        for (auto it = infos.cbegin(); it != infos.cend(); ++it) {
            const KvDateInfo* info = it.value();
            writer.startMap();
            writer.append(QLatin1String("Index"));
            writer.append(quint64(it.key()));
            writer.append(QLatin1String("Date"));
            writer.append(info->date().toString(QStringLiteral("yyyy-MM-dd")));
            writer.append(QLatin1String("Type"));
            writer.append(quint64(info->type()));
            writer.append(QLatin1String("TimeInfo"));
            writer.startArray();
            if (const KvTimeInfo* whole = info->defaultTimeInfo())
                KvClipboardWriter::writeTimeInfo(writer, *whole, true);
            if (const KvTimeModel* model = info->timeModel()) {
                for (const KvTimeInfo* slot : model->timeInfoList())
                    KvClipboardWriter::writeTimeInfo(writer, *slot, false);
            }
            writer.endArray();
            writer.endMap();
        }
        writer.endArray();
        writer.endMap();
    }
    auto* mime = new QMimeData;
    mime->setData(dateInfoMimeType, bytes);
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    return true;
}

bool KvDateInfoContainer::pasteDateInfosFromClipboard(bool withUndo)
{
    KvCalendarManager* manager = calendarManager();
    if (!manager)
        return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!mime || !mime->hasFormat(dateInfoMimeType) || m_selection.isEmpty())
        return false;

    const QList<qsizetype> selectedRows = m_selection.selectedDates.keys();
    const qsizetype anchor = selectedRows.first();
    const qsizetype selectedCount = selectedRows.size();

    QCborStreamReader reader(mime->data(dateInfoMimeType));
    const QVariantMap root = KvCalendarManager::cborToVariant(reader).toMap();
    const QVariantList dateMaps = root.value(QStringLiteral("DateInfo")).toList();
    qint64 sourceType = m_type;
    const QVariant typeValue = root.value(QStringLiteral("Type"));
    if (typeValue.typeId() == QMetaType::LongLong || typeValue.typeId() == QMetaType::Int)
        sourceType = typeValue.toLongLong();

    auto before = std::make_shared<QMap<qsizetype, KvDateInfo>>();
    auto after = std::make_shared<QMap<qsizetype, KvDateInfo>>();
    bool overwrite = false;
    qint64 firstIndex = -1;
    qsizetype position = 0; // in the selection, when more than one date is selected
    const qsizetype rows = dateCount();

    for (const QVariant& element : dateMaps) {
        const QVariantMap dateMap = element.toMap();
        const qint64 index = rowIndexOf(dateMap);
        if (index < 0)
            continue;
        if (firstIndex < 0) {
            // The dates would land where they came from: nothing to do.
            if (sourceType == m_type && index == anchor)
                return false;
            firstIndex = index;
        }
        qsizetype target = -1;
        if (selectedCount == 1) {
            // Both indexes are non-negative, so their difference cannot overflow; one beyond the rows of
            // this container ends the paste before it is added to the anchor.
            const qint64 distance = index - firstIndex;
            if (distance >= rows || distance <= -rows)
                break;
            target = anchor + qsizetype(distance);
        } else {
            target = selectedRows.at(position);
        }
        if (target < 0 || target >= rows)
            break;
        KvDateInfo* info = dateInfoAt(target);
        if (!info)
            break;
        if (!info->isEmpty())
            overwrite = true;

        std::unique_ptr<KvDateInfo> content = emptyContentOf(*info);
        const QVariantList slotMaps = dateMap.value(QStringLiteral("TimeInfo")).toList();
        for (const QVariant& slotElement : slotMaps) {
            const QVariantMap slotMap = slotElement.toMap();
            const QVariant isDefault = slotMap.value(QStringLiteral("IsDefault"));
            if (isDefault.typeId() == QMetaType::Bool && isDefault.toBool()) {
                content->createDefaultTimeInfo(textOf(slotMap, QStringLiteral("Url")), false);
                continue;
            }
            const std::optional<KvTimeInfo> slot = slotOf(slotMap, info->date(), m_type);
            // In start order; a URL slot that would overlap another URL slot is refused.
            if (slot && content->timeModel())
                content->timeModel()->insertInStartOrder(*slot);
        }
        before->insert(target, *info);
        after->insert(target, *content);

        if (selectedCount > 1 && ++position >= selectedCount)
            break;
    }
    if (after->isEmpty())
        return false;

    // More selected dates than copied ones: the copied dates repeat over the rest of the selection.
    if (selectedCount > 1 && position < selectedCount) {
        const QList<qsizetype> sources = after->keys(); // in row order
        qsizetype next = 0;
        for (qsizetype i = position; i < selectedCount; ++i) {
            const qsizetype row = selectedRows.at(i);
            KvDateInfo* info = dateInfoAt(row);
            if (!info)
                continue;
            if (!info->isEmpty())
                overwrite = true;
            const KvDateInfo& source = (*after)[sources.at(next)];
            next = (next + 1) % sources.size();
            // The source's slots on this date, which keeps its date, kind and holiday title.
            std::unique_ptr<KvDateInfo> content = emptyContentOf(*info);
            if (const KvTimeInfo* whole = source.defaultTimeInfo())
                content->createDefaultTimeInfoFrom(*whole, false);
            if (source.timeModel() && content->timeModel()) {
                for (const KvTimeInfo* slot : source.timeModel()->timeInfoList())
                    content->timeModel()->insertInStartOrder(*slot);
            }
            before->insert(row, *info);
            after->insert(row, *content);
        }
    }

    QPointer<KvDateInfoContainer> self(this);
    auto job = [self, withUndo, before, after] {
        if (!self)
            return;
        KvCalendarManager* owner = self->calendarManager();
        if (!owner)
            return;
        if (withUndo)
            owner->pushUndoCommand(new KvCommand::ReplaceDateInfo(self, *before, *after));
        else
            self->replaceDateInfos(*after, true);
        owner->checkMenuEnabled();
    };

    if (overwrite) {
        KvCallbackInfo callback;
        callback.setCallback(QDialogButtonBox::YesRole, job);
        emit requestModalDialog(tr("Override"),
            tr("The target location already has an assigned schedule.\nDo you want to overwrite it?"),
            QDialogButtonBox::Yes | QDialogButtonBox::No, KvDefs::ICT_QuestionOrange, callback, 0);
    } else {
        job();
    }
    return true;
}
