// SPDX-License-Identifier: GPL-3.0-or-later
// What opens the operator's guide for F1: the desktop's viewer for HTML in
// the program, a stand-in in the tests.
#pragma once

#include <filesystem>

class GuideOpener {
  public:
    virtual ~GuideOpener() = default;
    // Opens the file; false when nothing on this desktop opens it.
    virtual bool Open(const std::filesystem::path& guide) = 0;
};
