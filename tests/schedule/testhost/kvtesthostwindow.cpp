/*
 * Builds a main window with an Edit menu, a calendar manager and a Quick widget, whose small
 * document has the ids, properties and functions that the tests and the manager work with. Dialog
 * requests of the manager arrive in the document, which counts them, keeps the last one and can
 * answer by itself. The C++ functions read and set this state through the root item's properties.
 * The manager is created before the document, which refers to it as kvcmgr, and is deleted before
 * it.
 */
#include "kvtesthostwindow.h"

#include "kvcalendarmanager.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>

namespace {
// An automatic answer of -1 means none; 0 and above are sent as the answer. Dialogs are answered
// inside the signal handler, messages only after a timer, because quitting an event loop that is
// not running yet has no effect. answerMessage stores the result before it quits the loop, so the
// waiting caller finds it, and clears messageLoop so that a second answer quits nothing.
const char* const kDocument = R"QML(
import QtQuick

Item {
    id: root
    width: 900
    height: 600

    property int messageResult: 0
    property var messageLoop: null
    property int messageCount: 0
    property int messageAutoAnswer: -1
    property int messageDelay: 20
    property string messageTitle
    property string messageText

    property int dialogCount: 0
    property string dialogTitle
    property string dialogMessage
    property double dialogId: 0
    property int dialogAutoAnswer: -1

    function openMessageDialog(loop, title, message) {
        messageLoop = loop
        messageTitle = title
        messageText = message
        messageCount += 1
        if (messageAutoAnswer >= 0)
            answerTimer.start()
    }
    function answerMessage(result) {
        messageResult = result
        var loop = messageLoop
        messageLoop = null
        if (loop)
            loop.quit()
    }
    function answerDialog(role) {
        kvcmgr.onDialogResultRecieved(dialogId, role)
    }

    Timer {
        id: answerTimer
        interval: root.messageDelay
        onTriggered: root.answerMessage(root.messageAutoAnswer)
    }

    Connections {
        target: kvcmgr
        function onRequestToOpenDialog(title, message, buttons, iconType, uniqueId, textFormat) {
            root.dialogTitle = title
            root.dialogMessage = message
            root.dialogId = uniqueId
            root.dialogCount += 1
            if (root.dialogAutoAnswer >= 0)
                kvcmgr.onDialogResultRecieved(uniqueId, root.dialogAutoAnswer)
        }
    }

    Row {
        anchors.fill: parent
        Item {
            id: sideView
            width: 200
            height: parent.height
            property string itemType: "WeekCalendarItem"
            property date dateProp
            property int indexProp: 0
            Item {
                id: sideViewItem
                anchors.fill: parent
            }
        }
        Item {
            id: mainView
            width: 500
            height: parent.height
            Item {
                id: dayColumn
                width: 250
                height: parent.height
                property string itemType: "WeekCalendarItem"
                property date dateProp
                property int indexProp: 0
                property double minutesAtLastPressed: 0
                Item {
                    id: timeItem
                    y: 100
                    width: 200
                    height: 60
                    property string itemType: "TimeItem"
                    property date dateProp
                    property int indexProp: 0
                    property double minutesAtLastPressed: 0
                }
                Item {
                    id: wholeDayBar
                    width: 250
                    height: 20
                    property string itemType: "DefaultTimeItem"
                    property date dateProp
                }
            }
            Item {
                id: editor
                x: 250
                width: 250
                height: parent.height
                property string itemType: "TimeItemEditor"
                Item {
                    id: editorInput
                    width: 250
                    height: 30
                    property string itemControlType: "TimeItemEditor"
                    property bool canUndo: false
                    property bool canRedo: false
                    property bool canPaste: false
                    property bool canCopy: false
                    property bool canCut: false
                }
                Item {
                    id: timeInput
                    y: 40
                    width: 250
                    height: 30
                    property string itemControlType: "TimeItemEditor"
                    property string itemType: "TimeInput"
                    property bool canUndo: false
                    property bool canRedo: false
                    property bool canPaste: false
                    property bool canCopy: false
                    property bool canCut: false
                }
            }
        }
        Item {
            id: monthView
            width: 200
            height: parent.height
            Item {
                id: monthCell
                width: 30
                height: 30
                property string itemType: "MonthCellItem"
                property date dateProp
            }
        }
    }
}
)QML";
} // namespace

