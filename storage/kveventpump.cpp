#include "kveventpump.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace {
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
};

struct PumpState {
    int depth = 0;
    QList<Waiting> waiting;
    bool turnPosted = false;
};

PumpState& pumpState()
{
    static PumpState state;
    return state;
}
} // namespace

KvEventPump* KvEventPump::instance()
{
    // Never deleted: pieces may be asked for until the very end of the program.
    static KvEventPump* const pump = new KvEventPump;
    return pump;
}

int KvEventPump::depth()
{
    return pumpState().depth;
}

void KvEventPump::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    const Scope scope;
    QCoreApplication::processEvents(flags);
}

void KvEventPump::processEvents(QEventLoop::ProcessEventsFlags flags, int maximumTime)
{
    const Scope scope;
    QCoreApplication::processEvents(flags, maximumTime);
}

void KvEventPump::whenIdle(QObject* context, std::function<void()> work)
{
    if (!context || !work)
        return;
    pumpState().waiting.append({ context, std::move(work) });
    instance()->postTurn();
}

void KvEventPump::whenIdleAfter(int milliseconds, QObject* context, std::function<void()> work)
{
    if (!context || !work)
        return;
    QTimer::singleShot(milliseconds, context,
        [context, work = std::move(work)]() mutable { whenIdle(context, std::move(work)); });
}

// One piece per posted turn: a turn that comes while something pumps does nothing, and the end of the
// outermost pump posts the next.
void KvEventPump::postTurn()
{
    PumpState& state = pumpState();
    if (state.turnPosted || state.depth > 0 || state.waiting.isEmpty())
        return;
    state.turnPosted = true;
    QTimer::singleShot(0, this, &KvEventPump::runNext);
}

void KvEventPump::runNext()
{
    PumpState& state = pumpState();
    state.turnPosted = false;
    if (state.depth > 0)
        return;
    while (!state.waiting.isEmpty()) {
        const Waiting next = state.waiting.takeFirst();
        if (!next.context)
            continue;
        next.work();
        break;
    }
    postTurn();
}

KvEventPump::Scope::Scope()
{
    ++pumpState().depth;
}

KvEventPump::Scope::~Scope()
{
    PumpState& state = pumpState();
    // The outermost pump has returned: the pieces that waited for it get their turn.
    if (--state.depth == 0)
        instance()->postTurn();
}
