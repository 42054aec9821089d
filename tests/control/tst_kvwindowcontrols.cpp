// Qt Quick Test set-up for the window, list and combo controls of Korvanta.Control: the application style
// is Material as the program's start sets it (the controls must still look like the Basic style), the
// engine imports the module from the resources, and the tests get a list model, a locale-like model, a
// palette switcher and a few native helpers (override cursors, title-bar presses, the Japanese texts).

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "kvlistmodel.h"
#include "kvqmlengine.h"
#include "kvquickwarnings.h"
#include "kvtestpalette.h"

Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

// A name list with the selection of KvListModel.
class TestNameModel : public KorvantaControl::KvListModel {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY namesChanged)
    Q_PROPERTY(int itemsMovedCount READ itemsMovedCount NOTIFY itemsMoved)

public:
    explicit TestNameModel(QObject* parent = nullptr)
        : KvListModel(parent)
    {
        connect(this, &KvListModel::itemsMoved, this, [this] { ++m_itemsMoved; });
    }

    QStringList names() const { return itemNames; }
    void setNames(const QStringList& names)
    {
        beginResetModel();
        itemNames = names;
        selectionMap.clear();
        selectionOrder.clear();
        endResetModel();
        emit countChanged(rowCount());
        emit namesChanged();
    }
    int itemsMovedCount() const { return m_itemsMoved; }

    void moveItem(int from, int to) override { itemNames.move(from, to); }
    void removeItems(int row, int count) override { itemNames.remove(row, count); }
    void insertItems(int row, int count) override
    {
        for (int i = 0; i < count; ++i)
            itemNames.insert(row + i, QString());
    }

signals:
    void namesChanged();

private:
    int m_itemsMoved = 0;
};

// A locale-like list: texts through the role displayName, its own type-ahead and a default row. It records
// the arguments of every type-ahead call.
class TestLocaleModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY namesChanged)
    Q_PROPERTY(int count READ count NOTIFY namesChanged)
    Q_PROPERTY(qlonglong defaultIndex READ defaultIndex WRITE setDefaultIndex NOTIFY defaultLanguageIndexChanged)
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_names.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_names.size())
            return {};
        if (role == Qt::UserRole + 1)
            return m_names.at(index.row());
        if (role == Qt::UserRole + 2)
            return m_names.at(index.row()).left(2).toLower();
        return {};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return { { Qt::UserRole + 1, "displayName" }, { Qt::UserRole + 2, "code" } };
    }

    QStringList names() const { return m_names; }
    void setNames(const QStringList& names)
    {
        beginResetModel();
        m_names = names;
        endResetModel();
        emit namesChanged();
    }
    int count() const { return int(m_names.size()); }
    qlonglong defaultIndex() const { return m_defaultIndex; }
    void setDefaultIndex(qlonglong index)
    {
        if (m_defaultIndex == index)
            return;
        m_defaultIndex = index;
        emit defaultLanguageIndexChanged(index);
    }
    QVariantList calls() const { return m_calls; }

    // The first name starting with `str` (case-insensitive) after `currentIndex`, wrapping; -1 for none.
    Q_INVOKABLE int getIndexStartsWith(const QString& str, int currentIndex = -1)
    {
        m_calls.append(QVariant(QVariantList { str, currentIndex }));
        emit callsChanged();
        QList<int> matches;
        for (int i = 0; i < m_names.size(); ++i) {
            if (m_names.at(i).startsWith(str, Qt::CaseInsensitive))
                matches << i;
        }
        if (matches.isEmpty())
            return -1;
        const int at = int(matches.indexOf(currentIndex));
        return at < 0 ? matches.first() : matches.at((at + 1) % matches.size());
    }

signals:
    void namesChanged();
    void defaultLanguageIndexChanged(qlonglong index);
    void callsChanged();

private:
    QStringList m_names;
    qlonglong m_defaultIndex = -1;
    QVariantList m_calls;
};

