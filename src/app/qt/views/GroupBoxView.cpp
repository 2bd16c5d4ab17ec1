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
        if (t == QAccessible::Description && !box_.AccessibleDescription.empty()) {
            const QString toolTip = QAccessibleWidget::text(t);
            const QString said = QString::fromStdString(box_.AccessibleDescription);
            return toolTip.isEmpty() ? said : said + "\n" + toolTip;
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
    caption_ = QString::fromStdString(box_.Caption());
    // A group read as one text is one accessible object whose name is made
    // when asked for; a title set on it would tell screen readers of a new
    // name each time the caption changes.
    if (!box_.ReadAsOneText) {
        setTitle(caption_);
    }
    update();
}

void GroupBoxView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintGroupFrame(painter, *this, caption_, scale_);
}
