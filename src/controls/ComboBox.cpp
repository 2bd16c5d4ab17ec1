// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ComboBox.h"

void ComboBox::SetText(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    Changed();
}

void ComboBox::ClearItems() {
    items_.clear();
    notes_.clear();
    // The old index would point into a list that is gone. The text stays as it was, unlike in
    // Clear.
    currentIndex_ = -1;
    Changed();
}

void ComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    // Both vectors grow and empty together, so that an index means the same entry in each.
    notes_.push_back(false);
    Changed();
}

void ComboBox::AddNote(const std::string& note) {
    items_.push_back(note);
    notes_.push_back(true);
    Changed();
}

bool ComboBox::IsNote(int index) const {
    // An index out of range, such as -1 for no selection, is simply not a note.
    return index >= 0 && index < static_cast<int>(notes_.size()) &&
           notes_[static_cast<std::size_t>(index)];
}

void ComboBox::SetCurrentIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        currentIndex_ = -1;
        text_.clear();
    } else {
        currentIndex_ = index;
        text_ = items_[static_cast<std::size_t>(index)];
    }
    Changed();
}

void ComboBox::Clear() {
    items_.clear();
    notes_.clear();
    currentIndex_ = -1;
    text_.clear();
    Changed();
}

void ComboBox::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()) || IsNote(index)) {
        return;
    }
    // The selection and text are set before Change runs, so a derived selector already sees the
    // new item; OnPicked follows last.
    SetCurrentIndex(index);
    Change();
    if (OnPicked) {
        OnPicked();
    }
}

bool ComboBox::TakesKey(ControlKey key) const {
    return key == ControlKey::Return || key == ControlKey::Space;
}

void ComboBox::PressKey(ControlKey key) {
    if (TakesKey(key) && OnListWanted) {
        OnListWanted();
    }
}
