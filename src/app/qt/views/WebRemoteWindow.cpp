// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/WebRemoteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/qt/views/QrCodeView.h"
#include "web/WebAddress.h"

namespace {

// Builds the dialog that switches the web remote and shows how to reach it. A change to a control
// runs Apply, which hands switch, address and port to the remote together and then calls Sync.
// Sync reads the remote's address and status back into the widgets, so they show what the remote
// holds, not what was clicked. The model's notices lead to the same Sync. Rows of the address list
// and choices_ run in parallel, so ListAddresses has to fill both before Sync can select a row.
QFont Larger(QFont font, double factor, bool bold) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}  // namespace

// The signals are connected last, so setting up the widgets cannot run Apply. parts_ holds
// references, so what they refer to must outlive the window's use of it. The address list stays
// empty until Present fills it.
WebRemoteWindow::WebRemoteWindow(const WebRemoteWindowParts& parts, QWidget* parent)
    : QDialog(parent), parts_(parts) {
    setObjectName(QStringLiteral("WebRemoteWindow"));
    setWindowTitle(QStringLiteral("Web Remote"));

    on_ = new QCheckBox(QStringLiteral("&Web remote on"), this);
    on_->setObjectName(QStringLiteral("WebRemoteOn"));
    address_ = new QComboBox(this);
    address_->setObjectName(QStringLiteral("WebRemoteAddress"));
    port_ = new QSpinBox(this);
    port_->setObjectName(QStringLiteral("WebRemotePort"));
    // Leaves out port 0 and keeps the cast to 16 bits in Apply free of loss.
    port_->setRange(1, 65535);
    // Otherwise typing 8080 would report 8, 80, 808 and 8080, and Apply would send each of them to
    // the remote.
    port_->setKeyboardTracking(false);
    reach_ = new QLabel(this);
    reach_->setObjectName(QStringLiteral("WebRemoteReach"));
    reach_->setWordWrap(true);
    url_ = new QLabel(this);
    url_->setObjectName(QStringLiteral("WebRemoteUrl"));
    url_->setFont(Larger(font(), 1.4, false));
    url_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    url_->setWordWrap(true);
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("WebRemoteCode"));
    code_->setFont(Larger(font(), 3.0, true));
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    qr_ = new QrCodeView(this);
    qr_->setObjectName(QStringLiteral("WebRemoteQr"));
    revoke_ = new QPushButton(QStringLiteral("&Revoke Web Pairings"), this);
    revoke_->setObjectName(QStringLiteral("WebRemoteRevoke"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The reset role neither accepts nor rejects, so this button does not set off the rejected
    // signal that closes the window.
    buttons->addButton(revoke_, QDialogButtonBox::ResetRole);

    auto* form = new QFormLayout;
    form->addRow(on_);
    form->addRow(QStringLiteral("&Address:"), address_);
    form->addRow(QStringLiteral("&Port:"), port_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(reach_);
    layout->addWidget(url_);
    layout->addWidget(code_);
    layout->addWidget(qr_, 1);
    layout->addWidget(buttons);
    // The page's address on one line, for most addresses.
    setMinimumWidth(url_->fontMetrics().horizontalAdvance(
                        QStringLiteral("http://192.168.100.100:65535/#code=000000")) +
                    2 * layout->contentsMargins().left());

    connect(on_, &QCheckBox::toggled, this, [this] { Apply(); });
    connect(address_, &QComboBox::activated, this, [this] { Apply(); });
    connect(port_, &QSpinBox::valueChanged, this, [this] { Apply(); });
    // Revoking calls no Sync of its own; the listener below refreshes the window when the model
    // reports LinksChanged.
    connect(revoke_, &QPushButton::clicked, this,
            [this] { parts_.guard.Run([this] { parts_.web.RevokeAll(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // The window is the main window's child and may go before the model.
    const QPointer<WebRemoteWindow> self(this);
    // self is tested before anything else because it turns null when the window is destroyed. A
    // hidden window may skip the change, since Present calls Sync before it shows the window
    // again.
    parts_.model.Listen([self](ChangeMask changed) {
        if (self && (changed & LinksChanged) != 0 && self->isVisible()) {
            self->Sync();
        }
    });
}

// The list comes first because Sync looks the remote's host up in choices_, and both come before
// show so that no old state appears.
void WebRemoteWindow::Present() {
    ListAddresses();
    Sync();
    show();
    raise();
    activateWindow();
}

// The first item added to the emptied box becomes the current one, whatever host the remote uses,
// so Sync has to follow to select the right row.
void WebRemoteWindow::ListAddresses() {
    choices_ = ListenChoices(parts_.interfaces.List(), parts_.web.Address().host);
    const QSignalBlocker blocker(address_);
    address_->clear();
    for (const ListenChoice& choice : choices_) {
        address_->addItem(QString::fromStdString(choice.label));
    }
}

// Null when no row is selected. The pointer leads into choices_ and is good only until
// ListAddresses replaces the list.
const ListenChoice* WebRemoteWindow::Chosen() const {
    const int row = address_->currentIndex();
    return row >= 0 && static_cast<std::size_t>(row) < choices_.size()
               ? &choices_[static_cast<std::size_t>(row)]
               : nullptr;
}

void WebRemoteWindow::Apply() {
    const ListenChoice* chosen = Chosen();
    if (chosen == nullptr) {
        return;
    }
    const WebAddress address{chosen->host, static_cast<std::uint16_t>(port_->value())};
    const bool on = on_->isChecked();
    // The address is captured by reference, so this relies on Run calling the function before it
    // returns.
    parts_.guard.Run([this, on, &address] { parts_.web.Choose(on, address); });
    Sync();
}

void WebRemoteWindow::Sync() {
    const WebAddress address = parts_.web.Address();
    const WebStatus& status = parts_.web.Status();
    {
        // setChecked and setValue emit the signals that run Apply. Unblocked, the check box would
        // send the remote a choice while the port box still held its old value.
        const QSignalBlocker blockOn(on_);
        const QSignalBlocker blockAddress(address_);
        const QSignalBlocker blockPort(port_);
        // A failed remote still counts as switched on, so the box stays checked beside the error.
        on_->setChecked(status.state != WebStatus::State::Off);
        // A host that is not in the list clears the selection; Chosen then gives null and Apply
        // sends nothing until a row is picked.
        const auto found = std::ranges::find(choices_, address.host, &ListenChoice::host);
        address_->setCurrentIndex(
            found == choices_.end() ? -1 : static_cast<int>(found - choices_.begin()));
        port_->setValue(address.port);
    }
    const ListenChoice* chosen = Chosen();
    reach_->setText(
        chosen == nullptr || chosen->loopback
            ? QStringLiteral("Only this computer can open the page on the loopback. For a phone, "
                             "choose the address of the network it is on.")
            : QStringLiteral("Phones and computers on the network of this address can reach the "
                             "page; each needs the code below once to pair, and Revoke unpairs "
                             "them all."));
    // Each state sets the address line, the code and the QR code, so nothing of the previous state
    // is left standing.
    switch (status.state) {
        case WebStatus::State::Off:
            url_->setText(QStringLiteral("Off: turn it on for the address and the code."));
            code_->clear();
            qr_->SetText({});
            break;
        case WebStatus::State::On: {
            const QString url = QString::fromStdString(PairingUrl(address, status.code));
            url_->setText(url);
            code_->setText(QString::fromStdString(status.code));
            code_->setAccessibleName(QStringLiteral("Pairing code ") +
                                     QString::fromStdString(status.code));
            qr_->SetText(status.code.empty() ? QString() : url);
            break;
        }
        case WebStatus::State::Failed:
            // Both values go into one arg call, so a "%1" within the reason would not be taken for
            // a placeholder.
            url_->setText(QStringLiteral("Cannot listen on %1: %2.")
                              .arg(QString::fromStdString(status.address),
                                   QString::fromStdString(status.why)));
            code_->clear();
            qr_->SetText({});
            break;
    }
}
