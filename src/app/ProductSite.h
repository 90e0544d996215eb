// The product's web site.
#pragma once

#include <QString>

// Host of the product's web site; its review page is "/addreview.php" on it.
inline constexpr char kProductSiteHost[] = "breezel.org";

inline QString ProductSiteAddress() {
    return QStringLiteral("https://%1").arg(QLatin1String(kProductSiteHost));
}

inline QString ReviewPageAddress() {
    return ProductSiteAddress() + QStringLiteral("/addreview.php");
}
