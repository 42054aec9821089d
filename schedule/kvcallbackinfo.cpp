/*
 * Hands out dialog ids for the whole process and keeps the callbacks filed under them. A new
 * object creates a DialogId, which draws a number when built and returns it when destroyed; copies
 * share it, so the number comes back with the last copy. One mutex guards the id lists, while the
 * callback maps have no lock.
 */
#include "kvcallbackinfo.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace {
struct IdAllocator {
    QMutex mutex;
    KvCallbackInfo::DialogIdValue counter = 0;
    QList<KvCallbackInfo::DialogIdValue> inUse;
    QList<KvCallbackInfo::DialogIdValue> freeIds;
};

IdAllocator& allocator()
{
    static IdAllocator instance;
    return instance;
}
} // namespace

KvCallbackInfo::DialogId::DialogId()
    : m_value(KvCallbackInfo::acquireId())
{
}

KvCallbackInfo::DialogId::~DialogId()
{
    KvCallbackInfo::releaseId(m_value);
}

KvCallbackInfo::KvCallbackInfo(QObject* parent)
    : QObject(parent)
    , m_id(QSharedPointer<DialogId>::create())
{
}

// A QObject's own state can't be copied, so the copy starts without a parent and takes only the id
// and the callbacks.
KvCallbackInfo::KvCallbackInfo(const KvCallbackInfo& other)
    : QObject(nullptr)
    , m_id(other.m_id)
    , m_callbacks(other.m_callbacks)
{
}

KvCallbackInfo& KvCallbackInfo::operator=(const KvCallbackInfo& other)
{
    if (this != &other) {
        m_id = other.m_id;
        m_callbacks = other.m_callbacks;
    }
    return *this;
}

KvCallbackInfo::DialogIdValue KvCallbackInfo::id() const
{
    // Numbers start at 1, so 0 can mean that there is no id.
    return m_id ? m_id->value() : 0;
}

void KvCallbackInfo::setCallback(int role, std::function<void()> callback)
{
    m_callbacks.insert(role, std::move(callback));
}

bool KvCallbackInfo::hasCallback(int role) const
{
    return m_callbacks.contains(role);
}

std::function<void()> KvCallbackInfo::callback(int role) const
{
    // An unknown role gives an empty function, and calling that throws, so test it or ask
    // hasCallback() first.
    return m_callbacks.value(role);
}

// Released numbers are used before new ones: after 1, 2 and 3 are given out and 2, then 1,
// released, the next caller gets 2.
KvCallbackInfo::DialogIdValue KvCallbackInfo::acquireId()
{
    IdAllocator& a = allocator();
    QMutexLocker lock(&a.mutex);
    DialogIdValue id;
    if (!a.freeIds.isEmpty())
        id = a.freeIds.takeFirst(); // oldest released first
    else
        id = ++a.counter;
    a.inUse.append(id);
    return id;
}

void KvCallbackInfo::releaseId(DialogIdValue id)
{
    IdAllocator& a = allocator();
    QMutexLocker lock(&a.mutex);
    const qsizetype at = a.inUse.indexOf(id);
    // A number not in use is ignored, so a second release can't put it on the free list twice and
    // give it to two dialogs.
    if (at < 0)
        return;
    a.inUse.removeAt(at);
    a.freeIds.append(id);
}
