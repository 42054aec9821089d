// Qt Quick Test set-up for the input and menu controls of Korvanta.Control: the Material style and the
// Quick dialogs' own implementation as the program sets them, the module from the resources, a fake menu
// handler holding real QActions, a palette switcher and drag helpers that carry real QMimeData.

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMimeData>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "kvqmlengine.h"
#include "kvquickwarnings.h"
#include "kvtestmenuhandler.h"
#include "kvtestpalette.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

// Sends drag events with real mime data to a window, as a file manager or browser would.
class KvTestDrag : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // urls: list of URL strings; text: plain text or "" for none. Returns whether the item took the
    // drag when it entered; drops only then.
    Q_INVOKABLE bool dragEnter(QQuickItem* item, const QStringList& urls, const QString& text, bool hasText)
    {
        if (!item || !item->window())
            return false;
        m_data.reset(makeData(urls, text, hasText));
        m_window = item->window();
        m_pos = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QDragEnterEvent enter(m_pos, Qt::CopyAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &enter);
        QDragMoveEvent move(m_pos, Qt::CopyAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &move);
        return move.isAccepted();
    }

    Q_INVOKABLE bool drop()
    {
        if (!m_window || !m_data)
            return false;
        QDropEvent event(m_pos, Qt::CopyAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
        return event.isAccepted();
    }

    Q_INVOKABLE void leave()
    {
        if (!m_window)
            return;
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(m_window, &event);
    }

    Q_INVOKABLE QString tempDir() const { return m_dir.path(); }
    // Creates an empty file (and its folders) under the test's temporary folder; returns its path.
    Q_INVOKABLE QString makeFile(const QString& relative) const
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    Q_INVOKABLE QString makeDir(const QString& relative) const
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(path);
        return path;
    }
    Q_INVOKABLE bool removePath(const QString& path) const { return QFile::remove(path); }
    Q_INVOKABLE bool setCurrentPath(const QString& path) const { return QDir::setCurrent(path); }
    // A date as native code hands it to a view (it reaches QML at UTC midnight).
    Q_INVOKABLE QDate nativeDate(int year, int month, int day) const { return QDate(year, month, day); }
    Q_INVOKABLE QString systemLocaleName() const { return QLocale::system().name(); }

private:
    static QMimeData* makeData(const QStringList& urls, const QString& text, bool hasText)
    {
        auto* data = new QMimeData;
        if (!urls.isEmpty()) {
            QList<QUrl> list;
            for (const QString& url : urls)
                list << QUrl(url);
            data->setUrls(list);
        }
        if (hasText)
            data->setText(text);
        return data;
    }

    std::unique_ptr<QMimeData> m_data;
    QPointer<QQuickWindow> m_window;
    QPoint m_pos;
    QTemporaryDir m_dir;
};

class Setup : public QObject {
    Q_OBJECT
public:
    Setup()
    {
        // As the program's main does before the application exists.
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
        qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

public slots:
    void applicationAvailable()
    {
        QGuiApplication::setPalette(KvTestPalette::lightPalette());
        // Qt's own translation for the system's language, as the program installs it: the names of the
        // keys in shortcut texts follow it.
        if (m_qtTranslator.load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qtTranslator);
        // QActions and temporary folders need the application object.
        m_handler = new KvTestMenuHandler(this);
        m_drag = new KvTestDrag(this);
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        KorvantaControl::prepareEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testPalette"), &m_palette);
        engine->rootContext()->setContextProperty(QStringLiteral("menuHandler"), m_handler);
        engine->rootContext()->setContextProperty(QStringLiteral("testDrag"), m_drag);
        engine->rootContext()->setContextProperty(QStringLiteral("testPlatform"), QGuiApplication::platformName());
    }

private:
    KvTestPalette m_palette;
    QTranslator m_qtTranslator;
    KvTestMenuHandler* m_handler = nullptr;
    KvTestDrag* m_drag = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kvinputs, Setup)

#include "tst_kvinputs.moc"
