#pragma once
// A small sample singleton of the control module: the ExButton document writes its text. It shows how a
// document talks to a native singleton of Korvanta.Control.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ExObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit ExObject(QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

signals:
    void textChanged();

private:
    QString m_text;
};
