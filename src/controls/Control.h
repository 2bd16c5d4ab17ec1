// SPDX-License-Identifier: GPL-3.0-or-later
// The visible-control base: a name, a parent, a rectangle and a tool tip, plus
// the one hook through which a view learns that it has to repaint.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Uncopyable.h"
#include "controls/Types.h"

class Control : public Uncopyable {
  public:
    Control(std::string name, Control* parent);
    ~Control() override;

    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    void SetBounds(int left, int top, int width, int height);

    // Shown when not empty.
    std::string ToolTip;
    // Changes the tool tip while the window runs.
    void SetToolTip(const std::string& toolTip);
    // What a screen reader calls the control; empty leaves the name to the
    // view: the caption, or the text of the label beside the control.
    std::string AccessibleName;
    // Changes the accessible name while the window runs.
    void SetAccessibleName(const std::string& name);
    TextFont Font;
    Rgb Color = ColorButtonFace;

    // The commands of the control's context menu, in their order; none when
    // empty.
    struct MenuCommand {
        std::string text;
        std::function<void()> run;
    };
    std::vector<MenuCommand> ContextMenu;

    // True when the focused control acts on the key itself; the window then
    // hands it to the control instead of the keypad's commands.
    virtual bool TakesKey(ControlKey key) const;
    // A key the control takes, pressed while it has the focus; held keys
    // act once.
    virtual void PressKey(ControlKey key);

    // Set by the view that paints this control; called after every change
    // that alters the control's look.
    std::function<void()> OnViewChange;

  protected:
    void Changed();

  private:
    std::string name_;
    Control* parent_;
    std::vector<Control*> children_;
};
