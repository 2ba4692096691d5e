#pragma once
// Checks that need an ordinary user, whom file modes stop, where the tests
// may run as the superuser, whom they do not: the superuser runs such a
// check in a child process that drops to the user nobody.

#include <sys/types.h>

#include <functional>
#include <string>

namespace testsupport {

inline constexpr uid_t kNobody = 65534;

// Whether the tests run as the superuser.
bool runAsSuperuser();

// `folder` and everything under it given to the user nobody.
void giveToNobody(const std::string& folder);

// In a child process: drops every group and the user to nobody. False when
// this process may not.
bool dropToNobody();

// `body`'s result, run as this user, or for the superuser in a child
// process as the user nobody: the child's exit status, 0 to 255 (-1 when
// the child did not exit normally, 255 when it could not drop to nobody).
int resultAsOrdinaryUser(const std::function<int()>& body);

// The error number `f` fails with (0 when it returns), run as an ordinary
// user as resultAsOrdinaryUser runs it.
int errorAsOrdinaryUser(const std::function<void()>& f);

// Runs the test's `checks` (gtest assertions) as an ordinary user: for the
// superuser in a child process as nobody, whose failures, reported on the
// shared output as they happen, fail the test here too.
void checkAsOrdinaryUser(const std::function<void()>& checks);

}  // namespace testsupport
