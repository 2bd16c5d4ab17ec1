// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/GroupBoxView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <string>

#include "app/qt/views/GroupFrame.h"
#include "app/qt/views/ViewLook.h"
#include "controls/Label.h"

namespace {

// A group read as one text. The text is put together from the labels'
// captions each time a screen reader asks for it, so a group whose labels
// change many times a second sends nothing while no one reads it.
class OneTextAccessible : public QAccessibleWidget {
  public:
    OneTextAccessible(QWidget* view, const GroupBox& box)
        : QAccessibleWidget(view, QAccessible::StaticText), box_(box) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            std::string spoken = box_.AccessibleName + " ";
            for (const Control* child : box_.Children()) {
                if (const auto* label = dynamic_cast<const Label*>(child)) {
                    spoken += label->Caption();
                }
            }
            return QString::fromStdString(spoken);
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

  private:
    const GroupBox& box_;
};

QAccessibleInterface* GroupBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("GroupBoxView") || !object->isWidgetType()) {
        return nullptr;
    }
    auto* view = static_cast<GroupBoxView*>(object);
    if (!view->Box().ReadAsOneText) {
        return nullptr;
    }
    return new OneTextAccessible(view, view->Box());
}

}  // namespace

void InstallGroupBoxAccessibility() {
    static const bool Installed = [] {
        QAccessible::installFactory(GroupBoxFactory);
        return true;
    }();
    (void)Installed;
}

GroupBoxView::GroupBoxView(GroupBox& box, QWidget* parent) : QGroupBox(parent), box_(box) {
    setFont(ToQFont(box_.Font));
    setFlat(true);
    box_.OnViewChange = [this] { Sync(); };
    Sync();
}

GroupBoxView::~GroupBoxView() {
    box_.OnViewChange = nullptr;
}

void GroupBoxView::SetScale(int percent) {
    scale_ = percent;
    update();
}

void GroupBoxView::Sync() {
    const QString title = QString::fromStdString(box_.Caption());
    if (title == this->title()) {
        return;
    }
    const bool renamed = !this->title().isEmpty();
    setTitle(title);
    // A group read as one text names itself after its caption's state too:
    // a screen reader hears of the change.
    if (renamed && box_.ReadAsOneText) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void GroupBoxView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintGroupFrame(painter, *this, title(), scale_);
}
