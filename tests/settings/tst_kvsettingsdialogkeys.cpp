// The keyboard while a modal dialog of the settings window is open, pressed through the X server (xdotool)
// in a real window: each dialog opens with the focus on its first input or its default button, Tab and
// Shift+Tab go round inside it and never reach the page behind it, Return is its accept button and
// Escape closes it without an answer.

#include "settingswindowfixture.h"

#include <QDialogButtonBox>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrvaCommonPlugin)
Q_IMPORT_QML_PLUGIN(KvHolidayPlugin)
Q_IMPORT_QML_PLUGIN(Korvanta_ControlPlugin)

using SettingsTest::key;
using SettingsTest::Session;

namespace {

enum class Dialog {
    AddCountry,
    AddLanguage,
    NewHoliday,
    DeleteCountry,
    Copy,
    Message,
    ImportQuestion,
    StoreWarning
};

QQuickItem* popupItemOf(QObject* dialog)
{
    auto* panel = dialog->property("contentItem").value<QQuickItem*>();
    return panel ? panel->parentItem() : nullptr;
}

bool inside(QQuickItem* item, QQuickItem* container)
{
    return item && container && (item == container || container->isAncestorOf(item));
}

QQuickItem* standardButton(QObject* dialog, int which)
{
    QVariant button;
    QMetaObject::invokeMethod(
        dialog, "standardButton", Q_RETURN_ARG(QVariant, button), Q_ARG(QVariant, QVariant(which)));
    return qobject_cast<QQuickItem*>(button.value<QObject*>());
}

QQuickItem* additionalButton(QObject* dialog, const char* name)
{
    QVariant button;
    QMetaObject::invokeMethod(dialog, "additionalButton", Q_RETURN_ARG(QVariant, button),
        Q_ARG(QVariant, QString::fromLatin1(name)));
    return qobject_cast<QQuickItem*>(button.value<QObject*>());
}

// The box furthest left of a row of date boxes.
QQuickItem* leftmost(QObject* owner, std::initializer_list<const char*> boxes)
{
    QQuickItem* first = nullptr;
    for (const char* box : boxes) {
        auto* combo = owner->property(box).value<QQuickItem*>();
        if (combo && (!first || combo->mapToScene(QPointF()).x() < first->mapToScene(QPointF()).x()))
            first = combo;
    }
    return first;
}

} // namespace

Q_DECLARE_METATYPE(Dialog)

class TestKvSettingsDialogKeys : public QObject {
    Q_OBJECT

private:
    QQuickItem* focusItem(const Session& s) const { return s.window ? s.window->activeFocusItem() : nullptr; }

    // Opens the dialog on its page; null when that fails.
    QObject* open(Session& s, Dialog kind)
    {
        const int category = kind == Dialog::StoreWarning ? 0 : kind == Dialog::ImportQuestion ? 2 : 1;
        QQuickItem* page = s.showCategory(category);
        if (!page || (category == 1 && !SettingsTest::editorSettled(s, page)))
            return nullptr;
        const QList<QObject*> before = page->findChildren<QObject*>();
        switch (kind) {
        case Dialog::AddCountry:
            QMetaObject::invokeMethod(page, "openAddCountryDialog");
            break;
        case Dialog::AddLanguage:
            QMetaObject::invokeMethod(page, "openAddLanguageDialog");
            break;
        case Dialog::NewHoliday:
            QMetaObject::invokeMethod(page, "openNewHolidayDialog");
            break;
        case Dialog::DeleteCountry:
            QMetaObject::invokeMethod(page, "openDeleteCountryDialog");
            break;
        case Dialog::Copy:
            QMetaObject::invokeMethod(page, "openCopyHolidayDialog");
            break;
        case Dialog::Message:
            QMetaObject::invokeMethod(page, "openMessageDialog", Q_ARG(QString, QStringLiteral("info")),
                Q_ARG(QString, QStringLiteral("Told")),
                Q_ARG(QString, QStringLiteral("Something happened.")));
            break;
        case Dialog::ImportQuestion:
            QMetaObject::invokeMethod(page, "openMessageDialog", Q_ARG(QString, QStringLiteral("question")),
                Q_ARG(QString, QStringLiteral("Asked")), Q_ARG(QString, QStringLiteral("Go on?")));
            break;
        case Dialog::StoreWarning:
            QMetaObject::invokeMethod(
                page, "openStoreWarning", Q_ARG(QString, QStringLiteral("Not stored.")));
            break;
        }
        // The dialog is the page's one new child that has a button row.
        for (QObject* child : page->findChildren<QObject*>()) {
            if (!before.contains(child)
                && child->metaObject()->indexOfMethod("standardButton(QVariant)") >= 0)
                return child;
        }
        return nullptr;
    }

