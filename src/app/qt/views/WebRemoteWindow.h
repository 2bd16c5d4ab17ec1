// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's window: on or off, the address to listen on, chosen from
// this computer's own (see ListenChoices), and the port, kept as the
// remote's settings; while on, the page's address and the pairing code in
// large type and a QR code of the address with the code in its fragment, so
// that a phone pairs by pointing its camera at it. Each change takes effect
// at once. It follows the remote: a new code shows as soon as one is drawn.
#pragma once

#include <QDialog>
#include <vector>

#include "eventloop/HandlerGuard.h"
#include "model/RecorderModel.h"
#include "web/ListenChoices.h"
#include "web/NetworkInterfaces.h"
#include "web/WebRemote.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QrCodeView;

struct WebRemoteWindowParts {
    WebRemote& web;
    RecorderModel& model;
    NetworkInterfaces& interfaces;
    HandlerGuard& guard;
};

class WebRemoteWindow : public QDialog {
    Q_OBJECT
  public:
    WebRemoteWindow(const WebRemoteWindowParts& parts, QWidget* parent);

    // Reads the interfaces again, shows the window and brings it to the front.
    void Present();

  private:
    void ListAddresses();
    void Apply();
    void Sync();
    // The choice the address list shows now.
    const ListenChoice* Chosen() const;

    WebRemoteWindowParts parts_;
    std::vector<ListenChoice> choices_;
    QCheckBox* on_;
    QComboBox* address_;
    QSpinBox* port_;
    QLabel* reach_;
    QLabel* url_;
    QLabel* code_;
    QrCodeView* qr_;
    QPushButton* revoke_;
};
