// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Live tests that set the id the kernel hands out next run in a pid
// namespace of their own: they write only that namespace's counter, and no
// other process on the machine can take the id they aim at, however busy it is.

#include <functional>

// The /proc that the body of InPidNamespace sees: one of its new namespace,
// or the caller's, which then lists the processes under their ids in the
// caller's namespace (as under unshare --pid without --mount-proc).
enum class ProcOfTheNamespace { Mounted, Inherited };

// Runs body in the first process of a new pid namespace, with a /proc of that
// namespace in a private mount namespace unless told; a user namespace is
// added for a user other than root. The body's GoogleTest assertions and
// skips count as the calling test's, and its processes end with it. Skips the
// test when the namespaces cannot be made.
void InPidNamespace(const std::function<void()>& body, ProcOfTheNamespace proc = ProcOfTheNamespace::Mounted);

// Runs body in a child process and waits for it to end; the body's
// GoogleTest assertions and skips count as the calling test's. What the body
// changes of its process (its namespaces, its root) ends with it.
void InChildProcess(const std::function<void()>& body);
