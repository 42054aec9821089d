#pragma once
// The process-wide place of the holiday files: the data folder (the configuration folder unless set)
// and the "holidays" folder inside it, where every territory's holiday file lies.

#include <QMutex>
#include <QObject>
#include <QString>

namespace KvHoliday {

class Config : public QObject {
    Q_OBJECT

public:
    // The one instance, made on first use (safe when first uses race) and never destroyed.
    static Config* instance();
    // The absolute path of the "holidays" folder of the data folder; settles the data folder to its
    // default first when it is still unset. Does not create the folder.
    static QString holidaysDirPath();
    // Sets the data folder; an empty path means the default one, which is created when missing.
    static void setDirPath(const QString& path);

signals:
    void dirPathChanged(const QString& path);

private:
    Config();

    mutable QMutex m_mutex;
    QString m_dirPath;
};

} // namespace KvHoliday
