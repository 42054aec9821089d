#pragma once
// The licence-notice window: the nine notice texts beside the program, listed by their file names.

#include "kvtoolview.h"

class KvLicenseTextModel;

class KvLicenseView : public KvToolView {
    Q_OBJECT

public:
    explicit KvLicenseView(QWindow* parent = nullptr);

    KvLicenseTextModel* licenseModel() const { return m_model; }

private:
    KvLicenseTextModel* m_model = nullptr;
};
