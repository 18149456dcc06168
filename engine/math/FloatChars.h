#pragma once
// Floating-point numbers to and from text, digit for digit the same on every target.
//
// The forms are those of <charconv>: ToChars without a precision gives the shortest digits that
// read back as the same number (the closest such, ties to even), in fixed or scientific form,
// whichever is shorter, exactly as std::to_chars does; with a precision it rounds the exact
// binary value half to even, as printf does in the C locale. FromChars reads what
// std::from_chars reads (the hex form aside) and rounds correctly (to nearest, ties to even).
// Not every standard library has the floating-point overloads of <charconv>, and printf follows
// the locale, so the trace, replays and data files go through these instead.
//
// Results follow <charconv>: value_too_large when the text does not fit (nothing useful is
// written), invalid_argument when no number starts the text, result_out_of_range when the number
// overflows or rounds to zero (the value is left unchanged, ptr is past the number).

#include <charconv>
#include <system_error>

namespace engine {

// Shortest round-trip form: fixed or scientific, whichever has fewer characters (fixed on a tie).
std::to_chars_result ToChars(char* first, char* last, double v);
std::to_chars_result ToChars(char* first, char* last, float v);
// Shortest round-trip digits in the given form: std::chars_format::fixed or ::scientific.
std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format fmt);
std::to_chars_result ToChars(char* first, char* last, float v, std::chars_format fmt);
// `precision` digits after the point (fixed, scientific) or significant digits with trailing
// zeros removed (general), as printf's %.*f, %.*e and %.*g.
std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format fmt, int precision);

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format fmt = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format fmt = std::chars_format::general);

}  // namespace engine