// With setUp false only the widget, the menu and the manager exist. There is no root item then, so
// the functions below return null, 0 or empty text and the setters do nothing.
KvTestHostWindow::KvTestHostWindow(const QString& schedulePath, const QSet<int>& missingIds, bool setUp)
{
    // Queued connections and signal spies can carry this flags type only after it is registered.
    qRegisterMetaType<QDialogButtonBox::StandardButtons>();
    resize(900, 640);
    m_quickWidget = new QQuickWidget(this);
    // The root item follows the widget's size, so the 900 by 600 in the document is only a start
    // value and scene positions equal widget positions.
    m_quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // A right click gives a signal instead of a menu of the widget's own.
    m_quickWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(m_quickWidget);
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Edit"));
    const QMetaEnum actions = QMetaEnum::fromType<KvDefs::Actions>();
    for (int i = 0; i < actions.keyCount(); ++i) {
        const int id = actions.value(i);
        // A left-out command is missing from both the menu and the table, so looking it up finds
        // no action.
        if (missingIds.contains(id))
            continue;
        auto* action = new QAction(QString::fromLatin1(actions.key(i)), this);
        menu->addAction(action);
        m_actions.insert(static_cast<KvDefs::Actions>(id), action);
    }
    // Has to exist before the document is created, because the document connects to kvcmgr at that
    // moment.
    m_manager = new KvCalendarManager(m_quickWidget->engine(), schedulePath, this);
    if (!setUp)
        return;
    connect(m_manager, &KvCalendarManager::changeMenuBarEnabled, this, [this](bool enabled) {
        // Kept as well as applied, so the last value sent can be asked for.
        m_menuBarEnabled = enabled;
        menuBar()->setEnabled(enabled);
    });
    // The manager sees the widget's events before the widget itself does.
    m_quickWidget->installEventFilter(m_manager);
    // Belongs to the widget, so it stays alive after this constructor, as setContent keeps using
    // it.
    auto* component = new QQmlComponent(m_quickWidget->engine(), m_quickWidget);
    const QUrl url(QStringLiteral("qrc:/kvtesthost/Main.qml"));
    component->setData(QByteArray(kDocument), url);
    QObject* root = component->create(m_quickWidget->engine()->rootContext());
    // The window stays usable without a document, but the manager then gets neither a root item
    // nor the actions.
    if (!root) {
        qWarning() << component->errorString();
        return;
    }
    m_quickWidget->setContent(url, component, root);
    m_manager->setRootItem(qobject_cast<QQuickItem*>(root));
    m_manager->setActions(&m_actions);
}

KvTestHostWindow::~KvTestHostWindow()
{
    // The manager goes first: the document it refers to belongs to the Quick widget.
    delete m_manager;
}

QQuickItem* KvTestHostWindow::rootItem() const
{
    return m_quickWidget->rootObject();
}

// Looks the item up by its QML id, such as timeItem, in the context the document was created in.
// Null for an unknown id, for an object that is no item, such as answerTimer, and without a
// document.
QQuickItem* KvTestHostWindow::item(const QString& id) const
{
    QQuickItem* root = rootItem();
    QQmlContext* context = root ? QQmlEngine::contextForObject(root) : nullptr;
    return context ? qobject_cast<QQuickItem*>(context->objectForName(id)) : nullptr;
}

int KvTestHostWindow::dialogCount() const
{
    return rootItem() ? rootItem()->property("dialogCount").toInt() : 0;
}
QString KvTestHostWindow::lastDialogTitle() const
{
    return rootItem() ? rootItem()->property("dialogTitle").toString() : QString();
}
QString KvTestHostWindow::lastDialogMessage() const
{
    return rootItem() ? rootItem()->property("dialogMessage").toString() : QString();
}
qulonglong KvTestHostWindow::lastDialogId() const
{
    // QML keeps the id as a double, which is exact up to 2 to the power of 53; larger ids could be
    // rounded.
    return rootItem() ? qulonglong(rootItem()->property("dialogId").toDouble()) : 0;
}
// Answers the last request only, as the document keeps a single id. The role is passed as a
// QVariant because an untyped QML function takes its parameters that way.
void KvTestHostWindow::answerLastDialog(int buttonRole)
{
    if (QQuickItem* root = rootItem())
        QMetaObject::invokeMethod(root, "answerDialog", Q_ARG(QVariant, buttonRole));
}
// Set it before the dialog is requested. The manager then gets the answer before its request
// signal returns; a negative role turns this off.
void KvTestHostWindow::setDialogAutoAnswer(int buttonRole)
{
    if (QQuickItem* root = rootItem())
        root->setProperty("dialogAutoAnswer", buttonRole);
}
int KvTestHostWindow::messageDialogCount() const
{
    return rootItem() ? rootItem()->property("messageCount").toInt() : 0;
}
// Read when a message opens, so it has to be set before. The delay leaves the caller time to enter
// its event loop; a negative result turns the answer off.
void KvTestHostWindow::setMessageAutoAnswer(int result, int delayMs)
{
    if (QQuickItem* root = rootItem()) {
        root->setProperty("messageAutoAnswer", result);
        root->setProperty("messageDelay", delayMs);
    }
}

QRect KvTestHostWindow::mainWindowGeometry() const
{
    // Without the window frame, unlike frameGeometry.
    return geometry();
}

// Null until the native window has been created, for example by showing it.
QWindow* KvTestHostWindow::mainWindowHandle() const
{
    return windowHandle();
}

// A separate frameless, transparent window that is not shown here. It is owned by the given window
// and deleted with it.
QWidget* KvTestHostWindow::createDialogParent(QWidget* window)
{
    auto* parent = new QWidget(window, Qt::Tool | Qt::FramelessWindowHint);
    parent->setAttribute(Qt::WA_TranslucentBackground);
    parent->resize(100, 100);
    return parent;
}

// The connection ends with the context object; the returned handle allows an earlier disconnect.
QMetaObject::Connection KvTestHostWindow::connectClosed(QObject* context, std::function<void()> slot)
{
    return connect(this, &KvTestHostWindow::closed, context, std::move(slot));
}

void KvTestHostWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Sent after the base class has handled the event, while the close is still in progress, so
    // slots can still use the window.
    emit closed();
}
