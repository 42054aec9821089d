#pragma once
// Set-up shared by every QML engine of the program and by the QML tests.

class QQmlEngine;

// Adds qrc:/qt/qml to the engine's import paths, where every QML module of the program lies (Qt 6.4
// does not look there by itself; harmless on later versions).
void kvPrepareEngine(QQmlEngine* engine);

// Registers the KvDefs enums as the uncreatable QML type KvDefs 1.0 ("Access to enums"). Called once
// at start-up, before the first engine loads a document.
void kvRegisterDefsType();

// The module under which KvDefs is registered.
inline constexpr char KvDefsModuleUri[] = "com.tavik.orvalume.defs";
