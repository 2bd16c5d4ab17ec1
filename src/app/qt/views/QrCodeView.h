// SPDX-License-Identifier: GPL-3.0-or-later
// A QR code of a text, drawn from its modules: dark squares of a whole
// number of pixels each, on white, with the quiet zone of QuietModules
// modules that a reader needs around it, as large as the view allows and
// centred. Error correction at level M, which a phone reads off a screen
// at an angle.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QrCodeView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int QuietModules = 4;

    explicit QrCodeView(QWidget* parent);

    // Empty draws nothing but white.
    void SetText(const QString& text);
    const QString& Text() const { return text_; }

    // Modules a side, without the quiet zone; 0 when there is no text.
    int ModulesASide() const { return side_; }
    bool Dark(int x, int y) const { return modules_[Index(x, y)]; }
    // Where the modules are drawn, quiet zone outside it, and the pixels of
    // one module a side.
    QRect CodeRect() const;
    int ModulePixels() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) +
               static_cast<std::size_t>(x);
    }

    QString text_;
    int side_ = 0;
    std::vector<bool> modules_;
};
