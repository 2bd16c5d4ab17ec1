// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/server/RemotePage.h"

#include "web/RemotePageText.h"

// Gives a view of RemotePageText; PageAnswer copies it into its response.
std::string_view RemotePageHtml() {
    return RemotePageText;
}
