// Basic types shared by every control: the object root, colours, fonts and
// the mouse buttons that controls tell apart.
#pragma once

#include <cstdint>
#include <string>

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Colour as 0xRRGGBB.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clMaroon = 0x800000;
constexpr TColor clOlive = 0x808000;
// Marks "the system's button face colour"; views substitute the palette's.
constexpr TColor clBtnFace = 0xFF000000;
// Marks "no colour set".
constexpr TColor clNone = 0xFE000000;

struct TFont {
    std::string Name = "Arial";
    int Height = 11;  // character height in pixels
    TColor Color = clBlack;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys held during a mouse event. No handler reads them.
struct TShiftState {};

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };
