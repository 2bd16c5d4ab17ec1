// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/QtTokenHasher.h"

#include <QByteArray>
#include <QCryptographicHash>

// Turns a token of any length into 64 lowercase hexadecimal characters, two for each of the
// digest's 32 bytes.
std::string QtTokenHasher::Hash(std::string_view token) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(token.data(), static_cast<qsizetype>(token.size())),
                                 QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}
