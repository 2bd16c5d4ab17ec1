// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list. Derived selectors refill the list when it is about to
// open (DropDown), act when the operator picks an item (Change) and when
// the list closes without a pick (CloseUp). A note is an item that the list
// shows greyed and the operator cannot pick.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/Control.h"

class ComboBox : public Control {
  public:
    using Control::Control;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);

    const std::vector<std::string>& Items() const { return items_; }
    void ClearItems();
    void AddItem(const std::string& item);
    void AddNote(const std::string& note);
    bool IsNote(int index) const;

    int CurrentIndex() const { return currentIndex_; }
    // Selects an item (or none for -1) and shows its text; runs no notification.
    void SetCurrentIndex(int index);

    // Clears the text, the list and the selection.
    void Clear();

    int ItemHeight = 14;

    // Input from the view: the list is about to open; the operator picked an
    // item; the list closed without a pick (Escape, or a click elsewhere).
    void OpenList() { DropDown(); }
    void Pick(int index);
    void Dismiss() { CloseUp(); }
    // Runs after a pick has been handled.
    std::function<void()> OnPicked;

    // Return and Space open the list, as a click does: the view opens it
    // through OnListWanted.
    bool TakesKey(ControlKey key) const override;
    void PressKey(ControlKey key) override;
    std::function<void()> OnListWanted;

  protected:
    virtual void DropDown() {}
    virtual void Change() {}
    virtual void CloseUp() {}

  private:
    std::string text_;
    std::vector<std::string> items_;
    std::vector<bool> notes_;
    int currentIndex_ = -1;
};
