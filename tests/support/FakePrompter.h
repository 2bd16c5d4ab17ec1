// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the last question asked; the test answers it as the operator would.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/Prompter.h"

// Stores each question with its callback and returns at once, so the code under test goes on as if
// a dialog were open until the test answers. Text and number questions wait in separate slots; a
// new question of one kind replaces the unanswered one of that kind. The recorded title and fields
// stay after the answer.
class FakePrompter : public Prompter {
  public:
    void AskText(const std::string& title, const std::string& label, const std::string& text,
                 std::function<void(const std::string&)> accepted) override {
        asked = title;
        textLabel = label;
        shownText = text;
        text_ = std::move(accepted);
    }
    void AskNumbers(const std::string& title, const std::vector<NumberField>& fields,
                    std::function<void(const std::vector<int>&)> accepted) override {
        asked = title;
        numberFields = fields;
        numbers_ = std::move(accepted);
    }

    // Accepts the open question with this answer; false when none is open.
    bool AnswerText(const std::string& text) { return Answer(text_, text); }
    bool AnswerNumbers(const std::vector<int>& numbers) { return Answer(numbers_, numbers); }

    std::string asked;
    std::string textLabel;
    std::string shownText;
    std::vector<NumberField> numberFields;

  private:
    template <class Callback, class Value>
    static bool Answer(Callback& callback, const Value& value) {
        if (!callback) {
            return false;
        }
        // Empties the slot before the call, so the callback may ask a follow-up question that
        // stays open, and a second answer to this one returns false.
        std::exchange(callback, nullptr)(value);
        return true;
    }

    std::function<void(const std::string&)> text_;
    std::function<void(const std::vector<int>&)> numbers_;
};
