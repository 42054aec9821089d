/*
 * Hands the notice model to a QML document, which finds it as `licenseModel`; both context names
 * are set before the load.
 */
#include "kvlicenseview.h"
#include "kvlicensetextmodel.h"
#include "kvloadfrommodule.h"

#include <QQmlContext>
#include <QQmlEngine>

KvLicenseView::KvLicenseView(QWindow* parent)
    : KvToolView(parent)
    , m_model(new KvLicenseTextModel(this))
{
    setTitle(tr("Orvalume Scheduler"));
    // The model is a child of this view, so the QML engine must not collect it as garbage.
    QQmlEngine::setObjectOwnership(m_model, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(QStringLiteral("view"), this);
    rootContext()->setContextProperty(QStringLiteral("licenseModel"), m_model);
    kvLoadFromModule(this, QStringLiteral("Main"), QStringLiteral("KvLicenseView"));
}
