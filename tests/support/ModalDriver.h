#pragma once

#include <functional>

class QWidget;

// Modal dialogs run their own event loop, so a test answers them from inside it: the action runs
// on the first modal widget that appears (polled from the event loop), once. If none appears
// within the timeout, the test fails.
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
