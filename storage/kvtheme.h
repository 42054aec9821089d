#pragma once
// The two application styles, dark and light: each is the Fusion widget style with a fixed palette
// and a style sheet for tool tips and menus. Applying one also sets the process-wide colour scheme.

#include <QPalette>
#include <QString>

namespace KvTheme {

QPalette darkPalette();
QPalette lightPalette();
QString darkStyleSheet();
QString lightStyleSheet();

// Sets the colour scheme, then (with a QApplication) the Fusion style, then the palette and the style
// sheet. Without a QApplication only the scheme and the palette are set.
void applyDark();
void applyLight();

} // namespace KvTheme
