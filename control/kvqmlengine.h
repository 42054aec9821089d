#pragma once
// Engine set-up shared by every QML engine of the program (windows, floating windows, tool views) and
// of the QML tests.

class QQmlEngine;

namespace KorvantaControl {

// Adds "qrc:/qt/qml" to the engine's import path. Qt 6.4 puts modules there (RESOURCE_PREFIX /qt/qml)
// but does not search it; without it `import Korvanta.Control` resolves while its documents are
// "not a type". Harmless from Qt 6.5 on, where it is a default path.
void prepareEngine(QQmlEngine* engine);

} // namespace KorvantaControl
