// SPDX-License-Identifier: GPL-3.0-or-later
// A latching speed button. Its Down state is its lamp.
//
// Input order, as handlers rely on it:
//   left press          OnMouseDown (sees the old Down), then Down toggles
//   left release over   OnClick, then OnMouseUp
//   left release away   OnMouseUp only (the press captured the mouse)
//   left double click   the second press runs OnDoubleClick, OnMouseDown, then
//                       the toggle; its release runs OnMouseUp only
//   right/middle press  OnMouseDown, no toggle; release over: OnMouseUp
// Setting Down from code runs no handler. A button whose lamp is drawn from
// elsewhere sets OnLatch: the left press then asks it to turn the lamp over
// instead of turning Down over itself, at the toggle's place in that order.
//
// Keys, while the button has the focus, run no mouse handler: Return and
// Space ask OnKeyClick for the click's intent, Shift+Return asks
// OnKeyAlternate for that of the button's other gesture (a double click or
// a right press). A button takes only the keys it has a handler for.
#pragma once

#include <functional>
#include <string>

#include "controls/Control.h"

enum class GlyphShape { None, Rewind, Stop, FastForward, Play, Record, Eject };
enum class GlyphPlacement { Left, Top, Bottom };

class SpeedButton : public Control {
  public:
    using ClickHandler = std::function<void()>;
    using MouseHandler = std::function<void(MouseButton button)>;

    SpeedButton(std::string name, Control* parent);

    bool Down() const { return down_; }
    void SetDown(bool down);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // Down buttons of one parent with the same non-zero group release each
    // other: at most one of them is down.
    int ExclusiveGroup = 0;
    // When false, a press leaves a down button down instead of releasing it.
    bool AllowNoneDown = true;
    bool Flat = false;
    Rgb ColorWhenDown = ColorNone;
    GlyphShape Glyph = GlyphShape::None;
    TextAlign Alignment = TextAlign::Center;
    GlyphPlacement Layout = GlyphPlacement::Left;
    TextFont HotTrackFont;

    ClickHandler OnClick;
    ClickHandler OnLatch;
    ClickHandler OnDoubleClick;
    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;
    ClickHandler OnKeyClick;
    ClickHandler OnKeyAlternate;

    bool TakesKey(ControlKey key) const override;
    void PressKey(ControlKey key) override;

    // Mouse input, as a view or a test delivers it.
    void MouseDown(MouseButton button);
    void MouseUp(MouseButton button, bool over);
    void DoubleClick(MouseButton button);

    // A full left click released over the button.
    void Click();

  private:
    void Toggle();

    bool down_ = false;
    bool clickSuppressed_ = false;
    std::string caption_;
};
