// SPDX-License-Identifier: GPL-3.0-or-later
// Small questions to the operator in a dialog of their own: a text, or a few
// whole numbers. Asking returns at once; the answer comes later, on the
// window's thread, and only when the operator accepts.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct NumberField {
    std::string label;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

class Prompter {
  public:
    virtual ~Prompter() = default;

    virtual void AskText(const std::string& title, const std::string& label,
                         const std::string& text,
                         std::function<void(const std::string&)> accepted) = 0;
    // The answer holds one number per field, in their order, each within
    // its field's range.
    virtual void AskNumbers(const std::string& title, const std::vector<NumberField>& fields,
                            std::function<void(const std::vector<int>&)> accepted) = 0;
};
