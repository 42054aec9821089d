#pragma once
// Runs a piece of a test as another user: a child process forked from the test and switched to the
// unprivileged "nobody" ids. Only a test that runs as root can do this. The child runs nothing but
// system calls (the test process has threads), so everything it needs is prepared before the fork.

#include <QTest>

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KvOtherUser {
inline constexpr uid_t NobodyId = 65534;

inline bool canSwitchUser()
{
    return ::geteuid() == 0;
}

// The child's exit code is what `body` returns; 120 when it could not become the other user.
inline pid_t forkAsNobody(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0 || ::getuid() != NobodyId)
        ::_exit(120);
    ::alarm(60); // never outlives a test that forgot it
    ::_exit(body());
}

// Waits (serving events meanwhile) until the child ends; its exit code, or -1 when it did not end in time
// or ended by a signal.
inline int waitForExit(pid_t pid, int timeout = 15000)
{
    int status = 0;
    if (!QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) != 0; }, timeout)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline void stop(pid_t pid)
{
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}
} // namespace KvOtherUser
