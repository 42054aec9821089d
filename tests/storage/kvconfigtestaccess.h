#pragma once
// Test seam of the process-wide settings object: replaces it with a fresh one on a folder of the
// test's own, destroys it between tests and shows the state of the dark-mode poll. Tests only.

#include "kvconfig.h"

#include <QString>

class KvConfigTestAccess {
public:
    // Replaces the settings object of the process with a new one whose database lies in configDir.
    static KvConfig* reset(const QString& configDir)
    {
        destroy();
        KvConfig::s_instance = new KvConfig(configDir);
        return KvConfig::s_instance;
    }
    // Destroys the settings object (and its connection "config"); the next instance() makes a new one.
    static void destroy()
    {
        delete KvConfig::s_instance;
        KvConfig::s_instance = nullptr;
    }
    static bool isPollRunning(const KvConfig* config) { return config->m_darkModeTimer.isActive(); }
    static int pollInterval(const KvConfig* config) { return config->m_darkModeTimer.interval(); }
    static bool isPolling(const KvConfig* config) { return config->m_darkModePolling; }
    static int windowConfigCount(const KvConfig* config) { return int(config->m_windowConfigs.size()); }
};
