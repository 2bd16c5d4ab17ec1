// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/Control.h"

#include <algorithm>

// Ties a control to its parent's child list for its whole life and tells the view of changes
// through one hook. The list holds plain pointers and owns nothing. The destructor reaches into
// the parent, so children must be destroyed before it.
Control::Control(std::string name, Control* parent) : name_(std::move(name)), parent_(parent) {
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
}

Control::~Control() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void Control::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

// OnViewChange may be unset, as before a view attaches; the state is still stored.
void Control::Changed() {
    if (OnViewChange) {
        OnViewChange();
    }
}

void Control::SetToolTip(const std::string& toolTip) {
    if (toolTip == ToolTip) {
        return;
    }
    ToolTip = toolTip;
    Changed();
}

void Control::SetAccessibleName(const std::string& name) {
    if (name == AccessibleName) {
        return;
    }
    AccessibleName = name;
    Changed();
}

bool Control::TakesKey(ControlKey /*key*/) const {
    return false;
}

void Control::PressKey(ControlKey /*key*/) {}
