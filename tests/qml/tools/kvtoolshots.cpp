// Renders the find window after a hit, the stored-schedule checker after a check and the trigger editor box
// into PNG files for looking at: kvtoolshots <folder> <light|dark> <locale>. Run by hand under Xvfb; not a
// test.
#include "kvcalendarmanager.h"
#include "kvcalendarmodel.h"
#include "kvdateinfocontainer.h"
#include "kvexecutableinfo.h"
#include "kvexecutableinfomodel.h"
#include "kvfloatingwindow.h"
#include "kvsearcher.h"
#include "kvshotsession.h"
#include "kvtesthostwindow.h"
#include "kvtimeinfo.h"
#include "kvtimemodel.h"
#include "kvtriggereditormanager.h"
#include "kvqmlengine.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>

// Takes the place of a trigger list: each open request creates a fresh editor box, hands it the
// info and index, and keeps it in `box`, where main finds it to close it. The name trgManager has
// to resolve through the engine's root context, in which the component is created.
static const char kHost[] = R"QML(
import QtQuick
import Main
Item {
    id: list
    property var manager: trgManager
    property var box: null
    x: 20; y: 20; width: 300; height: 100
    Component { id: boxComponent; KvTriggerInfoEditor {} }
    Connections {
        target: list.manager
        function onTriggerInfoEditorOpenRequested(info, index) {
            const box = boxComponent.createObject(list)
            box.info = info
            box.index = index
            list.box = box
            box.open()
        }
    }
}
)QML";

int main(int argc, char* argv[])
{
    // Nothing else here creates the application object, so the session comes before the widgets
    // that need one.
    KvShotSession session(argc, argv);
    session.applyStyle();
    const auto wait = &KvShotSession::wait;

    QTemporaryDir dir;
    KvTestHostWindow host(dir.filePath(QStringLiteral("shots.orvad")));
    host.setGeometry(40, 40, 900, 620);
    host.show();
    KvCalendarManager* manager = host.manager();
    manager->reset();
    while (manager->isBusy())
        wait(50);
    manager->getCalendarModel()->changeMainViewModel(KvDefs::DIT_Date);
    wait(400);
    const QDate day = QDate::currentDate().addDays(1);
    KvTimeModel* model = manager->getTimeModel(day, KvDefs::DIT_Date);
    KvTimeInfo lobby(day, 540, 1020, KvDefs::TIT_Url, KvDefs::DIT_Date);
    lobby.setName(QStringLiteral("Lobby screen"));
    lobby.setUrl(QStringLiteral("/media/signage/lobby"));
    model->insertInStartOrder(lobby);
    // Start and end are both 600, so the trigger is a single moment, 10:00, inside the lobby
    // slot's 9:00 to 17:00. Starting later than 540 also puts it at index 1 of the model, which
    // the editor part below relies on.
    KvTimeInfo trigger(day, 600, 600, KvDefs::TIT_Trigger, KvDefs::DIT_Date);
    KvExecutableInfo custom = KvExecutableInfo::predefinedInfo(KvDefs::TRG_UserDefined);
    custom.setName(QStringLiteral("Refresh player"));
    custom.setPath(QStringLiteral("/opt/player/refresh.sh"));
    trigger.setExecutableInfo({ KvExecutableInfo::predefinedInfo(KvDefs::TRG_Shutdown), custom });
    model->insertInStartOrder(trigger);
    manager->saveAll();

    manager->openFindDialog();
    KvSearcher* searcher = manager->searcher();
    searcher->setSearchTextEnabled(true);
    // The lower-case text occurs as such in the lobby slot's URL and, ignoring case, in its name;
    // the texts set on the trigger do not contain it.
    searcher->setTextForSearch(QStringLiteral("lob"));
    wait(500);
    searcher->findNext();
    wait(1200);
    session.save(manager->findDialog()->grabWindow(), QStringLiteral("find"));
    // With one slot written to match, two further steps take the search past its hit for the
    // second picture.
    searcher->findNext();
    searcher->findNext();
    wait(1200);
    session.save(manager->findDialog()->grabWindow(), QStringLiteral("find_end"));

    manager->openScheduleChecker();
    wait(800);
    KorvantaControl::KvFloatingWindow* checkerWindow = manager->scheduleChecker();
    QQuickItem* checker = checkerWindow->rootItem()->findChild<QQuickItem*>(QStringLiteral("scheduleChecker"));
    QQuickItem* dates = checker->property("dateSelector").value<QQuickItem*>();
    // The date has to be in place before selectDefaultDate is invoked. The time set next, 600
    // minutes, falls inside the lobby slot and on the trigger.
    dates->setProperty("defaultDate", QDateTime(day, QTime(0, 0)));
    QMetaObject::invokeMethod(dates, "selectDefaultDate");
    checker->property("timeSelector").value<QQuickItem*>()->setProperty("timeMinutes", 600);
    QMetaObject::invokeMethod(checker, "checkSchedule");
    wait(1200);
    session.save(checkerWindow->grabWindow(), QStringLiteral("checker"));
    checkerWindow->resize(640, 560);
    wait(600);
    session.save(checkerWindow->grabWindow(), QStringLiteral("checker_wide"));

    QQmlEngine* engine = host.quickWidget()->engine();
    KorvantaControl::prepareEngine(engine);
    QQmlComponent component(engine);
    // The URL only names this inline text and serves as the base for relative paths; nothing is
    // loaded from it.
    component.setData(kHost, QUrl(QStringLiteral("qrc:/shots/TriggerListHost.qml")));
    auto* list = qobject_cast<QQuickItem*>(component.create(engine->rootContext()));
    if (!list) {
        qWarning() << component.errorString();
        return 1;
    }
    // create() sets no visual parent, and outside the scene the box would have no window to open
    // in.
    list->setParentItem(host.rootItem());
    KvTriggerEditorManager* triggers = manager->triggerEditorManager();
    triggers->setTimeInfo(model->timeInfo(1));
    triggers->model()->setSelection(0);
    triggers->openTriggerInfoEditor(false);
    wait(800);
    session.save(host.quickWidget()->grabFramebuffer(), QStringLiteral("trigger"));
    // The first box is closed before the second request, which would replace the reference in
    // `box` and leave two boxes in the next picture. The property is still null if no request
    // arrived.
    if (QObject* box = list->property("box").value<QObject*>())
        QMetaObject::invokeMethod(box, "close");
    wait(500);
    triggers->openTriggerInfoEditor(true);
    wait(800);
    session.save(host.quickWidget()->grabFramebuffer(), QStringLiteral("trigger_new"));
    return 0;
}