    static QQuickItem* expectedFirstFocus(Dialog kind, QObject* dialog)
    {
        switch (kind) {
        case Dialog::AddCountry:
            return SettingsTest::findItem(dialog, QStringLiteral("countryCombo"));
        case Dialog::AddLanguage:
            return SettingsTest::findItem(dialog, QStringLiteral("languageCombo"));
        case Dialog::NewHoliday: {
            QObject* input = dialog->property("inputHoliday").value<QObject*>();
            return input ? leftmost(input, { "comboYear", "comboMonth", "comboDay" }) : nullptr;
        }
        case Dialog::DeleteCountry:
            return standardButton(dialog, QDialogButtonBox::Yes);
        case Dialog::Copy:
            return dialog->property("countryBox").value<QQuickItem*>();
        case Dialog::Message:
        case Dialog::ImportQuestion:
        case Dialog::StoreWarning:
            return standardButton(dialog, QDialogButtonBox::Ok);
        }
        return nullptr;
    }

    // Makes the dialog's accept button pressable where that depends on a choice: a territory or language
    // not yet in use, a source other than the list shown.
    static QQuickItem* prepareAccept(Dialog kind, QObject* dialog)
    {
        QQuickItem* button = nullptr;
        QObject* box = nullptr;
        switch (kind) {
        case Dialog::AddCountry:
            button = additionalButton(dialog, "add");
            box = SettingsTest::findObject(dialog, QStringLiteral("countryCombo"));
            break;
        case Dialog::AddLanguage:
            button = additionalButton(dialog, "add");
            box = SettingsTest::findObject(dialog, QStringLiteral("languageCombo"));
            break;
        case Dialog::Copy:
            button = additionalButton(dialog, "copy");
            box = dialog->property("countryBox").value<QObject*>();
            break;
        case Dialog::NewHoliday:
            return standardButton(dialog, QDialogButtonBox::Ok);
        case Dialog::DeleteCountry:
            return standardButton(dialog, QDialogButtonBox::Yes);
        case Dialog::Message:
        case Dialog::ImportQuestion:
        case Dialog::StoreWarning:
            return standardButton(dialog, QDialogButtonBox::Ok);
        }
        const int rows = box ? box->property("count").toInt() : 0;
        for (int row = 0; button && !button->isEnabled() && row < rows; ++row)
            box->setProperty("currentIndex", row);
        return button;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!SettingsTest::realWindowMissing(), SettingsTest::realWindowMissing());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void keysStayInTheDialog_data()
    {
        QTest::addColumn<Dialog>("kind");
        QTest::addColumn<QString>("answer");
        const QList<QPair<const char*, Dialog>> dialogs { { "add country/region", Dialog::AddCountry },
            { "add language", Dialog::AddLanguage }, { "new holiday", Dialog::NewHoliday },
            { "confirm deletion", Dialog::DeleteCountry }, { "copy holidays", Dialog::Copy },
            { "message", Dialog::Message }, { "import question", Dialog::ImportQuestion },
            { "store warning", Dialog::StoreWarning } };
        for (const auto& dialog : dialogs) {
            for (const char* answer : { "Return", "Escape" })
                QTest::addRow("%s, %s", dialog.first, answer) << dialog.second << QString::fromLatin1(answer);
        }
    }

    void keysStayInTheDialog()
    {
        QFETCH(Dialog, kind);
        QFETCH(QString, answer);
        const bool accept = answer == QLatin1String("Return");
        Session s;
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::UnitedStates, { QLocale::English }));
        QVERIFY(HolidayTest::makeHolidayFile(QLocale::Germany, { QLocale::German }));
        QVERIFY(s.open());
        s.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(s.window.data()));

        QPointer<QObject> dialog = open(s, kind);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem* popup = popupItemOf(dialog);
        QVERIFY(popup);
        QQuickItem* first = expectedFirstFocus(kind, dialog);
        QVERIFY(first);
        QTRY_VERIFY2(inside(focusItem(s), first), qPrintable(QDebug::toString(focusItem(s))));
        QQuickItem* acceptButton = prepareAccept(kind, dialog);
        QVERIFY(acceptButton);
        QVERIFY(acceptButton->isEnabled());

        QList<QQuickItem*> visited { focusItem(s) };
        for (int step = 0; step < 4; ++step) {
            QVERIFY(key(QStringLiteral("Tab")));
            QTRY_VERIFY2(focusItem(s) != visited.last(), qPrintable(QDebug::toString(focusItem(s))));
            QVERIFY2(inside(focusItem(s), popup), qPrintable(QDebug::toString(focusItem(s))));
            visited << focusItem(s);
        }
        for (int step = visited.size() - 2; step >= 0; --step) {
            QVERIFY(key(QStringLiteral("shift+Tab")));
            QTRY_COMPARE(focusItem(s), visited.at(step));
        }
        QVERIFY(dialog->property("visible").toBool());

        QSignalSpy accepted(dialog.data(), SIGNAL(accepted()));
        QSignalSpy rejected(dialog.data(), SIGNAL(rejected()));
        QVERIFY(key(answer));
        QTRY_VERIFY(!dialog || !dialog->property("visible").toBool());
        QCOMPARE(accepted.size(), accept ? 1 : 0);
        QCOMPARE(rejected.size(), 0);
    }
};

QTEST_MAIN(TestKvSettingsDialogKeys)
#include "tst_kvsettingsdialogkeys.moc"
