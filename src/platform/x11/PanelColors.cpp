// The tray manager's _NET_SYSTEM_TRAY_COLORS (System Tray Protocol 0.3: twelve CARD32, the
// normal, error, warning and success colours as 16-bit red, green, blue) on the owner of
// _NET_SYSTEM_TRAY_S<screen>; without it, the pixels of the window that embeds the icon,
// taken in a ring just outside the icon so that the icon's own drawing is not among them.
#include "platform/PanelColors.h"

#include "platform/x11/XConnection.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Pixels of the ring read around the icon, and how many windows up the tree are tried when
// the icon's parent is no larger than the icon (a socket window per icon).
constexpr int kRing = 2;
constexpr int kLevelsUp = 3;

template <class Reply> struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

std::optional<QColor> TrayForeground(xcb_connection_t* connection) {
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(AppXScreenNumber());
    const Freed<xcb_get_selection_owner_reply_t> owner{xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, InternAtom(connection, name.c_str())),
        nullptr)};
    if (!owner || owner->owner == XCB_NONE) {
        return std::nullopt;
    }
    const xcb_atom_t colors = InternAtom(connection, "_NET_SYSTEM_TRAY_COLORS");
    const Freed<xcb_get_property_reply_t> property{xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, owner->owner, colors, XCB_ATOM_CARDINAL, 0, 12),
        nullptr)};
    if (!property || property->format != 32 || xcb_get_property_value_length(property.reply) < 12) {
        return std::nullopt;
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(property.reply));
    return QColor::fromRgba64(static_cast<quint16>(values[0]), static_cast<quint16>(values[1]),
                              static_cast<quint16>(values[2]));
}

struct Placed {
    xcb_window_t parent = XCB_NONE;
    QRect inParent; // the window's rectangle in its parent
    QSize parentSize;
};

std::optional<Placed> PlaceInParent(xcb_connection_t* connection, xcb_window_t window) {
    const Freed<xcb_query_tree_reply_t> tree{
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr)};
    const Freed<xcb_get_geometry_reply_t> own{
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)};
    if (!tree || !own || tree->parent == XCB_NONE || tree->parent == tree->root) {
        return std::nullopt;
    }
    const Freed<xcb_get_geometry_reply_t> parent{
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, tree->parent), nullptr)};
    if (!parent) {
        return std::nullopt;
    }
    return Placed{tree->parent, QRect(own->x, own->y, own->width, own->height),
                  QSize(parent->width, parent->height)};
}

// The most common colour of the window's pixels in the ring around `inner`, for a window of
// 24 or 32 bits a pixel (the usual TrueColor layout, blue in the lowest byte).
std::optional<QColor> RingColor(xcb_connection_t* connection, xcb_window_t window,
                                const QRect& inner, const QSize& size) {
    const QRect area =
        inner.adjusted(-kRing, -kRing, kRing, kRing).intersected(QRect(QPoint(0, 0), size));
    if (area == inner || area.isEmpty()) {
        return std::nullopt;
    }
    const Freed<xcb_get_image_reply_t> image{xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(area.x()),
                      static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                      static_cast<uint16_t>(area.height()), ~0U),
        nullptr)};
    const int pixels = area.width() * area.height();
    if (!image || (image->depth != 24 && image->depth != 32) ||
        xcb_get_image_data_length(image.reply) < pixels * 4) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.reply));
    std::map<uint32_t, int> counts;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (!inner.contains(area.topLeft() + QPoint(x, y))) {
                ++counts[data[y * area.width() + x] & 0xffffffU];
            }
        }
    }
    if (counts.empty()) {
        return std::nullopt;
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

} // namespace

XEmbedTrayLook ReadXEmbedTrayLook(const QWidget* iconWidget) {
    xcb_connection_t* connection = AppXConnection();
    if (connection == nullptr || iconWidget == nullptr || !iconWidget->isVisible()) {
        return {};
    }
    XEmbedTrayLook look;
    look.foreground = TrayForeground(connection);
    auto window = static_cast<xcb_window_t>(iconWidget->winId());
    QRect icon;
    for (int level = 0; level < kLevelsUp && !look.panel; ++level) {
        const std::optional<Placed> placed = PlaceInParent(connection, window);
        if (!placed) {
            break;
        }
        // The icon's rectangle in each window up the tree.
        icon = level == 0 ? placed->inParent : icon.translated(placed->inParent.topLeft());
        look.panel = RingColor(connection, placed->parent, icon, placed->parentSize);
        window = placed->parent;
    }
    return look;
}
