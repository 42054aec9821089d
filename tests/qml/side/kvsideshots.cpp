// Renders the side view's documents (tool bar, selected-schedule panel, date and time label) over the real
// controller with a few slots into a PNG for looking at: kvsideshots <folder> <light|dark> <locale>.
// Run by hand (offscreen or under Xvfb); not a test.
#include "kvqmlengine.h"
#include "kvcalendarmanager.h"
#include "kvconfig.h"
#include "kvdateinfo.h"
#include "kvdateinfocontainer.h"
#include "kvshotsession.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

namespace {
// The document reads sideDark from the context it is created in. The tool bar's count adds one for
// a whole-day slot: with a timeInfoCount of 4 and a defaultTimeInfo set, it gets 5.
const char* const kDocument = R"QML(
import QtQuick
import Main

Rectangle {
    width: 300
    height: 480
    color: sideDark ? "#202020" : "#f0f0f0"
    KvToolBar {
        id: toolBar
        darkTheme: sideDark
        timeInfoCount: schedule.timeInfoCount + (schedule.defaultTimeInfo !== null ? 1 : 0)
    }
    KvCurrentSchedule {
        id: schedule
        anchors.top: toolBar.bottom
        anchors.topMargin: 1
        anchors.bottom: clock.top
        anchors.bottomMargin: 6
        darkTheme: sideDark
    }
    KvCurrentDateTimeLabel {
        id: clock
        objectName: "clock"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
    }
}
)QML";
} // namespace

int main(int argc, char* argv[])
{
    KvShotSession session(argc, argv);
    const bool dark = session.dark();
    // Qt Quick Controls takes its style when the controls are first loaded, so this comes before
    // the engine is set up.
    session.applyStyle();
    KvConfig::instance()->setAutoImportHolidays(false, false);
    const auto wait = &KvShotSession::wait;

    // Declared before the view, so the directory outlives it and is removed only after the view is
    // destroyed.
    QTemporaryDir dir;
    QQuickView view;
    KorvantaControl::prepareEngine(view.engine());
    auto* manager = new KvCalendarManager(view.engine(), dir.filePath(QStringLiteral("shots.orvad")), &view);
    // create() below gets no context and so uses the engine's root context, which is this one; the
    // property must be there before the bindings first run.
    view.rootContext()->setContextProperty(QStringLiteral("sideDark"), dark);
    view.resize(300, 480);
    view.show();
    manager->reset();
    wait(400);

    QQmlComponent component(view.engine());
    // The text comes from kDocument; the URL serves as the base for relative paths and as the name
    // in error messages.
    component.setData(kDocument, QUrl(QStringLiteral("qrc:/kvsideshots/Side.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        qWarning().noquote() << component.errorString();
        return 1;
    }
    view.setContent(component.url(), &component, root);

    KvDateInfoContainer* dates = manager->getDateInfoContainer(KvDefs::DIT_Date);
    const QDate today = QDate::currentDate();
    KvDateInfo* info = dates->dateInfo(today);
    // Times are minutes from midnight: 9 * 60 = 540 is 09:00 and 10 * 60 + 30 = 630 is 10:30. The
    // path is too long for the 300 pixel wide panel.
    KvShotSession::addSlot(info, 9 * 60, 10 * 60 + 30, KvDefs::TIT_Url, QStringLiteral("Morning loop"),
        QStringLiteral("/srv/signage/morning/very/long/folder/name/that/does/not/fit/into/the/panel"), {},
        true);
    KvShotSession::addSlot(info, 12 * 60, 12 * 60 + 3, KvDefs::TIT_Trigger,
        QStringLiteral("Restart the player"), {}, { QStringLiteral("Restart"), QStringLiteral("Notify") });
    // The tags in the name show whether the panel prints them literally or renders them as markup.
    KvShotSession::addSlot(info, 13 * 60, 14 * 60, KvDefs::TIT_Url, QStringLiteral("<b>Lunch</b> menu"), {});
    KvShotSession::addSlot(info, 18 * 60, 18 * 60 + 3, KvDefs::TIT_Trigger, QStringLiteral("Night"), {});
    info->createDefaultTimeInfo(QStringLiteral("/srv/signage/all-day"), true);
    // Going to tomorrow first makes selecting today a real change, even if today was already
    // selected before the slots were added.
    dates->selectDate(today.addDays(1));
    dates->focusDate(today.addDays(1));
    dates->selectDate(today);
    dates->focusDate(today);
    wait(1500);

    session.save(view.grabWindow(), QStringLiteral("side"));
    // A date without whole-day slot and without slots: the add button and "- None -".
    dates->selectDate(today.addDays(2));
    dates->focusDate(today.addDays(2));
    wait(300);
    session.save(view.grabWindow(), QStringLiteral("side_empty"));
    return 0;
}
