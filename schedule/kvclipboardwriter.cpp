/*
 * Writes a time slot into a CBOR stream as one map of text keys and values, with its executables
 * as a nested array of maps. The writer is a plain stream, so each key must be followed at once by
 * its value and each container closed in turn.
 */
#include "kvclipboardwriter.h"

#include <QCborStreamWriter>

namespace {
// Writes its key as well as the array, so it must be called inside an open map where a key is due.
// An empty list still gives an empty array.
void writeExecutableInfos(QCborStreamWriter& writer, const QList<KvExecutableInfo>& infos)
{
    writer.append(QLatin1String("executableInfo"));
    writer.startArray();
    for (const KvExecutableInfo& info : infos) {
        writer.startMap();
        writer.append(QLatin1String("type"));
        // Written as an unsigned integer. A negative type becomes 0 first, since the cast would
        // turn -1 into a huge number.
        writer.append(quint64(qMax(0, int(info.type()))));
        writer.append(QLatin1String("innerFunction"));
        writer.append(info.innerFunction());
        writer.append(QLatin1String("multiple"));
        writer.append(info.multiple());
        writer.append(QLatin1String("name"));
        writer.append(info.name());
        writer.append(QLatin1String("path"));
        writer.append(info.path());
        writer.append(QLatin1String("arguments"));
        writer.append(info.arguments());
        writer.append(QLatin1String("workingDirectory"));
        writer.append(info.workingDirectory());
        writer.append(QLatin1String("description"));
        writer.append(info.description());
        writer.endMap();
    }
    writer.endArray();
}
} // namespace

// Leaves exactly one finished map in the stream. The IsDefault value is the caller's word and
// isn't worked out from the slot.
void KvClipboardWriter::writeTimeInfo(QCborStreamWriter& writer, const KvTimeInfo& slot, bool isDefault)
{
    writer.startMap();
    writer.append(QLatin1String("IsDefault"));
    writer.append(isDefault);
    // Minutes are always 64-bit floats, whatever their value: a double argument is never shortened.
    writer.append(QLatin1String("FromMinutes"));
    writer.append(double(slot.fromTimeToMinutes()));
    writer.append(QLatin1String("ToMinutes"));
    writer.append(double(slot.toTimeToMinutes()));
    writer.append(QLatin1String("Name"));
    writer.append(slot.name());
    writer.append(QLatin1String("Url"));
    writer.append(slot.url());
    writer.append(QLatin1String("Type"));
    writer.append(quint64(qMax(0, int(slot.type()))));
    writeExecutableInfos(writer, slot.executableInfo());
    writer.endMap();
}
