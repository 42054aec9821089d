#include "kvplatformfont.h"

namespace KvPlatformFont {
QString englishInterfaceFamily()
{
    // Segoe UI does not exist here; DejaVu Sans is always installed and close in width.
    return QStringLiteral("DejaVu Sans");
}
} // namespace KvPlatformFont
