#pragma once
// The places where the program lets the event loop turn while it works or waits (a load, a remove-all, a
// modal dialog, the Yes/No question) all count here. Anything may arrive while one of them runs: Quit, a
// window's close, a hand-over, another window's start. What must not run inside one (a close that deletes
// the window whose code is on the stack, a start step that would load inside another window's load)
// waits with whenIdle until the outermost of them has returned.

#include <QEventLoop>
#include <QObject>
#include <functional>

class KvEventPump : public QObject {
    Q_OBJECT

public:
    // How many pumps are on the stack now; 0 at the event loop's top level.
    static int depth();
    static bool isPumping() { return depth() > 0; }
    // QCoreApplication::processEvents, counted as a pump.
    static void processEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    static void processEvents(QEventLoop::ProcessEventsFlags flags, int maximumTime);
    // Runs `work` from the event loop's top level once no pump is on the stack: in the order asked, one
    // piece per turn of the loop, so that a piece that pumps itself holds back those after it. Never runs
    // it at once, not even when nothing pumps now; dropped when `context` is deleted first.
    static void whenIdle(QObject* context, std::function<void()> work);
    // whenIdle, asked `milliseconds` from now (the delays that let a menu close first).
    static void whenIdleAfter(int milliseconds, QObject* context, std::function<void()> work);

    // Marks a stretch that spins the event loop itself (a dialog's exec, a local QEventLoop).
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    KvEventPump() = default;
    static KvEventPump* instance();
    void postTurn();
    void runNext();
};
