// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/QtPrompter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QSpinBox>

#include <string>
#include <vector>

namespace {

// Asks the operator for a text or a row of numbers without blocking the caller. Each question
// builds its dialog on the heap, connects the answer and comes here last; the dialog then shows
// itself and is deleted when it closes, so no caller may delete it or keep a pointer to it.
// Cancelling runs no callback.
void OpenOverWindow(QDialog& dialog, const std::string& title) {
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.open();
}

}  // namespace

void QtPrompter::AskText(const std::string& title, const std::string& label,
                         const std::string& text,
                         std::function<void(const std::string&)> accepted) {
    auto* dialog = new QInputDialog(window_);
    dialog->setObjectName(QStringLiteral("TextPrompt"));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(QString::fromStdString(label));
    dialog->setTextValue(QString::fromStdString(text));
    // This signal comes only when the dialog is accepted. The lambda uses this for the guard, so
    // the prompter must outlive an open dialog.
    QObject::connect(dialog, &QInputDialog::textValueSelected, dialog,
                     [this, accepted = std::move(accepted)](const QString& value) {
                         guard_.Run([&] { accepted(value.toStdString()); });
                     });
    OpenOverWindow(*dialog, title);
}

void QtPrompter::AskNumbers(const std::string& title, const std::vector<NumberField>& fields,
                            std::function<void(const std::vector<int>&)> accepted) {
    auto* dialog = new QDialog(window_);
    dialog->setObjectName(QStringLiteral("NumberPrompt"));
    auto* controller = new QFormLayout(dialog);
    std::vector<QSpinBox*> boxes;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const NumberField& field = fields[i];
        auto* box = new QSpinBox(dialog);
        box->setObjectName(QStringLiteral("NumberPrompt.%1").arg(i));
        // The range goes in before the value: a spin box starts at 0 to 99, so a value of 150 set
        // first would be cut to 99.
        box->setRange(field.minimum, field.maximum);
        box->setValue(field.value);
        box->setAccessibleName(QString::fromStdString(field.label));
        controller->addRow(QString::fromStdString(field.label), box);
        boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    controller->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The boxes are children of the dialog, which is also the connection's context, so their
    // pointers hold whenever this runs.
    QObject::connect(dialog, &QDialog::accepted, dialog,
                     [this, boxes, accepted = std::move(accepted)] {
                         std::vector<int> numbers;
                         numbers.reserve(boxes.size());
                         // Boxes were added in field order, so numbers[i] answers fields[i]; with
                         // no fields the callback gets an empty vector.
                         for (const QSpinBox* box : boxes) {
                             numbers.push_back(box->value());
                         }
                         guard_.Run([&] { accepted(numbers); });
                     });
    OpenOverWindow(*dialog, title);
}
