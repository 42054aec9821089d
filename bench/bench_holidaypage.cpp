// Opens the holiday editor page of a settings window offscreen on a table of 100 holidays and on one of
// 10,000, and times three things on each: the page until its list shows its rows, "Select All" until the
// selection is drawn, and a scroll to the last row until it is drawn. The list creates rows only for
// what is in view and the selection lives in the model, so the ratios stay near 1; a page that built a
// row per holiday, or a selection that walked the rows, would grow with the table. Prints each time,
// the ratio of the large table to the small one, and exits with 1 when a ratio is above 3. Run by hand
// with a throw-away HOME; see README.md.
#include "kvconfig.h"
#include "kvholidayconfig.h"
#include "kvholidaydatabase.h"
#include "kvholidayholidaylistmodel.h"
#include "kvholidayimportholidaysjp.h"
#include "kvholidayimportholidaysus.h"
#include "kvholidaysourceurl.h"
#include "kvsettingswindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

namespace {

constexpr int Rounds = 5;
constexpr double MaxRatio = 3.0;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QObject* find(QObject* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QObject* child : root->children()) {
        if (QObject* found = find(child, name))
            return found;
    }
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = find(child, name))
                return found;
        }
    }
    return nullptr;
}

// The United States' English table with `count` holidays, one a day from 2030-01-01.
bool fillTable(int count)
{
    QFile::remove(KvHoliday::Database::filePath(QLocale::UnitedStates));
    {
        KvHoliday::Database db;
        db.setTerritory(QLocale::UnitedStates);
        db.setLanguage(QLocale::English);
        if (!db.verify())
            return false;
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(KvHoliday::Database::filePath(QLocale::UnitedStates));
        ok = db.open() && db.transaction();
        QSqlQuery query(db);
        ok = ok && query.prepare(QStringLiteral("INSERT INTO holidays_en_tbl (date, title) VALUES (:d, :t)"));
        for (int i = 0; ok && i < count; ++i) {
            query.bindValue(QStringLiteral(":d"), QDate(2030, 1, 1).addDays(i).toString(Qt::ISODate));
            query.bindValue(QStringLiteral(":t"), QStringLiteral("Holiday %1").arg(i));
            ok = query.exec();
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

struct Times {
    double pageReady = 0;
    double selectAll = 0;
    double scrollToEnd = 0;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One round: a new settings window, the editor page opened and worked on, the window closed.
bool measure(Times* times)
{
    KvConfig::instance()->openSettingsWindow();
    QQuickWindow* window = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (auto* settings = qobject_cast<TavikScheduler::SettingsWindow*>(w))
            window = settings;
    }
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    QQuickItem* row = qobject_cast<QQuickItem*>(find(window->contentItem(), QStringLiteral("categoryRow1")));
    if (!row)
        return false;
    const QPoint at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();

    QElapsedTimer timer;
    timer.start();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    QObject* list = nullptr;
    const bool ready = QTest::qWaitFor([&]() {
        list = find(window->contentItem(), QStringLiteral("holidayListView"));
        return list && list->property("count").toInt() > 0 && find(list, QStringLiteral("holidayRow0"));
    }, 20000);
    window->grabWindow();
    times->pageReady = timer.nsecsElapsed() / 1e6;
    if (!ready)
        return false;
    auto* model = qobject_cast<KvHoliday::HolidayListModel*>(list->property("model").value<QObject*>());

    timer.restart();
    QMetaObject::invokeMethod(find(window->contentItem(), QStringLiteral("selectAllButton")), "clicked");
    window->grabWindow();
    times->selectAll = timer.nsecsElapsed() / 1e6;
    if (!model || model->selectionCount() != model->rowCount())
        return false;

    timer.restart();
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    window->grabWindow();
    times->scrollToEnd = timer.nsecsElapsed() / 1e6;

    QPointer<QQuickWindow> guard(window);
    window->close();
    return QTest::qWaitFor([&]() { return guard.isNull(); }, 5000);
}

bool run(int count, Times* result)
{
    if (!fillTable(count))
        return false;
    QList<double> page, select, scroll;
    for (int round = 0; round < Rounds; ++round) {
        Times times;
        if (!measure(&times))
            return false;
        page << times.pageReady;
        select << times.selectAll;
        scroll << times.scrollToEnd;
    }
    *result = { median(page), median(select), median(scroll) };
    return true;
}

bool report(const char* what, double small, double large)
{
    const double ratio = large / std::max(small, 0.001);
    out() << QStringLiteral("%1: %2 ms (100) %3 ms (10,000) ratio %4 (limit %5)%6\n")
                 .arg(QLatin1String(what))
                 .arg(small, 0, 'f', 2)
                 .arg(large, 0, 'f', 2)
                 .arg(ratio, 0, 'f', 2)
                 .arg(MaxRatio)
                 .arg(ratio > MaxRatio ? QStringLiteral(" OVER") : QString());
    out().flush();
    return ratio <= MaxRatio;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir dir;
    KvHoliday::Config::setDirPath(dir.path());
    // Never the network: the US file exists, and the presets point nowhere.
    KvHoliday::setBaseUrlOverride(KvHoliday::ImportHolidaysJP::BaseUrlValueName, QStringLiteral("http://127.0.0.1:9"));
    KvHoliday::setBaseUrlOverride(KvHoliday::ImportHolidaysUS::BaseUrlValueName, QStringLiteral("http://127.0.0.1:9"));
    TavikScheduler::SettingsWindow::install();

    Times small, large;
    if (!run(100, &small) || !run(10000, &large)) {
        out() << "The measurement failed.\n";
        return 2;
    }
    bool ok = report("page ready", small.pageReady, large.pageReady);
    ok = report("select all", small.selectAll, large.selectAll) && ok;
    ok = report("scroll to end", small.scrollToEnd, large.scrollToEnd) && ok;
    return ok ? 0 : 1;
}
