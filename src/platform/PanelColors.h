// What the desktop says about the colour behind the tray icon, for drawing the tray number
// dark on light panels and light on dark ones.
#pragma once

#include <QColor>
#include <optional>

class QWidget;

// What an XEmbed tray tells of its look: the colour it asks icons to draw in, where it gives
// one, else the colour of the panel around the icon.
struct XEmbedTrayLook {
    std::optional<QColor> foreground; // the tray's _NET_SYSTEM_TRAY_COLORS normal colour
    std::optional<QColor> panel;      // the most common colour of the pixels around the icon
};
// Asks the X server about the tray that embeds `iconWidget`; nothing where the application
// does not run on X or the icon is not embedded.
XEmbedTrayLook ReadXEmbedTrayLook(const QWidget* iconWidget);
