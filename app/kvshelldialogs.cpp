#include "kvshelldialogs.h"
#include "kveventpump.h"

#include <QFileDialog>
#include <QUrl>

namespace KvShellDialogs {
namespace {
FileDialog& openDialog()
{
    static FileDialog dialog;
    return dialog;
}
FileDialog& saveDialog()
{
    static FileDialog dialog;
    return dialog;
}
MessageBox& messageBox()
{
    static MessageBox box;
    return box;
}
} // namespace

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter)
{
    const KvEventPump::Scope pumping;
    if (openDialog())
        return openDialog()(parent, caption, path, filter);
    return QFileDialog::getOpenFileName(parent, caption, path, filter);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& path, const QString& filter,
    const QString& defaultSuffix)
{
    const KvEventPump::Scope pumping;
    if (saveDialog())
        return saveDialog()(parent, caption, path, filter);
    // QFileDialog::getSaveFileName with a default suffix, which the static function cannot take.
    QFileDialog dialog(parent, caption, path, filter);
    dialog.setSupportedSchemes({ QStringLiteral("file") });
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // The commands ask about an existing file themselves (Save As once, New Schedule File refuses it): a
    // question of the dialog's own would come first and be contradicted or repeated.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QUrl chosen = dialog.selectedUrls().value(0);
    return chosen.isLocalFile() || chosen.isEmpty() ? chosen.toLocalFile() : chosen.toString();
}

QMessageBox::StandardButton showMessage(QWidget* parent, const Message& message)
{
    const KvEventPump::Scope pumping;
    if (messageBox())
        return messageBox()(parent, message);
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    box.setInformativeText(message.informativeText);
    return QMessageBox::StandardButton(box.exec());
}

void setOpenFileDialog(FileDialog dialog)
{
    openDialog() = std::move(dialog);
}

void setSaveFileDialog(FileDialog dialog)
{
    saveDialog() = std::move(dialog);
}

void setMessageBox(MessageBox box)
{
    messageBox() = std::move(box);
}

} // namespace KvShellDialogs
