// Times the week view's day columns while slots are dragged: seven dates of 100 slots each, ten of them
// selected on one date, shown in real day columns and slot blocks. Measures, as medians, the time from a
// pointer event to the end of the next frame's rendering, first for idle frames forced with update()
// (the pointer moving over an empty place), then for the steps of a drag of the selected slots. A drag
// step moves ten blocks and repaints one column, so it should cost little more than an idle frame; a
// view that rebuilt blocks or columns on every step would not. Prints both medians and their ratio, and
// exits with 1 when the ratio is above 2.
//
// Run by hand on a release build under Xvfb with OpenGL and the basic render loop, with a throw-away HOME:
//   H=$(mktemp -d); HOME=$H XDG_CONFIG_HOME=$H/.config QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/bench_weekdrag   (one command line)
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

namespace {

constexpr int SlotsPerDate = 100;
constexpr int Selected = 10;
constexpr int Steps = 60;
constexpr double MaxRatio = 2.0;

// The week calendar's ids around real day columns.
const char* const kHost = R"QML(
import QtQuick
import Korvanta.Control
import Main

Rectangle {
    id: controlRoot
    property int viewType: kvcmgr.viewType
    property var calendarModel: kvcmodel
    property bool darkTheme: false
    property var palette: KvPalette {}
    readonly property color backgroundColor: "white"
    readonly property color holidayBackgroundColor: Qt.rgba(0.97, 0.97, 0.97, 1)
    readonly property color borderColor: "lightgray"
    readonly property color textColor: "black"
    readonly property color paleTextColor: Qt.rgba(0, 0, 0, 0.5)
    readonly property color holidayTextColor: "red"
    readonly property color saturdayTextColor: "blue"
    readonly property color selectedColor: Qt.rgba(0.0, 0.6, 1.0, 0.2)
    readonly property color focusedMarkColor: Qt.rgba(0, 0, 1, 0.5)
    readonly property alias listview: listview
    width: 1200
    height: 900
    function show(date) { listview.positionViewAtIndex(calendarModel.indexOf(date), ListView.Beginning) }
    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: timeLabels.height
        clip: true
        Item {
            id: timeLabels
            readonly property real timeStartY: 64
            width: 80
            height: 60 * 24 + timeStartY + 16
        }
        ListView {
            id: listview
            x: 80
            width: flickable.width - 80
            height: timeLabels.height
            orientation: ListView.Horizontal
            interactive: false
            reuseItems: true
            model: controlRoot.calendarModel
            delegate: KvWeekCalendarDelegate { calendarModel: controlRoot.calendarModel }
        }
    }
}
)QML";

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Runs `event`, then waits for the end of the next frame's rendering; the time between, in ms.
double timeToFrame(QQuickWindow* window, const std::function<void()>& event)
{
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    event();
    loop.exec();
    return clock.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QSG_RENDER_LOOP", "basic");
    QApplication app(argc, argv);
    KvConfig::instance()->setAutoImportHolidays(false, false);

    QTemporaryDir dir;
    QQuickWindow window;
    window.resize(1200, 900);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    KvCalendarManager manager(&engine, dir.filePath(QStringLiteral("bench.orvad")));
    manager.reset();
    // The reset selects and focuses today 200 ms later.
    QTest::qWait(400);

    // Seven dates from next Monday, 100 URL slots of ten minutes each, ten selected on the first date.
    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(8 - today.dayOfWeek());
    KvDateInfoContainer* dates = manager.getDateInfoContainer(KvDefs::DIT_Date);
    for (int d = 0; d < 7; ++d) {
        KvDateInfo* info = dates->dateInfo(first.addDays(d));
        if (!info) {
            out() << "no date info for " << first.addDays(d).toString(Qt::ISODate) << Qt::endl;
            return 2;
        }
        for (int i = 0; i < SlotsPerDate; ++i) {
            KvTimeInfo slot(first.addDays(d), i * 14.0, i * 14.0 + 10.0, KvDefs::TIT_Url, KvDefs::DIT_Date);
            slot.setName(QStringLiteral("Slot %1").arg(i));
            slot.setUrl(QStringLiteral("/data/folder%1").arg(i));
            info->timeModel()->addTimeInfo(slot, true);
        }
    }
    manager.getCalendarModel()->select(first);
    manager.getCalendarModel()->focus(first);
    const QList<KvTimeInfo*>& firstSlots = dates->dateInfo(first)->timeModel()->timeInfoList();
    for (int i = 0; i < Selected; ++i)
        firstSlots.at(40 + i)->setSelected(true);

    QQmlComponent component(&engine);
    component.setData(QByteArray(kHost), QUrl(QStringLiteral("qrc:/bench/WeekHost.qml")));
    auto* host = qobject_cast<QQuickItem*>(component.create());
    if (!host) {
        out() << component.errorString() << Qt::endl;
        return 2;
    }
    host->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    QMetaObject::invokeMethod(host, "show", Q_ARG(QVariant, QVariant(first)));
    QTest::qWait(500);

    // The first selected slot starts at minute 560, at y 64 + 560 in the content: scroll it into view.
    const int scroll = 400;
    for (QQuickItem* child : host->childItems()) {
        if (child->inherits("QQuickFlickable"))
            child->setProperty("contentY", scroll);
    }
    QTest::qWait(200);

    const int columnWidth = (1200 - 80) / 7;
    const QPoint slotPoint(80 + columnWidth / 2, 64 + 40 * 14 + 5 - scroll);
    const QPoint emptyPoint(80 + columnWidth * 6 + columnWidth / 2, 40);

    // Idle frames: the pointer moves over an empty place and the window is asked to repaint.
    QList<double> idle;
    for (int i = 0; i < Steps; ++i) {
        idle.append(timeToFrame(&window, [&] {
            QTest::mouseMove(&window, emptyPoint + QPoint(0, i % 2));
            window.update();
        }));
    }

    // Drag steps of the selected slots, one pixel (one minute) each, down and up.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, slotPoint);
    QTest::qWait(350);
    QList<double> drag;
    for (int i = 0; i < Steps; ++i) {
        // Within the four free minutes on either side of the group, never the same offset twice running.
        static const int Offsets[] = { 1, 2, 3, 4, 3, 2, 1, -1, -2, -3, -4, -3, -2, -1 };
        const int dy = Offsets[i % 14];
        drag.append(timeToFrame(&window, [&] { QTest::mouseMove(&window, slotPoint + QPoint(0, dy)); }));
    }
    const double movedTo = firstSlots.at(40)->fromTimeToMinutes();
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, slotPoint);
    if (movedTo == 560.0)
        out() << "the drag moved nothing: the press missed the selected slots" << Qt::endl;

    const double idleMedian = median(idle);
    const double dragMedian = median(drag);
    const double ratio = idleMedian > 0 ? dragMedian / idleMedian : 0;
    out() << "idle frame (median): " << QString::number(idleMedian, 'f', 2) << " ms" << Qt::endl;
    out() << "drag step (median):  " << QString::number(dragMedian, 'f', 2) << " ms" << Qt::endl;
    out() << "ratio: " << QString::number(ratio, 'f', 2) << " (limit " << MaxRatio << ")" << Qt::endl;
    delete host;
    return ratio > MaxRatio ? 1 : 0;
}
