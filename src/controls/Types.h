// SPDX-License-Identifier: GPL-3.0-or-later
// Basic types shared by every control: colours, fonts, the mouse buttons
// and the keys that controls tell apart.
#pragma once

#include <cstdint>
#include <string>

// Colour as 0xRRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb ColorRed = 0xFF0000;
constexpr Rgb ColorLime = 0x00FF00;
constexpr Rgb ColorMaroon = 0x800000;
constexpr Rgb ColorOlive = 0x808000;
// Marks "the system's button face colour"; views substitute the palette's.
constexpr Rgb ColorButtonFace = 0xFF000000;
// Marks "no colour set".
constexpr Rgb ColorNone = 0xFE000000;
// Marks "the system's text colour"; views substitute the palette's.
constexpr Rgb ColorWindowText = 0xFD000000;

struct TextFont {
    std::string Name = "Arial";
    int Height = 11;  // character height in pixels
    Rgb Color = ColorWindowText;
};

enum class MouseButton { Left, Right, Middle };

// The keys a focused control may act on itself: Return (or Enter), the space
// bar, and Shift+Return for the gesture beyond a click (a double click or a
// right press of the mouse).
enum class ControlKey { Return, Space, ShiftReturn };

enum class TextAlign { Left, Center, Right };
