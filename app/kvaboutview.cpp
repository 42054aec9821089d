/*
 * Puts the About window's texts and actions at the disposal of its QML document. The constructor
 * publishes the object under the context name `view` and then loads the document, which can read
 * the text getters as constant properties and call the two invokable methods.
 */
#include "kvaboutview.h"
#include "kvapplicationinfo.h"
#include "kvlicenseview.h"
#include "kvloadfrommodule.h"

#include <QDesktopServices>
#include <QQmlContext>
#include <QUrl>

KvAboutView::KvAboutView(QWindow* parent)
    : KvToolView(parent)
{
    setTitle(tr("About Orvalume Scheduler"));
    // Must come before the load: bindings are evaluated while the document is created and would
    // find no `view`.
    rootContext()->setContextProperty(QStringLiteral("view"), this);
    kvLoadFromModule(this, QStringLiteral("Main"), QStringLiteral("KvAboutView"));
}

QString KvAboutView::shortLicenseText() const
{
    return tr("This software is licensed to you under the Orvalume Scheduler End User License Agreement.\n"
              "It uses the dynamic libraries of the Qt toolkit, whose file names begin with \"Qt\" or \"libQt\" "
              "and end in \".dll\", \".dylib\", \".framework\" or \".so.\" followed by a number.\n"
              "Qt is licensed under the GNU Lesser General Public License version 3.\n"
              "This software also uses ICU and zlib.");
}

QString KvAboutView::versionText() const
{
    return QString::fromLatin1(KvApplicationInfo::Version);
}

QString KvAboutView::copyrightText() const
{
    // Both values go in through one arg() call, so a percent sequence in the first is not taken as
    // a place marker.
    return QStringLiteral("Copyright © %1 %2")
        .arg(QString::fromLatin1(KvApplicationInfo::CopyrightYear), QString::fromLatin1(KvApplicationInfo::CopyrightHolder));
}

void KvAboutView::openDetails()
{
    auto* view = new KvLicenseView(nullptr);
    // Kept above this window, which stays above its main window.
    view->setTransientParent(this);
    view->show();
}

void KvAboutView::openWeb()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(KvApplicationInfo::ProductPage)));
}
