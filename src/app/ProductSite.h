// The product's web site.
#pragma once

#include <QString>

// Host of the product's web site; its review page is "/addreview.php" on it.
inline constexpr char kProductSiteHost[] = "breezel.org";

inline QString ReviewPageAddress() {
    return QStringLiteral("https://%1/addreview.php").arg(QLatin1String(kProductSiteHost));
}
