#pragma once
// What the editor tests need of the native side beyond the window's own context properties: a calendar
// manager on a temporary schedule file with its commands, slots made on given dates, the undo stack's
// state, and recorders in place of the outside effects (the folder dialog, the desktop's URL handler).

#include "kvactiontable.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

class KvCalendarManager;
class QQmlEngine;

class KvEditorTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY openedUrlsChanged)
    Q_PROPERTY(QStringList folderDialogStarts READ folderDialogStarts CONSTANT)
public:
    explicit KvEditorTestHelper(QQmlEngine* engine, QObject* parent = nullptr);
    ~KvEditorTestHelper() override;

    // A slot of `type` (1 URL, 2 trigger) on `date`, or null when the model refuses it.
    Q_INVOKABLE QObject* addSlot(QDate date, double fromMinutes, double toMinutes, int type,
        const QString& name = QString(), const QString& url = QString());
    // A URL slot of the kind of day `dateType` on one of its dates (a template date for the kinds that
    // stand for many days), or null when that kind has no such date or refuses the slot.
    Q_INVOKABLE QObject* addKindSlot(int dateType, QDate date, double fromMinutes, double toMinutes);
    // The date's whole-day slot with `url`, made when missing.
    Q_INVOKABLE QObject* wholeDaySlot(QDate date, const QString& url);
    Q_INVOKABLE QObject* slotAt(QDate date, int row) const;
    Q_INVOKABLE int rowOf(QObject* slot) const;
    // Gives a trigger slot programs of its own with these names (directly, no command), and reads them.
    Q_INVOKABLE void setPrograms(QObject* slot, const QStringList& names);
    Q_INVOKABLE QStringList programs(QObject* slot) const;
    // Commands done on the undo stack (those undone not counted).
    Q_INVOKABLE int undoCount() const;
    Q_INVOKABLE bool isClean() const;
    Q_INVOKABLE bool actionEnabled(int id) const;
    Q_INVOKABLE void setActionEnabled(int id, bool enabled);
    Q_INVOKABLE void focusDate(QDate date);
    // The folder the fake dialog returns next ("" = cancelled).
    Q_INVOKABLE void setFolderChoice(const QString& folder) { m_folderChoice = folder; }
    Q_INVOKABLE void clearRecords();
    Q_INVOKABLE QString makeFolder(const QString& name) const;
    Q_INVOKABLE QString makeFile(const QString& name) const;
    // Replaces the folder history with `urls`, most recent first.
    Q_INVOKABLE void setHistory(const QStringList& urls);

    QStringList openedUrls() const { return m_openedUrls; }
    QStringList folderDialogStarts() const { return m_folderStarts; }

public slots:
    // The desktop's URL handler for "file" URLs.
    void openUrl(const QUrl& url);

signals:
    void openedUrlsChanged();

private:
    QTemporaryDir m_dir;
    QQmlEngine* m_engine = nullptr;
    KvCalendarManager* m_manager = nullptr;
    KvActionTable m_actions;
    QStringList m_openedUrls;
    QStringList m_folderStarts;
    QString m_folderChoice;
};
