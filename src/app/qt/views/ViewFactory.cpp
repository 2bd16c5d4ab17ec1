// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ViewFactory.h"

#include <climits>
#include <cstdlib>

#include <QVariant>
#include <QWidget>

#include "app/qt/views/ComboBoxView.h"
#include "app/qt/views/ContextMenu.h"
#include "app/qt/views/GroupBoxView.h"
#include "app/qt/views/LabelView.h"
#include "app/qt/views/PanelView.h"
#include "app/qt/views/RadioGroupView.h"
#include "app/qt/views/SpeedButtonView.h"
#include "app/qt/views/SpinEditView.h"
#include "app/qt/views/StatusBarView.h"
#include "app/qt/views/StatusPanelView.h"

namespace {

// Builds the widget that matches a control's type and ties the two together. CreateView picks the
// view, then gives it name, back pointer, tool tip, geometry and context menu; ControlOfView later
// follows that back pointer from a widget to its control. NeighbourLabel searches a control's
// siblings for the label whose caption names controls without a text of their own. The pointer is
// not owned, so a control has to live as long as its view can be asked for it.
constexpr const char* ControlProperty = "kestrune.control";

QWidget* CreateKindView(Control& control, HandlerGuard& guard, QWidget* parent) {
    // The first matching type wins, so a type derived from another in this chain has to be tested
    // before its base.
    if (auto* c = dynamic_cast<RadioGroup*>(&control)) {
        return new RadioGroupView(*c, guard, parent);
    }
    if (auto* c = dynamic_cast<GroupBox*>(&control)) {
        return new GroupBoxView(*c, parent);
    }
    if (auto* c = dynamic_cast<Panel*>(&control)) {
        return new PanelView(*c, parent);
    }
    if (auto* c = dynamic_cast<Label*>(&control)) {
        return new LabelView(*c, parent);
    }
    if (auto* c = dynamic_cast<SpeedButton*>(&control)) {
        auto* view = new SpeedButtonView(*c, guard, parent);
        // Read once, at creation: the label has to be among the parent's children by then, with
        // its caption and bounds set.
        view->SetLabelText(NeighbourLabelText(control));
        return view;
    }
    if (auto* c = dynamic_cast<ComboBox*>(&control)) {
        auto* view = new ComboBoxView(*c, guard, parent);
        view->setAccessibleName(NeighbourLabelText(control));
        return view;
    }
    if (auto* c = dynamic_cast<SpinEdit*>(&control)) {
        return new SpinEditView(*c, guard, parent);
    }
    if (auto* c = dynamic_cast<StatusBar*>(&control)) {
        return new StatusBarView(*c, parent);
    }
    if (auto* c = dynamic_cast<StatusPanel*>(&control)) {
        return new StatusPanelView(*c, guard, parent);
    }
    return nullptr;
}

}  // namespace

QWidget* CreateView(Control& control, HandlerGuard& guard, QWidget* parent) {
    QWidget* view = CreateKindView(control, guard, parent);
    if (view == nullptr) {
        return nullptr;
    }
    view->setObjectName(QString::fromStdString(control.Name()));
    // Stored as a Control pointer turned into void*, and ControlOfView casts it back to exactly
    // that type. Storing a pointer to a derived type instead could give a wrong address there.
    view->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
    // Views whose tool tip changes while the window runs keep it up to date
    // themselves; the others take it once here.
    if (view->toolTip().isEmpty() && !control.ToolTip.empty()) {
        view->setToolTip(QString::fromStdString(control.ToolTip));
    }
    // These are the control's own, unscaled bounds.
    view->setGeometry(control.Left, control.Top, control.Width, control.Height);
    InstallContextMenu(control, guard, *view);
    return view;
}

Control* ControlOfView(const QWidget* widget) {
    // The innermost view wins: from the line edit inside a spin edit the search ends at the spin
    // edit's view, not at the panel around it.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant control = w->property(ControlProperty);
        // A widget that never got the property returns an invalid QVariant, and the search goes on
        // to its parent.
        if (control.isValid()) {
            return static_cast<Control*>(control.value<void*>());
        }
    }
    return nullptr;
}

const Label* NeighbourLabel(const Control& control) {
    if (control.Parent() == nullptr) {
        return nullptr;
    }
    const Label* best = nullptr;
    int bestDistance = INT_MAX;
    for (const Control* sibling : control.Parent()->Children()) {
        const auto* label = dynamic_cast<const Label*>(sibling);
        if (label == nullptr) {
            continue;
        }
        // True when the two vertical ranges overlap. A label from 10 to 23 shares the line with a
        // control from 20 to 41; one from 7 to 20 only touches it and does not.
        const bool sameLine =
            label->Top < control.Top + control.Height && control.Top < label->Top + label->Height;
        if (!sameLine) {
            continue;
        }
        // Measured between left edges, on either side. For a control at 100, a label at 130 (30
        // away) beats one at 60 (40 away).
        const int distance = std::abs(label->Left - control.Left);
        // On equal distances the label that comes first among the children stays.
        if (distance < bestDistance) {
            best = label;
            bestDistance = distance;
        }
    }
    return best;
}

QString NeighbourLabelText(const Control& control) {
    const Label* label = NeighbourLabel(control);
    // No label and a label with an empty caption both give an empty text.
    return label == nullptr ? QString() : QString::fromStdString(label->Caption());
}
