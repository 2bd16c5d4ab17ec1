// SPDX-License-Identifier: GPL-3.0-or-later
// Turns Qt's abort for a platform that cannot start (no display named, a
// display that does not answer, a platform Qt has no plugin for) into one
// line on stderr that says which, and exit status 1.
//
// Called before the Qt application object is made. Until its platform has
// started, Qt's messages are held back: a fatal one ends the program with
// that line alone, and once the platform is up the held messages are
// written as Qt would have written them.
#pragma once

#include <QString>

// askedPlatform: the value of -platform, empty when not given.
void GuardPlatformStart(const QString& askedPlatform);
