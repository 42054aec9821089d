/*
 * Builds one user-defined program per name; repeated names stay repeated, and no names give an
 * empty list.
 */
#include "kvtestprograms.h"

QList<KvExecutableInfo> kvUserDefinedPrograms(const QStringList& names)
{
    QList<KvExecutableInfo> programs;
    for (const QString& name : names) {
        KvExecutableInfo program;
        program.setType(KvDefs::TRG_UserDefined);
        program.setName(name);
        programs << program;
    }
    return programs;
}
