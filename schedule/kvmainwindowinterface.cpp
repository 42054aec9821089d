/*
 * Supplies the interface's default answers and keeps one window counter for the whole process,
 * held in a function-local static so that it exists whenever it is first used.
 */
#include "kvmainwindowinterface.h"

namespace {
std::function<qsizetype()>& windowCounter()
{
    static std::function<qsizetype()> counter;
    return counter;
}
} // namespace

KvMainWindowInterface::~KvMainWindowInterface() = default;

bool KvMainWindowInterface::confirmReplacingOtherFile(const QString&)
{
    return false;
}

void KvMainWindowInterface::setOpenWindowCounter(std::function<qsizetype()> counter)
{
    windowCounter() = std::move(counter);
}

qsizetype KvMainWindowInterface::openWindowCount()
{
    const std::function<qsizetype()>& counter = windowCounter();
    return counter ? counter() : 1;
}
