#pragma once
// The callbacks of one dialog question, one per dialog button role, under a process-wide dialog id.
// A copyable value: copies share the id (released with the last copy) and the callback map.

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <functional>

class KvCallbackInfo : public QObject {
public:
    using DialogIdValue = quint32;

    // Holds one allocated id and gives it back when the last holder goes.
    class DialogId {
    public:
        DialogId();
        ~DialogId();
        DialogId(const DialogId&) = delete;
        DialogId& operator=(const DialogId&) = delete;
        DialogIdValue value() const { return m_value; }

    private:
        DialogIdValue m_value;
    };

    explicit KvCallbackInfo(QObject* parent = nullptr);
    KvCallbackInfo(const KvCallbackInfo& other);
    KvCallbackInfo& operator=(const KvCallbackInfo& other);
    ~KvCallbackInfo() override = default;

    DialogIdValue id() const;
    void setCallback(int role, std::function<void()> callback);
    bool hasCallback(int role) const;
    std::function<void()> callback(int role) const;

    static DialogIdValue acquireId();
    static void releaseId(DialogIdValue id);

private:
    QSharedPointer<DialogId> m_id;
    QMap<int, std::function<void()>> m_callbacks; // implicitly shared until one copy changes it
};

Q_DECLARE_METATYPE(KvCallbackInfo)
