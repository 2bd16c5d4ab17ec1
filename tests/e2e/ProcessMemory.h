// SPDX-License-Identifier: GPL-3.0-or-later
// How much of this process's memory is resident, for tests that bound it.
#pragma once

// VmRSS of this process in KiB; 0 when it cannot be read.
long RssKiB();
