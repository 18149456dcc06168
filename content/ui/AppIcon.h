#pragma once
// AppIcon: the game's own pictures for a phone's home screen, drawn by the looks' painters: the
// little lark on the end of a log, a branch sticking out of it, under the title screen's sky and
// forest; and the picture that asks for the phone to be turned on its side.
//
//   Painter icon = AppIcon::Paint(192, AppIcon::Shape::Tile);
//
// Tile: a rounded square on a clear ground, for launchers that show an icon as it is. FullBleed:
// the picture to every edge with the lark and its log inside the middle four fifths, for
// launchers that cut their own shape (a circle, a squircle) out of it. The same size and shape
// always give the same pixels.

#include <string>
#include <vector>

#include "content/world/Painter.h"
#include "engine/math/Math.h"

namespace loglark_content {

class AppIcon {
public:
    AppIcon() = delete;

    enum class Shape { Tile, FullBleed };

    // std::invalid_argument for a size under 16 or over 1024 pixels.
    static Painter Paint(int size, Shape shape);
    // A phone held upright turning onto its side, on a clear ground: `size` pixels square.
    static Painter TurnPhone(int size);

    // The title screen's colours: the sky at its top (a browser's bar beside the game) and the
    // forest under it (the ground a starting game shows before its first frame).
    static engine::Color ThemeColor();
    static engine::Color BackgroundColor();

    // The pictures a phone's home screen and a web app's manifest ask for.
    struct File {
        std::string name;  // "icon-192.png"
        int size;
        Shape shape;
        bool turnPhone = false;
    };
    static std::vector<File> Files();
    // The picture of a file.
    static Painter PaintFile(const File& file);
};

}  // namespace loglark_content
