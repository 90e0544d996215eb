// The pixel work of the skinned windows: the skin file turned into the window's premultiplied
// picture, opaque label rectangles, and the regions that shape the window.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>

// Reads the PNG at the path and returns its picture for a translucent window: each pixel's
// colour composited over white by its alpha, then multiplied by that alpha (rounded), with
// the skin's alpha kept (255 everywhere for a skin without alpha). Throws std::runtime_error
// carrying the image reader's error when the file cannot be read as a PNG, and one saying so
// for a picture wider or higher than kMaxSkinSide.
QImage LoadSkinPicture(const QString& path);

inline constexpr int kMaxSkinSide = 4096;

// Where the same picture drawn at twice the size lies, for screens with two device pixels to
// a pixel: "name@2x.png" beside "name.png".
QString DoubleSizePath(const QString& path);
// The same conversion for a picture already in memory.
QImage PremultipliedSkin(const QImage& skin);

// Sets the alpha of every pixel of the rectangle, clipped to the picture, to 255; the colour
// bytes stay as they are.
void MakeOpaque(QImage& picture, const QRect& rect);

// A window's shape goes to the X server as one request of rectangles (8 bytes each): this many
// stay well below the smallest request limit a server has (256 KB).
inline constexpr int kMaxShapeRects = 16384;

// The pixels for which the test holds, as a region of at most kMaxShapeRects rectangles: one
// run of pixels per rectangle, or, where those would be more (a skin of scattered pixels), runs
// of square cells of 2, 4, 8… pixels, a cell wholly in when any pixel of it passes.
QRegion PixelRegion(const QImage& picture, const std::function<bool(QRgb)>& test);
