/*
 * Takes a newly placed slot out on undo and has the model create it again on redo from the stored
 * time, type, name, URL and programs.
 */
#include "kvcommand_createtimeinfo.h"

#include "kvtimemodel.h"

namespace KvCommand {

CreateTimeInfo::CreateTimeInfo(KvTimeModel* model, const QDateTime& at, qsizetype row,
    KvDefs::TimeInfoTypes type, const QString& name, const QString& url, const QList<KvExecutableInfo>& execs,
    QUndoCommand* parent)
    : Command(model, true, parent)
    , m_at(at)
    , m_row(row)
    , m_type(type)
    , m_name(name)
    , m_url(url)
    , m_execs(execs)
{
}

CreateTimeInfo::~CreateTimeInfo() = default;

void CreateTimeInfo::undo()
{
    if (!manager())
        return;
    if (KvTimeModel* model = findTimeModel()) {
        model->removeTimeInfoAt(m_row);
        model->checkMenuEnabled();
    }
    restoreView();
}

void CreateTimeInfo::redo()
{
    if (consumeSkippedRedo() || !manager())
        return;
    if (KvTimeModel* model = findTimeModel()) {
        // The model writes the new row into m_row, which the next undo removes, so the two stay
        // paired even if the slot lands elsewhere.
        model->createTimeInfo(m_at, m_type, m_name, m_url, m_execs, &m_row);
        model->checkMenuEnabled();
    }
    restoreView();
}

} // namespace KvCommand
