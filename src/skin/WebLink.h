// Web-site links shown as label captions.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The http or https address a caption names: a complete address with either scheme, or a bare
// host with an optional path, which is taken as https. Anything else (another scheme, a path
// on this machine, no host) gives no address.
std::optional<QUrl> WebLinkAddress(const QString& caption);
