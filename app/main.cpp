#include "kvpaths.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream(stdout) << "Orvalume Scheduler: configuration folder " << KvPaths::configDirPath() << '\n';
    return 0;
}
