// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LinkTarget.h"

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// As many links as the kernel follows in one path lookup.
constexpr int MostLinks = 40;

}  // namespace

// Each pass looks at one path, so a chain of 40 links still resolves on pass 41, while a loop or a
// longer chain ends in ELOOP.
fs::path LinkTarget(const fs::path& path) {
    fs::path at = path;
    for (int followed = 0; followed <= MostLinks; ++followed) {
        std::error_code error;
        // symlink_status looks at the link itself, not its target. A path where nothing exists is
        // no link either, so it is returned.
        if (!fs::is_symlink(fs::symlink_status(at, error))) {
            return at;
        }
        const fs::path next = fs::read_symlink(at, error);
        if (error) {
            throw std::system_error(error, "cannot read the link " + at.string());
        }
        // A relative target counts from the link's own directory: /a/b pointing to c gives /a/c.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    throw std::system_error(ELOOP, std::generic_category(), "too many links from " + path.string());
}
