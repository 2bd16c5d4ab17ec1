/*
 * Turns a control into the Qt widget that shows it. CreateView lets CreateKindView choose the
 * widget by the control's runtime type, then gives it the control's name and geometry; a kind
 * without a view yields nullptr all the way out. Speed buttons and combo boxes also take a text
 * from the nearest label on their line, which is searched among the parent's children. That search
 * happens during creation, so the sibling labels have to be in place beforehand.
 */
#include "app/views/ViewFactory.h"

#include <climits>
#include <cstdlib>

#include "app/views/ComboBoxView.h"
#include "app/views/GroupBoxView.h"
#include "app/views/LabelView.h"
#include "app/views/PanelView.h"
#include "app/views/RadioGroupView.h"
#include "app/views/SpeedButtonView.h"
#include "app/views/SpinEditView.h"
#include "app/views/StatusBarView.h"

namespace {

// Order matters: the first cast that succeeds decides, so a derived kind belongs above its base.
QWidget* CreateKindView(TControl& control, QWidget* parent) {
    if (auto* c = dynamic_cast<TRadioGroup*>(&control)) {
        return new RadioGroupView(*c, parent);
    }
    if (auto* c = dynamic_cast<TGroupBox*>(&control)) {
        return new GroupBoxView(*c, parent);
    }
    if (auto* c = dynamic_cast<TPanel*>(&control)) {
        return new PanelView(*c, parent);
    }
    if (auto* c = dynamic_cast<TLabel*>(&control)) {
        return new LabelView(*c, parent);
    }
    if (auto* c = dynamic_cast<TLbSpeedButton*>(&control)) {
        auto* view = new SpeedButtonView(*c, parent);
        view->SetLabelText(NeighbourLabelText(control));
        return view;
    }
    if (auto* c = dynamic_cast<TComboBox*>(&control)) {
        auto* view = new ComboBoxView(*c, parent);
        // The name is for assistive technology such as screen readers; it is empty when no label
        // shares the line.
        view->setAccessibleName(NeighbourLabelText(control));
        return view;
    }
    if (auto* c = dynamic_cast<TSpinEdit*>(&control)) {
        return new SpinEditView(*c, parent);
    }
    if (auto* c = dynamic_cast<TStatusBar*>(&control)) {
        return new StatusBarView(*c, parent);
    }
    return nullptr;
}

}  // namespace

QWidget* CreateView(TControl& control, QWidget* parent) {
    QWidget* view = CreateKindView(control, parent);
    if (view == nullptr) {
        return nullptr;
    }
    view->setObjectName(QString::fromStdString(control.Name()));
    view->setGeometry(control.Left, control.Top, control.Width, control.Height);
    return view;
}

// Scans all the siblings and keeps the best label so far. A control without a parent has no
// siblings and gets nullptr.
const TLabel* NeighbourLabel(const TControl& control) {
    if (control.Parent() == nullptr) {
        return nullptr;
    }
    const TLabel* best = nullptr;
    int bestDistance = INT_MAX;
    for (const TControl* sibling : control.Parent()->Children()) {
        const auto* label = dynamic_cast<const TLabel*>(sibling);
        if (label == nullptr) {
            continue;
        }
        // True when the vertical ranges overlap by at least a pixel: a control from 40 to 60
        // matches a label from 55 to 70, but not one that starts at 60.
        const bool sameLine =
            label->Top < control.Top + control.Height && control.Top < label->Top + label->Height;
        if (!sameLine) {
            continue;
        }
        const int distance = std::abs(label->Left - control.Left);
        // On a tie the label that comes first among the children stays.
        if (distance < bestDistance) {
            best = label;
            bestDistance = distance;
        }
    }
    return best;
}

QString NeighbourLabelText(const TControl& control) {
    const TLabel* label = NeighbourLabel(control);
    return label == nullptr ? QString() : QString::fromStdString(label->Caption());
}
