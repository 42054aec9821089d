#include "kvconfig.h"
#include "kvqmlengine.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    QApplication app(argc, argv);
    kvRegisterDefsType();

    // Until the main window exists, start-up stops after the settings are loaded.
    KvConfig* config = KvConfig::instance();
    QTextStream(stdout) << "Orvalume Scheduler\n"
                        << "  settings database: " << config->databasePath() << '\n'
                        << "  default schedule file: " << config->getDefaultScheduleFilePath() << '\n';
    return 0;
}