// Native help the documents cannot give themselves.
class TestHelper : public QObject {
    Q_OBJECT

public:
    explicit TestHelper(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    void setEngine(QQmlEngine* engine) { m_engine = engine; }

    // The override cursor stack, top first, as shapes.
    Q_INVOKABLE QVariantList overrideShapes() const
    {
        QList<QCursor> stack;
        while (const QCursor* top = QGuiApplication::overrideCursor()) {
            stack.prepend(*top);
            QGuiApplication::restoreOverrideCursor();
        }
        QVariantList shapes;
        for (const QCursor& cursor : stack) {
            QGuiApplication::setOverrideCursor(cursor);
            shapes.prepend(int(cursor.shape()));
        }
        return shapes;
    }
    Q_INVOKABLE void pushOverrideCursor(int shape) { QGuiApplication::setOverrideCursor(QCursor(Qt::CursorShape(shape))); }
    Q_INVOKABLE void clearOverrideCursors()
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    Q_INVOKABLE void setCursorPos(int x, int y) { QCursor::setPos(x, y); }

    // A press on the window's native title bar, as the platform would report it.
    Q_INVOKABLE void sendNonClientPress(QObject* window)
    {
        auto* w = qobject_cast<QWindow*>(window);
        if (!w)
            return;
        QMouseEvent press(QEvent::NonClientAreaMouseButtonPress, QPointF(10, -10), QPointF(10, -10),
            QPointF(w->x() + 10, w->y() - 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }

    Q_INVOKABLE bool useJapanese(bool on)
    {
        for (QTranslator* t : std::as_const(m_translators)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        m_translators.clear();
        if (on) {
            auto* own = new QTranslator(this);
            auto* qt = new QTranslator(this);
            if (!own->load(QStringLiteral(":/i18n/control_windows.qm")))
                return false;
            QCoreApplication::installTranslator(own);
            m_translators << own;
            if (qt->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(qt);
                m_translators << qt;
            } else {
                delete qt;
            }
        }
        if (m_engine)
            m_engine->retranslate();
        return true;
    }

    // Where screenshots go; empty when the run asks for none.
    Q_INVOKABLE QString outputDir() const
    {
        const QString dir = qEnvironmentVariable("KV_TEST_OUTPUT");
        if (!dir.isEmpty())
            QDir().mkpath(dir);
        return dir;
    }

    Q_INVOKABLE QString platformName() const { return QGuiApplication::platformName(); }

    // Grabs a window of its own (the combo list window) to an image file.
    Q_INVOKABLE bool grabWindow(QObject* window, const QString& path)
    {
        auto* w = qobject_cast<QQuickWindow*>(window);
        return w && w->grabWindow().save(path);
    }

    // One pixel of a window of its own, grabbed now.
    Q_INVOKABLE QColor windowPixel(QObject* window, int x, int y)
    {
        auto* w = qobject_cast<QQuickWindow*>(window);
        if (!w)
            return QColor();
        const QImage image = w->grabWindow();
        return image.valid(x, y) ? image.pixelColor(x, y) : QColor();
    }

private:
    QQmlEngine* m_engine = nullptr;
    QList<QTranslator*> m_translators;
};

class Setup : public QObject {
    Q_OBJECT

public:
    Setup()
    {
        // As the program's start does: the controls import the Basic style explicitly and must not
        // take the Material look.
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
        qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
    }

public slots:
    void applicationAvailable() { QGuiApplication::setPalette(KvTestPalette::lightPalette()); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        KvQmlWarnings::stopQuickTestOnError(engine);
        KorvantaControl::prepareEngine(engine);
        qmlRegisterType<TestNameModel>("KvTest", 1, 0, "TestNameModel");
        qmlRegisterType<TestLocaleModel>("KvTest", 1, 0, "TestLocaleModel");
        m_helper.setEngine(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testPalette"), &m_palette);
        engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), &m_helper);
    }

private:
    KvTestPalette m_palette;
    TestHelper m_helper;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_kvwindowcontrols, Setup)

#include "tst_kvwindowcontrols.moc"
