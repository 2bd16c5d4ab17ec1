// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's page: one HTML file with its styles and script inline,
// compiled into the program, so that a phone needs nothing from elsewhere.
#pragma once

#include <string_view>

std::string_view RemotePageHtml();
