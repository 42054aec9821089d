#pragma once
// Writes time slots in the CBOR form both clipboard formats share: an indefinite-length map per slot with
// the keys in a fixed order, minutes always as 64-bit floats, and the slot's programs.

#include "kvtimeinfo.h"

class QCborStreamWriter;

namespace KvClipboardWriter {

// One slot map: "IsDefault", "FromMinutes", "ToMinutes", "Name", "Url", "Type", "executableInfo".
void writeTimeInfo(QCborStreamWriter& writer, const KvTimeInfo& slot, bool isDefault);

} // namespace KvClipboardWriter
