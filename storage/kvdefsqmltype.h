#pragma once
// The KvDefs enums in QML, for every engine of the program and the QML tests. The engines' import path
// is set up by KorvantaControl::prepareEngine (kvqmlengine.h).

// Registers the KvDefs enums as the uncreatable QML type KvDefs 1.0 ("Access to enums"). Called once
// at start-up, before the first engine loads a document.
void kvRegisterDefsType();

// The module under which KvDefs is registered.
inline constexpr char KvDefsModuleUri[] = "com.tavik.orvalume.defs";
