#pragma once
// The window that file dialogs of a main window are parented to, so that they open centred on it.

class QWidget;

// A new widget for `window`; the caller shows it, parents a dialog to it and deletes it later. Where
// translucent windows need a compositor that may be missing (X11, Wayland), it is an empty child of the
// window itself, so the dialog is parented to the window.
QWidget* kvCreateDialogParent(QWidget* window);
