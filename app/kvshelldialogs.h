#pragma once
// The file dialogs and message boxes of the main window, behind replaceable functions so that tests can
// answer them without a modal loop.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace KvShellDialogs {

struct Message {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

using FileDialog = std::function<QString(QWidget* parent, const QString& caption, const QString& path,
    const QString& filter)>;
using MessageBox = std::function<QMessageBox::StandardButton(QWidget* parent, const Message& message)>;

// The chosen path, or "" when the dialog was cancelled.
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter);
// `defaultSuffix` completes a name typed without an extension in the real dialog; a stand-in is not told
// about it. The dialog asks nothing about an existing file: that is the caller's question.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
    const QString& defaultSuffix = QString());
QMessageBox::StandardButton showMessage(QWidget* parent, const Message& message);

// Empty functions restore the real dialogs.
void setOpenFileDialog(FileDialog dialog);
void setSaveFileDialog(FileDialog dialog);
void setMessageBox(MessageBox box);

} // namespace KvShellDialogs
