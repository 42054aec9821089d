/*
 * Makes a child of no size at the window's origin; the window deletes it at the latest with
 * itself.
 */
#include "kvdialogparent.h"

#include <QWidget>

QWidget* kvCreateDialogParent(QWidget* window)
{
    auto* parent = new QWidget(window);
    parent->setGeometry(0, 0, 0, 0);
    return parent;
}
