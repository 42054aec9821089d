#pragma once
// Engine set-up shared by every QML engine of the program (windows, floating windows, tool views) and
// of the QML tests.

class QQmlEngine;
class QQuickView;

namespace KorvantaControl {

// Adds "qrc:/qt/qml" to the engine's import path. Qt 6.4 puts modules there (RESOURCE_PREFIX /qt/qml)
// but does not search it; without it `import Korvanta.Control` resolves while its documents are
// "not a type". Harmless from Qt 6.5 on, where it is a default path.
void prepareEngine(QQmlEngine* engine);

// For the destructor of a view that owns its engine: deletes the document, then the objects still waiting
// for a deferred deletion, before the engine goes with the view. The list views of the document hand their
// rows to a deferred deletion (parented to the application); a row that outlives the engine loses its
// property data, and the next frame of a transition or Behavior still running on it writes through the
// stripped object and brings the program down.
void releaseDocument(QQuickView* view);

} // namespace KorvantaControl
