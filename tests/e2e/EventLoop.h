// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Qt event loop of an end-to-end test until something has happened.
#pragma once

#include <chrono>
#include <functional>

// Handles events until done() holds; false if it still does not after a
// generous while, so that a lost message fails the test instead of hanging it.
bool RunUntil(const std::function<bool()>& done);

// Handles events for that long, for a test that shows nothing more happens.
void RunFor(std::chrono::milliseconds span);
