/*
 * Names Segoe UI as the English interface font on Windows.
 */
#include "kvplatformfont.h"

namespace KvPlatformFont {
QString englishInterfaceFamily()
{
    return QStringLiteral("Segoe UI");
}
} // namespace KvPlatformFont
