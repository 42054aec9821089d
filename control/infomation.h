#pragma once
// An empty QObject type of the control library, kept for documents and code that name it.

#include <QObject>

namespace KorvantaControl {

class Infomation : public QObject {
    Q_OBJECT
public:
    explicit Infomation(QObject* parent = nullptr);
};

} // namespace KorvantaControl
