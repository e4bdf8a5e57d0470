#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// A second user for the cases where who owns what decides: a user and group id that no account
// needs to have, as the system knows users by their numbers alone.
constexpr uid_t kOtherUid = 4321;
constexpr gid_t kOtherGid = 4321;

// Whether this process may run code as the other user and give files away to it (root may).
bool CanBeOtherUser();

// Runs body in a child process as the other user, in its own group and the supplementary groups
// given, and returns what body returned; "cannot become the other user" when the child could not.
std::string AsOtherUser(const std::function<std::string()>& body,
                        const std::vector<gid_t>& groups = {});
