#pragma once
// The About window: logo, product name, version, a short notice on the licences in use, the Details...
// button that opens the licence notices, and the copyright line that opens the product page.

#include "kvtoolview.h"

#include <QString>

class KvAboutView : public KvToolView {
    Q_OBJECT
    Q_PROPERTY(QString shortLicenseText READ shortLicenseText CONSTANT FINAL)
    Q_PROPERTY(QString versionText READ versionText CONSTANT FINAL)
    Q_PROPERTY(QString copyrightText READ copyrightText CONSTANT FINAL)

public:
    explicit KvAboutView(QWindow* parent = nullptr);

    QString shortLicenseText() const;
    QString versionText() const;
    QString copyrightText() const;

    Q_INVOKABLE void openDetails();
    Q_INVOKABLE void openWeb();
};
