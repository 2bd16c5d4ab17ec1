// A latching speed button. Its Down state is its lamp.
//
// Input order, as handlers rely on it:
//   left press          OnMouseDown (sees the old Down), then Down toggles
//   left release over   OnClick, then OnMouseUp
//   left release away   OnMouseUp only (the press captured the mouse)
//   left double click   the second press runs OnDblClick, OnMouseDown, then
//                       the toggle; its release runs OnMouseUp only
//   right/middle press  OnMouseDown, no toggle; release over: OnMouseUp
// Setting Down from code runs no handler.
#pragma once

#include <functional>
#include <string>

#include "controls/Control.h"

enum class TGlyph { None, Rewind, Stop, FastForward, Play, Record, Eject };
enum class TButtonLayout { blGlyphLeft, blGlyphTop, blGlyphBottom };

class TLbSpeedButton : public TControl {
  public:
    using TNotifyEvent = std::function<void(TObject* sender)>;
    using TMouseEvent =
        std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

    TLbSpeedButton(std::string name, TControl* parent);

    bool Down() const { return down_; }
    void SetDown(bool down);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    int GroupIndex = 0;
    bool AllowAllUp = true;
    bool Flat = false;
    TColor ColorWhenDown = clNone;
    TGlyph Glyph = TGlyph::None;
    TAlignment Alignment = TAlignment::taCenter;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    TFont HotTrackFont;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // Mouse input, as a view or a test delivers it.
    void MouseDown(TMouseButton button, int x = 0, int y = 0);
    void MouseUp(TMouseButton button, bool over, int x = 0, int y = 0);
    void DoubleClick(TMouseButton button, int x = 0, int y = 0);

    // A full left click released over the button.
    void Click();

  private:
    void Toggle();

    bool down_ = false;
    bool clickSuppressed_ = false;
    std::string caption_;
};
