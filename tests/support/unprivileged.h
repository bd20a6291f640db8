// Runs a test function as an unprivileged user. Root ignores permission bits,
// so a read-only file or folder stops nothing while tests run as root (as CI
// does); such tests run again in a child process as uid/gid 65534.
#pragma once

namespace karteko::test {

enum class Where { Here, Elsewhere };

// Here: the caller runs the test body itself (it is not root, or it is the
// child). Elsewhere: the body ran (or was skipped) in a child process as the
// unprivileged user, and its result has been recorded; the caller returns.
Where runUnprivileged();

} // namespace karteko::test

#define KARTEKO_RUN_UNPRIVILEGED()                                                                                     \
    do {                                                                                                               \
        if (karteko::test::runUnprivileged() == karteko::test::Where::Elsewhere)                                       \
            return;                                                                                                    \
    } while (false)
