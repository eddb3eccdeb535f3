#pragma once
// Live tests that set the id the kernel hands out next run in a pid
// namespace of their own: they write only that namespace's counter, and no
// other process on the machine can take the id they aim at, however busy it is.

#include <functional>

// Runs body in the first process of a new pid namespace, with a /proc of that
// namespace in a private mount namespace; a user namespace is added for a
// user other than root. The body's GoogleTest assertions and skips count as
// the calling test's, and its processes end with it. Skips the test when the
// namespaces cannot be made.
void InPidNamespace(const std::function<void()>& body);
