#pragma once
// The undo step of a new slot placed in a date's schedule. The slot exists when the command is pushed, so
// the first redo does nothing; later redos place it again from the kept values and note its new row.

#include "kvcommand.h"
#include "kvexecutableinfo.h"

#include <QDateTime>
#include <QList>
#include <QString>

class KvTimeModel;

namespace KvCommand {

class CreateTimeInfo : public Command {
public:
    CreateTimeInfo(KvTimeModel* model, const QDateTime& at, qsizetype row, KvDefs::TimeInfoTypes type,
        const QString& name, const QString& url, const QList<KvExecutableInfo>& execs,
        QUndoCommand* parent = nullptr);
    ~CreateTimeInfo() override;

    void undo() override;
    void redo() override;
    int id() const override { return CreateTimeInfoId; }

    qsizetype row() const { return m_row; }

private:
    QDateTime m_at;
    qsizetype m_row = -1;
    KvDefs::TimeInfoTypes m_type = KvDefs::TIT_Url;
    QString m_name;
    QString m_url;
    QList<KvExecutableInfo> m_execs;
};

} // namespace KvCommand
