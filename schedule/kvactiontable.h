#pragma once
// The action table of a main window: one QAction per menu command, keyed by its command id. The window
// owns the table and its actions and shares a pointer to it with its menu handler and calendar manager.

#include "kvdefs.h"

#include <QAction>
#include <QMap>

using KvActionTable = QMap<KvDefs::Actions, QAction*>;
